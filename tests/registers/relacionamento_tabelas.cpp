// The screen relating extra-budgetary revenue and expense lines and deduction lines to the
// audit court's codes (TFM9), opened from the main window's "Relacionamentos SAGRES" entries,
// and its two tabs no entry shows (budget revenue, commitments of works).

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>

#include "app/TelasCadastros.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "registers/TFLista.h"
#include "registers/TFM9.h"
#include "shell/PrincipalPE.h"
#include "support.h"

using namespace cadastros;
using platform::sql::ClientDataset;
using platform::sql::DatasetState;

namespace {

const QString kSucesso = U8("Informações Salvas Com Sucesso!");

// Entities 10 and 100 (whose first two digits are alike), extra-budgetary accounts of entities
// 1, 10 and 100, and extra revenue and expense lines: a line without account of its own, lines
// of the fixed accounts (3237 and 3211 with RPROC 'S' and 'N') and one line of each of the
// entities 10 and 100. Every line is related; none is marked but the first of each.
const char* const kFixture[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES "
    "(10, 'CONSÓRCIO INTERMUNICIPAL DEZ', 1110, 5, '12.345.678/0001-10')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES "
    "(100, 'AUTARQUIA MUNICIPAL CEM', 1200, 5, '12.345.678/0001-00')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('E001', 'CONSIGNAÇÕES - INSS', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('E002', 'DEPÓSITOS DE TERCEIROS', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('E003', 'RETENÇÕES DA AUTARQUIA', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('E004', 'RETENÇÕES DO CONSÓRCIO', 'S')",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (31, 1, '218810199')",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (31, 10, '218810110')",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (31, 100, '218810100')",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (32, 1, NULL)",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, "
    "FICHA_EXTRA) VALUES (3501, 'E001', 1, 'S', '211881', NULL, '10000069', 'S', 31)",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, "
    "FICHA_EXTRA) VALUES (3502, 'E002', 1, 'S', '323701', NULL, '10000056', 'N', NULL)",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, "
    "FICHA_EXTRA) VALUES (3503, 'E003', 100, 'S', '211882', '218810100', '10000055', 'N', 31)",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, "
    "FICHA_EXTRA) VALUES (3504, 'E004', 10, 'S', '211883', '218810110', '10000054', 'N', 31)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC, "
    "FICHA_EXTRA) VALUES (3501, 1, '0200201', 'S', '211881', NULL, '20000069', 'S', NULL, 32)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC, "
    "FICHA_EXTRA) VALUES (3502, 1, '0200201', 'S', '323701', NULL, '20000056', 'N', NULL, NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC, "
    "FICHA_EXTRA) VALUES (3503, 1, '0200201', 'S', '321101', NULL, '20000060', 'N', 'S', NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC, "
    "FICHA_EXTRA) VALUES (3504, 2, '0100101', 'S', '321101', NULL, '20000061', 'N', 'N', NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC, "
    "FICHA_EXTRA) VALUES (3505, 100, '0200101', 'S', '211882', '218820100', '20000055', 'N', "
    "NULL, 31)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC, "
    "FICHA_EXTRA) VALUES (3506, 10, '0200101', 'S', '211883', NULL, '20000054', 'N', NULL, 31)",
};

// Column `coluna` of every row of a dataset, trimmed ("" for a null).
QStringList Coluna(const ClientDataset& cds, const char* campo) {
    QStringList r;
    const int i = cds.fieldIndex(campo);
    for (int l = 0; l < cds.recordCount(); ++l)
        r << platform::sql::valueToString(cds.valueAt(l, i)).trimmed();
    return r;
}

// The screen opened by one of the main window's entries, on the demo with the fixture rows;
// the audit log is counted before and after.
class Relacionamento : public ::testing::Test {
protected:
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder boxes;
    shell::Inicio inicio;
    shell::RegistroTelas registro;
    TFrmPrincipalVU2018::Ambiente ambiente;
    std::unique_ptr<TFrmPrincipalVU2018> janela;
    std::vector<std::string> erros;
    QTimer vigia;
    QPointer<QWidget> aberta_;
    QString log;

