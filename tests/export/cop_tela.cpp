// The COP file screen on the demo installation: opened through the main window's hidden entry,
// its checks before anything is saved or written, its status rows, its settings and its file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "app/TelasExportacao.h"
#include "components/EDateEd.h"
#include "components/EGauge.h"
#include "export/UCOP.h"
#include "janela_exportacao.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/ExceptionHook.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"
#include "support/Caixas.h"
#include "support/DbFixture.h"
#include "support/Vigia.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

const QString kSucesso = U8("Atenção|Arquivo Gerado Com Sucesso!\r");

class TelaCOP : public ::testing::Test {
public:
    void SetUp() override {
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        Abre();
    }
    void TearDown() override {
        if (tela) tela->close();
        tela.reset();
        inicio = {};
        platform::setExceptionHandler({});
    }
    void Abre() {
        tela = std::make_unique<TfrmCOP>();
        tela->setHoje([] { return QDate(2018, 3, 5); });
        tela->resize(1000, 700);
        tela->show();
        QApplication::processEvents();
    }

    template <class T = QWidget>
    T* w(TfrmCOP& t, const char* nome) {
        T* c = t.findChild<T*>(QString::fromLatin1(nome));
        if (!c) ADD_FAILURE() << "no control " << nome;
        return c;
    }
    QComboBox* mes() { return w<QComboBox>(*tela, "cbMesRef"); }
    QLineEdit* ed(const char* nome) { return w<QLineEdit>(*tela, nome); }
    TEvDateEdit* data(const char* nome) { return w<TEvDateEdit>(*tela, nome); }
    QTreeWidget* lista() { return w<QTreeWidget>(*tela, "lstStatus"); }

    QString Arquivo() const { return QDir(destino.path()).filePath("Lei4320.txt"); }
    void Escolhe(int indiceMes, const QString& empresa = "1") {
        mes()->setCurrentIndex(indiceMes);
        ed("edEmpresa")->setText(empresa);
        ed("edCaminho")->setText(Arquivo());
        caixas.clear();
    }
    void Gera() { w<QPushButton>(*tela, "btnGeraArq")->click(); }

    std::vector<QString> Caixas() const { return testsupport::Caixas(caixas); }
    std::string Todas() const { return testsupport::Todas(caixas); }
    bool Contem(const QString& t) const { return testsupport::Contem(caixas, t); }
    int Estado(int linha) { return lista()->topLevelItem(linha)->data(0, Qt::UserRole).toInt(); }
    QString Ini(const char* chave) const {
        return platform::IniFile(TfrmCOP::ArquivoConfiguracao()).readString("COP", chave);
    }
    void Sql(const QString& texto) { testsupport::ExecutaSql(inst.entityDatabase(), texto); }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    shell::Inicio inicio;
    QTemporaryDir destino;
    std::unique_ptr<TfrmCOP> tela;
};

