// The audit court's code tables with their built-in lists, the code picker TFLista, and the
// screens relating fund links (TFrmRelacionarFonte) and the family's sources of funds
// (TFFonte, with its picker TFLFonte) to the court's sources of funds.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>

#include "app/TelasCadastros.h"
#include "platform/text/Windows1252.h"
#include "registers/TFFonte.h"
#include "registers/TFLFonte.h"
#include "registers/TFLista.h"
#include "registers/TFrmRelacionarFonte.h"
#include "registers/TabelasTribunal.h"
#include "shell/Configuracao.h"
#include "support.h"

using namespace cadastros;
using platform::dialogs::Icon;
using platform::sql::ClientDataset;
using platform::sql::DatasetState;

namespace {

namespace tt = tabelas_tribunal;

// The fixed start of every list file the picker writes. It holds the datapacket header, which
// declares CODIGO and DESCRICAO as 256-wide fixed strings, and it stops just inside the first
// ROW's CODIGO attribute. A test appends the padded first code to it and compares the file by
// prefix.
const QByteArray kCabecalhoProprio =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"
    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW CODIGO=\"";

// Reads the whole file. A missing or unreadable file gives an empty array, so a later startsWith
// or contains check fails instead of stopping the run.
QByteArray Bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads field `campo` of row `linha` as text and trims it. Fixed-char fields hold their value
// blank-padded to the field width, so "05" would otherwise compare with 254 trailing blanks.
QString Aparado(const ClientDataset& cds, int linha, const char* campo) {
    return platform::sql::valueToString(cds.valueAt(linha, cds.fieldIndex(campo))).trimmed();
}

// Codes of the rows a picker lists.
QStringList Codigos(const ClientDataset& cds) {
    // Codes are collected in record order, so a comparison with a QStringList also checks the
    // order the picker shows.
    QStringList r;
    for (int i = 0; i < cds.recordCount(); ++i) r << Aparado(cds, i, "CODIGO");
    return r;
}

// A code table of the budget revenue kind (CODIGO, DESCRICAO, TIPO) written to `arquivo`.
void EscreveReceitas(const QString& arquivo,
                     const std::vector<std::array<const char*, 3>>& linhas) {
    // A fresh in-memory table. All fields are declared before createDataSet opens it for
    // appending.
    ClientDataset t;
    for (const char* nome : {"CODIGO", "DESCRICAO", "TIPO"}) {
        platform::sql::FieldDef f;
        f.name = nome;
        // TIPO holds one character, the "S" or "A" given per row in PickerSearch; the other two
        // fields are 256 wide like the built-in lists.
        f.size = QByteArray(nome) == "TIPO" ? 1 : 256;
        t.addField(f);
    }
    t.createDataSet();
    for (const auto& l : linhas) {
        t.append();
        // U8 turns the UTF-8 literal into a QString, so accented text such as "DEDUÇÃO" is encoded
        // properly when saved in the Windows-1252 form.
        t.fieldByName("CODIGO").setValue(U8(l[0]));
        t.fieldByName("DESCRICAO").setValue(U8(l[1]));
        t.fieldByName("TIPO").setValue(U8(l[2]));
        t.post();
    }
    // Removing the old file first means the table replaces whatever budget revenue file the folder
    // held.
    QFile::remove(arquivo);
    t.saveToFile(arquivo, ClientDataset::PacketForm::Windows1252);
}

// The demo with no extra-revenue, extra-expense or sources-of-funds file in the
// auxiliary-tables folder (the budget revenue file of the demo stays), and fund links and
// sources of funds related to "13", "5", "05" and nothing.
class CodigosTribunal : public CadastroTest {
protected:
    // The auxiliary-tables folder, read from the "TD" setting. List file names from
    // tabelas_tribunal are appended to it directly.
    QString td;