    void SetUp() override {
        for (const char* f : kFixture) Executa(U8(f));
        platform::clearTerminationRequest();
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        RegistraTelasCadastros(registro);
        ambiente.argumentos = {"orvik", "ZENP", "MARIA"};
        ambiente.pastaPrograma = inst.programDir();
        platform::setExceptionHandler(
            [this](const std::exception& e) { erros.push_back(e.what()); });
        // A modal window found open at two checks in a row, half a minute apart, is closed, so
        // a fault fails its test instead of hanging it; no window of these tests stays open that
        // long, however loaded the machine.
        vigia.setInterval(30000);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal == aberta_) modal->close();
            aberta_ = modal;
        });
        vigia.start();
        janela = std::make_unique<TFrmPrincipalVU2018>(registro, ambiente);
        janela->resize(1024, 700);
        janela->show();
        boxes.clear();
        log = Um("SELECT COUNT(*) FROM LOG_DB");
    }
    void TearDown() override {
        vigia.stop();
        pickers::esqueceEsperas();
        EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
        EXPECT_TRUE(erros.empty()) << erros.front();
        janela.reset();
        inicio = {};
        platform::setExceptionHandler({});
        platform::clearTerminationRequest();
    }

    void Executa(const QString& texto) {
        testsupport::ExecutaSql(inst.entityDatabase(2018), texto);
    }
    QString Um(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(2018));
        c->open();
        platform::sql::Query q(c.get());
        q.setSql(texto);
        q.open();
        const QString r = q.eof() ? QString("~")
                          : q.fieldValue(0).isValid()
                              ? platform::sql::valueToString(q.fieldValue(0))
                              : QString("NULL");
        q.close();
        c->close();
        return r;
    }

    // Opens the entry `entrada` and runs `passo` on the screen while it is shown; `passo` leaves
    // it (or the watchdog does). Returns whether the screen was shown.
    bool Abre(const char* entrada, std::function<void(TFM9&)> passo) {
        bool abriu = false;
        pickers::quandoAbrir<TFM9>([&abriu, passo](TFM9& tela) {
            abriu = true;
            passo(tela);
            if (tela.isVisible()) tela.btncancelar->click();
        });
        auto* acao = janela->findChild<QAction*>(entrada);
        EXPECT_NE(acao, nullptr) << entrada;
        if (acao) acao->trigger();
        return abriu;
    }

    // Chooses the entity `numero` in the combo and filters.
    static void Filtra(TFM9& tela, int numero) {
        tela.cboEnt->setCurrentIndex(tela.cboEnt->findData(numero));
        tela.BitAplicar->click();
    }

    // F2 on `linha` of `grade`; the picker checks itself with `confere` and chooses `codigo`
    // with OK (or goes back when `ok` is false).
    static void EscolheComF2(QTableView* grade, int linha, const char* codigo, bool ok = true,
                             std::function<void(TFLista&)> confere = {}) {
        pickers::clicaLinha(*grade, linha);
        bool abriu = false;
        pickers::quandoAbrir<TFLista>([&abriu, codigo, ok, confere](TFLista& lista) {
            abriu = true;
            if (confere) confere(lista);
            const QStringList codigos = Coluna(lista.cdsDados, "CODIGO");
            const int l = int(codigos.indexOf(QString::fromLatin1(codigo)));
            EXPECT_GE(l, 0) << codigo;
            lista.cdsDados.setRecNo(l + 1);
            (ok ? lista.btnOK : lista.btncancelar)->click();
        });
        pickers::tecla(grade, Qt::Key_F2);
        EXPECT_TRUE(abriu);
    }

    std::vector<QString> Textos() const {
        std::vector<QString> r;
        for (const auto& b : boxes.boxes()) r.push_back(b.text);
        return r;
    }
};

QStringList Ordenada(QStringList l) {
    l.sort();
    return l;
}