// The screen through the hidden entry, run on the demo: a row per section with its state and
// count, the success message, the Windows-1252 file with CR LF, the main window busy meanwhile
// and the settings read back by the next screen.
TEST_F(TelaCOP, HiddenEntryOpensTheScreenThatWritesTheDemoFile) {
    tela.reset();
    exporttest::JanelaExportacao principal(inst.programDir());
    TFrmPrincipalVU2018& janela = principal.janela;
    auto* entrada = janela.findChild<QAction*>("miCOP");
    ASSERT_TRUE(entrada);
    EXPECT_FALSE(entrada->isVisible());
    auto* gerar = janela.findChild<QToolButton*>("spGerar");
    EXPECT_TRUE(gerar->isEnabled());
    entrada->trigger();
    QApplication::processEvents();
    QPointer<TfrmCOP> t = qobject_cast<TfrmCOP*>(janela.TelaTrabalho());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->mexer, "2018");
    // No settings yet: every setting reads empty.
    EXPECT_EQ(t->findChild<QLabel*>("lblNome")->text(), "");
    EXPECT_EQ(t->findChild<QLineEdit*>("edCaminho")->text(), "");

    // While the file is written: inputs off, the screen and the window refuse to close, the
    // work-screen entries off.
    int vistos = 0;
    t->setHoje([&] {
        ++vistos;
        EXPECT_TRUE(t->Executando());
        EXPECT_TRUE(janela.ocupado());
        EXPECT_FALSE(gerar->isEnabled());
        EXPECT_FALSE(t->findChild<QLineEdit*>("edEmpresa")->isEnabled());
        EXPECT_FALSE(t->findChild<QPushButton*>("btnGeraArq")->isEnabled());
        EXPECT_FALSE(t->close());
        EXPECT_EQ(janela.AbreTelaTrabalho("TfrmGeraArquivoTXT"), nullptr);
        return QDate(2018, 3, 5);
    });
    t->findChild<QComboBox*>("cbMesRef")->setCurrentIndex(0);
    testsupport::Vigia<TFrmPesquisaEmpresa> escolhe([](TFrmPesquisaEmpresa& p) {
        p.cdsLocEmpresa.locate(QStringLiteral("EMPRESA"), qlonglong(1));
        p.done(TFrmPesquisaEmpresa::mrOk);
    });
    t->findChild<QPushButton*>("btnEntidade")->click();
    EXPECT_EQ(escolhe.vezes(), 1);
    EXPECT_EQ(t->findChild<QLineEdit*>("edEmpresa")->text(), "1");
    const QString nome = U8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE");
    EXPECT_EQ(t->findChild<QLabel*>("lblNome")->text(), nome);
    t->findChild<QLineEdit*>("edCaminho")->setText(Arquivo());
    caixas.clear();
    t->findChild<QPushButton*>("btnGeraArq")->click();

    EXPECT_EQ(Caixas(), std::vector<QString>{kSucesso + Arquivo()}) << Todas();
    EXPECT_FALSE(janela.ocupado());
    EXPECT_TRUE(gerar->isEnabled());
    EXPECT_TRUE(t->findChild<QPushButton*>("btnGeraArq")->isEnabled());
    EXPECT_EQ(t->findChild<TEvGauge*>("GTodos")->Progress(), 0);
    EXPECT_EQ(t->findChild<QLabel*>("lblStatus")->text(), "");

    // Fourteen rows, all written; each counts the rows its statement read.
    auto* l = t->findChild<QTreeWidget*>("lstStatus");
    ASSERT_EQ(l->topLevelItemCount(), 14);
    EXPECT_EQ(vistos, 14);
    EXPECT_EQ(l->topLevelItem(0)->text(0), U8("Identificação da Entidade"));
    EXPECT_EQ(l->topLevelItem(13)->text(0), "O - Registro de Baixa de Empenhos de Restos a Pagar");
    QFile f(Arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> linhas = bytes.split('\n');
    for (int i = 0; i + 1 < linhas.size(); ++i) EXPECT_TRUE(linhas[i].endsWith('\r')) << i;
    EXPECT_TRUE(linhas.last().isEmpty());
    int total = 0;
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(l->topLevelItem(i)->text(0).toStdString());
        EXPECT_EQ(l->topLevelItem(i)->data(0, Qt::UserRole).toInt(), 1);
        EXPECT_GT(l->topLevelItem(i)->text(1).toInt(), 0);
        EXPECT_EQ(l->topLevelItem(i)->text(2), "05/03/2018");
        EXPECT_EQ(l->topLevelItem(i)->text(3), "0");
        total += l->topLevelItem(i)->text(1).toInt();
    }
    // January writes every row it reads (the expense fichas included); only the totals by
    // resource skip the groups without movement.
    EXPECT_LE(linhas.size() - 1, total);
    EXPECT_GT(linhas.size() - 1, 14);
    // Windows-1252: the entity's name with its accents, one byte each.
    const QString texto = platform::text::fromWindows1252(bytes);
    EXPECT_TRUE(texto.startsWith(U8(" 20180101PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE")));
    EXPECT_TRUE(bytes.contains("S\xC3O BENTO"));

    // Under a real display (Xvfb), ORVIK_CAPTURA names a PNG that receives the whole screen as
    // the run left it.
    if (const QString captura = qEnvironmentVariable("ORVIK_CAPTURA"); !captura.isEmpty()) {
        janela.showMaximized();
        QApplication::processEvents();
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(captura));
    }

    // The settings, read back by the next screen.
    EXPECT_EQ(Ini("EMPRESA"), "1");
    EXPECT_EQ(Ini("NOME"), nome);
    EXPECT_EQ(Ini("REFERENCIA"), "01 - Janeiro");
    EXPECT_EQ(Ini("CAMINHO"), Arquivo());
    t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.isNull());
    Abre();
    EXPECT_EQ(ed("edEmpresa")->text(), "1");
    EXPECT_EQ(ed("edCaminho")->text(), Arquivo());
    EXPECT_EQ(w<QLabel>(*tela, "lblNome")->text(), nome);
    EXPECT_EQ(mes()->currentIndex(), -1);
}

