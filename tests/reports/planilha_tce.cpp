// The audit court's spreadsheet on a fresh copy of the demo installation: the statement's
// stages by option, the period by dates and month, and the dialog driven as a user would,
// its sheet read back cell by cell against plain SQL. The open call is caught by the hook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "app/TelasRelatorios.h"
#include "components/EDateEd.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/xlsx/Workbook.h"
#include "reports/UFrmPlanilhaExecel.h"
#include "reports/uDm_PlanilhaExcel.h"
#include "shell/BaseDados.h"
#include "shell/LocalizaEmpresa.h"
#include "support/Caixas.h"
#include "support/DbFixture.h"
#include "support/LeitorXlsx.h"
#include "support/Vigia.h"

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

using testsupport::LeitorXlsx;

// Movement of September 2018 that the routine demo months do not hold: a commitment of type
// AN paid in two equal split items with a discount, then partly annulled; a commitment without
// a type; a commitment of 2017 carried over (allocation 704, account 3211) and paid in the
// month; a creditor with a CPF; a history with line breaks; an institutional code with a
// leading zero.
const char* const kMovimento[] = {
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDER, NUMERO, BAIRRO, CEPCI, UF, CODTIP) VALUES "
    "(990001, 'JOSÉ DA SILVA ARAÚJO', '529.982.247-25', 'RUA DO SOSSEGO', '45', 'BOA VISTA', "
    "'RECIFE', 'PE', '01')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, PRODU, PROCLIC, "
    "CODLO_ANT) VALUES (990001, 9001, 102, 990001, 'AN', '2018-09-05', 1000.00, "
    "'Serviços de manutenção' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'da escola', '007/18', "
    "'0200201')",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG) VALUES "
    "(990001, 1, 800.00, '2018-09-10', 800.00, '2018-09-20')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, VALOR, "
    "DESCO, DTLAN) VALUES (990001, 990001, 1, 990001, 9001, 1, 1, '58.012-3', 400.00, 50.00, "
    "'2018-09-20')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, VALOR, "
    "DESCO, DTLAN) VALUES (990002, 990001, 2, 990001, 9001, 1, 1, '58.012-3', 400.00, 50.00, "
    "'2018-09-20')",
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, PRODU) VALUES "
    "(990002, 990001, 9001, 102, 990001, 'AN', '2018-09-25', -200.00, 'Anulação parcial')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU) VALUES "
    "(990003, 9002, 102, 990001, '2018-09-06', 300.00, 'Sem tipo')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, ANO_RESTO, PRODU) "
    "VALUES (990004, 9003, 704, 990001, 'ES', '2017-12-10', 500.00, '2017', 'Restos de 2017')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, VALOR, "
    "DTLAN) VALUES (990003, 990003, 1, 990004, 9003, 0, 1, '58.012-3', 500.00, '2018-09-15')",
};

class Planilha : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* s : kMovimento) Sql(QString::fromUtf8(s));
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        tela = std::make_unique<TFrmPlanilhaExecel>();
        tela->show();
        QApplication::processEvents();
        tmp.setAutoRemove(true);
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
    }
    void TearDown() override {
        tela.reset();
        inicio = {};
        platform::setExceptionHandler({});
        qunsetenv("TMPDIR");
    }

    template <class T = QWidget>
    T* w(const char* nome) {
        T* c = tela->findChild<T*>(QString::fromLatin1(nome));
        if (!c) ADD_FAILURE() << "no control " << nome;
        return c;
    }
    TEvDateEdit* ini() { return w<TEvDateEdit>("evDataIni"); }
    TEvDateEdit* fim() { return w<TEvDateEdit>("evDataFim"); }
    void Mes(int mes) { w<QComboBox>("cbMesRef")->setCurrentIndex(mes - 1); }
    void Clica() { w<QPushButton>("BitPlanilha")->click(); }

    void Sql(const QString& texto) { testsupport::ExecutaSql(inst.entityDatabase(), texto); }
    // The first column of the first row of a statement, as text.
    QString Um(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql(texto);
        q.open();
        return q.fieldByName(q.fieldDef(0).name).asString();
    }
    bool Mostrou(const QString& texto) const {
        for (const auto& b : caixas.boxes())
            if (b.text == texto) return true;
        return false;
    }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    platform::xlsx::AberturaSimulada abre;
    QTemporaryDir tmp;
    shell::Inicio inicio;
    std::unique_ptr<TFrmPlanilhaExecel> tela;
};