QStringList Titulos(QTableView* grade) {
    QStringList r;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (!grade->isColumnHidden(c))
            r << grade->model()->headerData(c, Qt::Horizontal).toString();
    return r;
}

QStringList AbasVisiveis(const TFM9& tela) {
    QStringList r;
    for (int i = 0; i < tela.PAGE->count(); ++i)
        if (tela.PAGE->isTabVisible(i)) r << tela.PAGE->tabText(i);
    return r;
}

}  // namespace

// Extra revenue: the captions, the first opening without the lines lacking an account, the
// fixed account of the 3237 lines, "CONTA" ending in "00", and "Filtrar" by entity (entity 100
// apart from entity 10). Lines of the demo without a court code make the opening save at once.
TEST_F(Relacionamento, ReceitaExtraAbreEFiltra) {
    EXPECT_TRUE(Abre("miReceitasExtra", [this](TFM9& t) {
        EXPECT_EQ(t.windowTitle(), U8("Relacionamento da Receita Extra Orçamentária"));
        EXPECT_EQ(t.pNome->text(), U8("   Relacionamento da Receita Extra"));
        EXPECT_EQ(AbasVisiveis(t), QStringList{"FICHA DE RECEITA"});
        EXPECT_EQ(Titulos(t.wwDBGrid1), (QStringList{"TCE", U8("PLANO TCE [F2]"), "CONTA", "FICHA",
                                                     "NOME RECEITA", "COD RECEITA"}));
        EXPECT_EQ(t.cboEnt->itemText(0), "00 - CONSOLIDADO");
        EXPECT_NE(t.cboEnt->findText(U8("100 - AUTARQUIA MUNICIPAL CEM")), -1);
        EXPECT_EQ(t.BitMarcarREC->text(), "Marcar Todos");
        EXPECT_EQ(t.BitDesmarREC->text(), "Desmarcar Todos");
        EXPECT_EQ(t.btnOK->text(), "&Salvar");
        EXPECT_EQ(t.btncancelar->text(), "&Voltar");
        // Demo lines without a court code: the opening reopens and saves.
        EXPECT_EQ(Textos(), std::vector<QString>{kSucesso});

        // The fixture's lines and the demo's deposit lines (3511, 3512), in the order of their
        // accounts (lines of one account in any order).
        EXPECT_EQ(Ordenada(Coluna(t.QRRECDIS, "FICHA")),
                  Ordenada({"3503", "3504", "3502", "3511", "3512"}));
        EXPECT_EQ(Coluna(t.QRRECDIS, "BALCOEMP"),
                  (QStringList{"21881010000", "21881011000", "45112010000", "45112010000",
                               "45112010000"}));
        EXPECT_EQ(Coluna(t.QRRECDIS, "FICHA").mid(0, 2), (QStringList{"3503", "3504"}));
        EXPECT_EQ(ColunaGrade(*t.wwDBGrid1, 2), Coluna(t.QRRECDIS, "BALCOEMP"));

        struct Caso {
            int entidade;
            QStringList fichas;
        };
        for (const Caso& c :
             {Caso{1, {"3501", "3502", "3511"}}, Caso{100, {"3503"}}, Caso{10, {"3504"}},
              Caso{2, {"3512"}}, Caso{0, {"3503", "3504", "3501", "3502", "3511", "3512"}}}) {
            SCOPED_TRACE(c.entidade);
            Filtra(t, c.entidade);
            EXPECT_EQ(Ordenada(Coluna(t.QRRECDIS, "FICHA")), Ordenada(c.fichas));
        }
        Filtra(t, 1);
        EXPECT_EQ(Coluna(t.QRRECDIS, "BALCOEMP"),
                  (QStringList{"21881019900", "45112010000", "45112010000"}));
        EXPECT_EQ(Coluna(t.QRRECDIS, "FICHA").first(), "3501");
    }));
}

