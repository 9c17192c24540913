// The export screen's error log (grid, pane, file beside the program, print), the payment-order
// question, the main window's busy state and what the screen keeps between sessions.
#include <QHeaderView>
#include <QProcess>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/TelasExportacao.h"
#include "export/DialogoDiarioTCE.h"
#include "export/LogErrosExportacao.h"
#include "janela_exportacao.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/report/Preview.h"
#include "screen_support.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"

using namespace telatest;

namespace {

// A solution of 311 characters whose end only the print shows.
QString SolucaoLonga() { return QString("PASSO ").repeated(50) + "ULTIMOPASSO"; }

// Fake writers that report problems: two of the same record (TIPO and ID equal but for letter
// case) and one of another, the last with a long solution.
EscritoresFalsos ComProblemas() {
    EscritoresFalsos f;
    f.extra = [](const sagres::ArquivoSagres& a, TdmGeraArquivoTxt& m, const sagres::Controles& c) {
        if (a.numero == 1) {
            m.AdicionaErro(*c.cdsXML_Erros, 1, "PPA/LDO", U8("VÁZIO"),
                           U8("DATA DA APROVAÇÃO DO PPA INVALIDA"),
                           "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
            m.AdicionaErro(*c.cdsXML_Erros, 1, "ppa/ldo", U8("vázio"), "OUTRO PROBLEMA", "X");
            m.STATUS_TXT = "0";
        }
        if (a.numero == 2) {
            m.AdicionaErro(*c.cdsXML_Erros, 2, "UNIDADE ORCAMENTARIA", "0200101",
                           U8("CADASTRO NÃO ENCONTRADO"), SolucaoLonga());
            m.STATUS_TXT = "0";
        }
    };
    return f;
}

class LogExportacao : public TelaExportacao {
protected:
    QString LogNaPasta() const { return inst.programDir() + "LOG_ERROS.XML"; }
    int LinhasDoArquivo(const QString& arquivo) {
        platform::sql::ClientDataset c;
        c.loadFromFile(arquivo);
        return c.recordCount();
    }
};

TEST_F(LogExportacao, ProblemsAreKeptOncePerKeyShownSavedAndPrintable) {
    const bool naPastaDeTrabalho = QFile::exists(QDir::current().filePath("LOG_ERROS.XML"));
    auto falsos = ComProblemas();
    tela->setEscritores(falsos.todos({"Orcamento", "UnidadeOrcamentaria", "Programas"}));
    Escolhe(2);
    Gera();

    EXPECT_TRUE(Mostrou("Resultado...",
                        "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"))
        << Todas();
    EXPECT_TRUE(bt("btnVisualizar")->isVisible());
    EXPECT_EQ(Estado(0), 0);
    EXPECT_EQ(Estado(1), 0);
    EXPECT_EQ(Estado(2), 1);

    // The log: one row per record and kind, in the order found.
    platform::sql::ClientDataset& log = tela->cdsXML_Erros;
    ASSERT_EQ(log.recordCount(), 2);
    log.first();
    EXPECT_EQ(log.fieldByName("SEQ").asInteger(), 1);
    EXPECT_EQ(log.fieldByName("STATUS").asString(), "E");
    EXPECT_EQ(log.fieldByName("ERRO").asString().trimmed(),
              U8("DATA DA APROVAÇÃO DO PPA INVALIDA"));
    log.next();
    EXPECT_EQ(log.fieldByName("CORRIGIR").asString(), SolucaoLonga().left(250));
    EXPECT_EQ(log.fieldByName("SOLUCAO").asString(), SolucaoLonga());

    // The grid: STATUS, SEQ, TIPO, CHAVE, ERRO, SOLUÇÃO in that order; SOLUCAO not shown.
    auto* grade = w<QTableView>("DBGridLog");
    EXPECT_EQ(grade->model()->rowCount(), 2);
    QHeaderView* h = grade->horizontalHeader();
    std::vector<QString> titulos;
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l))
            titulos.push_back(grade->model()->headerData(l, Qt::Horizontal).toString());
    }
    EXPECT_EQ(titulos,
              (std::vector<QString>{"...", "SEQ", "TIPO", "CHAVE", "ERRO", U8("SOLUÇÃO")}));
    EXPECT_EQ(grade->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0xE2, 0xF1, 0xF1));
    EXPECT_EQ(grade->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              QColor(0xB8, 0xDC, 0xDC));

    // The pane opened with the first row: 70 percent without a stored share.
    EXPECT_NEAR(tela->PercentualSuperior(), 70, 2);

    const QString fotos = qEnvironmentVariable("ORVIK_SHOTS");
    if (!fotos.isEmpty()) {
        QDir().mkpath(fotos);
        tela->grab().save(fotos + "/screen_export_errors.png");
    }

    // The log with its rows beside the program, not in the working folder.
    ASSERT_TRUE(QFile::exists(LogNaPasta()));
    EXPECT_EQ(LinhasDoArquivo(LogNaPasta()), 2);
    EXPECT_EQ(QFile::exists(QDir::current().filePath("LOG_ERROS.XML")), naPastaDeTrabalho);

    // The print: header, the kind and key, the error and the whole solution.
    bool previa = false;
    Vigia<platform::report::PreviewDialog> fecha([&](platform::report::PreviewDialog& p) {
        previa = true;
        const QString pdf = destino.filePath("erros.pdf");
        EXPECT_TRUE(p.savePdfTo(pdf));
        QProcess texto;
        texto.start("pdftotext", {"-layout", pdf, "-"});
        texto.waitForFinished(20000);
        const QString t = QString::fromUtf8(texto.readAllStandardOutput());
        EXPECT_TRUE(t.contains(U8("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"))) << t.toStdString();
        EXPECT_TRUE(t.contains(U8("Exercício: 2018")));
        EXPECT_TRUE(t.contains(U8("Referência: 03 - Março")));
        EXPECT_TRUE(t.contains(U8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE")));
        EXPECT_TRUE(t.contains("PPA/LDO"));
        EXPECT_TRUE(t.contains(U8("CADASTRO NÃO ENCONTRADO")));
        EXPECT_TRUE(t.contains("ULTIMOPASSO"));
        p.reject();
    });
    bt("btnVisualizar")->click();
    EXPECT_TRUE(previa);

    // A clean run afterwards: an empty log beside the program, the print button hidden.
    EscritoresFalsos limpos;
    tela->setEscritores(limpos.todos({"Orcamento"}));
    Gera();
    EXPECT_EQ(tela->cdsXML_Erros.recordCount(), 0);
    EXPECT_EQ(LinhasDoArquivo(LogNaPasta()), 0);
    EXPECT_FALSE(bt("btnVisualizar")->isVisible());
    EXPECT_EQ(tela->PercentualSuperior(), 100);
}

// Where the log and the grid layout should go beside the program nothing can be written (here
// folders stand in their place, which stops the administrator too): they go to the user's data
// folder, and the result says where the log is.
TEST_F(LogExportacao, UnwritableProgramFolderKeepsTheLogInTheUsersDataFolder) {
    QTemporaryDir dados;
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dados.path().toUtf8());
    const QString grade = shell::NomeSistema + "_DBGridLog.GRD";
    ASSERT_TRUE(QDir().mkpath(LogNaPasta()));
    ASSERT_TRUE(QDir().mkpath(inst.programDir() + grade));

    auto falsos = ComProblemas();
    tela->setEscritores(falsos.todos({"Orcamento"}));
    Escolhe(2);
    Gera();
    const QString log = platform::userDataFolder() + "LOG_ERROS.XML";
    ASSERT_TRUE(log.startsWith(dados.path())) << log.toStdString();
    EXPECT_GT(tela->cdsXML_Erros.recordCount(), 0);
    EXPECT_EQ(LinhasDoArquivo(log), tela->cdsXML_Erros.recordCount()) << Todas();
    EXPECT_TRUE(Contem(U8("O Log de Erros foi gravado em:\r") + log)) << Todas();
    EXPECT_FALSE(Contem(U8("Não foi possível gravar"))) << Todas();
    tela->close();
    tela.reset();
    EXPECT_TRUE(QFileInfo(platform::userDataFolder() + grade).isFile());

    if (antes.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", antes);
}

TEST_F(LogExportacao, EmptyLogPrintsItsHeader) {
    platform::report::Report r;
    sagres::PreparaRelatorioErros(r, tela->cdsXML_Erros);
    r.label("ppReferencia").setCaption(U8("Referência: 13 - Final Anual"));
    const QString pdf = destino.filePath("vazio.pdf");
    r.exportPdf(pdf);
    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    texto.waitForFinished(20000);
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(t.contains(U8("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"))) << t.toStdString();
    EXPECT_TRUE(t.contains(U8("Referência: 13 - Final Anual")));
    EXPECT_FALSE(t.contains("Erro:"));
}

// The pane share and the grid's columns survive the screen; a stored share opens the pane.
TEST_F(LogExportacao, PaneShareAndGridLayoutAreKept) {
    QHeaderView* h = w<QTableView>("DBGridLog")->horizontalHeader();
    const int erro = tela->cdsXML_Erros.fieldIndex("ERRO");
    h->moveSection(h->visualIndex(erro), 0);
    h->resizeSection(erro, 123);
    tela->setPercentualSuperior(60);
    ASSERT_TRUE(tela->close());
    tela.reset();
    EXPECT_EQ(platform::IniFile(inst.dataDir() + "ARQ2018/ORVIKPARAM.INI")
                  .readString("ORVIK_2014", "PNLERRO"),
              "60");

    tela = std::make_unique<TfrmGeraArquivoTXT>();
    tela->resize(1100, 760);
    tela->show();
    QApplication::processEvents();
    h = w<QTableView>("DBGridLog")->horizontalHeader();
    EXPECT_EQ(h->visualIndex(erro), 0);
    EXPECT_EQ(h->sectionSize(erro), 123);
    EXPECT_EQ(tela->PercentualSuperior(), 100);

    auto falsos = ComProblemas();
    tela->setEscritores(falsos.todos({"Orcamento"}));
    Escolhe(2);
    Gera();
    EXPECT_NEAR(tela->PercentualSuperior(), 60, 2);
    // The layout also survives the log being rebuilt by the run.
    EXPECT_EQ(h->visualIndex(erro), 0);

    // Closed with the pane hidden: the next problem opens it at 70 percent, not at 100.
    tela->setPercentualSuperior(100);
    ASSERT_TRUE(tela->close());
    tela.reset();
    tela = std::make_unique<TfrmGeraArquivoTXT>();
    tela->resize(1100, 760);
    tela->show();
    QApplication::processEvents();
    tela->setEscritores(falsos.todos({"Orcamento"}));
    Escolhe(2);
    Gera();
    EXPECT_NEAR(tela->PercentualSuperior(), 70, 2);
}

// The DIARIO TCE question of two checks. "Vou efetuar!" ends the run; "Já efetuei!" shows the
// hint and ends it at payment orders without split, but lets it go on at a split that differs
// from the payments; closing the window answers nothing and the run goes on.
TEST_F(LogExportacao, DiarioTceQuestionsHaveThreeAnswers) {
    struct Verificacao {
        const char* nome;
        const char* provoca;
        const char* desfaz;
        const char* texto;
        const char* dica;
        bool segueAposJaEfetuei;
    };
    const Verificacao verificacoes[] = {
        {"payment order without split",
         "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) "
         "VALUES (7901, 77, 1, 'S', '2018-03-15')",
         "DELETE FROM ORDPAG WHERE ORDPG = 7901",
         "Foram encontrados alguns pagamentos sem especificação", "ORDEM DE PAGAMENTO N.77", false},
        {"split that differs from the payments",
         "UPDATE RATEIO_PAGAMENTO SET VALOR = VALOR + 1 WHERE ID = "
         "(SELECT MIN(ID) FROM RATEIO_PAGAMENTO WHERE DTLAN BETWEEN '2018-03-01' AND '2018-03-31' "
         "AND ITEM <> '99999')",
         "UPDATE RATEIO_PAGAMENTO SET VALOR = VALOR - 1 WHERE ID = "
         "(SELECT MIN(ID) FROM RATEIO_PAGAMENTO WHERE DTLAN BETWEEN '2018-03-01' AND '2018-03-31' "
         "AND ITEM <> '99999')",
         "Foram encontrados alguns Empenhos com problemas no rateio",
         "Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N.",
         true},
    };
    struct Caso {
        RespostaDiarioTCE resposta;
        bool escreve;
        bool dica;
    };
    for (const Verificacao& v : verificacoes) {
        SCOPED_TRACE(v.nome);
        Sql(U8(v.provoca));
        for (const Caso& c : {Caso{RespostaDiarioTCE::VouEfetuar, false, false},
                              Caso{RespostaDiarioTCE::JaEfetuei, v.segueAposJaEfetuei, true},
                              Caso{RespostaDiarioTCE::SemResposta, true, false}}) {
            SCOPED_TRACE(int(c.resposta));
            EscritoresFalsos falsos;
            tela->setEscritores(falsos.todos({"Orcamento"}));
            QString titulo, texto;
            Vigia<TDialogoDiarioTCE> responde([&](TDialogoDiarioTCE& d) {
                titulo = d.windowTitle();
                texto = d.findChild<QLabel*>("lblMensagem")->text();
                EXPECT_EQ(d.btnVouEfetuar->text(), "&Vou efetuar!");
                EXPECT_EQ(d.btnJaEfetuei->text(), U8("&Já efetuei!"));
                EXPECT_EQ(d.btnVouEfetuar->width(), 80);
                EXPECT_EQ(d.btnVouEfetuar->x(), 14);
                EXPECT_EQ(d.btnJaEfetuei->x(), 102);
                if (c.resposta == RespostaDiarioTCE::VouEfetuar) d.btnVouEfetuar->click();
                if (c.resposta == RespostaDiarioTCE::JaEfetuei) d.btnJaEfetuei->click();
                if (c.resposta == RespostaDiarioTCE::SemResposta) d.close();
            });
            Escolhe(2);
            Gera();
            EXPECT_EQ(responde.vezes(), 1);
            EXPECT_EQ(titulo, "DIARIO TCE");
            EXPECT_TRUE(texto.startsWith(U8(v.texto))) << texto.toStdString();
            EXPECT_EQ(falsos.nomes.size(), c.escreve ? 1u : 0u) << Todas();
            EXPECT_EQ(Contem(U8(v.dica)), c.dica) << Todas();
        }
        Sql(U8(v.desfaz));
    }
}

// Opened from the main window: while files are written the work-screen entries are off and
// the window refuses to close; all comes back after the run.
TEST_F(LogExportacao, MainWindowIsBusyWhileWriting) {
    tela.reset();
    exporttest::JanelaExportacao principal(inst.programDir());
    TFrmPrincipalVU2018& janela = principal.janela;
    auto* spGerar = janela.findChild<QToolButton*>("spGerar");
    ASSERT_TRUE(spGerar);
    EXPECT_TRUE(spGerar->isEnabled());
    QPointer<QWidget> aberta = janela.AbreTelaTrabalho("TfrmGeraArquivoTXT");
    auto* t = qobject_cast<TfrmGeraArquivoTXT*>(aberta.data());
    ASSERT_TRUE(t);
    QApplication::processEvents();

    bool visto = false;
    EscritoresFalsos falsos;
    falsos.extra = [&](const sagres::ArquivoSagres&, TdmGeraArquivoTxt&, const sagres::Controles&) {
        visto = true;
        EXPECT_TRUE(janela.ocupado());
        EXPECT_FALSE(spGerar->isEnabled());
        EXPECT_EQ(janela.AbreTelaTrabalho("TfrmGeraArquivoTXT"), nullptr);
        EXPECT_FALSE(janela.close());
    };
    t->setEscritores(falsos.todos({"Orcamento"}));
    t->findChild<QComboBox*>("cboMesSAGRES")->setCurrentIndex(2);
    auto* empresa = t->findChild<QLineEdit*>("edEmpresa");
    empresa->setText("1");
    SaiDoCampo(empresa);
    t->findChild<QLineEdit*>("edCaminho")->setText(Pasta());
    t->findChild<QPushButton*>("btnGeraArq")->click();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(janela.ocupado());
    EXPECT_TRUE(spGerar->isEnabled());
    EXPECT_EQ(janela.TelaTrabalho(), t);
    t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
}

}  // namespace

