// The fiscal-responsibility screen and its net current revenue report, rendered from the demo
// (with rows of the tests' own) by a click on the screen; figures checked against plain SQL
// sums over the revenue postings, and the side files of the adjustments read back.
#include <QComboBox>
#include <algorithm>

#include "anexos_support.h"
#include "reports/UPE_LC101.h"
#include "reports/uDm_Anexo10.h"
#include "shell/Configuracao.h"

using namespace anexostest;
using platform::sql::Money;

namespace {

class LC101 : public ::testing::Test {
protected:
    void SetUp() override {
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        tela = std::make_unique<TfrmPE_LC101>();
        tela->resize(1000, 700);
        tela->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        tela.reset();
        inicio = {};
        platform::setExceptionHandler({});
    }

    QTreeWidget* lista() { return tela->findChild<QTreeWidget*>(QStringLiteral("ListView2")); }
    void Mes(int mes) {
        tela->findChild<QComboBox*>(QStringLiteral("cbMesRef"))->setCurrentIndex(mes - 1);
    }
    void Clica(int linha) {
        QTreeWidgetItem* item = lista()->topLevelItem(linha);
        if (item->flags() & Qt::ItemIsEnabled) lista()->setCurrentItem(item);
        emit lista()->itemClicked(item, 0);
    }
    // The pages of the PDF the preview of a click saved ("" when none came).
    QStringList Imprime(int linha, const QString& nome) {
        const QString pdf = pdfs.path() + "/" + nome + ".pdf";
        Vigia<platform::report::PreviewDialog> salva([&](platform::report::PreviewDialog& p) {
            caixasAntesDaPrevia = caixas.boxes().size();
            p.savePdfTo(pdf);
            p.reject();
        });
        Clica(linha);
        if (!QFile::exists(pdf)) return {};
        const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
        if (!pasta.isEmpty()) {
            QDir().mkpath(pasta);
            QFile::remove(pasta + "/" + nome + ".pdf");
            QFile::copy(pdf, pasta + "/" + nome + ".pdf");
        }
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput())
            .split(u'\f', Qt::SkipEmptyParts);
    }
    void Sql(const QString& texto) { testsupport::ExecutaSql(inst.entityDatabase(), texto); }
    // FUNDEF lines of a test: received (line 99101, 1724 type FU) and deducted (99102, 97...),
    // with a receipt of each on the 10th of a month (none where `recebido` is null).
    struct CasoFUNDEF {
        int mes;
        const char* recebido;
        const char* deducao;
    };
    void LancaFUNDEF(std::initializer_list<CasoFUNDEF> casos) {
        Sql("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TIPO) VALUES (99101, "
            "'1724.02.00.00', 1, 'N', 'FU')");
        Sql("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) VALUES (99102, '9724.02.00.00', "
            "1, 'N')");
        const auto receita = [this](int ficha, const char* valor, int mes) {
            Sql(QStringLiteral("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (%1, %2, "
                               "'2018-%3-10')")
                    .arg(ficha)
                    .arg(QString::fromLatin1(valor))
                    .arg(mes, 2, 10, QLatin1Char('0')));
        };
        for (const CasoFUNDEF& c : casos) {
            if (c.recebido) receita(99101, c.recebido, c.mes);
            receita(99102, c.deducao, c.mes);
        }
    }
    Money S(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql("SELECT CAST(COALESCE((" + texto + "), 0) AS NUMERIC(15,2)) FROM RDB$DATABASE");
        q.open();
        return q.fieldByName(q.fieldDef(0).name).asMoney();
    }
    // The figures printed on the line of the row named `nome` (blanks folded), on a page.
    static QStringList Linha(const QString& pagina, const QString& nome) {
        for (const QString& l : pagina.split(u'\n')) {
            const QString s = l.simplified();
            if (s.startsWith(nome + u' ') && !Valores(s).isEmpty() &&
                Valores(s.mid(nome.size())).size() == Valores(s).size())
                return Valores(s);
        }
        return {};
    }

    // While it lives, the previous exercise's database is out of its folder, or replaced by a
    // file that is no database.
    class ExercicioAnteriorFora {
    public:
        explicit ExercicioAnteriorFora(bool lixo = false)
            : banco_(shell::RetornaCaminho("DA") + "ZENP2017.FDB") {
            EXPECT_TRUE(QFile::rename(banco_, banco_ + ".fora")) << banco_.toStdString();
            if (!lixo) return;
            QFile f(banco_);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        }
        ~ExercicioAnteriorFora() {
            QFile::remove(banco_);
            QFile::rename(banco_ + ".fora", banco_);
        }
        const QString& banco() const { return banco_; }

    private:
        QString banco_;
    };

    // The lines of a report that print amounts, blanks folded, page by page.
    static QStringList Figuras(const QStringList& paginas) {
        QStringList r;
        for (const QString& p : paginas) {
            for (const QString& l : p.split(u'\n'))
                if (!Valores(l).isEmpty()) r << l.simplified();
            r << QStringLiteral("--");
        }
        return r;
    }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    size_t caixasAntesDaPrevia = 0;  // boxes shown when the last preview came
    shell::Inicio inicio;
    QTemporaryDir pdfs;
    std::unique_ptr<TfrmPE_LC101> tela;
};

// No month: the message, and nothing runs.
TEST_F(LC101, EscolhaOMes) {
    EXPECT_EQ(lista()->topLevelItem(0)->text(1), U8("RCL - Receita Corrente Líquida"));
    EXPECT_EQ(lista()->topLevelItem(1)->text(1), "DTP - Despesa Total com Pessoal");
    Clica(0);
    EXPECT_TRUE(testsupport::Mostrou(caixas, U8("Atenção"), U8("Escolha o Mês de Referência !")))
        << testsupport::Todas(caixas);
    EXPECT_FALSE(tela->Marcada(0));
}

