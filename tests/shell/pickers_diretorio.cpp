/*
 * Tests the folder chooser TfrmOpenDiretorio on a temporary tree holding an empty folder "vazia"
 * and a folder "cheia" that holds one file. A folder is chosen by making its index current in the
 * tree's QFileSystemModel. The "Nova Pasta" name prompt is answered through a quandoAbrir callback
 * on QInputDialog. Messages are read back from a MessageBoxRecorder. Caminho gives the current
 * folder with exactly one trailing separator, and DiretorioSelecionado is filled only when
 * Selecionar accepts a folder that still exists.
 */
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include "pickers_support.h"
#include "shell/UFundo.h"
#include "shell/UOpenDiretorio.h"

using namespace pickers;

namespace {

// The message that Selecionar, Nova Pasta and Deletar Pasta all show when no folder is chosen or
// the chosen one no longer exists.
const QString kInvalido = U8("Diretório Selecionado Não Existe ou Caminho Inválido!");

// A temporary folder holding "vazia" (empty) and "cheia" (with a file).
class FolderChooser : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString raiz;  // with no trailing separator
    platform::dialogs::MessageBoxRecorder boxes;

    void TearDown() override { esqueceEsperas(); }
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // canonicalPath resolves links in the temporary path, so raiz matches the paths the file
        // model reports.
        raiz = QDir(tmp.path()).canonicalPath();
        ASSERT_TRUE(QDir(raiz).mkpath("vazia"));
        ASSERT_TRUE(QDir(raiz).mkpath("cheia"));
        QFile f(raiz + "/cheia/arquivo.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    // The user clicks a folder in the tree.
    static void escolhe(TfrmOpenDiretorio& d, const QString& pasta) {
        // qobject_cast yields nullptr if the tree's model is not a QFileSystemModel, and the
        // assertion stops the helper there.
        auto* modelo = qobject_cast<QFileSystemModel*>(d.RzShellTree1->model());
        ASSERT_NE(modelo, nullptr);
        // index() returns an invalid index for a path the model cannot resolve, which the
        // assertion reports with the path.
        const QModelIndex i = modelo->index(pasta);
        ASSERT_TRUE(i.isValid()) << pasta.toStdString();
        d.RzShellTree1->setCurrentIndex(i);
    }

    // The name prompt of "Nova Pasta": the user types `nome` and confirms, or
    // cancels when there is no name.
    static void responde(std::optional<QString> nome, QString* titulo = nullptr,
                         QString* pergunta = nullptr, QString* padrao = nullptr) {
        // Captures by value: the callback runs later, when the prompt opens after responde has
        // returned, so references to its parameters would dangle.
        quandoAbrir<QInputDialog>([=](QInputDialog& in) {
            if (titulo) *titulo = in.windowTitle();
            if (pergunta) *pergunta = in.labelText();
            if (padrao) *padrao = in.textValue();
            if (!nome) return in.reject();
            in.setTextValue(*nome);
            in.accept();
        });
    }

    QStringList mensagens() const {
        QStringList m;
        for (const auto& b : boxes.boxes()) m << b.text;
        return m;
    }
    QStringList pastas(const QString& em) const {
        // Lists only subfolders, without . and .., sorted by name, so the comparisons do not
        // depend on directory order.
        return QDir(em).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};

}  // namespace

TEST_F(FolderChooser, CurrentPathEndsWithOneSeparator) {
    TfrmOpenDiretorio d;
    d.show();
    EXPECT_EQ(d.windowTitle(), U8("Selecione o Diretório"));
    EXPECT_EQ(d.Caminho(), "");
    escolhe(d, raiz + "/vazia");
    // One separator is appended, giving raiz + "/vazia/"; the root stays "/" and is not doubled.
    EXPECT_EQ(d.Caminho(), raiz + "/vazia/");
    escolhe(d, QDir::rootPath());
    EXPECT_EQ(d.Caminho(), "/");
}

TEST_F(FolderChooser, SelecionarAcceptsOnlyAnExistingFolder) {
    // Before any choice: the message, and the dialog stays.
    TfrmOpenDiretorio d;
    d.show();
    d.BitOk->click();
    EXPECT_EQ(mensagens(), QStringList{kInvalido});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.DiretorioSelecionado, "");

    // A folder that went away after it was chosen.
    escolhe(d, raiz + "/vazia");
    // The folder is removed after it was chosen, so the existence check must happen at the click
    // and not at the choice.
    ASSERT_TRUE(QDir(raiz).rmdir("vazia"));
    d.BitOk->click();
    EXPECT_EQ(mensagens().size(), 2);
    EXPECT_TRUE(d.isVisible());

    escolhe(d, raiz + "/cheia");
    d.BitOk->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 2);
    EXPECT_EQ(d.DiretorioSelecionado, raiz + "/cheia/");
}