// Which stages a statement gives, and whether its payment stages filter the allocation by C.
TEST_F(Planilha, StagesByOptionAndEntityRunOnTheDemo) {
    struct Caso {
        bool pagamentos, restos;
        QString empresa;
        QSet<int> etapas;
    };
    const QSet<int> todas{1, 2, 3, 4, 5};
    const QSet<int> pagas{3, 4};
    const std::vector<Caso> casos{
        {false, false, "", todas}, {false, true, "", todas},       {true, false, "", pagas},
        {true, true, "", pagas},   {false, false, "3", {1, 2, 4}}, {false, true, "3", {1, 2, 4}},
        {true, false, "3", {4}},   {true, true, "3", {4}},
    };
    TdmPlanilhaExcel dm;
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.pagamentos ? "pagamentos" : "todos") +
                     std::string(c.restos ? " restos" : "") + " empresa " +
                     c.empresa.toStdString());
        const QString texto = TdmPlanilhaExcel::Comando(!c.empresa.isEmpty(), "'01.09.2018'",
                                                        "'30.09.2018'", c.restos, c.pagamentos);
        // The payment stages name the allocation C; the others B.
        for (const QString& parte : texto.split(" UNION ALL ")) {
            const bool pagamento = parte.contains("FROM RATEIO_PAGAMENTO");
            EXPECT_EQ(parte.contains("(C.EXTRA = 'N')"), pagamento) << parte.toStdString();
            EXPECT_EQ(parte.contains("(B.EXTRA = 'N')"), !pagamento) << parte.toStdString();
            EXPECT_EQ(parte.contains("LIKE '3211%'"), c.restos);
        }
        dm.preparaDadosPlanilha(c.empresa, "'01.09.2018'", "'30.09.2018'", c.restos, c.pagamentos);
        QSet<int> etapas, empresas;
        bool restoPago = false;
        for (dm.sqlDESPESA.first(); !dm.sqlDESPESA.eof(); dm.sqlDESPESA.next()) {
            etapas << int(dm.sqlDESPESA.fieldByName("ORDEM").asInteger());
            empresas << int(dm.sqlDESPESA.fieldByName("EMPRESA").asInteger());
            restoPago |= dm.sqlDESPESA.fieldByName("NEMPG").asInteger() == 9003;
        }
        EXPECT_EQ(etapas, c.etapas);
        EXPECT_EQ(restoPago, c.restos && c.empresa.isEmpty());
        if (!c.empresa.isEmpty()) {
            EXPECT_EQ(empresas, QSet<int>{3});
        }
    }
    // The entity is bound, never pasted: anything but a whole number is refused.
    for (const char* ruim : {"1) OR (1=1", "x", "1.5", "-1"})
        EXPECT_THROW(dm.preparaDadosPlanilha(ruim, "'01.09.2018'", "'30.09.2018'", false, false),
                     std::invalid_argument)
            << ruim;
}

