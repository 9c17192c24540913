/*
 * Tests three parameter screens. The editor-path screen writes one key of the file named by
 * shell::ArquivoZenpIni. The transfer screen writes four keys to ORVIKPARAM.INI under the "D"
 * path. The cash-account screen updates a CADCLI column. Each screen is shown with
 * pickers::mostraAtiva, filled with Digita and saved with btnOK, then judged by the boxes recorded
 * in `boxes` and by the files or rows left behind. Write failures are forced by a folder where the
 * file should be, or by a trigger that raises an exception.
 */
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QTemporaryDir>

#include "app/TelasCadastros.h"
#include "platform/IniFile.h"
#include "registers/TFrmEnte.h"
#include "registers/TFrmParamCaixa.h"
#include "registers/TfrmCaminhoNotas.h"
#include "shell/Configuracao.h"
#include "shell/UHelp.h"
#include "support.h"

using namespace cadastros;

namespace {

using Parametros = CadastroTest;

// Both file-writing screens show this text; the failure tests check that it is absent.
const QString kSucesso = U8("Parâmetro Salvo Com Sucesso!");

// Each call opens the file again, so every read sees what the form last wrote to disk.
platform::IniFile ZenpIni() { return platform::IniFile(shell::ArquivoZenpIni()); }
platform::IniFile OrvikParam() {
    return platform::IniFile(shell::RetornaCaminho("D") + "ORVIKPARAM.INI");
}

// The editor's path: empty when the key is missing, written as typed (also empty).
TEST_F(Parametros, EditorPathReadAndWritten) {
    ASSERT_FALSE(ZenpIni().valueExists("ORVIK_2014", "BLOCO_NOTAS"));
    {
        TfrmCaminhoNotas f;
        ASSERT_TRUE(pickers::mostraAtiva(f));
        EXPECT_EQ(f.windowTitle(),
                  U8("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
        EXPECT_EQ(f.edCaminho->text(), "");
        Digita(f.edCaminho, "/usr/bin/gedit");
        f.btnOK->click();
        // One box, given as caption and text joined by '|'. Saving leaves the screen open.
        EXPECT_EQ(testsupport::Caixas(boxes), std::vector<QString>{"ORVIK|" + kSucesso});
        EXPECT_TRUE(f.isVisible());
    }
    EXPECT_EQ(ZenpIni().readString("ORVIK_2014", "BLOCO_NOTAS"), "/usr/bin/gedit");
    // The other keys of the family's file are kept.
    EXPECT_FALSE(ZenpIni().readString("ZENP", "Caminho_Base_Dados").isEmpty());

    // A fresh screen reads the path saved by the first one.
    TfrmCaminhoNotas f;
    ASSERT_TRUE(pickers::mostraAtiva(f));
    EXPECT_EQ(f.edCaminho->text(), "/usr/bin/gedit");
    f.edCaminho->clear();
    f.btnOK->click();
    EXPECT_TRUE(ZenpIni().valueExists("ORVIK_2014", "BLOCO_NOTAS"));
    // The default "x" would come back for a missing key, so "" proves that clearing writes an
    // empty value and does not remove the key.
    EXPECT_EQ(ZenpIni().readString("ORVIK_2014", "BLOCO_NOTAS", "x"), "");
}

// The browse dialog lists every file under "Aplicativos" and hands back the chosen one.
TEST_F(Parametros, EditorChosenInTheDialog) {
    QTemporaryDir pasta;
    const QString programa = pasta.filePath("editor");
    // An empty file in the temporary folder is the program to choose.
    QFile(programa).open(QIODevice::WriteOnly);
    TfrmCaminhoNotas f;
    ASSERT_TRUE(pickers::mostraAtiva(f));
    EXPECT_EQ(f.RzSaveDialog1->nameFilters(), QStringList{"Aplicativos (*)"});
    // The handler runs when the browse dialog opens. It types the path into the dialog's own
    // file-name edit and accepts, much as a user would.
    pickers::quandoAbrir<QFileDialog>([&](QFileDialog& d) {
        // The user types the program's path into the dialog's file name.
        auto* nome = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nome, nullptr);
        nome->setText(programa);
        static_cast<QDialog&>(d).done(QDialog::Accepted);
    });
    f.btnAbrir->click();
    EXPECT_EQ(f.edCaminho->text(), programa);
    // Cancelling keeps the text.
    pickers::quandoAbrir<QFileDialog>([](QFileDialog& d) { static_cast<QDialog&>(d).reject(); });
    f.btnAbrir->click();
    EXPECT_EQ(f.edCaminho->text(), programa);
}

// A configuration file that cannot be written says so; no success is shown.
TEST_F(Parametros, EditorPathWriteFailureIsShown) {
    QTemporaryDir outra;
    ASSERT_TRUE(QDir(outra.path()).mkdir("ZENP.INI"));  // a folder where the file should be
    platform::ProgramFolderOverride programa{outra.path() + '/'};
    TfrmCaminhoNotas f;
    ASSERT_TRUE(pickers::mostraAtiva(f));
    Digita(f.edCaminho, "/usr/bin/gedit");
    f.btnOK->click();
    // Exactly one box, with an error icon and without the success text.
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    EXPECT_EQ(boxes.boxes()[0].icon, platform::dialogs::Icon::Error);
    EXPECT_FALSE(testsupport::Contem(boxes, kSucesso));
}

// The transfer parameters: empty without a file; saving creates it with the four keys.
TEST_F(Parametros, TransferParameters) {
    ASSERT_FALSE(QFile::exists(shell::RetornaCaminho("D") + "ORVIKPARAM.INI"));
    {
        TFrmEnte f;
        ASSERT_TRUE(pickers::mostraAtiva(f));
        EXPECT_EQ(f.windowTitle(), U8("Parâmetros de Configuração ..."));
        EXPECT_EQ(f.edEnte->text(), "");
        EXPECT_EQ(f.edReceita->text(), "");
        EXPECT_EQ(f.edDespesa->text(), "");
        EXPECT_FALSE(f.chLicita->isChecked());
        // The bidding option starts unchecked and is not shown.
        EXPECT_FALSE(f.chLicita->isVisible());
        Digita(f.edEnte, "201002");
        Digita(f.edReceita, "1101");
        f.btnOK->click();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, U8("ATENÇÃO"));
        EXPECT_EQ(boxes.boxes()[0].text, kSucesso);
        EXPECT_EQ(boxes.boxes()[0].icon, platform::dialogs::Icon::Information);
        // The box belongs to the form itself.
        EXPECT_EQ(boxes.boxes()[0].ownerWindow, &f);
    }
    // The module's one settings file, under the name the other screens use.
    EXPECT_EQ(QDir(shell::RetornaCaminho("D"))
                  .entryList({"orvikparam.*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"ORVIKPARAM.INI"});
    const platform::IniFile ini = OrvikParam();
    EXPECT_EQ(ini.readSection("ORVIK_2014"),
              QStringList({"ENTE_TRANS", "CAM_REC_EXTRA", "CAM_DEP_EXTRA", "LICITACAO"}));
    EXPECT_EQ(ini.readString("ORVIK_2014", "ENTE_TRANS"), "201002");
    EXPECT_EQ(ini.readString("ORVIK_2014", "CAM_REC_EXTRA"), "1101");
    EXPECT_EQ(ini.readString("ORVIK_2014", "CAM_DEP_EXTRA", "x"), "");
    EXPECT_EQ(ini.readString("ORVIK_2014", "LICITACAO"), "0");

    // A "1" written outside the screen comes back as a checked box on the next opening.
    OrvikParam().writeString("ORVIK_2014", "LICITACAO", "1");
    TFrmEnte f;
    ASSERT_TRUE(pickers::mostraAtiva(f));
    EXPECT_EQ(f.edEnte->text(), "201002");
    EXPECT_TRUE(f.chLicita->isChecked());
}

TEST_F(Parametros, TransferParametersWriteFailureIsShown) {
    // A directory named ORVIKPARAM.INI under the "D" path blocks the file.
    ASSERT_TRUE(QDir(shell::RetornaCaminho("D")).mkdir("ORVIKPARAM.INI"));
    TFrmEnte f;
    ASSERT_TRUE(pickers::mostraAtiva(f));
    Digita(f.edEnte, "201002");
    f.btnOK->click();
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    EXPECT_EQ(boxes.boxes()[0].icon, platform::dialogs::Icon::Error);
    EXPECT_FALSE(testsupport::Contem(boxes, kSucesso));
}

// The cash account: read from the settings row, saved, and a refusal reported without success.
TEST_F(Parametros, CashAccount) {
    Executa("UPDATE CADCLI SET MALDOCAIXA = '31110101'");
    const QString log = Um("SELECT COUNT(*) FROM LOG_DB");
    {
        TFrmParamCaixa f;
        ASSERT_TRUE(pickers::mostraAtiva(f));
        EXPECT_EQ(f.windowTitle(), U8("Configuração do Elenco Contábil para as Contas Caixa"));
        EXPECT_EQ(f.DBEdit1->text(), "31110101");
        Digita(f.DBEdit1, "31110102");
        f.btnOK->click();
        EXPECT_EQ(testsupport::Caixas(boxes),
                  std::vector<QString>{U8("Atenção|Alteração Salva Com Sucesso!")});
        // After the save no transaction is left open on the shared connection.
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    }
    EXPECT_EQ(Le("SELECT MALDOCAIXA FROM CADCLI"), QStringList{"31110102"});

    Executa("CREATE EXCEPTION E_CAIXA_RECUSADO 'caixa recusado'");
    // This trigger raises an exception on every update of CADCLI, so the next save must be
    // refused.
    Executa(
        "CREATE TRIGGER RECUSA_CAIXA FOR CADCLI ACTIVE BEFORE UPDATE POSITION 10 AS BEGIN "
        "EXCEPTION E_CAIXA_RECUSADO; END");
    shell::dm->Conexao.close();
    boxes.clear();
    TFrmParamCaixa f;
    ASSERT_TRUE(pickers::mostraAtiva(f));
    Digita(f.DBEdit1, "99999999");
    f.btnOK->click();
    // The database's exception text reaches a box, no success is shown, the transaction is ended
    // and the stored value stays at the last saved one.
    EXPECT_TRUE(testsupport::Contem(boxes, "caixa recusado")) << testsupport::Todas(boxes);
    EXPECT_FALSE(testsupport::Contem(boxes, U8("Sucesso"))) << testsupport::Todas(boxes);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(Le("SELECT MALDOCAIXA FROM CADCLI"), QStringList{"31110102"});
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

TEST_F(Parametros, CashAccountHelpShowsThePicture) {
    TFrmParamCaixa f;
    ASSERT_TRUE(pickers::mostraAtiva(f));
    bool viu = false;
    // The handler records that help opened and closes it, so the click returns.
    pickers::quandoAbrir<TFrmHelp>([&viu](TFrmHelp& h) {
        viu = true;
        h.close();
    });
    f.BitBtn1->click();
    EXPECT_TRUE(viu);
}

// The editor's screen opens from the main window; the other two have no entry.
TEST_F(Parametros, OnlyTheEditorScreenIsRegistered) {
    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    QWidget dono;
    EXPECT_NE(qobject_cast<TfrmCaminhoNotas*>(telas.cria("TfrmCaminhoNotas", &dono).get()),
              nullptr);
    // Of these three screens, only the editor screen can be created by name from the registry.
    EXPECT_FALSE(telas.existe("TFrmEnte"));
    EXPECT_FALSE(telas.existe("TFrmParamCaixa"));
}

TEST_F(Parametros, Pictures) {
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    // Screenshots are taken only when ORVIK_SHOTS names a folder.
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    TfrmCaminhoNotas n;
    ASSERT_TRUE(pickers::mostraAtiva(n));
    n.grab().save(pasta + "/caminho_notas.png");
    TFrmEnte e;
    ASSERT_TRUE(pickers::mostraAtiva(e));
    e.grab().save(pasta + "/ente.png");
    TFrmParamCaixa c;
    ASSERT_TRUE(pickers::mostraAtiva(c));
    c.grab().save(pasta + "/param_caixa.png");
}

}  // namespace