// April (second bimester) without the previous exercise's database: the exercise's four
// months from the postings, the previous exercise's columns zero (new side file); the
// transfers row against SQL; FUNDEF per month: received 100 against deductions of -80 gives
// 80, 60 against -80 gives 60, equal amounts give them, nothing received keeps the postings.
TEST_F(LC101, RCLSegundoBimestre) {
    // The demo's own FUNDEB lines move in every month; the test's rows are added to them.
    LancaFUNDEF({{1, "100.00", "-80.00"}, {2, "60.00", "-80.00"}, {3, "80.00", "-80.00"}});
    const ExercicioAnteriorFora fora;

    Mes(4);
    const QStringList paginas = Imprime(0, "rcl_bim2");
    ASSERT_GE(paginas.size(), 2) << testsupport::Todas(caixas);
    EXPECT_TRUE(tela->Marcada(0));
    EXPECT_TRUE(paginas[0].contains(U8("2º BIMESTRE DE 2018")));
    EXPECT_TRUE(paginas[0].contains("MUNICIPIO: "));
    EXPECT_TRUE(paginas[0].contains("- Modelo 3 -"));
    // Page 1: the previous exercise's May to November; page 2: its December, then the
    // exercise's January to April, the total and the previous bimester's total. The page
    // heading names page 1's seven months on every page.
    for (const QString& pagina : paginas)
        EXPECT_TRUE(pagina.simplified().contains(
            "Receitas Correntes Maio Junho Julho Agosto Setembro Outubro Novembro"))
            << pagina.toStdString();
    EXPECT_TRUE(paginas[1].simplified().contains(
        "Dezembro Janeiro Fevereiro Marco Abril Total Bim Anterior"));

    // Each month of the exercise, as the rule gives it.
    const auto mes = [](int m) {
        return QStringLiteral(" AND EXTRACT(MONTH FROM R.DTLAN) = %1").arg(m);
    };
    Money transf[5], fundef[5];
    for (int m = 1; m <= 4; ++m) {
        transf[m] =
            S("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA "
              "WHERE F.CODRE LIKE '171%' AND F.TIPO = 'TI'" +
              mes(m));
        const Money postado =
            S("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = "
              "R.FICHA WHERE F.CODRE LIKE '1724%' AND F.TIPO = 'FU'" +
              mes(m));
        const Money recebido =
            S("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = "
              "R.FICHA WHERE F.CODRE LIKE '1724%'" +
              mes(m));
        const Money deduzido =
            -S("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = "
               "R.FICHA WHERE (F.CODRE LIKE '97%' OR F.CODRE LIKE '95%')" +
               mes(m));
        fundef[m] = recebido > Money() ? (recebido > deduzido ? deduzido : recebido) : postado;
    }
    const auto esperado = [](const Money v[5]) {
        const Money total = v[1] + v[2] + v[3] + v[4];
        return QStringList{"0,00",   Br(v[1]),  Br(v[2]),       Br(v[3]),
                           Br(v[4]), Br(total), Br(v[1] + v[2])};
    };
    EXPECT_EQ(Linha(paginas[1], "Receita Transf Intrag Adm Dir/Ind e Fund"), esperado(transf))
        << paginas[1].toStdString();
    EXPECT_EQ(Linha(paginas[1], "FUNDEF"), esperado(fundef)) << paginas[1].toStdString();
    EXPECT_EQ(Linha(paginas[0], "FUNDEF"), QStringList(7, "0,00"));

    const QStringList liquida = Linha(paginas[1], U8("RECEITA CORRENTE LÍQUIDA"));
    ASSERT_EQ(liquida.size(), 7) << paginas[1].toStdString();
    // The heading row has no month amounts, and zero in both totals.
    EXPECT_EQ(Linha(paginas[1], U8("(-) DEDUÇÕES")), (QStringList{"0,00", "0,00"}));
    // The net revenue is the first subtotal less the second.
    const auto valor = [](const QString& t) { return Money::parse(QString(t).remove(u'.')); };
    QStringList subtotais;
    for (const QString& l : paginas[1].split(u'\n'))
        if (l.simplified().startsWith("SubTotal ")) subtotais << l.simplified();
    ASSERT_EQ(subtotais.size(), 2);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(liquida[i], Br(valor(Valores(subtotais[0])[i]) - valor(Valores(subtotais[1])[i])))
            << i;
}

// FUNDEF alone (the demo's FUNDEB transfers and deductions removed, the previous exercise's
// database away): each month of the exercise holds the amount received, capped by the deductions;
// received 100 against -80 gives 80, 60 against -80 gives 60, equal amounts give them, and a month
// with nothing received keeps its (empty) postings whatever was deducted.
TEST_F(LC101, FUNDEFIsolado) {
    Sql("DELETE FROM RECEIT WHERE FICHA IN (SELECT FICHA FROM RECDIS WHERE CODRE LIKE '1724%' "
        "OR CODRE LIKE '97%' OR CODRE LIKE '95%')");
    LancaFUNDEF({{1, "100.00", "-80.00"},
                 {2, "60.00", "-80.00"},
                 {3, "80.00", "-80.00"},
                 {4, nullptr, "-80.00"}});
    const ExercicioAnteriorFora fora;

    Mes(4);
    const QStringList paginas = Imprime(0, "rcl_fundef");
    ASSERT_GE(paginas.size(), 2) << testsupport::Todas(caixas);
    // The previous December, January to April, the total of the twelve months and of the
    // twelve before the bimester (January and February).
    EXPECT_EQ(Linha(paginas[1], "FUNDEF"),
              (QStringList{"0,00", "80,00", "60,00", "80,00", "0,00", "220,00", "140,00"}))
        << paginas[1].toStdString();
    EXPECT_EQ(Linha(paginas[0], "FUNDEF"), QStringList(7, "0,00"));
}

// The previous exercise's columns: 2017 postings plus the 2017 file's adjustments when its
// database is there (the report opens it), the adjustments alone when it is not. Bimester 1
// (February): page 2 holds the previous October to December and the exercise's January and
// February; "Bim Anterior" is the whole previous exercise. Bimester 6: "Total" is the whole
// exercise, and "Bim Anterior" the previous December and November with January to October.
TEST_F(LC101, ExercicioAnteriorSoComSuaBase) {
    const QString anterior = inst.entityDatabase(2017);
    // The demo's 2017 transfers of a month (line 2475).
    const auto doAno = [&anterior](int m) {
        auto c = testsupport::TempInstallation::connectionTo(anterior);
        platform::sql::Query q(c.get());
        q.setSql(QStringLiteral("SELECT CAST(COALESCE(SUM(R.VAREC), 0) AS NUMERIC(15,2)) FROM "
                                "RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE F.CODRE LIKE "
                                "'171%' AND F.TIPO = 'TI' AND EXTRACT(MONTH FROM R.DTLAN) = %1")
                     .arg(m));
        q.open();
        return q.fieldByName(q.fieldDef(0).name).asMoney();
    };
    ASSERT_FALSE(doAno(12).isZero());
    auto fora = std::make_unique<ExercicioAnteriorFora>();
    // An adjustment of the previous exercise's December, typed after a first run.
    Mes(2);
    ASSERT_GE(Imprime(0, "rcl_anterior_fechada").size(), 2);
    {
        platform::sql::ClientDataset cds;
        const QString arquivo = shell::RetornaCaminho("D") + "LC101_Anexo3_2017.xml";
        cds.loadFromFile(arquivo);
        ASSERT_TRUE(cds.locate(QStringLiteral("RECEITA"), QStringLiteral("1710.00.00")));
        cds.edit();
        cds.fieldByName("DEZEMBRO").setValue(QVariant::fromValue(Money::fromInteger(500)));
        cds.post();
        cds.saveToFile(arquivo);
    }
    const auto atual = [this](int m) {
        return S(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = "
                                "R.FICHA WHERE F.CODRE LIKE '171%' AND F.TIPO = 'TI' AND "
                                "EXTRACT(MONTH FROM R.DTLAN) = %1")
                     .arg(m));
    };
    const QString nome = QStringLiteral("Receita Transf Intrag Adm Dir/Ind e Fund");

    QStringList paginas = Imprime(0, "rcl_anterior_fechada");
    ASSERT_GE(paginas.size(), 2);
    EXPECT_EQ(Linha(paginas[1], nome),
              (QStringList{"0,00", "0,00", "500,00", Br(atual(1)), Br(atual(2)),
                           Br(atual(1) + atual(2) + Money::fromInteger(500)), "500,00"}));

    EXPECT_FALSE(shell::dm->ConexaoAnt.connected());
    fora.reset();
    paginas = Imprime(0, "rcl_anterior_aberta");
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(shell::dm->ConexaoAnt.connected());
    Money anoAnterior = Money::fromInteger(500);
    for (int m = 1; m <= 12; ++m) anoAnterior += doAno(m);
    Money marcoDezembro = Money::fromInteger(500);  // columns 2 to 11: December back to March
    for (int m = 3; m <= 12; ++m) marcoDezembro += doAno(m);
    EXPECT_EQ(Linha(paginas[1], nome),
              (QStringList{Br(doAno(10)), Br(doAno(11)), Br(doAno(12) + Money::fromInteger(500)),
                           Br(atual(1)), Br(atual(2)), Br(atual(1) + atual(2) + marcoDezembro),
                           Br(anoAnterior)}));
    // Page 1: the previous March to September.
    QStringList marcoSetembro;
    for (int m = 3; m <= 9; ++m) marcoSetembro << Br(doAno(m));
    EXPECT_EQ(Linha(paginas[0], nome), marcoSetembro);

    Mes(12);
    paginas = Imprime(0, "rcl_bim6");
    ASSERT_GE(paginas.size(), 2);
    Money exercicio;
    for (int m = 1; m <= 12; ++m) exercicio += atual(m);
    const QStringList bim6 = Linha(paginas[1], nome);
    ASSERT_EQ(bim6.size(), 7);
    EXPECT_EQ(bim6[5], Br(exercicio));
    EXPECT_EQ(bim6[6], Br(exercicio - atual(12) - atual(11) + Money::fromInteger(500) + doAno(12) +
                          doAno(11)));
    EXPECT_TRUE(paginas[1].simplified().contains(
        "Agosto Setembro Outubro Novembro Dezembro Total Bim Anterior"));
    shell::dm->ConexaoAnt.close();
}