// Extra expense: the fixed accounts by BALCO and RPROC, the line without account only after
// "Filtrar", and entity 100 apart from entity 10.
TEST_F(Relacionamento, DespesaExtraContasFixas) {
    EXPECT_TRUE(Abre("miDespesasExtra", [this](TFM9& t) {
        EXPECT_EQ(t.windowTitle(), U8("Relacionamento da Despesa Extra Orçamentária"));
        EXPECT_EQ(t.pNome->text(), U8("   Relacionamento da Despesa Extra"));
        EXPECT_EQ(AbasVisiveis(t), QStringList{"FICHA DE DESPESA"});
        EXPECT_EQ(Titulos(t.wwDBGrid2), (QStringList{"TCE", U8("PLANO TCE [F2]"), "CONTA", "FICHA",
                                                     "NOME", "COD DESPESA"}));
        // The fixture's lines and the demo's: deposits given back (3511, 3512) and the lines of
        // the carried-over commitments, unprocessed (13002) and processed (13001, 13011).
        EXPECT_EQ(Ordenada(Coluna(t.QRDESDIS, "FICHA")),
                  Ordenada({"3506", "3505", "3502", "3511", "3512", "3504", "13002", "3503",
                            "13001", "13011"}));
        EXPECT_EQ(Coluna(t.QRDESDIS, "BALCO_TCE"),
                  (QStringList{"218810110", "218820100", "351120100", "351120100", "351120100",
                               "531200000", "531200000", "532200000", "532200000", "532200000"}));
        EXPECT_EQ(Coluna(t.QRDESDIS, "FICHA").mid(0, 2), (QStringList{"3506", "3505"}));
        for (const QString& conta : Coluna(t.QRDESDIS, "BALCOEMP"))
            EXPECT_TRUE(conta.endsWith("00")) << conta.toStdString();

        Filtra(t, 1);
        EXPECT_EQ(Ordenada(Coluna(t.QRDESDIS, "FICHA")),
                  Ordenada({"3501", "3502", "3511", "13002", "3503", "13001"}));
        EXPECT_EQ(Coluna(t.QRDESDIS, "BALCOEMP"),
                  (QStringList{"", "35112010000", "35112010000", "53120000000", "53220000000",
                               "53220000000"}));
        EXPECT_EQ(Coluna(t.QRDESDIS, "FICHA").first(), "3501");
        Filtra(t, 2);
        EXPECT_EQ(Ordenada(Coluna(t.QRDESDIS, "FICHA")), Ordenada({"3504", "3512", "13011"}));
        Filtra(t, 100);
        EXPECT_EQ(Coluna(t.QRDESDIS, "FICHA"), QStringList{"3505"});
        Filtra(t, 10);
        EXPECT_EQ(Coluna(t.QRDESDIS, "FICHA"), QStringList{"3506"});
    }));
}

// Deductions: the plain modal screen without its button panel, the deduction line of the
// demo, F2 listing only the "9" codes, and the chosen code saved.
TEST_F(Relacionamento, DeducaoF2ESalvar) {
    EXPECT_TRUE(Abre("miReceitasDeducao", [this](TFM9& t) {
        EXPECT_EQ(t.windowTitle(), U8("Relacionamento das Receitas de Dedução"));
        EXPECT_EQ(t.pNome->text(), U8("   Relacionamento das Receitas de Deduções"));
        EXPECT_EQ(AbasVisiveis(t), QStringList{U8("RECEITA DE DEDUÇÃO")});
        EXPECT_FALSE(t.Panel1->isVisible());
        EXPECT_EQ(Titulos(t.wwDBGrid5),
                  (QStringList{U8("PLANO TCE [F2]"), U8("REFERÊNCIA"), "FICHA", "NOME RECEITA"}));
        EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
        EXPECT_EQ(Coluna(t.QRDEDUS, "FICHA"), QStringList{"103"});
        EXPECT_EQ(Coluna(t.QRDEDUS, "CODRE"), QStringList{"9718.01.2.1"});

        EscolheComF2(t.wwDBGrid5, 0, "97180121", true, [](TFLista& l) {
            EXPECT_EQ(l.pNome->text(), U8("Códigos das Receitas de Dedução"));
            EXPECT_EQ(l.LISTA, "15");
            EXPECT_EQ(l.edCodigo->text(), "9");
            EXPECT_FALSE(l.edCodigo->isEnabled());
            EXPECT_EQ(l.lblStatus->text(), U8("9510.1718.01.2.1.00.00 - COTA-PARTE DO FUNDO DE "
                                              "PARTICIPAÇÃO DOS MUNICÍPIOS - FPM"));
            for (const QString& c : Coluna(l.cdsDados, "CODIGO"))
                EXPECT_TRUE(c.startsWith(u'9')) << c.toStdString();
        });
        EXPECT_EQ(Um("SELECT COD_TCE FROM RECORC_DEDUCOES WHERE FICHA = 103"), "95171801");
        t.btnOK->click();
        EXPECT_EQ(Textos(), std::vector<QString>{kSucesso});
        EXPECT_EQ(Um("SELECT '[' || COD_TCE || ']' FROM RECORC_DEDUCOES WHERE FICHA = 103"),
                  "[97180121]");
    }));
}