// The period by dates and by month: both dates win; one or none falls back to the month;
// without a month the user is asked for one.
TEST_F(Planilha, PeriodFromDatesOrMonth) {
    struct Caso {
        bool dataIni, dataFim;
        int mes;  // 0: none
        QString dtIni, dtFim;
    };
    const std::vector<Caso> casos{
        {true, true, 0, "'05.09.2018'", "'20.09.2018'"},
        {true, true, 9, "'05.09.2018'", "'20.09.2018'"},
        {true, false, 9, "'01.09.2018'", "'30.09.2018'"},
        {false, true, 9, "'01.09.2018'", "'30.09.2018'"},
        {false, false, 1, "'01.01.2018'", "'31.01.2018'"},
        {false, false, 2, "'01.02.2018'", "'28.02.2018'"},
        {true, false, 0, "", ""},
        {false, true, 0, "", ""},
        {false, false, 0, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("datas %1%2 mes %3")
                         .arg(c.dataIni)
                         .arg(c.dataFim)
                         .arg(c.mes)
                         .toStdString());
        ini()->setDateValue(c.dataIni ? QDate(2018, 9, 5) : QDate());
        fim()->setDateValue(c.dataFim ? QDate(2018, 9, 20) : QDate());
        if (c.mes)
            Mes(c.mes);
        else
            w<QComboBox>("cbMesRef")->setEditText(U8(" <Escolha o Mês>"));
        caixas.clear();
        Clica();
        if (c.dtIni.isEmpty()) {
            ASSERT_EQ(caixas.boxes().size(), 1u);
            EXPECT_EQ(caixas.boxes()[0].caption, U8("Atenção"));
            EXPECT_EQ(caixas.boxes()[0].text,
                      U8("Escolha o Mês de Referência ou Informe um Período !"));
            EXPECT_TRUE(tela->DtIni().isEmpty());
        } else {
            EXPECT_EQ(tela->DtIni(), c.dtIni);
            EXPECT_EQ(tela->DtFim(), c.dtFim);
        }
    }
}

// A letter typed in the month box raises nothing and sets no period.
// The month list opens with its prompt shown whole: with the cursor after its last character,
// the field shows its first one too.
TEST_F(Planilha, MonthPromptShowsWhole) {
    QLineEdit* campo = w<QComboBox>("cbMesRef")->lineEdit();
    ASSERT_NE(campo, nullptr);
    ASSERT_EQ(campo->text(), U8(" <Escolha o Mês>"));
    ASSERT_EQ(campo->cursorPosition(), campo->text().size());
    campo->repaint();  // the field works out its scrolling as it paints
    // The field's left edge is at the first character, its right edge past the last.
    const int meio = campo->height() / 2;
    EXPECT_EQ(campo->cursorPositionAt(QPoint(0, meio)), 0);
    EXPECT_EQ(campo->cursorPositionAt(QPoint(campo->width() - 1, meio)), campo->text().size());
}

TEST_F(Planilha, TypedMonthTextOtherThanAMonthLeavesThePeriodUnset) {
    auto* mes = w<QComboBox>("cbMesRef");
    Mes(3);
    for (const char* t : {"a", "ab", "0", "03 - Marc", "13 - Treze"}) {
        mes->setEditText(t);
        Clica();
        EXPECT_TRUE(tela->DtIni().isEmpty()) << t;
    }
    EXPECT_FALSE(testsupport::Contem(caixas, "Erro")) << testsupport::Todas(caixas);
    // The entity box takes digits only.
    auto* empresa = w<QLineEdit>("edEmpresa");
    QTest::keyClicks(empresa, "1x) OR 2");
    EXPECT_EQ(empresa->text(), "12");
}