// An entity of type 2: the valued rows hold only the adjustments, but the exercise's FUNDEF
// columns still follow the rule.
TEST_F(LC101, EntidadeDoTipo2) {
    Sql("UPDATE CADCLI SET EMPRESA = 2");
    Mes(4);
    const QStringList paginas = Imprime(0, "rcl_tipo2");
    ASSERT_GE(paginas.size(), 2);
    EXPECT_EQ(Linha(paginas[1], "Receita Transf Intrag Adm Dir/Ind e Fund"),
              QStringList(7, "0,00"));
    const QStringList fundef = Linha(paginas[1], "FUNDEF");
    ASSERT_EQ(fundef.size(), 7);
    EXPECT_NE(fundef[5], "0,00");  // the demo's FUNDEB transfers, capped by the deductions
    // It reads no postings of the previous exercise, and says nothing about them.
    EXPECT_TRUE(caixas.boxes().empty()) << testsupport::Todas(caixas);
    EXPECT_FALSE(shell::dm->ConexaoAnt.connected());
}

// In a fresh session, the net current revenue printed first reads the previous exercise as it
// does after the personnel report: every figure of both prints is the same, and the transfers
// row's "Total" and "Bim Anterior" are the postings of both exercises.
class LC101Sessao : public LC101, public ::testing::WithParamInterface<int> {};

TEST_P(LC101Sessao, RCLIgualAntesEDepoisDoDTP) {
    const int mes = GetParam();
    const int M = mes;  // the last month of the bimester
    ASSERT_FALSE(shell::dm->ConexaoAnt.connected());
    Mes(mes);
    const QStringList primeiro = Imprime(0, QStringLiteral("rcl_primeiro_%1").arg(mes));
    ASSERT_GE(primeiro.size(), 2) << testsupport::Todas(caixas);
    EXPECT_TRUE(caixas.boxes().empty()) << testsupport::Todas(caixas);

    const auto soma = [this](int ano, int de, int ate) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(ano));
        platform::sql::Query q(c.get());
        q.setSql(QStringLiteral("SELECT CAST(COALESCE(SUM(R.VAREC), 0) AS NUMERIC(15,2)) FROM "
                                "RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE F.CODRE LIKE "
                                "'171%' AND F.TIPO = 'TI' AND EXTRACT(MONTH FROM R.DTLAN) "
                                "BETWEEN %1 AND %2")
                     .arg(de)
                     .arg(ate));
        q.open();
        return q.fieldByName(q.fieldDef(0).name).asMoney();
    };
    ASSERT_FALSE(soma(2017, M - 1, 12).isZero());
    const QStringList transf = Linha(primeiro[1], "Receita Transf Intrag Adm Dir/Ind e Fund");
    ASSERT_EQ(transf.size(), 7) << primeiro[1].toStdString();
    EXPECT_EQ(transf[5], Br(soma(2018, 1, M) + soma(2017, M + 1, 12)));
    EXPECT_EQ(transf[6], Br(soma(2018, 1, M - 2) + soma(2017, M - 1, 12)));

    ASSERT_EQ(Imprime(1, QStringLiteral("dtp_entre_%1").arg(mes)).size(), 2)
        << testsupport::Todas(caixas);
    const QStringList depois = Imprime(0, QStringLiteral("rcl_depois_%1").arg(mes));
    EXPECT_EQ(Figuras(depois), Figuras(primeiro));
}

INSTANTIATE_TEST_SUITE_P(Bimestres, LC101Sessao, ::testing::Values(2, 12));

// Without the previous exercise's database, or with a file there that is no database, the net
// current revenue still prints, the previous exercise's months with the adjustments alone (a
// new file: zero), and the user is told once, on the screen, before the preview, that the
// previous exercise's postings were not read and why.
TEST_F(LC101, RCLSemExercicioAnterior) {
    struct Caso {
        const char* nome;
        bool lixo;
        const char* motivo;
    };
    const Caso casos[] = {{"ausente", false, "não foi encontrada"},
                          {"invalida", true, "não pôde ser aberta"}};
    const QString direta = QStringLiteral("ADMINISTRACAO DIRETA");
    const auto mes = [this](int m) {
        return S(QStringLiteral(
                     "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA JOIN "
                     "VINCODIGO V ON V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = F.VINCODIGO WHERE "
                     "F.CODRE LIKE '1%' AND V.CLASSE NOT IN ('A', 'L') AND EXTRACT(MONTH FROM "
                     "R.DTLAN) = %1")
                     .arg(m));
    };
    const Money janeiro = mes(1), fevereiro = mes(2);
    ASSERT_FALSE(janeiro.isZero());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        const ExercicioAnteriorFora fora(c.lixo);
        Mes(2);
        const QStringList paginas = Imprime(0, QStringLiteral("rcl_sem_anterior_") + c.nome);
        ASSERT_GE(paginas.size(), 2) << testsupport::Todas(caixas);
        EXPECT_TRUE(tela->Marcada(0));
        ASSERT_EQ(caixas.boxes().size(), 1u) << testsupport::Todas(caixas);
        EXPECT_EQ(caixasAntesDaPrevia, 1u);
        const platform::dialogs::ShownBox& caixa = caixas.boxes().front();
        EXPECT_EQ(caixa.caption, U8("Atenção"));
        EXPECT_EQ(caixa.icon, platform::dialogs::Icon::Warning);
        EXPECT_EQ(caixa.ownerWindow, tela.get());
        EXPECT_EQ(caixa.text, U8("Os lançamentos do exercício de 2017 não foram lidos: a base de "
                                 "dados ") +
                                  fora.banco() + u' ' + U8(c.motivo) +
                                  U8(".\rOs meses de 2017 mostram apenas os ajustes do arquivo "
                                     "LC101_Anexo3_2017.xml."));
        EXPECT_FALSE(shell::dm->ConexaoAnt.connected());
        // Page 1: the previous March to September; page 2: its October to December, then the
        // exercise's January and February.
        EXPECT_EQ(Linha(paginas[0], direta), QStringList(7, "0,00"));
        EXPECT_EQ(Linha(paginas[1], direta),
                  (QStringList{"0,00", "0,00", "0,00", Br(janeiro), Br(fevereiro),
                               Br(janeiro + fevereiro), "0,00"}))
            << paginas[1].toStdString();
    }
}