TEST_F(FolderChooser, ResultReadByTheCallerOverTheBackdrop) {
    struct Caso {
        const char* nome;
        std::function<void(TfrmOpenDiretorio&)> usuario;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"Selecionar",
         [this](TfrmOpenDiretorio& d) {
             escolhe(d, raiz + "/cheia");
             d.BitOk->click();
         },
         raiz + "/cheia/"},
        {"Sair",
         [this](TfrmOpenDiretorio& d) {
             escolhe(d, raiz + "/cheia");
             d.BitCancelar->click();
         },
         ""},
        {"fechar",
         [this](TfrmOpenDiretorio& d) {
             escolhe(d, raiz + "/cheia");
             d.close();
         },
         ""},
    };
    for (const Caso& c : casos) {
        TfrmOpenDiretorio d;
        quandoAbrir<TfrmOpenDiretorio>(c.usuario);
        // Every case returns 2, so only DiretorioSelecionado tells a choice from a cancel or a
        // close.
        EXPECT_EQ(MostraFormComFundo(d), 2) << c.nome;
        EXPECT_EQ(d.DiretorioSelecionado, c.esperado) << c.nome;
    }
}

TEST_F(FolderChooser, NovaPastaCreatesUnderTheCurrentFolder) {
    TfrmOpenDiretorio d;
    d.show();
    escolhe(d, raiz + "/vazia");
    QString titulo, pergunta, padrao;
    responde(QString("Remessa 01"), &titulo, &pergunta, &padrao);
    d.BitNovaPasta->click();
    EXPECT_EQ(titulo, "Nova Pasta");
    EXPECT_EQ(pergunta, "Digite o Nome:");
    EXPECT_EQ(padrao, "Nova Pasta");
    // The folder is created under the current folder, and the current folder stays where it was.
    EXPECT_EQ(pastas(raiz + "/vazia"), QStringList{"Remessa 01"});
    EXPECT_EQ(d.Caminho(), raiz + "/vazia/");
    EXPECT_TRUE(mensagens().isEmpty());

    // The default name, confirmed.
    responde(QString("Nova Pasta"));
    d.BitNovaPasta->click();
    EXPECT_EQ(pastas(raiz + "/vazia"), (QStringList{"Nova Pasta", "Remessa 01"}));

    // The same name again.
    responde(QString("Remessa 01"));
    d.BitNovaPasta->click();
    // Asking for an existing name shows this message instead of creating anything.
    EXPECT_EQ(mensagens(), QStringList{U8("Diretório Já Existe!")});
}

TEST_F(FolderChooser, NovaPastaRefusedNamesCreateNothing) {
    TfrmOpenDiretorio d;
    d.show();

    // No folder chosen yet: nothing is created in the program's working folder.
    d.BitNovaPasta->click();
    EXPECT_EQ(mensagens(), QStringList{kInvalido});
    boxes.clear();

    escolhe(d, raiz + "/vazia");
    // Parent references, either kind of separator, a single dot, blanks and an empty name: each
    // must raise exactly one refusal message and create nothing.
    for (const QString nome : {"..", "../fora", "a/b", "a\\b", ".", "   ", ""}) {
        boxes.clear();
        responde(nome);
        d.BitNovaPasta->click();
        EXPECT_EQ(mensagens().size(), 1) << nome.toStdString();
        if (!mensagens().isEmpty()) {
            EXPECT_TRUE(mensagens()[0].startsWith(U8("Nome de Pasta Inválido!")));
        }
    }
    EXPECT_TRUE(pastas(raiz + "/vazia").isEmpty());
    EXPECT_EQ(pastas(raiz), (QStringList{"cheia", "vazia"}));
    // Checks that "../fora" did not escape to the folder above the temporary one.
    EXPECT_FALSE(QDir(tmp.path() + "/../fora").exists());
}

// A cancelled name prompt answers with its default name: "Nova Pasta" is created.
TEST_F(FolderChooser, NovaPastaCancelledCreatesTheDefaultName) {
    TfrmOpenDiretorio d;
    d.show();
    escolhe(d, raiz + "/vazia");
    // With no name, the callback rejects the prompt.
    responde(std::nullopt);
    d.BitNovaPasta->click();
    EXPECT_EQ(pastas(raiz + "/vazia"), QStringList{"Nova Pasta"});
    EXPECT_EQ(d.Caminho(), raiz + "/vazia/");
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(FolderChooser, DeletarPastaRemovesOnlyAnEmptyFolder) {
    TfrmOpenDiretorio d;
    d.show();
    d.BitDeletePasta->click();
    EXPECT_EQ(mensagens(), QStringList{kInvalido});
    boxes.clear();

    // A folder that holds a file stays, without a message.
    escolhe(d, raiz + "/cheia");
    // A folder that still holds a file is kept, and no message is shown.
    d.BitDeletePasta->click();
    EXPECT_TRUE(QFile::exists(raiz + "/cheia/arquivo.txt"));
    EXPECT_TRUE(mensagens().isEmpty());

    escolhe(d, raiz + "/vazia");
    d.BitDeletePasta->click();
    EXPECT_FALSE(QDir(raiz + "/vazia").exists());
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(pastas(raiz), QStringList{"cheia"});
}