TEST_F(Planilha, EmptyMonthSaysSoAndOpensNothing) {
    Mes(12);
    ini()->setDateValue(QDate(2018, 1, 1));
    fim()->setDateValue(QDate(2018, 1, 1));
    Clica();
    EXPECT_TRUE(Mostrou(U8("Sem Dados para Exportar..."))) << testsupport::Todas(caixas);
    EXPECT_TRUE(abre.arquivos().isEmpty());
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

// The stage of a sheet row, from the columns it fills.
int Etapa(const LeitorXlsx& l, int r) {
    if (l.tem(LeitorXlsx::Ref(r, 3))) return 1;
    if (l.tem(LeitorXlsx::Ref(r, 4))) return 2;
    if (l.tem(LeitorXlsx::Ref(r, 6))) return 5;
    if (l.tem(LeitorXlsx::Ref(r, 5))) return l.valor(LeitorXlsx::Ref(r, 28)).toDouble() > 0 ? 3 : 4;
    return 0;
}

TEST_F(Planilha, SheetOfAMonthMatchesPlainSql) {
    Mes(9);
    Clica();
    ASSERT_EQ(abre.arquivos().size(), 1) << testsupport::Todas(caixas);
    const QString arquivo = abre.arquivos().at(0);
    EXPECT_EQ(arquivo, tela->Arquivo());
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith("PlanilhaTCE_"));
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
    EXPECT_TRUE(Mostrou(U8("Fim da Exportação!, Salve o Arquivo."))) << testsupport::Todas(caixas);
    EXPECT_FALSE(w<QLabel>("lblAtencao")->isVisible());
    EXPECT_FALSE(w<QProgressBar>("ProgressBar")->isVisible());

    const LeitorXlsx l(arquivo);
    // Bold headers with their widths.
    EXPECT_EQ(l.valor("A1"), "EMPENHO");
    EXPECT_EQ(l.valor("AC1"), U8("VALOR LIQUÍDO PAGO"));
    EXPECT_EQ(l.valor("AF1"), U8("CONTA BANCÁRIA"));
    for (int c = 1; c <= 32; ++c) EXPECT_TRUE(l.celula(LeitorXlsx::Ref(1, c)).negrito) << c;
    EXPECT_GE(l.largura(8), 52.0);
    EXPECT_LT(l.largura(8), 53.0);
    EXPECT_GE(l.largura(15), 70.0);
    EXPECT_LT(l.largura(15), 71.0);

    // Count and sum by stage, and the entity lines.
    std::map<int, int> linhas;
    std::map<int, double> somas;  // by column
    QStringList entidades;
    int iguais = 0;
    for (int r = 2; r <= l.ultimaLinha(); ++r) {
        const QString a = l.valor(LeitorXlsx::Ref(r, 1));
        if (a.startsWith("ENTIDADE: ")) {
            EXPECT_TRUE(l.celula(LeitorXlsx::Ref(r, 1)).negrito);
            EXPECT_FALSE(l.tem(LeitorXlsx::Ref(r, 2)));
            entidades << a.mid(10);
            continue;
        }
        const int etapa = Etapa(l, r);
        ++linhas[etapa];
        for (int c : {20, 21, 22, 23, 28, 29}) {
            const auto cel = l.celula(LeitorXlsx::Ref(r, c));
            EXPECT_EQ(cel.tipo, "n");
            EXPECT_EQ(cel.mascara, "#,##0.00");
            somas[c] += cel.valor.toDouble();
        }
        for (int c : {3, 4, 5, 6}) {
            if (l.tem(LeitorXlsx::Ref(r, c))) {
                EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, c)).mascara, "dd/mm/yyyy");
            }
        }
        // The codes are text cells.
        for (int c : {1, 2, 16, 17, 18, 19}) {
            if (l.tem(LeitorXlsx::Ref(r, c))) {
                EXPECT_NE(l.celula(LeitorXlsx::Ref(r, c)).tipo, "n");
            }
        }
        if (a == "9001" && etapa == 4) ++iguais;
        if (a == "9001" && etapa == 1) {
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 7)), "A");
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 9)), "529.982.247-25");
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 15)), U8("Serviços de manutençãoda escola"));
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 16)), "0200201");
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 17)),
                      Um("SELECT FUNCAO || '.' || SUBFUNCAO FROM DESDIS WHERE FICHA = 102"));
            // 5 September 2018 is day 43348 of the spreadsheet calendar.
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 3)), "43348");
            EXPECT_FALSE(l.tem(LeitorXlsx::Ref(r, 4)));
            EXPECT_FALSE(l.tem(LeitorXlsx::Ref(r, 5)));
            EXPECT_FALSE(l.tem(LeitorXlsx::Ref(r, 6)));
        }
        if (a == "9002") {
            EXPECT_FALSE(l.tem(LeitorXlsx::Ref(r, 7)));
        }
        EXPECT_NE(a, "9003");  // carried over: only with "Restos"
    }
    // The two equal payment items are both there.
    EXPECT_EQ(iguais, 2);

    const QString periodo = " BETWEEN '2018-09-01' AND '2018-09-30' ";
    const QString empenhos =
        " FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESFOR C ON C.CODIF = A.CODIF "
        "JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE B.EXTRA = 'N' AND A.DATAE" +
        periodo;
    const QString liquidacoes =
        " FROM VIEWLIQ A JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN DESDIS B ON B.FICHA = P.FICHA "
        "JOIN DESFOR C ON C.CODIF = P.CODIF JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
        "WHERE B.EXTRA = 'N' AND A.VADEM > 0 AND A.DATAE" +
        periodo;
    const QString pagamentos =
        " FROM RATEIO_PAGAMENTO A JOIN DESPES P ON P.PKEMP = A.PKEMP JOIN DESDIS B ON "
        "B.FICHA = P.FICHA JOIN DESFOR C ON C.CODIF = P.CODIF JOIN TABEMPRESA E ON "
        "E.EMPRESA = B.EMPRESA WHERE B.EXTRA = 'N' AND A.DTLAN" +
        periodo;
    const auto n = [&](const QString& s) { return Um("SELECT COUNT(*)" + s).toInt(); };
    const auto soma = [&](const QString& campo, const QString& s) {
        return Um("SELECT COALESCE(SUM(" + campo + "), 0)" + s).toDouble();
    };
    EXPECT_EQ(linhas[1], n(empenhos + " AND A.VADEM > 0"));
    EXPECT_EQ(linhas[2], n(liquidacoes));
    EXPECT_EQ(linhas[3], n(pagamentos + " AND A.DESCO > 0"));
    EXPECT_EQ(linhas[4], n(pagamentos + " AND A.VALOR > 0"));
    EXPECT_EQ(linhas[5], n(empenhos + " AND A.VADEM < 0"));
    EXPECT_EQ(linhas[0], 0);
    for (int e : {1, 2, 3, 4, 5}) EXPECT_GT(linhas[e], 0) << "stage " << e;
    EXPECT_NEAR(somas[20], soma("A.VADEM", empenhos + " AND A.VADEM > 0"), 0.005);
    EXPECT_NEAR(somas[21], soma("A.VADEM", liquidacoes), 0.005);
    EXPECT_NEAR(somas[22], soma("A.VALOR", pagamentos + " AND A.VALOR > 0"), 0.005);
    EXPECT_NEAR(somas[23], soma("A.VADEM", empenhos + " AND A.VADEM < 0"), 0.005);
    EXPECT_NEAR(somas[28], soma("A.DESCO", pagamentos + " AND A.DESCO > 0"), 0.005);
    EXPECT_NEAR(somas[29],
                soma("A.VALOR - COALESCE(A.ANULA, 0) - COALESCE(A.DESCO, 0)",
                     pagamentos + " AND A.VALOR > 0"),
                0.005);
    // One bold line per entity, in the order of their codes.
    EXPECT_EQ(entidades.join("|"),
              Um("SELECT LIST(NOME, '|') FROM (SELECT DISTINCT E.EMPRESA, E.NOME" + empenhos +
                 " ORDER BY 1)"));
}