// The second bimester with the previous exercise open: every valued row's "Total" (the
// exercise's January to April and the previous May to December) and "Bim Anterior" (January,
// February and the previous March to December) against plain SQL over both databases.
TEST_F(LC101, RCLTotaisDeCadaLinha) {
    shell::dm->ConexaoAnt.open();
    Mes(4);
    const QStringList paginas = Imprime(0, "rcl_totais");
    ASSERT_GE(paginas.size(), 2);
    struct Caso {
        const char* nome;
        const char* condicao;  // over RECDIS F and, when named, VINCODIGO V
    };
    const char* const kVinculo =
        " JOIN VINCODIGO V ON V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = "
        "F.VINCODIGO";
    const Caso casos[] = {
        {"ADMINISTRACAO DIRETA", "F.CODRE LIKE '1%' AND V.CLASSE NOT IN ('A', 'L')"},
        {"Autarquias", "F.CODRE LIKE '1%' AND V.CLASSE = 'A' AND V.TIPO = 'A'"},
        {"Fundações Públicas", "F.CODRE LIKE '1%' AND V.CLASSE = 'A' AND V.TIPO = 'F'"},
        {"Empresas Públicas Dependentes", "F.CODRE LIKE '1%' AND V.CLASSE = 'A' AND V.TIPO = 'E'"},
        {"Receita Transf Intrag Adm Dir/Ind e Fund", "F.CODRE LIKE '171%' AND F.TIPO = 'TI'"},
        {"Contrib Serv Reg Propr Previdência",
         "(LEFT(F.CODRE, 10) BETWEEN '1210.29.07' AND '1210.29.12' OR (F.CODRE LIKE '12%' AND "
         "F.TIPO = 'CS'))"},
        {"Compensação Financ entre Reg Previdência",
         "(F.CODRE LIKE '1210.46%' OR (F.CODRE LIKE '12%' AND F.TIPO = 'CF'))"},
        {"Anulação de Restos a Pagar", "F.TIPO = 'RP'"},
        {"Outras", "F.TIPO = 'OD'"},
    };
    const auto soma = [this](int ano, const QString& sql) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(ano));
        platform::sql::Query q(c.get());
        q.setSql("SELECT CAST(COALESCE((" + sql + "), 0) AS NUMERIC(15,2)) FROM RDB$DATABASE");
        q.open();
        return q.fieldByName(q.fieldDef(0).name).asMoney();
    };
    int comValor = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString base =
            "SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA" +
            QString::fromLatin1(QString::fromUtf8(c.condicao).contains("V.") ? kVinculo : "") +
            " WHERE " + U8(c.condicao) + " AND EXTRACT(MONTH FROM R.DTLAN) ";
        const Money total = soma(2018, base + "<= 4") + soma(2017, base + ">= 5");
        const Money anterior = soma(2018, base + "<= 2") + soma(2017, base + ">= 3");
        const QStringList linha = Linha(paginas[1], U8(c.nome));
        ASSERT_EQ(linha.size(), 7) << paginas[1].toStdString();
        EXPECT_EQ(linha[5], Br(total));
        EXPECT_EQ(linha[6], Br(anterior));
        if (!total.isZero()) ++comValor;
    }
    EXPECT_EQ(comValor, 9);  // the demo moves every row
    shell::dm->ConexaoAnt.close();
}

// The first run creates both side files in the data folder, in the packet's field order; an
// adjustment typed into the exercise's file is added to its row and month; descriptive
// columns edited outside come back on the next run while the month columns stay.
TEST_F(LC101, ArquivosLateraisDeAjuste) {
    const QString pasta = shell::RetornaCaminho("D");
    for (const char* ano : {"2018", "2017"})
        ASSERT_FALSE(QFile::exists(pasta + "LC101_Anexo3_" + ano + ".xml"));
    Mes(2);
    QStringList paginas = Imprime(0, "rcl_bim1");
    ASSERT_GE(paginas.size(), 2);
    for (const char* ano : {"2018", "2017"}) {
        SCOPED_TRACE(ano);
        platform::sql::ClientDataset cds;
        cds.loadFromFile(pasta + "LC101_Anexo3_" + ano + ".xml");
        const char* const nomes[] = {"RECEITA", "NOME",     "TIPO",    "JANEIRO",  "FEVEREIRO",
                                     "MARCO",   "ABRIL",    "MAIO",    "JUNHO",    "JULHO",
                                     "AGOSTO",  "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO",
                                     "TITULO",  "ID",       "FILTRO"};
        ASSERT_EQ(cds.fieldCount(), 18);
        for (int i = 0; i < 18; ++i) {
            EXPECT_EQ(cds.fieldDef(i).name, QString::fromLatin1(nomes[i]));
            const bool mesCol = i >= 3 && i <= 14;
            EXPECT_EQ(cds.fieldDef(i).type,
                      mesCol ? platform::sql::FieldType::Money : platform::sql::FieldType::String)
                << nomes[i];
        }
        EXPECT_EQ(cds.fieldDef(0).size, 10);
        EXPECT_EQ(cds.fieldDef(1).size, 45);
        EXPECT_EQ(cds.fieldDef(17).size, 150);
        EXPECT_EQ(cds.recordCount(), 15);
        ASSERT_TRUE(cds.locate(QStringLiteral("RECEITA"), QStringLiteral("3000.00.00")));
        EXPECT_EQ(cds.fieldByName("NOME").asString(), U8("RECEITA CORRENTE LÍQUIDA"));
        EXPECT_EQ(cds.fieldByName("FILTRO").asString(), "00060+00140-");
        EXPECT_TRUE(cds.fieldByName("JANEIRO").isNull());
    }
    const QStringList antes = Linha(paginas[1], "Receita Transf Intrag Adm Dir/Ind e Fund");
    ASSERT_EQ(antes.size(), 7);

    // An adjustment of 1,000.00 in February, and a name changed outside the program.
    {
        platform::sql::ClientDataset cds;
        const QString arquivo = pasta + "LC101_Anexo3_2018.xml";
        cds.loadFromFile(arquivo);
        ASSERT_TRUE(cds.locate(QStringLiteral("RECEITA"), QStringLiteral("1710.00.00")));
        cds.edit();
        cds.fieldByName("FEVEREIRO").setValue(QVariant::fromValue(Money::fromInteger(1000)));
        cds.fieldByName("NOME").setValue(QStringLiteral("OUTRO NOME"));
        cds.post();
        cds.saveToFile(arquivo);
    }
    paginas = Imprime(0, "rcl_bim1_ajuste");
    ASSERT_GE(paginas.size(), 2);
    const QStringList depois = Linha(paginas[1], "Receita Transf Intrag Adm Dir/Ind e Fund");
    ASSERT_EQ(depois.size(), 7) << paginas[1].toStdString();
    // Bimester 1: page 2 holds the previous October to December, then the exercise's January
    // and February, the total and the previous bimester's (the previous exercise's) total.
    const auto mais = [](const QString& t, int v) {
        QString s = t;
        s.remove(u'.');
        return Br(Money::parse(s) + Money::fromInteger(v));
    };
    EXPECT_EQ(depois[4], mais(antes[4], 1000));  // February, the month of reference
    EXPECT_EQ(depois[5], mais(antes[5], 1000));  // the total
    EXPECT_EQ(depois[3], antes[3]);              // January
    platform::sql::ClientDataset cds;
    cds.loadFromFile(pasta + "LC101_Anexo3_2018.xml");
    ASSERT_TRUE(cds.locate(QStringLiteral("RECEITA"), QStringLiteral("1710.00.00")));
    EXPECT_EQ(cds.fieldByName("NOME").asString(), "  Receita Transf Intrag Adm Dir/Ind e Fund");
    EXPECT_EQ(Br(cds.fieldByName("FEVEREIRO").asMoney()), "1.000,00");
}