namespace {

// Two bank accounts that SAGRES would see as one: the message, the report of the accounts, and
// the question; Yes stops before any file, No goes on.
TEST_F(LogExportacao, DuplicatedBankAccountsAskWhetherToStop) {
    Sql("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, CLASSPI) "
        "VALUES ('4123-57', '001', '1234', 'BB DUPLICADA', '111110201', 1, '1234-4123-57', '1')");
    int antesDaPergunta = 0;
    for (const auto resposta : {platform::dialogs::Result::Yes, platform::dialogs::Result::No}) {
        SCOPED_TRACE(int(resposta));
        EscritoresFalsos falsos;
        tela->setEscritores(falsos.todos({"Orcamento"}));
        Escolhe(2);
        // The boxes before the question take OK; the question takes the answer.
        for (int i = 0; resposta == platform::dialogs::Result::No && i < antesDaPergunta; ++i)
            caixas.answer(platform::dialogs::Result::Ok);
        caixas.answer(resposta);
        int relatorios = 0;
        Vigia<platform::report::PreviewDialog> fecha([&](platform::report::PreviewDialog& p) {
            ++relatorios;
            p.reject();
        });
        Gera();
        EXPECT_EQ(relatorios, 1);
        // The message, then the question (a warning of the totals may come before them).
        const auto& b = caixas.boxes();
        const auto mensagem = std::find_if(b.begin(), b.end(), [](const auto& x) {
            return x.text.startsWith(U8("Foram encontrado contas bancárias em duplicidade"));
        });
        ASSERT_NE(mensagem, b.end()) << Todas();
        EXPECT_EQ(mensagem->caption, QApplication::applicationName());
        ASSERT_NE(mensagem + 1, b.end()) << Todas();
        const auto& pergunta = *(mensagem + 1);
        antesDaPergunta = int(mensagem + 1 - b.begin());
        EXPECT_EQ(pergunta.caption, U8("Atenção"));
        EXPECT_EQ(pergunta.text, "Deseja interromper a exportação dos Arquivos ?");
        EXPECT_EQ(pergunta.buttons, platform::dialogs::Buttons::YesNo);
        EXPECT_EQ(pergunta.owner, platform::dialogs::Owner::Kind::None);
        EXPECT_EQ(falsos.nomes.size(), resposta == platform::dialogs::Result::No ? 1u : 0u);
    }
}

// A month past the journal's last entries asks; No stops without a further message.
TEST_F(LogExportacao, JournalQuestionNoStops) {
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos({"Orcamento"}));
    Sql("DELETE FROM CONDIA_TCE WHERE DATAE > '2018-03-31'");
    Escolhe(3);  // April, with the journal ending in March
    caixas.answer(platform::dialogs::Result::No);
    Gera();
    ASSERT_EQ(caixas.boxes().size(), 1u) << Todas();
    EXPECT_EQ(caixas.boxes()[0].buttons, platform::dialogs::Buttons::YesNo);
    EXPECT_TRUE(falsos.nomes.empty());
}

}  // namespace