// F2, a choice and "&Salvar" store the code trimmed, on the revenue and the expense tabs.
TEST_F(Relacionamento, F2ESalvarGravamOCodigo) {
    EXPECT_TRUE(Abre("miReceitasExtra", [this](TFM9& t) {
        boxes.clear();
        EscolheComF2(t.wwDBGrid1, 2, "10000057", true, [](TFLista& l) {
            EXPECT_EQ(l.pNome->text(), U8("Código da Receita Extra"));
            EXPECT_EQ(l.LISTA, "08");
            EXPECT_EQ(l.lblStatus->text(), U8("E002 - DEPÓSITOS DE TERCEIROS"));
        });
        EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3502"), "10000056");
        t.btnOK->click();
        EXPECT_EQ(Textos(), std::vector<QString>{kSucesso});
        EXPECT_EQ(Um("SELECT '[' || COD_TCE || ']' FROM RECDIS WHERE FICHA = 3502"), "[10000057]");
        EXPECT_EQ(t.QRRECDIS.changeCount(), 0);
    }));
    EXPECT_TRUE(Abre("miDespesasExtra", [this](TFM9& t) {
        const int linha = int(Coluna(t.QRDESDIS, "FICHA").indexOf("3503"));
        EscolheComF2(t.wwDBGrid2, linha, "20000057", true, [](TFLista& l) {
            EXPECT_EQ(l.pNome->text(), U8("Código da Despesa Extra"));
            EXPECT_EQ(l.LISTA, "03");
            EXPECT_EQ(l.lblStatus->text(), U8("0200201 - SECRETARIA DE FINANÇAS"));
        });
        t.btnOK->click();
        EXPECT_EQ(Um("SELECT '[' || COD_TCE || ']' FROM DESDIS WHERE FICHA = 3503"), "[20000057]");
    }));
}

// "Marcar Todos" and "Desmarcar Todos" set EXP_TCE on every row; no line is added.
TEST_F(Relacionamento, MarcarEDesmarcarTodos) {
    const QString marcadas =
        "SELECT LIST(FICHA || EXP_TCE) FROM (SELECT FICHA, EXP_TCE FROM %1 WHERE FICHA "
        "BETWEEN 3501 AND 3506 ORDER BY FICHA)";
    EXPECT_TRUE(Abre("miReceitasExtra", [&](TFM9& t) {
        Filtra(t, 0);
        t.BitMarcarREC->click();
        EXPECT_EQ(Coluna(t.QRRECDIS, "EXP_TCE"), QStringList(6, "S"));
        t.btnOK->click();
        EXPECT_EQ(Um(marcadas.arg("RECDIS")), "3501S,3502S,3503S,3504S");
        t.BitDesmarREC->click();
        t.btnOK->click();
        EXPECT_EQ(Um(marcadas.arg("RECDIS")), "3501N,3502N,3503N,3504N");

        const int antes = t.QRRECDIS.recordCount();
        t.QRRECDIS.append();
        t.QRRECDIS.insert();
        EXPECT_EQ(t.QRRECDIS.state(), DatasetState::Browse);
        EXPECT_EQ(t.QRRECDIS.recordCount(), antes);
    }));
    EXPECT_TRUE(Abre("miDespesasExtra", [&](TFM9& t) {
        Filtra(t, 0);
        t.BitMarcarDESPClick();
        t.btnOK->click();
        EXPECT_EQ(Um(marcadas.arg("DESDIS")), "3501S,3502S,3503S,3504S,3505S,3506S");
        t.BitDesmarDESP->click();
        t.btnOK->click();
        EXPECT_EQ(Um(marcadas.arg("DESDIS")), "3501N,3502N,3503N,3504N,3505N,3506N");
    }));
}