// Every amount column of the side files is declared as currency in the file, as the programs
// that edit them beside this one read it (no whole fixed-point numbers); an amount with cents
// typed into a file outside the program, even one an earlier run declared as whole numbers,
// is read to the cent, and in the exercise's adjustments it adds to its month to the cent.
TEST_F(LC101, ValoresDosArquivosLateraisEmMoeda) {
    const QString pasta = shell::RetornaCaminho("D");
    Mes(4);
    const QStringList antes = Imprime(0, "rcl_moeda");
    ASSERT_GE(antes.size(), 2) << testsupport::Todas(caixas);
    ASSERT_GE(Imprime(1, "dtp_moeda").size(), 2) << testsupport::Todas(caixas);

    QStringList meses;
    for (const char* m : {"JANEIRO", "FEVEREIRO", "MARCO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                          "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"})
        meses << QString::fromLatin1(m);
    QStringList valores;
    for (int i = 1; i <= 24; ++i) valores << "VALOR" + QString::number(i);
    valores << "TOTAL";
    struct Caso {
        const char* arquivo;
        QStringList campos;
        const char* chave;  // the key column and a row of it
        const char* linha;
    };
    const Caso casos[] = {
        {"LC101_Anexo3_2018.xml", meses, "RECEITA", "1710.00.00"},
        {"LC101_Anexo3_2017.xml", meses, "RECEITA", "1710.00.00"},
        {"LC101_ANX10.XML", valores, "ID", "00020"},
        {"LC101_DP04.XML", valores, "ID", "00020"},
    };
    const auto arquivoTexto = [](const QString& nome) {
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return f.readAll();
    };
    const auto grava = [](const QString& nome, const QByteArray& texto) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString nome = pasta + QString::fromLatin1(c.arquivo);
        QByteArray texto = arquivoTexto(nome);
        for (const QString& campo : c.campos) {
            const QByteArray declarado = "attrname=\"" + campo.toLatin1() + "\" fieldtype=\"";
            const qsizetype i = texto.indexOf(declarado);
            ASSERT_GE(i, 0) << campo.toStdString();
            const QByteArray resto = texto.mid(i + declarado.size(), 40);
            EXPECT_TRUE(resto.startsWith("r8\" SUBTYPE=\"Money\"")) << resto.toStdString();
        }
        // Outside the program: the first amount column re-declared as a whole number, as an
        // earlier run wrote it, and 1234.56 typed into it.
        const QByteArray campo = c.campos.first().toLatin1();
        texto.replace("attrname=\"" + campo + "\" fieldtype=\"r8\" SUBTYPE=\"Money\"",
                      "attrname=\"" + campo + "\" fieldtype=\"fixed\" DECIMALS=\"0\"");
        const QByteArray linha = QByteArray(c.chave) + "=\"" + c.linha + "\"";
        const qsizetype inicio = texto.indexOf(linha);
        ASSERT_GE(inicio, 0);
        const qsizetype fim = texto.indexOf("/>", inicio);
        QByteArray row = texto.mid(inicio, fim - inicio);
        const QByteArray atributo = " " + campo + "=\"";
        const qsizetype a = row.indexOf(atributo);
        if (a >= 0)  // the file's own amount, overwritten
            row.remove(a, row.indexOf('"', a + atributo.size()) + 1 - a);
        row += " " + campo + "=\"1234.56\"";
        texto.replace(inicio, fim - inicio, row);
        grava(nome, texto);
        platform::sql::ClientDataset cds;
        cds.loadFromFile(nome);
        ASSERT_TRUE(cds.locate(QString::fromLatin1(c.chave), QString::fromLatin1(c.linha)));
        EXPECT_EQ(Br(cds.fieldByName(QString::fromLatin1(campo)).asMoney()), "1.234,56");
    }

    // The next run keeps the exercise's adjustment whole, adds it to January to the cent and
    // declares the column as currency again. The personnel report opened the previous
    // exercise's database; closed again, the run reads as the first did.
    shell::dm->ConexaoAnt.close();
    const QStringList depois = Imprime(0, "rcl_moeda_ajuste");
    ASSERT_GE(depois.size(), 2) << testsupport::Todas(caixas);
    const QString transf = "Receita Transf Intrag Adm Dir/Ind e Fund";
    const QStringList a = Linha(antes[1], transf);
    const QStringList d = Linha(depois[1], transf);
    ASSERT_EQ(a.size(), 7) << antes[1].toStdString();
    ASSERT_EQ(d.size(), 7) << depois[1].toStdString();
    const auto valor = [](const QString& t) { return Money::parse(QString(t).remove(u'.')); };
    // Bimester 2, page 2: the previous December, January to April, the total and the
    // previous bimester's total.
    const Money centavos = Money::parse("1234.56");
    EXPECT_EQ(d[1], Br(valor(a[1]) + centavos));  // January of 2018
    EXPECT_EQ(d[2], a[2]);
    EXPECT_EQ(d[5], Br(valor(a[5]) + centavos));
    const QByteArray texto = arquivoTexto(pasta + "LC101_Anexo3_2018.xml");
    EXPECT_TRUE(texto.contains("attrname=\"JANEIRO\" fieldtype=\"r8\" SUBTYPE=\"Money\""));
    platform::sql::ClientDataset cds;
    cds.loadFromFile(pasta + "LC101_Anexo3_2018.xml");
    ASSERT_TRUE(cds.locate(QStringLiteral("RECEITA"), QStringLiteral("1710.00.00")));
    EXPECT_EQ(Br(cds.fieldByName("JANEIRO").asMoney()), "1.234,56");
}

// The user's layout file "ORVIK_ImpAnexo3.RTM" in the report-template folder replaces the
// built-in layout; the captions and totals the module sets before it loads are kept. A broken
// file stops the report with an error naming it, and the row is not marked.
TEST_F(LC101, RCLModeloDoUsuario) {
    Mes(4);
    QStringList paginas = Imprime(0, "rcl_interno");
    ASSERT_GE(paginas.size(), 2);
    const QStringList liquida = Linha(paginas[1], U8("RECEITA CORRENTE LÍQUIDA"));
    ASSERT_EQ(liquida.size(), 7);
    EXPECT_TRUE(paginas[0].contains("- Modelo 3 -"));

    const QString arquivo = EscreveModeloDoUsuario(":/forms/reports/Tdm_RCL.json",
                                                   "ORVIK_ImpAnexo3.RTM", "- Modelo 3 -");
    ASSERT_FALSE(arquivo.isEmpty());
    paginas = Imprime(0, "rcl_modelo");
    ASSERT_GE(paginas.size(), 2) << testsupport::Todas(caixas);
    EXPECT_TRUE(paginas[0].contains(U8("MODELO DO USUÁRIO")));
    EXPECT_FALSE(paginas[0].contains("- Modelo 3 -"));
    EXPECT_TRUE(paginas[0].contains(U8("2º BIMESTRE DE 2018")));
    EXPECT_TRUE(paginas[0].contains("MUNICIPIO: "));
    EXPECT_EQ(Linha(paginas[1], U8("RECEITA CORRENTE LÍQUIDA")), liquida);

    QFile quebrado(arquivo);
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly | QIODevice::Truncate));
    quebrado.write("{ isto não é um modelo");
    quebrado.close();
    tela.reset();
    tela = std::make_unique<TfrmPE_LC101>();
    tela->show();
    Mes(4);
    caixas.clear();
    EXPECT_TRUE(Imprime(0, "rcl_quebrado").isEmpty());
    EXPECT_TRUE(testsupport::Contem(caixas, "ORVIK_ImpAnexo3.RTM")) << testsupport::Todas(caixas);
    EXPECT_FALSE(tela->Marcada(0));
    QFile::remove(arquivo);
}