    void SetUp() override {
        CadastroTest::SetUp();
        td = shell::RetornaCaminho("TD");
        // Deleting the files of lists "08", "03" and "01" means each test starts with the picker
        // having to write them.
        for (const char* lista : {"08", "03", "01"}) QFile::remove(tt::Caminho(lista));
        // Four fund links in group 010 carry the court codes "13", "5", "05" and NULL, and family
        // source 0913 carries "13". "5" and "05" differ only by the leading zero, and only "05" is
        // a row of the built-in list, so the screen marks "5" but not "05".
        const char* fixture[] = {
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
            "('010', '001', 'VÍNCULO TREZE', '13')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
            "('010', '002', 'VÍNCULO CINCO', '5')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
            "('010', '003', 'VÍNCULO ZERO CINCO', '05')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
            "('010', '004', 'VÍNCULO SEM FONTE', NULL)",
            "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES "
            "('0913', 'FONTE TREZE', 'L', '13')",
        };
        for (const char* f : fixture) Executa(U8(f));
    }
    // Row of a fund link in the screen's grid.
    static int Linha(const ClientDataset& cds, const char* codigo) {
        for (int i = 0; i < cds.recordCount(); ++i)
            if (Aparado(cds, i, "CODIGO") == QString::fromLatin1(codigo)) return i;
        return -1;
    }
};

// ---------------------------------------------------------------- built-in lists

struct CasoLista {
    // One built-in list case: the list kind, the file name under td, the row count, and the
    // trimmed code and description of the first and last rows.
    const char* lista;
    const char* arquivo;
    int linhas;
    const char* primeiro;
    const char* primeiraDescricao;
    const char* ultimo;
    const char* ultimaDescricao;
};

// Into an empty folder the picker writes each built-in list, in the Windows-1252 form with
// fixed fields, shows it, and the next opening reads the file without rewriting it.
TEST_F(CodigosTribunal, PickerWritesTheBuiltInLists) {
    const CasoLista casos[] = {
        {"08", tt::kReceitaExtra, 26, "10000051", "Serviços da Dívida a Pagar", "10000079",
         "Cauções"},
        {"03", tt::kDespesaExtra, 26, "20000051", "Serviços da Dívida a Pagar", "20000079",
         "Cauções"},
        {"01", tt::kFonteRecurso, 23, "05", "Recursos do FUNDEB - Magistério", "99",
         "Outras Fontes"},
    };
    for (const CasoLista& c : casos) {
        SCOPED_TRACE(c.lista);
        const QString arquivo = td + QString::fromLatin1(c.arquivo);
        // SetUp deleted the file, so what is read afterwards can only have been written by this
        // picker.
        ASSERT_FALSE(QFile::exists(arquivo));
        {
            TFLista lista;
            lista.LISTA = c.lista;
            lista.show();
            const ClientDataset& d = lista.cdsDados;
            // An ASSERT here, because the checks below index row c.linhas - 1 and would fall
            // outside a shorter dataset.
            ASSERT_EQ(d.recordCount(), c.linhas);
            EXPECT_EQ(lista.DBGrid1->model()->rowCount(), c.linhas);
            EXPECT_EQ(Aparado(d, 0, "CODIGO"), c.primeiro);
            EXPECT_EQ(Aparado(d, 0, "DESCRICAO"), U8(c.primeiraDescricao));
            EXPECT_EQ(Aparado(d, c.linhas - 1, "CODIGO"), c.ultimo);
            EXPECT_EQ(Aparado(d, c.linhas - 1, "DESCRICAO"), U8(c.ultimaDescricao));
            // Two fields only: the built-in lists have no TIPO, unlike the budget revenue table.
            EXPECT_EQ(d.fieldCount(), 2);
        }
        const QByteArray bytes = Bytes(arquivo);
        // Header and fields as declared; the first code blank-padded to 256.
        EXPECT_TRUE(bytes.startsWith(kCabecalhoProprio + QByteArray(c.primeiro).leftJustified(256) +
                                     "\" DESCRICAO=\""))
            << bytes.left(400).constData();
        // One "<ROW " per row, so no row is missing or doubled in the file.
        EXPECT_EQ(bytes.count("<ROW "), c.linhas);
        EXPECT_TRUE(bytes.endsWith("\"/></ROWDATA></DATAPACKET>"));

        // Only the expense list gets these extra checks.
        if (QByteArray(c.lista) == "03") {
            // The expense codes begin with "2"; rows 8 to 22 have their own wording.
            ClientDataset despesa;
            // Loads the bytes as stored on disk, not the picker's dataset, so the checks cover
            // what was written.
            despesa.loadFromXml(bytes);
            for (const QString& codigo : Codigos(despesa))
                EXPECT_TRUE(codigo.startsWith(u'2')) << codigo.toStdString();
            // Indexes are zero-based: rows 8 to 22 are indexes 7 to 21. Indexes 17, 7 and 21 fall
            // inside that range; 6 and 22 fall just outside it.
            EXPECT_EQ(Aparado(despesa, 17, "DESCRICAO"),
                      U8("Consignações - Previdência Própria (Saúde)"));
            EXPECT_EQ(Aparado(despesa, 6, "DESCRICAO"), U8("Outras Operações"));
            EXPECT_EQ(Aparado(despesa, 7, "DESCRICAO"), U8("Restos a Pagar - Saúde"));
            EXPECT_EQ(Aparado(despesa, 21, "DESCRICAO"),
                      U8("Consignações - Previdência Própria (Demais)"));
            EXPECT_EQ(Aparado(despesa, 22, "DESCRICAO"), U8("Outras transferências"));
        }
        // The next opening reads whatever the file holds.
        QByteArray trocado = bytes;
        // Both codes are padded to the full 256 width, so the replacement touches only that field
        // value, and the file length stays the same.
        trocado.replace(QByteArray(c.primeiro).leftJustified(256),
                        QByteArray("77").leftJustified(256));
        {
            QFile f(arquivo);
            // Truncate drops the old contents before the new bytes are written.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(trocado);
        }
        TFLista lista;
        lista.LISTA = c.lista;
        lista.show();
        // "77" can only come from the edited file, so the second opening reads the file instead of
        // rebuilding the list.
        EXPECT_EQ(Aparado(lista.cdsDados, 0, "CODIGO"), "77");
        EXPECT_EQ(lista.cdsDados.recordCount(), c.linhas);
        // The grid shows the written list's code and description without their padding.
        const QAbstractItemModel* m = lista.DBGrid1->model();
        EXPECT_EQ(m->index(0, 0).data().toString(), "77");
        EXPECT_EQ(m->index(c.linhas - 1, 0).data().toString(), c.ultimo);
        EXPECT_EQ(m->index(c.linhas - 1, 1).data().toString(), U8(c.ultimaDescricao));
        // The file is byte-for-byte what the test wrote, so opening an existing list never
        // rewrites it.
        EXPECT_EQ(Bytes(arquivo), trocado);
    }
    // The revenue list keeps the en dash, written as the byte 0x96.
    const QByteArray receita = Bytes(td + tt::kReceitaExtra);
    // The same text passed through the library's Windows-1252 encoder must appear verbatim.
    EXPECT_TRUE(receita.contains(platform::text::toWindows1252(U8("Consignações – ISS"))));
    // The literal is split after \xf5 because "es" would otherwise be read as more hex digits of
    // that escape. In Windows-1252, ç is 0xE7, õ is 0xF5 and the en dash is 0x96.
    EXPECT_TRUE(
        receita.contains(QByteArray("Consigna\xe7\xf5"
                                    "es \x96 ISS")));
    // The three-byte UTF-8 form of the dash must be absent, so no UTF-8 text leaked into the file.
    EXPECT_FALSE(receita.contains(U8("–").toUtf8()));
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
}

// TFLFonte writes the sources-of-funds list too, and counts its rows.
TEST_F(CodigosTribunal, FonteRecursoPickerWritesTheList) {
    // SetUp deleted the sources-of-funds file as well, so this picker has to write it before
    // counting.
    TFLFonte picker;
    picker.show();
    // 23 rows, the same count as the "01" case of the built-in list test.
    EXPECT_EQ(picker.StatusBar1->text(), "23 Registro Encontrados");
    EXPECT_EQ(picker.windowTitle(), "SAGRES - Fonte de Recurso");
    // A prefix check is enough here: the padded first code starts with "05".
    EXPECT_TRUE(Bytes(td + tt::kFonteRecurso).startsWith(kCabecalhoProprio + "05"));
    EXPECT_EQ(Aparado(picker.cdsXML, 4, "DESCRICAO"), U8("Recursos Ordinários - (Não vinculados)"));
}

// ---------------------------------------------------------------- the picker

struct CasoFiltro {
    // One search: a label for the trace, the typed code and description, and the codes expected in
    // order.
    const char* nome;
    const char* codigo;
    const char* descricao;
    QStringList esperados;
};

// The search as a user types it, on a budget revenue table (kind "11").
TEST_F(CodigosTribunal, PickerSearch) {
    // Replaces the budget revenue file with seven rows. "S" marks the two synthetic rows, "A" the
    // analytic ones.
    EscreveReceitas(td + tt::kReceitaOrcamentaria,
                    {{"10000000", "RECEITAS CORRENTES", "S"},
                     {"11125011", "IPTU", "A"},
                     {"17180121", "COTA-PARTE DO FPM", "A"},
                     {"17210100", "COTA-PARTE DO ICMS", "A"},
                     {"19990001", "TAXA D'ÁGUA – SAÚDE", "A"},
                     {"90000000", "DEDUÇÕES DA RECEITA", "S"},
                     {"95171801", "DEDUÇÃO DO FPM PARA O FUNDEB", "A"}});
    const QStringList todos = {"10000000", "11125011", "17180121", "17210100",
                               "19990001", "90000000", "95171801"};
    // Code "1" lists every row, even the 9-prefixed ones, while "9" lists only those two.
    // "dedução" misses "DEDUÇÕES" because of the accented ending, whereas "DEDU" matches both.
    // Quote and percent sign are matched literally: "%" finds nothing and "1'" raises no error.
    const CasoFiltro casos[] = {
        {"code 1 alone lists all", "1", "", todos},
        {"code 9 alone lists the deductions", "9", "", {"90000000", "95171801"}},
        {"code and description", "17", "cota", {"17180121", "17210100"}},
        {"description alone, lower case with accents", "", "dedução", {"95171801"}},
        {"description alone, capitals", "", "DEDU", {"90000000", "95171801"}},
        {"a quote is an ordinary character", "", "d'á", {"19990001"}},
        {"a quote in the code", "1'", "a", {}},
        {"a percent sign is an ordinary character", "", "%", {}},
    };
    for (const CasoFiltro& c : casos) {
        SCOPED_TRACE(c.nome);
        TFLista lista;
        lista.LISTA = "11";
        // A fresh picker per case, so no filter carries over from the previous search.
        ASSERT_TRUE(pickers::mostraAtiva(lista));
        // Each change of the code searches again, as typing it does.
        lista.edCodigo->setText(U8(c.codigo));
        lista.edPesquisa->setText(U8(c.descricao));
        pickers::tecla(lista.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(Codigos(lista.cdsDados), c.esperados);
        // The grid shows exactly the filtered rows.
        EXPECT_EQ(lista.DBGrid1->model()->rowCount(), c.esperados.size());
    }
    // No error and no box, even for the quote and percent cases.
    EXPECT_TRUE(erros.empty());
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
}

// Kind "15" as the deduction tab shows it: preset with "9" and the code locked.
TEST_F(CodigosTribunal, DeductionKindPresetWithNine) {
    // The caller sets the title, the kind, the "9" preset and the locked code before showing, the
    // same order the deduction tab uses.
    TFLista lista;
    lista.pNome->setText(U8("Códigos das Receitas de Dedução"));
    lista.LISTA = "15";
    lista.edCodigo->setText("9");
    lista.edCodigo->setEnabled(false);
    ASSERT_TRUE(pickers::mostraAtiva(lista));
    EXPECT_EQ(Codigos(lista.cdsDados), QStringList({"90000000", "95171801", "97180121"}));
    // Showing the picker does not re-enable the preset code.
    EXPECT_FALSE(lista.edCodigo->isEnabled());
}

// A synthetic row may not be chosen, however the picker closes; an analytic one is returned by
// a double click or Enter.
TEST_F(CodigosTribunal, SyntheticRowRefused) {
    // 0 selects the double-click path; Key_Return selects the path of moving with the arrows and
    // pressing Enter.
    for (const int tecla : {0, int(Qt::Key_Return)}) {
        SCOPED_TRACE(tecla);
        // Cleared per round, so the count of two below belongs to this round.
        boxes.clear();
        TFLista lista;
        lista.LISTA = "11";
        ASSERT_TRUE(pickers::mostraAtiva(lista));
        // Row 0 must be the synthetic 10000000, or the refusal below would not be exercised.
        ASSERT_EQ(Aparado(lista.cdsDados, 0, "CODIGO"), "10000000");
        // Both OK and Cancel are refused on a synthetic row. Each raises one box and the picker
        // stays open.
        lista.btnOK->click();
        EXPECT_TRUE(lista.isVisible());
        lista.btncancelar->click();
        EXPECT_TRUE(lista.isVisible());
        ASSERT_EQ(boxes.boxes().size(), 2u);
        for (const auto& b : boxes.boxes())
            EXPECT_EQ(b.text, U8("Conta Sintética não pode ser Relacionada!"));
        // Its colour: the synthetic background, blue letters when chosen.
        EXPECT_EQ(CorPintada(*lista.DBGrid1, 0, {}), QColor(0x53, 0xA6, 0xA7));
        EXPECT_EQ(CorPintada(*lista.DBGrid1, 2, {}), QColor(0xDA, 0xDA, 0xC5));
        EXPECT_EQ(CorPintada(*lista.DBGrid1, 3, {}), QColor(0xF9, 0xF9, 0xF7));
        EXPECT_EQ(CorPintada(*lista.DBGrid1, 0, QStyle::State_Selected), QColor(0xFF, 0xB6, 0x6C));

        // A screenshot is saved only when the environment variable names a folder, and only in the
        // first round.
        const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
        if (!pasta.isEmpty() && tecla == 0) {
            QDir().mkpath(pasta);
            lista.grab().save(pasta + "/picker_lista_sintetica.png");
        }
        if (tecla == 0) {
            // Row 2 holds 11125011, the analytic code expected below.
            pickers::clicaDuploLinha(*lista.DBGrid1, 2);
        } else {
            lista.DBGrid1->setFocus();
            // Two Down presses move from row 0 to row 2 before Enter.
            pickers::tecla(lista.DBGrid1, Qt::Key_Down);
            pickers::tecla(lista.DBGrid1, Qt::Key_Down);
            pickers::tecla(lista.DBGrid1, tecla);
        }
        EXPECT_FALSE(lista.isVisible());
        // An analytic row closes the picker with mrOk and exposes its trimmed code through
        // CodigoEscolhido.
        EXPECT_EQ(lista.result(), TFLista::mrOk);
        EXPECT_EQ(lista.CodigoEscolhido(), "11125011");
    }
}

// Without the budget revenue file: the three-line notice, nothing written, and the picker
// closes with nothing chosen.
TEST_F(CodigosTribunal, MissingBudgetRevenueFile) {
    const QString arquivo = td + tt::kReceitaOrcamentaria;
    // Kind "11" is not a built-in list, so without this file the picker has nothing to show.
    QFile::remove(arquivo);
    TFLista lista;
    lista.LISTA = "11";
    ASSERT_TRUE(pickers::mostraAtiva(lista));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const auto& b = boxes.boxes().front();
    EXPECT_EQ(b.caption, U8("ATENÇÃO"));
    EXPECT_EQ(b.icon, Icon::Information);
    // The notice belongs to the picker window, not to the application.
    EXPECT_EQ(b.ownerWindow, &lista);
    EXPECT_EQ(b.text, U8("Arquivo XML não encontrado, faça o Download do Módulo:\n\n"
                         "Arquivos Auxiliares (Tabdef)\n\nInstale a Atualização "));
    // Kind "11" has no built-in list, so the notice does not create the file.
    EXPECT_FALSE(QFile::exists(arquivo));
    // With no rows, OK closes at once with an empty code and raises no further box, unlike the
    // synthetic-row refusal.
    lista.btnOK->click();
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.CodigoEscolhido(), "");
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

// ---------------------------------------------------------------- fund links

class Vinculos : public CodigosTribunal {
protected:
    // Held by pointer, so TearDown can destroy the screen before comparing the log count.
    std::unique_ptr<TFrmRelacionarFonte> form;
    // LOG_DB row count before the screen opens. TearDown requires it unchanged, so saving on this
    // screen adds no log row.
    QString log;

    void SetUp() override {
        CodigosTribunal::SetUp();
        ClientDataset fontes;
        // Writes the built-in "01" file that SetUp deleted, so the screen finds the descriptions
        // and the listed codes when it opens.
        tt::CarregaLista("01", fontes);  // the built-in list
        log = Um("SELECT COUNT(*) FROM LOG_DB");
        form = std::make_unique<TFrmRelacionarFonte>();
        ASSERT_TRUE(pickers::mostraAtiva(*form));
    }
    void TearDown() override {
        // Destroyed first, so anything written on close would show up in the log count.
        form.reset();
        EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
        CodigosTribunal::TearDown();
    }
    int Linha(const char* codigo) { return CodigosTribunal::Linha(form->cdsFonte, codigo); }
    QString Tce(const char* vinculo) {
        // The brackets expose padding, so "[5]" differs from "[5 ]". A NULL code makes the whole
        // concatenation NULL, which Um reports as "NULL".
        return Um(QStringLiteral("SELECT '[' || VINCODIGO_TCE || ']' FROM VINCODIGO WHERE "
                                 "VINGRUPO || ' ' || VINCODIGO = '%1'")
                      .arg(QString::fromLatin1(vinculo)));
    }
    // F2 on a fund link; the picker chooses the row of `codigo` with OK, or goes back.
    void EscolheComF2(const char* vinculo, const char* codigo, bool ok = true) {
        // The handler is registered before F2 is pressed and runs while the key press opens the
        // picker; abriu proves it ran.
        pickers::clicaLinha(*form->DBGrid1, Linha(vinculo));
        bool abriu = false;
        pickers::quandoAbrir<TFLista>([&, codigo, ok](TFLista& lista) {
            abriu = true;
            EXPECT_EQ(lista.pNome->text(), U8("01 - Relação de Vinculos de Aplicação"));
            EXPECT_EQ(lista.LISTA, "01");
            // left(10) takes exactly "010 002 - ", the link's group, code and separator.
            EXPECT_EQ(lista.lblStatus->text().left(10), QString::fromLatin1(vinculo) + " - ");
            const int linha = int(Codigos(lista.cdsDados).indexOf(QString::fromLatin1(codigo)));
            EXPECT_GE(linha, 0);
            // setRecNo is one-based, hence linha + 1.
            lista.cdsDados.setRecNo(linha + 1);
            (ok ? lista.btnOK : lista.btncancelar)->click();
        });
        pickers::tecla(form->DBGrid1, Qt::Key_F2);
        EXPECT_TRUE(abriu);
    }
};

TEST_F(Vinculos, ShowsTheSourceAndMarksUnlistedCodes) {
    EXPECT_EQ(form->windowTitle(),
              U8("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    auto* m = form->DBGrid1->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), " SAGRES ");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), U8(" Código"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), U8(" Descrição"));
    // Columns 3 and 4 exist in the model but are hidden from the user.
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(3));
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(4));

    pickers::clicaLinha(*form->DBGrid1, Linha("010 001"));
    // The label is 17 blanks followed by the list's description for "13". For "5", which is not in
    // the list, the label is empty.
    EXPECT_EQ(form->lblTitulo2->text(),
              QString(17, u' ') + U8("Recursos Ordinários - (Não vinculados)"));
    pickers::clicaLinha(*form->DBGrid1, Linha("010 002"));
    EXPECT_EQ(form->lblTitulo2->text(), "");

    // Codes absent from the built-in list, the empty one included, get the marked background; "05"
    // and "13" do not.
    const QColor vermelho(0xFF, 0x80, 0x80);
    EXPECT_EQ(CorPintada(*form->DBGrid1, Linha("010 002"), {}), vermelho);  // "5"
    EXPECT_NE(CorPintada(*form->DBGrid1, Linha("010 003"), {}), vermelho);  // "05"
    EXPECT_NE(CorPintada(*form->DBGrid1, Linha("010 001"), {}), vermelho);  // "13"
    EXPECT_EQ(CorPintada(*form->DBGrid1, Linha("010 004"), {}), vermelho);  // empty
    EXPECT_EQ(CorPintada(*form->DBGrid1, Linha("010 002"), QStyle::State_Selected),
              QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(CorPintada(*form->DBGrid1, Linha("010 003"), QStyle::State_Selected),
              QColor(0xFF, 0xB6, 0x6C));

    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        pickers::clicaLinha(*form->DBGrid1, Linha("010 001"));
        form->grab().save(pasta + "/relacionar_fonte.png");
    }
}

// F2, OK and "&Salvar" store the chosen code without the list's padding.
TEST_F(Vinculos, F2OkAndSaveStoreTheCodeTrimmed) {
    // The picker's padded code arrives on the screen trimmed to "12".
    EscolheComF2("010 002", "12");
    EXPECT_EQ(form->cdsFonte.fieldByName("VINCODIGO_TCE").asString(), "12");
    EXPECT_EQ(form->lblTitulo2->text().trimmed(),
              U8("Recursos de Contribuições para o RPPS (Patronal, servidores e comp.financeira)"));
    // Until OK, the edit lives only in the screen's dataset; the table still holds "5".
    EXPECT_EQ(Tce("010 002"), "[5]");
    form->btnOK->click();
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    EXPECT_EQ(boxes.boxes().front().text, U8("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(Tce("010 002"), "[12]");
    // After the save, no pending change is left and no transaction is left open.
    EXPECT_EQ(form->cdsFonte.changeCount(), 0);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
}

// Going back, in the picker or on the screen, leaves the database as it was.
TEST_F(Vinculos, GoingBackChangesNothing) {
    // Cancelling the picker leaves the link at "5". OK then sets "12", which the screen's cancel
    // discards.
    EscolheComF2("010 002", "12", false);
    EXPECT_EQ(form->cdsFonte.fieldByName("VINCODIGO_TCE").asString(), "5");
    EscolheComF2("010 002", "12");
    EXPECT_EQ(form->cdsFonte.fieldByName("VINCODIGO_TCE").asString(), "12");
    form->btncancelar->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Tce("010 002"), "[5]");
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
}

// No fund link is added here.
TEST_F(Vinculos, InsertsRefused) {
    const int antes = form->cdsFonte.recordCount();
    // Both append and insert are refused: the dataset stays in Browse state with the same count.
    form->cdsFonte.append();
    form->cdsFonte.insert();
    EXPECT_EQ(form->cdsFonte.state(), DatasetState::Browse);
    EXPECT_EQ(form->cdsFonte.recordCount(), antes);
    pickers::clicaLinha(*form->DBGrid1, antes - 1);
    // Down on the last row and the Insert key add no row either, and OK stores none.
    pickers::tecla(form->DBGrid1, Qt::Key_Down);
    pickers::tecla(form->DBGrid1, Qt::Key_Insert);
    EXPECT_EQ(form->cdsFonte.recordCount(), antes);
    form->btnOK->click();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VINCODIGO WHERE VINGRUPO = '010'"), "4");
}

// A row the database refuses: nothing is saved (not even the rows that went through), the
// translated error is shown instead of the success message, and the edits stay to be fixed.
TEST_F(Vinculos, RefusalReportedAndEditsKept) {
    // The trigger refuses only link 003 being set to '13', so the edit of 002 alone would pass.
    Executa("CREATE EXCEPTION E_VINCULO_FIXO 'Vinculo fixo pelo teste'");
    Executa(
        "CREATE TRIGGER VINCODIGO_FIXO FOR VINCODIGO BEFORE UPDATE AS BEGIN IF "
        "(NEW.VINCODIGO = '003' AND NEW.VINCODIGO_TCE = '13') THEN EXCEPTION E_VINCULO_FIXO; END");
    EscolheComF2("010 002", "12");
    EscolheComF2("010 003", "13");
    // The save is all or nothing: 002's accepted update is not kept either, both edits remain
    // pending, and no transaction is left open.
    form->btnOK->click();
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    EXPECT_NE(boxes.boxes().front().text, U8("Alteração Salva Com Sucesso!"));
    EXPECT_TRUE(boxes.boxes().front().text.contains("Vinculo fixo pelo teste"))
        << boxes.boxes().front().text.toStdString();
    EXPECT_EQ(Tce("010 002"), "[5]");
    EXPECT_EQ(Tce("010 003"), "[05]");
    EXPECT_EQ(form->cdsFonte.changeCount(), 2);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());

    // With the refused edit put right, both rows save.
    boxes.clear();
    // Putting 003 back to its stored "05" lets both pending rows save in one go.
    EscolheComF2("010 003", "05");
    form->btnOK->click();
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    EXPECT_EQ(boxes.boxes().front().text, U8("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(Tce("010 002"), "[12]");
    EXPECT_EQ(Tce("010 003"), "[05]");
}

// The program registers the screen, so the main window's entry opens it.
TEST_F(Vinculos, RegisteredForTheMainWindow) {
    // Screens are created by class name through the registry the program fills.
    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    QWidget dono;
    EXPECT_NE(qobject_cast<TFrmRelacionarFonte*>(telas.cria("TFrmRelacionarFonte", &dono).get()),
              nullptr);
    EXPECT_NE(qobject_cast<TFFonte*>(telas.cria("TFFonte", &dono).get()), nullptr);
}

// ---------------------------------------------------------------- family sources of funds

class Fontes : public CodigosTribunal {
protected:
    std::unique_ptr<TFFonte> form;
    QString log;

    void SetUp() override {
        CodigosTribunal::SetUp();
        log = Um("SELECT COUNT(*) FROM LOG_DB");
        form = std::make_unique<TFFonte>();
        ASSERT_TRUE(pickers::mostraAtiva(*form));
    }
    void TearDown() override {
        form.reset();
        EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
        CodigosTribunal::TearDown();
    }
    // Finds the row by trimmed FONCODIGO; returns -1 when the source is absent.
    int Linha(const char* fonte) {
        const ClientDataset& c = form->cdsFonte;
        for (int i = 0; i < c.recordCount(); ++i)
            if (Aparado(c, i, "FONCODIGO") == QString::fromLatin1(fonte)) return i;
        return -1;
    }
    // Brackets as in Vinculos. A NULL code gives "NULL" for the row 0201, which starts with no
    // court code.
    QString Tce(const char* fonte) {
        return Um(QStringLiteral("SELECT '[' || FONCODIGOTCE || ']' FROM FONCODIGO WHERE "
                                 "FONCODIGO = '%1'")
                      .arg(QString::fromLatin1(fonte)));
    }
    void EscolheComF2(const char* fonte, const char* codigo, bool ok = true) {
        pickers::clicaLinha(*form->DBGrid1, Linha(fonte));
        bool abriu = false;
        // OK is a double click on the row. Going back first moves to the row, so Cancel is tested
        // with a code chosen.
        pickers::quandoAbrir<TFLFonte>([&, codigo, ok](TFLFonte& picker) {
            abriu = true;
            // The label starts with the source code and " - ", so this checks that the picker
            // opened for the selected row.
            EXPECT_TRUE(picker.lblFONTE->text().startsWith(QString::fromLatin1(fonte) + " - "));
            EXPECT_EQ(picker.StatusBar1->text(), "23 Registro Encontrados");
            const int linha = int(Codigos(picker.cdsXML).indexOf(QString::fromLatin1(codigo)));
            EXPECT_GE(linha, 0);
            if (ok) {
                pickers::clicaDuploLinha(*picker.DBGrid1, linha);
            } else {
                picker.cdsXML.setRecNo(linha + 1);
                picker.btncancelar->click();
            }
        });
        pickers::tecla(form->DBGrid1, Qt::Key_F2);
        EXPECT_TRUE(abriu);
    }
};

TEST_F(Fontes, F2OkAndSaveStoreTheCodeTrimmed) {
    EXPECT_EQ(form->windowTitle(), "(ZENP - SAGRES) Fonte de Recurso");
    EXPECT_EQ(form->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(),
              U8("Código do TCE"));
    EXPECT_EQ(Tce("0201"), "NULL");
    EscolheComF2("0201", "13");
    EXPECT_EQ(form->cdsFonte.fieldByName("FONCODIGOTCE").asString(), "13");
    // Not stored until the screen's OK.
    EXPECT_EQ(Tce("0201"), "NULL");
    form->btnOK->click();
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    const auto& b = boxes.boxes().front();
    // This caption is "Atenção", whereas the missing-file notice uses "ATENÇÃO".
    EXPECT_EQ(b.caption, U8("Atenção"));
    EXPECT_EQ(b.icon, Icon::Information);
    EXPECT_EQ(b.text, U8("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(Tce("0201"), "[13]");
    EXPECT_EQ(CorPintada(*form->DBGrid1, 0, {}), QColor(0xEF, 0xEF, 0xE6));
    EXPECT_EQ(CorPintada(*form->DBGrid1, 1, {}), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_EQ(CorPintada(*form->DBGrid1, 1, QStyle::State_Selected), QColor(0xF7, 0xDE, 0x9C));

    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        form->grab().save(pasta + "/fonte_recurso.png");
    }
}

TEST_F(Fontes, GoingBackChangesNothing) {
    EscolheComF2("0201", "13", false);
    // Cancelling the picker leaves the field NULL, not an empty string.
    EXPECT_TRUE(form->cdsFonte.fieldByName("FONCODIGOTCE").isNull());
    EscolheComF2("0201", "13");
    form->btncancelar->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Tce("0201"), "NULL");
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
}

TEST_F(Fontes, InsertsRefusedAndRefusalReported) {
    const int antes = form->cdsFonte.recordCount();
    // Append is refused just as on the fund-link screen.
    form->cdsFonte.append();
    EXPECT_EQ(form->cdsFonte.state(), DatasetState::Browse);
    EXPECT_EQ(form->cdsFonte.recordCount(), antes);

    Executa("CREATE EXCEPTION E_FONTE_FIXA 'Fonte fixa pelo teste'");
    // The trigger refuses any source set to '05', so the one pending edit fails. The database
    // keeps NULL, the change stays pending for correction, and no transaction is left open.
    Executa(
        "CREATE TRIGGER FONCODIGO_FIXA FOR FONCODIGO BEFORE UPDATE AS BEGIN "
        "IF (NEW.FONCODIGOTCE = '05') THEN EXCEPTION E_FONTE_FIXA; END");
    EscolheComF2("0201", "05");
    form->btnOK->click();
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    EXPECT_TRUE(boxes.boxes().front().text.contains("Fonte fixa pelo teste"))
        << boxes.boxes().front().text.toStdString();
    EXPECT_EQ(Tce("0201"), "NULL");
    EXPECT_EQ(form->cdsFonte.changeCount(), 1);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
}

}  // namespace