// Going back, in the picker or on the screen without "&Salvar", changes nothing.
TEST_F(Relacionamento, VoltarNaoGrava) {
    const QString antes = Um("SELECT LIST(COD_TCE || EXP_TCE) FROM RECDIS WHERE FICHA > 3500");
    EXPECT_TRUE(Abre("miReceitasExtra", [&](TFM9& t) {
        EscolheComF2(t.wwDBGrid1, 0, "10000057", false);
        EXPECT_EQ(t.QRRECDIS.changeCount(), 0);
        EscolheComF2(t.wwDBGrid1, 0, "10000057");
        t.BitMarcarREC->click();
        EXPECT_GT(t.QRRECDIS.changeCount(), 0);
        t.btncancelar->click();
        EXPECT_FALSE(t.isVisible());
    }));
    EXPECT_EQ(Um("SELECT LIST(COD_TCE || EXP_TCE) FROM RECDIS WHERE FICHA > 3500"), antes);
}

// A row the database refuses: the translated error instead of the success message, nothing
// of that save written, the changes still on screen; put right, the next save goes through.
TEST_F(Relacionamento, RecusaInformadaEDesfeita) {
    Executa("CREATE EXCEPTION E_RECDIS_FIXA 'Ficha fixa pelo teste'");
    Executa(
        "CREATE TRIGGER RECDIS_FIXA FOR RECDIS BEFORE UPDATE AS BEGIN IF (NEW.FICHA = 3503 AND "
        "NEW.COD_TCE = '10000057') THEN EXCEPTION E_RECDIS_FIXA; END");
    EXPECT_TRUE(Abre("miReceitasExtra", [this](TFM9& t) {
        boxes.clear();
        EscolheComF2(t.wwDBGrid1, 2, "10000060");  // 3502
        EscolheComF2(t.wwDBGrid1, 0, "10000057");  // 3503, refused
        t.btnOK->click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
        EXPECT_TRUE(boxes.boxes().front().text.contains("Ficha fixa pelo teste"))
            << boxes.boxes().front().text.toStdString();
        EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3502"), "10000056");
        EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3503"), "10000055");
        EXPECT_EQ(t.QRRECDIS.changeCount(), 2);
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());

        boxes.clear();
        EscolheComF2(t.wwDBGrid1, 0, "10000056");
        t.btnOK->click();
        EXPECT_EQ(Textos(), std::vector<QString>{kSucesso});
        EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3502"), "10000060");
        EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 3503"), "10000056");
    }));
}

// Pictures of the three tabs as their entries show them, into ORVIK_SHOTS.
TEST_F(Relacionamento, Pictures) {
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    for (auto [entrada, arquivo] :
         {std::pair{"miReceitasExtra", "relacionamento_receita_extra.png"},
          {"miDespesasExtra", "relacionamento_despesa_extra.png"},
          {"miReceitasDeducao", "relacionamento_deducao.png"}})
        EXPECT_TRUE(
            Abre(entrada, [&pasta, arquivo](TFM9& t) { t.grab().save(pasta + "/" + arquivo); }));
}

// ---------------------------------------------------------------- tabs no entry shows