// Personnel expenditure for April 2018: May to December of 2017 from the previous exercise's
// database (which the report connects), January to April of 2018; a 3.1.90.91 commitment
// without a type counts among the other personnel expenses, not the court sentences; April
// leaves LC101_DP04.XML and no working copy, May leaves no file.
TEST_F(LC101, DTPAbrilDoisExercicios) {
    Sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, TIPO) VALUES "
        "(99301, 9301, 104, 0, '2018-04-20', 777.77, '3.1.90.91.00', NULL)");
    Mes(4);
    const QStringList paginas = Imprime(1, "dtp_abril");
    ASSERT_GE(paginas.size(), 2) << testsupport::Todas(caixas);
    EXPECT_TRUE(tela->Marcada(1));
    EXPECT_TRUE(shell::dm->ConexaoAnt.connected());
    const QString todas = paginas.join(u'\n');
    EXPECT_TRUE(paginas.first().contains("Página 01 de 02"));
    EXPECT_TRUE(paginas.last().contains("Página 02 de 02"));
    EXPECT_TRUE(todas.contains("PODER EXECUTIVO MUNICIPAL - Maio/2017 a Abril/2018"));
    EXPECT_TRUE(paginas.first().simplified().contains("Maio Junho Julho Agosto Setembro Outubro"));

    // Per row, its twelve months by plain SQL over both databases.
    const auto soma = [this](const QString& filtro) {
        Money total;
        const QString base =
            "SELECT SUM(H.VADEM) FROM DESPES H JOIN DESDIS D ON D.FICHA = "
            "H.FICHA WHERE D.PODER <> '01' AND " +
            filtro;
        total += S(base + " AND EXTRACT(MONTH FROM H.DATAE) <= 4");
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(2017));
        platform::sql::Query q(c.get());
        q.setSql("SELECT CAST(COALESCE((" + base +
                 " AND EXTRACT(MONTH FROM H.DATAE) >= 5), 0) AS NUMERIC(15,2)) FROM RDB$DATABASE");
        q.open();
        return total + q.fieldByName(q.fieldDef(0).name).asMoney();
    };
    const auto totalDe = [&todas](const QString& nome) {
        for (const QString& l : todas.split(u'\n')) {
            const QString t = l.simplified();
            if (t.startsWith(nome + u' ') && Valores(t).size() == 7) return Valores(t).last();
        }
        return QString();
    };
    EXPECT_EQ(totalDe("Despesas com Pessoal Ativo"), Br(soma("H.CATEC LIKE '3.1.__.11%'")));
    EXPECT_EQ(totalDe("Encargos Sociais"), Br(soma("H.CATEC LIKE '3.1.__.13%'")));
    const Money sentencas = soma("H.CATEC LIKE '3.1.__.91%' AND H.TIPO = 'PE'");
    EXPECT_EQ(totalDe(U8("Setenças Judiciais do Período")), Br(sentencas));
    EXPECT_FALSE(sentencas.isZero());
    // Every other 3.1 nature, a sentence without a type among them, and the PASEP.
    const Money outras = soma(
        "((H.CATEC LIKE '3.1.%' AND SUBSTRING(H.CATEC FROM 8 FOR 2) NOT IN ('11', '34', "
        "'13', '01', '03', '09') AND (H.CATEC NOT LIKE '3.1.__.91%' OR H.TIPO IS NULL OR "
        "H.TIPO <> 'PE')) OR (H.PRODU LIKE '%PASEP%' AND H.ELEMENTO = '47'))");
    EXPECT_EQ(totalDe("Outras Despesas com Pessoal"), Br(outras));
    EXPECT_EQ(totalDe("Inativos"), Br(soma("H.CATEC LIKE '3.1.__.01%'")));
    EXPECT_EQ(totalDe("Despesas com Pessoal Inativo"),
              Br(soma("H.CATEC LIKE '3.1.__.01%' AND D.TIPO = 'PR'")));
    // The totals follow from the subtotals.
    QStringList subtotais;
    for (const QString& l : todas.split(u'\n'))
        if (l.simplified().startsWith("SubTotal ") && Valores(l).size() == 7)
            subtotais << Valores(l).last();
    ASSERT_EQ(subtotais.size(), 3) << todas.toStdString();
    const auto valor = [](const QString& t) { return Money::parse(QString(t).remove(u'.')); };
    EXPECT_EQ(totalDe("TOTAL"), Br(valor(subtotais[0]) - valor(subtotais[1])));

    const QString pasta = shell::RetornaCaminho("D");
    EXPECT_TRUE(QFile::exists(pasta + "LC101_ANX10.XML"));
    EXPECT_TRUE(QFile::exists(pasta + "LC101_DP04.XML"));
    EXPECT_FALSE(QFile::exists(pasta + "LC101_ANX10C.XML"));
    platform::sql::ClientDataset dp;
    dp.loadFromFile(pasta + "LC101_DP04.XML");
    EXPECT_EQ(dp.fieldCount(), 30);
    EXPECT_EQ(dp.fieldDef(0).name, "ID");
    EXPECT_EQ(dp.fieldDef(28).name, "TOTAL");
    EXPECT_EQ(dp.fieldDef(29).name, "FILTRO");
    EXPECT_EQ(dp.recordCount(), 25);
    // The row file: ID, NOME, TITULO, SEQ, VALOR1 to VALOR24, TOTAL and FILTRO, with their widths.
    platform::sql::ClientDataset linhas;
    linhas.loadFromFile(pasta + "LC101_ANX10.XML");
    ASSERT_EQ(linhas.fieldCount(), 30);
    QStringList nomes;
    for (int i = 0; i < 30; ++i) nomes << linhas.fieldDef(i).name;
    QStringList esperados{"ID", "NOME", "TITULO", "SEQ"};
    for (int i = 1; i <= 24; ++i) esperados << "VALOR" + QString::number(i);
    esperados << "TOTAL"
              << "FILTRO";
    EXPECT_EQ(nomes, esperados);
    EXPECT_EQ(linhas.fieldDef(0).size, 5);
    EXPECT_EQ(linhas.fieldDef(1).size, 55);
    EXPECT_EQ(linhas.fieldDef(3).type, platform::sql::FieldType::Integer);
    EXPECT_EQ(linhas.fieldDef(4).type, platform::sql::FieldType::Money);
    EXPECT_EQ(linhas.fieldDef(29).size, 400);
    ASSERT_TRUE(linhas.locate(QStringLiteral("ID"), QStringLiteral("00044")));
    EXPECT_EQ(linhas.fieldByName("SEQ").asInteger(), 34);
    EXPECT_TRUE(linhas.fieldByName("VALOR1").isNull());  // the row file holds no amounts

    Mes(5);
    ASSERT_GE(Imprime(1, "dtp_maio").size(), 2);
    EXPECT_FALSE(QFile::exists(pasta + "LC101_DP05.XML"));
    EXPECT_FALSE(QFile::exists(pasta + "LC101_ANX10C.XML"));
}