// With "Restos à Pagar" and payments only, the commitment carried over from 2017 and paid in the
// month comes in, and only payment and discount lines are written.
TEST_F(Planilha, CarriedOverCommitmentComesWithRestos) {
    Mes(9);
    w<QCheckBox>("chRestos")->setChecked(true);
    w<QCheckBox>("chPagamentos")->setChecked(true);
    Clica();
    ASSERT_EQ(abre.arquivos().size(), 1) << testsupport::Todas(caixas);
    const LeitorXlsx l(abre.arquivos().at(0));
    int achou = 0;
    for (int r = 2; r <= l.ultimaLinha(); ++r) {
        const int etapa = l.valor(LeitorXlsx::Ref(r, 1)).startsWith("ENTIDADE") ? 0 : Etapa(l, r);
        EXPECT_TRUE(etapa == 0 || etapa == 3 || etapa == 4) << r;
        if (l.valor(LeitorXlsx::Ref(r, 1)) == "9003") {
            ++achou;
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 22)).toDouble(), 500.0);
        }
    }
    EXPECT_EQ(achou, 1);
}

// A sheet that cannot be written: the transfer error names the file, the wait signs go away,
// nothing is opened and no success is told.
TEST_F(Planilha, FailureHidesTheWaitSignsAndReportsNoSuccess) {
    // The temporary folder is a file: nothing can be written under it.
    {
        QFile ocupado(tmp.path() + "/ocupado");
        ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    }
    qputenv("TMPDIR", (tmp.path() + "/ocupado").toLocal8Bit());
    Mes(9);
    Clica();
    EXPECT_TRUE(abre.arquivos().isEmpty());
    EXPECT_TRUE(testsupport::Contem(caixas, U8("\\Ocorreu erro ao executar a transferência\\")))
        << testsupport::Todas(caixas);
    EXPECT_TRUE(testsupport::Contem(caixas, "ocupado")) << testsupport::Todas(caixas);
    EXPECT_FALSE(testsupport::Contem(caixas, U8("Fim da Exportação")))
        << testsupport::Todas(caixas);
    EXPECT_FALSE(w<QLabel>("lblAtencao")->isVisible());
    EXPECT_FALSE(w<QProgressBar>("ProgressBar")->isVisible());
}