// The form itself with one of its hidden tabs made the visible one.
class AbasOcultas : public CadastroTest {
protected:
    std::unique_ptr<TFM9> form;

    void Mostra(QWidget* TFM9::*aba) {
        form = std::make_unique<TFM9>();
        for (int i = 0; i < form->PAGE->count(); ++i)
            form->PAGE->setTabVisible(i, form->PAGE->widget(i) == form.get()->*aba);
        ASSERT_TRUE(pickers::mostraAtiva(*form));
    }
    void TearDown() override {
        form.reset();
        CadastroTest::TearDown();
    }
};

// The first opening fills COD_TCE from CODRE (its first 8 digits) and mends a code with
// points; "Classificação Automática" gives a blank line the first court code that begins with
// its revenue code.
TEST_F(AbasOcultas, ReceitaOrcamentaria) {
    Executa("UPDATE RECDIS SET COD_TCE = '1721.01.00' WHERE FICHA = 104");
    Mostra(&TFM9::tabOrcamentaria);
    EXPECT_EQ(form->windowTitle(), U8("Relacionamento da Receita Orçamentária"));
    EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 101"), "11125011");
    EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 104"), "17210100");
    EXPECT_FALSE(form->lblCorrigido->isHidden());
    EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 1204"), "NULL");  // a deduction line

    ClientDataset& cds = form->QRRECORC;
    ASSERT_TRUE(cds.locate("FICHA", 102));
    cds.edit();
    cds.fieldByName("COD_TCE").setValue(QString());
    cds.post();
    form->BitClassificar->click();
    ASSERT_TRUE(cds.locate("FICHA", 102));
    EXPECT_EQ(cds.fieldByName("COD_TCE").asString(), "11130511");
    form->btnOK->click();
    EXPECT_EQ(Um("SELECT COD_TCE FROM RECDIS WHERE FICHA = 102"), "11130511");
}

// The works tab checks the works number before a post.
TEST_F(AbasOcultas, ObraDesconhecidaRecusada) {
    Executa("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO) VALUES (35, '035', '2018')");
    Executa(
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3510, 1, '0200201', "
        "'N', '344905')");
    Executa(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, ELEMENTO, PRODU) VALUES (3510, "
        "3510, 3510, '2018-02-10', 1500, '51', 'REFORMA DA ESCOLA')");
    Mostra(&TFM9::tConta);
    ClientDataset& cds = form->cdsEmpr;
    ASSERT_TRUE(cds.active());
    if (cds.state() != DatasetState::Browse) cds.cancel();
    ASSERT_TRUE(cds.locate("PKEMP", 3510));
    boxes.clear();
    cds.edit();
    cds.fieldByName("CODOBRA").setValue(999);
    EXPECT_THROW(cds.post(), platform::SilentAbort);
    EXPECT_TRUE(cds.fieldByName("CODOBRA").isNull());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes().front().text, U8("Número Sequencial da Obra não Encontrado!"));

    cds.fieldByName("CODOBRA").setValue(35);
    cds.post();
    form->btnOK->click();
    EXPECT_EQ(Um("SELECT CODOBRA FROM DESPES WHERE PKEMP = 3510"), "35");
}

// Opening the screen leaves the shared connection as it was: a cursor a work screen keeps
// open on it reads on.
TEST_F(AbasOcultas, ConexaoPartilhadaContinuaAberta) {
    platform::sql::Query cursor(&shell::dm->Conexao);
    cursor.setSql("SELECT FICHA FROM RECDIS ORDER BY FICHA");
    cursor.open();
    const QString primeira = cursor.fieldByName("FICHA").asString();
    Mostra(&TFM9::tabDeducao);
    EXPECT_TRUE(shell::dm->Conexao.connected());
    ASSERT_TRUE(cursor.active());
    EXPECT_EQ(cursor.fieldByName("FICHA").asString(), primeira);
    cursor.next();
    EXPECT_FALSE(cursor.eof());
    form->btncancelar->click();
    EXPECT_TRUE(cursor.active());
}