// Personnel expenditure without the previous exercise's database: its eight months print
// zeros, no message is shown and its connection stays closed; the exercise's four months and
// the totals come from 2018 alone.
TEST_F(LC101, DTPSemExercicioAnterior) {
    const QString banco = shell::RetornaCaminho("DA") + "ZENP2017.FDB";
    ASSERT_TRUE(QFile::exists(banco));
    ASSERT_TRUE(QFile::rename(banco, banco + ".fora"));
    Mes(4);
    const QStringList paginas = Imprime(1, "dtp_sem_anterior");
    ASSERT_EQ(paginas.size(), 2) << testsupport::Todas(caixas);
    EXPECT_TRUE(caixas.boxes().empty()) << testsupport::Todas(caixas);
    EXPECT_TRUE(tela->Marcada(1));
    EXPECT_FALSE(shell::dm->ConexaoAnt.connected());
    // On both pages, the block of May to October of 2017 all zero; in the block of November
    // to April and the totals, November and December zero.
    const Money ativo =
        S("SELECT SUM(H.VADEM) FROM DESPES H JOIN DESDIS D ON D.FICHA = H.FICHA WHERE D.PODER <> "
          "'01' AND H.CATEC LIKE '3.1.__.11%' AND EXTRACT(MONTH FROM H.DATAE) <= 4");
    ASSERT_FALSE(ativo.isZero());
    bool achou = false;
    for (const QString& pagina : paginas) {
        int anteriores = 0, seguintes = 0;
        for (const QString& l : pagina.split(u'\n')) {
            const QStringList v = Valores(l);
            if (v.size() == 6) {
                ++anteriores;
                EXPECT_EQ(v, QStringList(6, "0,00")) << l.toStdString();
            } else if (v.size() == 7) {
                ++seguintes;
                EXPECT_EQ(v.mid(0, 2), QStringList(2, "0,00")) << l.toStdString();
                if (l.simplified().startsWith("Despesas com Pessoal Ativo ")) {
                    achou = true;
                    EXPECT_EQ(v.last(), Br(ativo));
                }
            }
        }
        EXPECT_GE(anteriores, 5) << pagina.toStdString();
        EXPECT_GE(seguintes, 5) << pagina.toStdString();
    }
    EXPECT_TRUE(achou);
    QFile::rename(banco + ".fora", banco);
}

// The demo exercise 2018 by itself (the previous exercise closed, December): every valued row
// of the net current revenue has a total, FUNDEF's transfers are above the deductions in some
// months and below them in others, and every row of the personnel expenditure but the
// outsourced labour has its year's total.
TEST_F(LC101, Demo2018MoveCadaLinha) {
    Mes(12);
    const QStringList rcl = Imprime(0, "rcl_demo_2018");
    ASSERT_GE(rcl.size(), 2);
    for (const char* nome :
         {"ADMINISTRACAO DIRETA", "Autarquias", "Fundações Públicas",
          "Empresas Públicas Dependentes", "Receita Transf Intrag Adm Dir/Ind e Fund",
          "Contrib Serv Reg Propr Previdência", "Compensação Financ entre Reg Previdência",
          "FUNDEF", "Anulação de Restos a Pagar", "Outras"}) {
        const QStringList linha = Linha(rcl[1], U8(nome));
        ASSERT_EQ(linha.size(), 7) << nome << rcl[1].toStdString();
        EXPECT_NE(linha[5], "0,00") << nome;
    }
    int acima = 0, abaixo = 0;
    for (int m = 1; m <= 12; ++m) {
        const QString mes = QStringLiteral(" AND EXTRACT(MONTH FROM R.DTLAN) = %1").arg(m);
        const Money recebido =
            S("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE "
              "F.CODRE LIKE '1724%'" +
              mes);
        const Money deduzido =
            -S("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = R.FICHA WHERE "
               "(F.CODRE LIKE '97%' OR F.CODRE LIKE '95%')" +
               mes);
        acima += recebido > deduzido;
        abaixo += recebido < deduzido;
    }
    EXPECT_GT(acima, 0);
    EXPECT_GT(abaixo, 0);

    const QStringList dtp = Imprime(1, "dtp_demo_2018");
    ASSERT_EQ(dtp.size(), 2);
    const QString todas = dtp.join(u'\n');
    for (const char* nome :
         {"Despesas com Pessoal Ativo", "Encargos Sociais", "Inativos", "Pensionistas",
          "Salário Família", "Setenças Judiciais do Período", "Outras Despesas com Pessoal",
          "Indenização por Demissão", "Incentivos a Demissão Voluntária",
          "Decisão Judicial de Compet. Anterior", "Inativos (Custeio Recursos Espec.)",
          "Despesas com Pessoal Inativo", "Despesas com Pensionistas",
          "Outros benefícios e Desp. com Inativos"}) {
        QString total;
        for (const QString& l : todas.split(u'\n'))
            if (l.simplified().startsWith(U8(nome) + u' ') && Valores(l).size() == 7)
                total = Valores(l).last();
        EXPECT_FALSE(total.isEmpty() || total == "0,00") << nome;
    }
}