// What is checked before anything is saved: the entity, the period, the file.
TEST_F(TelaCOP, ChecksComeBeforeTheSettingsAndTheFile) {
    struct Caso {
        const char* nome;
        std::function<void(TelaCOP&)> prepara;
        QString caixa;
        const char* foco;
    };
    const std::vector<Caso> casos = {
        {"sem entidade", [](TelaCOP& t) { t.ed("edEmpresa")->setText("  "); },
         U8("Atenção|Escolha uma Entidade Antes de Continuar!"), "edEmpresa"},
        {"entidade com texto", [](TelaCOP& t) { t.ed("edEmpresa")->setText("1 OR 1=1"); },
         U8("Atenção|O Código da Entidade Deve Ser um Número Inteiro!\rDigite o Número da "
            "Entidade ou Escolha-a na Pesquisa."),
         "edEmpresa"},
        {"sem mes nem periodo", [](TelaCOP& t) { t.mes()->setCurrentIndex(-1); },
         U8("Atenção|Escolha o Mês de Referência ou Informe um Período !"), "cbMesRef"},
        {"data parcial sem mes",
         [](TelaCOP& t) {
             t.mes()->setCurrentIndex(-1);
             t.data("evDataIni")->setDateValue(QDate(2018, 3, 1));
             t.data("evDataFim")->setDateText("31/03/");
         },
         U8("Atenção|Escolha o Mês de Referência ou Informe um Período !"), "cbMesRef"},
        {"periodo invertido",
         [](TelaCOP& t) {
             t.data("evDataIni")->setDateValue(QDate(2018, 3, 31));
             t.data("evDataFim")->setDateValue(QDate(2018, 3, 1));
         },
         U8("Atenção|A Data Inicial do Período é Posterior à Data Final!"), "evDataIni"},
        {"sem arquivo", [](TelaCOP& t) { t.ed("edCaminho")->setText(" "); },
         U8("Atenção|Informe o Nome do Arquivo a Ser Gerado!"), "edCaminho"},
        {"somente a pasta", [](TelaCOP& t) { t.ed("edCaminho")->setText(t.destino.path() + "/"); },
         U8("Atenção|Informe o Nome do Arquivo a Ser Gerado, Não Somente a Pasta!"), "edCaminho"},
        {"pasta inexistente",
         [](TelaCOP& t) { t.ed("edCaminho")->setText(t.destino.path() + "/nao/existe.txt"); },
         U8("Atenção|A Pasta do Arquivo Não Existe ou Está Inacessível!\r") +
             QDir::toNativeSeparators(destino.path() + "/nao"),
         "edCaminho"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tela->close();
        Abre();
        Escolhe(2);
        c.prepara(*this);
        Gera();
        EXPECT_EQ(Caixas(), std::vector<QString>{c.caixa}) << Todas();
        EXPECT_EQ(tela->focusWidget() ? tela->focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.foco));
        EXPECT_FALSE(QFile::exists(TfrmCOP::ArquivoConfiguracao()));
        EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(lista()->topLevelItemCount(), 0);
    }
}