// When nothing opened the sheet, the closing message tells where it is.
TEST_F(Planilha, ClosingMessageNamesTheFileWhenNothingOpenedIt) {
    platform::xlsx::AberturaSimulada recusa(false);
    Mes(9);
    Clica();
    ASSERT_EQ(recusa.arquivos().size(), 1);
    EXPECT_TRUE(
        Mostrou(U8("Fim da Exportação!, Salve o Arquivo.\rArquivo: ") + recusa.arquivos()[0]))
        << testsupport::Todas(caixas);
    EXPECT_TRUE(QFileInfo::exists(recusa.arquivos()[0]));
}

// After a run by dates, clearing them brings the month back.
TEST_F(Planilha, ClearedDatesGiveTheMonthAgain) {
    Mes(9);
    ini()->setDateValue(QDate(2018, 9, 10));
    fim()->setDateValue(QDate(2018, 9, 12));
    Clica();
    EXPECT_EQ(tela->DtIni(), "'10.09.2018'");
    ini()->setDateValue(QDate());
    fim()->setDateValue(QDate());
    Clica();
    EXPECT_EQ(tela->DtIni(), "'01.09.2018'");
    EXPECT_EQ(tela->DtFim(), "'30.09.2018'");
}

// The entity picked in the picker fills the code and the name; the sheet then holds that
// entity alone.
TEST_F(Planilha, PickedEntityLimitsTheSheet) {
    testsupport::Vigia<TFrmPesquisaEmpresa> escolhe([](TFrmPesquisaEmpresa& p) {
        p.cdsLocEmpresa.locate(QStringLiteral("EMPRESA"), qlonglong(2));
        p.done(TFrmPesquisaEmpresa::mrOk);
    });
    w<QPushButton>("btnEntidade")->click();
    EXPECT_EQ(w<QLineEdit>("edEmpresa")->text(), "2");
    const QString nome = Um("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2");
    EXPECT_EQ(w<QLabel>("lblNome")->text(), nome);
    Mes(9);
    Clica();
    ASSERT_EQ(abre.arquivos().size(), 1) << testsupport::Todas(caixas);
    const LeitorXlsx l(abre.arquivos().at(0));
    EXPECT_EQ(l.valor("A2"), "ENTIDADE: " + nome);
    for (int r = 3; r <= l.ultimaLinha(); ++r)
        EXPECT_FALSE(l.valor(LeitorXlsx::Ref(r, 1)).startsWith("ENTIDADE")) << r;
    EXPECT_GT(l.ultimaLinha(), 2);
}

// The program registers the dialog, so the main window's entry opens it.
TEST(RegistroPlanilha, TelaRegistradaPeloNomeDaClasse) {
    shell::RegistroTelas telas;
    RegistraTelasRelatorios(telas);
    ASSERT_TRUE(telas.existe("TFrmPlanilhaExecel"));
    QWidget dono;
    const std::unique_ptr<QWidget> tela = telas.cria("TFrmPlanilhaExecel", &dono);
    EXPECT_NE(qobject_cast<TFrmPlanilhaExecel*>(tela.get()), nullptr);
}

}  // namespace