// The demo's December reports read as a municipality's. The net current revenue of each month
// of 2018 is positive and equals the current revenue of the budget lines (codes 1...) less the
// deductions, which take a small part of it; the executive's personnel expenditure of the
// twelve months stays below the law's 54 % of the year's net current revenue, and the
// pensioners' section nets each month's pensions against the contributions of that month.
TEST_F(LC101, Demo2018ReceitaLiquidaEPessoal) {
    Mes(12);
    const QStringList rcl = Imprime(0, "rcl_demo_dezembro");
    ASSERT_GE(rcl.size(), 2);
    const QString liquida = U8("RECEITA CORRENTE LÍQUIDA");
    // January to July on the first page; August to December, the total and the previous
    // bimester's total on the second.
    const QStringList impressa = Linha(rcl[0], liquida) + Linha(rcl[1], liquida);
    ASSERT_EQ(impressa.size(), 14) << rcl.join(u'\f').toStdString();
    const auto valor = [](const QString& t) { return Money::parse(QString(t).remove(u'.')); };
    Money ano;
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const auto soma = [&](const char* condicao) {
            return S(QStringLiteral("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS F ON F.FICHA = "
                                    "R.FICHA WHERE %1 AND EXTRACT(MONTH FROM R.DTLAN) = %2")
                         .arg(QString::fromLatin1(condicao))
                         .arg(m));
        };
        const Money corrente = soma("F.EXTRA = 'N' AND F.CODRE LIKE '1%'");
        const Money recebido = soma("F.CODRE LIKE '1724%'");
        const Money formacao = -soma("(F.CODRE LIKE '97%' OR F.CODRE LIKE '95%')");
        const Money fundef = recebido > Money() ? std::min(recebido, formacao)
                                                : soma("F.CODRE LIKE '1724%' AND F.TIPO = 'FU'");
        const Money deducoes =
            soma("F.CODRE LIKE '171%' AND F.TIPO = 'TI'") +
            soma(
                "(LEFT(F.CODRE, 10) BETWEEN '1210.29.07' AND '1210.29.12' OR (F.CODRE LIKE "
                "'12%' AND F.TIPO = 'CS'))") +
            soma("(F.CODRE LIKE '1210.46%' OR (F.CODRE LIKE '12%' AND F.TIPO = 'CF'))") + fundef +
            soma("F.TIPO IN ('RP', 'OD')");
        EXPECT_LT(deducoes * 5, corrente)
            << Br(deducoes).toStdString() << " / " << Br(corrente).toStdString();
        EXPECT_EQ(impressa[m - 1], Br(corrente - deducoes));
        EXPECT_GT(valor(impressa[m - 1]), Money()) << impressa[m - 1].toStdString();
        ano += corrente - deducoes;
    }
    EXPECT_EQ(impressa[12], Br(ano));

    const QStringList dtp = Imprime(1, "dtp_demo_dezembro");
    ASSERT_EQ(dtp.size(), 2);
    // A row's twelve months and total: its line of January to June and its line of July to
    // December with the total, on the row's page.
    const auto meses = [](const QString& pagina, const QString& nome) {
        QStringList r;
        for (const QString& l : pagina.split(u'\n')) {
            const QString s = l.simplified();
            const QStringList v = Valores(s);
            if (s.startsWith(nome + u' ') && s.mid(nome.size() + 1) == v.join(u' ')) r << v;
        }
        return r;
    };
    const QStringList pessoal = meses(dtp[0], "TOTAL");
    ASSERT_EQ(pessoal.size(), 13) << dtp[0].toStdString();
    const double parte = valor(pessoal[12]).toDouble() / ano.toDouble();
    EXPECT_GT(parte, 0.0) << pessoal[12].toStdString();
    EXPECT_LT(parte, 0.54) << pessoal[12].toStdString() << " / " << Br(ano).toStdString();
    const QStringList contribuicoes = meses(dtp[1], U8("Contribuições de Segurados"));
    const QStringList liquidas = meses(dtp[1], U8("TOTAL DAS DESPESAS LÍQUIDAS"));
    ASSERT_EQ(liquidas.size(), 13) << dtp[1].toStdString();
    ASSERT_EQ(contribuicoes.size(), 13);
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NE(contribuicoes[m - 1], "0,00");
        EXPECT_GT(valor(liquidas[m - 1]), Money()) << liquidas[m - 1].toStdString();
    }
}

// Months 1 and 12: the twelve columns and the period; a chamber counts every power and reads
// as the legislative power.
TEST_F(LC101, DTPMesesEPoder) {
    struct Caso {
        int mes;
        const char* cabecalho;  // page one's first block of months
        const char* periodo;
    };
    const Caso casos[] = {
        {1, "Fevereiro Março Abril Maio Junho Julho",
         "PODER EXECUTIVO MUNICIPAL - Fevereiro/2017 a Janeiro/2018"},
        {12, "Janeiro Fevereiro Março Abril Maio Junho",
         "PODER EXECUTIVO MUNICIPAL - Janeiro/2018 a Dezembro/2018"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        Mes(c.mes);
        const QStringList paginas = Imprime(1, QStringLiteral("dtp_%1").arg(c.mes));
        ASSERT_GE(paginas.size(), 2) << testsupport::Todas(caixas);
        EXPECT_TRUE(paginas.first().simplified().contains(U8(c.cabecalho)));
        EXPECT_TRUE(paginas.join(u'\n').contains(U8(c.periodo)));
    }
    const auto ativo = [this](const QStringList& paginas) {
        for (const QString& l : paginas.join(u'\n').split(u'\n'))
            if (l.simplified().startsWith("Despesas com Pessoal Ativo ") && Valores(l).size() == 7)
                return Valores(l).last();
        return QString();
    };
    Mes(12);
    const QString executivo = ativo(Imprime(1, "dtp_executivo"));
    Sql(U8("UPDATE CADCLI SET CLNT1 = 'CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE'"));
    const QStringList camara = Imprime(1, "dtp_camara");
    ASSERT_GE(camara.size(), 2);
    EXPECT_TRUE(
        camara.join(u'\n').contains("PODER LEGISLATIVO MUNICIPAL - Janeiro/2018 a Dezembro/2018"));
    EXPECT_EQ(ativo(camara),
              Br(S("SELECT SUM(H.VADEM) FROM DESPES H JOIN DESDIS D ON D.FICHA = H.FICHA WHERE "
                   "H.CATEC LIKE '3.1.__.11%'")));
    EXPECT_NE(ativo(camara), executivo);
}

// The chamber's name, in any case of a to z, or with a capital Â.
TEST(LC101Camara, NomeDeCamara) {
    struct Caso {
        const char* nome;
        bool camara;
    };
    for (const Caso& c : {Caso{"CÂMARA MUNICIPAL", true}, Caso{"Câmara Municipal", false},
                          Caso{"CAMARA MUNICIPAL", true}, Caso{"camara municipal", true},
                          Caso{"PREFEITURA", false}})
        EXPECT_EQ(Tdm_Anexo10::Camara(U8(c.nome)), c.camara) << c.nome;
}

}  // namespace
