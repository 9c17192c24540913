// The export of February 2018 before and after records are moved to 02.2018 with the
// export-reference fix-ups: each moved record goes out (again) in February.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "components/EDateEd.h"
#include "registers/TfrmAcertaFornecedorPI.h"
#include "registers/TfrmAcerto.h"
#include "registers/TfrmContaCorrentePI.h"
#include "screen_support.h"

using namespace telatest;

namespace {

// Fixture over the export-screen base that reads the text files a run leaves in the folder given
// by Pasta(), so a test can compare two runs file by file.
class AcertosFevereiro : public TelaExportacao {
protected:
    // The lines of the run's file that ends with `nome`.
    QStringList Arquivo(const QString& nome) {
        // Files are matched by suffix, and only the first file found whose name ends with nome is
        // read.
        for (const QFileInfo& f : QDir(Pasta()).entryInfoList(QDir::Files))
            if (f.fileName().endsWith(nome)) {
                QFile arq(f.absoluteFilePath());
                // If that file will not open, the search ends at once and no other match is tried,
                // so the failure below is reported.
                if (!arq.open(QIODevice::ReadOnly)) break;
                // The bytes are read as Latin-1 and split on CRLF with empty pieces dropped, so a
                // trailing CRLF adds no line and the list size counts records.
                return QString::fromLatin1(arq.readAll()).split("\r\n", Qt::SkipEmptyParts);
            }
        // This failure is non-fatal: the test goes on with an empty list, and the size comparison
        // for that file then fails as well.
        ADD_FAILURE() << "no file " << nome.toStdString();
        return {};
    }
    // Reads the five files compared below. The map's keys are exactly these names, which the later
    // at() calls rely on.
    std::map<QString, QStringList> Arquivos() {
        std::map<QString, QStringList> r;
        for (const char* n : {"Programas.txt", "UnidadeOrcamentaria.txt", "Dotacao.txt",
                              "CadastroContas.txt", "Fornecedores.txt"})
            r[n] = Arquivo(n);
        return r;
    }
};

TEST_F(AcertosFevereiro, MovedRecordsGoOutInFebruary) {
    GeraNaPastaVazia(0);  // January: the references stamped and the suppliers staged
    // This February export, taken before any record is moved, is the baseline.
    GeraNaPastaVazia(1);
    const auto antes = Arquivos();
    EXPECT_FALSE(antes.at("Programas.txt").join("\n").contains("GESTAO ADMINISTRATIVA"));
    // Takes the lowest unit code inserted before February that has budget rows of entity 1, so
    // moving it gives February something to export.
    const QString unidade = Valor(
        "SELECT FIRST 1 T.CODLO FROM TABUNIDADE T WHERE T.DT_INSERIR < '2018-02-01' AND EXISTS "
        "(SELECT 1 FROM DESDIS D WHERE D.CODLO = T.CODLO AND D.EMPRESA = 1) ORDER BY T.CODLO");
    // Takes the lowest non-extra FICHA of entity 1 inserted before February.
    const QString ficha = Valor(
        "SELECT FIRST 1 FICHA FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N' AND DT_INSERIR < "
        "'2018-02-01' ORDER BY FICHA");
    // Neither code may be "~", since the moves below need a real code.
    ASSERT_NE(unidade, "~");
    ASSERT_NE(ficha, "~");
    // January must have staged suppliers under 01.2018. Otherwise the supplier step moves nothing
    // and Fornecedores.txt cannot grow.
    ASSERT_NE(Valor("SELECT COUNT(*) FROM SAGRES_FORNECEDOR WHERE REF = '01.2018'"), "0");

    {
        TfrmAcerto acerto;
        acerto.show();
        const std::pair<TfrmAcerto::Grupo, QString> movidos[] = {
            {TfrmAcerto::Programa, "0001"},
            {TfrmAcerto::Unidade, unidade},
            {TfrmAcerto::Dotacao, ficha},
        };
        for (const auto& [grupo, codigo] : movidos) {
            // Clearing the captured boxes before each click lets Mostrou judge only this move's
            // message.
            caixas.clear();
            acerto.edits[grupo]->setText(codigo);
            // Index 1 of the group's reference list is the reference the records move to.
            acerto.referencias[grupo]->setCurrentIndex(1);
            acerto.executar[grupo]->click();
            EXPECT_TRUE(Mostrou(U8("ATENÇÃO"), U8("Operação Efetuada Com Sucesso!"))) << Todas();
        }
    }
    {
        TfrmContaCorrentePI contas;
        contas.show();
        contas.cboEnt->setCurrentIndex(1);
        contas.BitAplicar->click();
        // Sets the new date for every listed account, the first day of February 2018.
        contas.EvDateEdit1->setDateValue(QDate(2018, 2, 1));
        contas.btnAlterarTodas->click();
        // The boxes are cleared after the earlier clicks, so only the save message is checked.
        caixas.clear();
        contas.btnOK->click();
        EXPECT_TRUE(Mostrou(U8("Atenção"), U8("Informações Salvas Com Sucesso!"))) << Todas();
    }
    {
        // The suppliers staged in January go back to be staged with February's movement.
        TfrmAcertaFornecedorPI fornecedores;
        fornecedores.show();
        fornecedores.BitAplicar->click();
        fornecedores.cboAno->setCurrentIndex(1);
        fornecedores.btnAlterarTodas->click();
        caixas.clear();
        fornecedores.btnOK->click();
        EXPECT_TRUE(Mostrou(U8("Atenção"), U8("Informações Salvas Com Sucesso!"))) << Todas();
    }

    // Repeats the baseline run, now after the moves.
    GeraNaPastaVazia(1);
    const auto depois = Arquivos();
    EXPECT_TRUE(depois.at("Programas.txt").join("\n").contains("GESTAO ADMINISTRATIVA"));
    for (const auto& [nome, linhas] : depois) {
        SCOPED_TRACE(nome.toStdString());
        // The count must be strictly greater, so each file must gain at least one line from the
        // moved records.
        EXPECT_GT(linhas.size(), antes.at(nome).size());
    }
}

}  // namespace