// Both complete dates win over the month; a start date alone leaves the month's bounds.
TEST_F(TelaCOP, PeriodChoice) {
    struct Caso {
        const char* nome;
        QDate ini, fim;
        const char *sIni, *sFim;
    };
    for (const Caso& c :
         {Caso{"datas", QDate(2018, 2, 10), QDate(2018, 4, 20), "'10.02.2018'", "'20.04.2018'"},
          Caso{"somente o inicio", QDate(2018, 2, 10), QDate(), "'01.03.2018'", "'31.03.2018'"}}) {
        SCOPED_TRACE(c.nome);
        tela->close();
        Abre();
        Escolhe(2);
        EXPECT_EQ(tela->DtIni, QDate(2018, 3, 1));
        EXPECT_EQ(tela->DtFim, QDate(2018, 3, 31));
        data("evDataIni")->setDateValue(c.ini);
        if (c.fim.isValid()) data("evDataFim")->setDateValue(c.fim);
        Gera();
        EXPECT_EQ(Caixas(), std::vector<QString>{kSucesso + Arquivo()}) << Todas();
        EXPECT_EQ(tela->PeriodoInicio(), c.sIni);
        EXPECT_EQ(tela->PeriodoFim(), c.sFim);
    }
    // January's screen dates start on the 2nd, its bounds on the 1st.
    mes()->setCurrentIndex(0);
    EXPECT_EQ(tela->DtIni, QDate(2018, 1, 2));
    EXPECT_EQ(tela->PeriodoInicio(), "'01.01.2018'");
}

// An entity without rows: the sections of the entity show state 3 and no counts; a second run
// starts with an empty list and overwrites the file.
TEST_F(TelaCOP, SectionsWithoutRowsAndASecondRun) {
    Escolhe(2, "77");
    Gera();
    ASSERT_EQ(lista()->topLevelItemCount(), 14);
    EXPECT_EQ(Estado(0), 3);
    EXPECT_EQ(lista()->topLevelItem(0)->text(1), "");
    EXPECT_EQ(lista()->topLevelItem(0)->text(2), "");
    EXPECT_EQ(Estado(9), 1);  // programmes: no entity condition
    const qint64 vazio = QFileInfo(Arquivo()).size();

    Escolhe(2, "1");
    Gera();
    EXPECT_EQ(lista()->topLevelItemCount(), 14);
    EXPECT_EQ(Estado(0), 1);
    EXPECT_GT(QFileInfo(Arquivo()).size(), vazio);
}

// A section that fails: the error is shown, no success message, no file (not even the old one
// nor a partial one), the section's row failed, the screen usable again.
TEST_F(TelaCOP, FailureWhileWritingLeavesNoFile) {
    {
        QFile antigo(Arquivo());
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("arquivo antigo\r\n");
    }
    Sql("DROP TABLE CONPLA_FUNCAO");
    Escolhe(0);
    Gera();
    for (const QString& c : Caixas()) EXPECT_FALSE(c.startsWith(kSucesso)) << Todas();
    EXPECT_TRUE(Contem("CONPLA_FUNCAO")) << Todas();
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(lista()->topLevelItemCount(), 5);
    EXPECT_EQ(lista()->topLevelItem(4)->text(0), "B - Registro de Plano de Contas");
    EXPECT_EQ(Estado(4), 0);
    EXPECT_TRUE(w<QPushButton>(*tela, "btnGeraArq")->isEnabled());
    EXPECT_FALSE(tela->Executando());
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
}

// The save dialog's choice goes into the file field; giving up keeps it.
TEST_F(TelaCOP, SaveDialogChoosesTheFile) {
    QString atual;
    tela->setEscolheArquivo([&](QWidget*, const QString& a) {
        atual = a;
        return destino.path() + "/Lei4320.txt";
    });
    ed("edCaminho")->setText("/tmp/velho.txt");
    w<QPushButton>(*tela, "btnAbrir")->click();
    EXPECT_EQ(atual, "/tmp/velho.txt");
    EXPECT_EQ(ed("edCaminho")->text(), Arquivo());
    tela->setEscolheArquivo([](QWidget*, const QString&) { return QString(); });
    w<QPushButton>(*tela, "btnAbrir")->click();
    EXPECT_EQ(ed("edCaminho")->text(), Arquivo());
}

}  // namespace
