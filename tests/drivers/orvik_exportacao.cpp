// The real program, worked as a user would for the tests of interruptions: once the main window
// is open it opens "Gerar Arquivos", chooses the reference ORVIK_TESTE_REFERENCIA (index of the
// combo), the entity ORVIK_TESTE_EMPRESA (1 when not given) and the folder ORVIK_TESTE_PASTA,
// and clicks "Gerar Arquivos"; ORVIK_TESTE_ESPERA, when given, is the number of seconds a step
// the runs of the database take in turn waits for another workstation's run. It tells on
// its output, from the start of the program on, when a message box is shown ("TESTE: caixa
// <caption> | <text>") and when the main window is shown ("TESTE: janela principal
// mostrada"); with ORVIK_TESTE_PAUSA naming a file (e.g. "Empenhos.txt") it pauses after that
// file's first record ("TESTE: pausa <file>") until the program is asked to end or the file
// ORVIK_TESTE_RETOMA names exists. With ORVIK_TESTE_RESPONDE naming a file, each message box
// is answered with its default button once that file exists, which the answer removes (one file,
// one answer; "TESTE: respondida <caption>"); without it no box is answered. Everything else is
// the program's.
#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "app/Programa.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/ui/Termination.h"

namespace {

void Diz(const QString& texto) {
    std::fprintf(stdout, "TESTE: %s\n", texto.toUtf8().constData());
    std::fflush(stdout);
}

// Answers `caixa` with its default button once the file `resposta` exists, removing it.
void RespondeQuandoPedido(QMessageBox* caixa, const QString& resposta) {
    auto* espera = new QTimer(caixa);
    QObject::connect(espera, &QTimer::timeout, caixa, [caixa, espera, resposta] {
        if (!QFile::exists(resposta)) return;
        espera->stop();
        QFile::remove(resposta);
        Diz("respondida " + caixa->windowTitle());
        QAbstractButton* botao = caixa->defaultButton();
        if (!botao && !caixa->buttons().isEmpty()) botao = caixa->buttons().first();
        if (botao) botao->click();
    });
    espera->start(50);
}

class VigiaCaixas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            if (auto* caixa = qobject_cast<QMessageBox*>(objeto)) {
                Diz("caixa " + caixa->windowTitle() + " | " +
                    QString(caixa->text()).replace('\n', ' ').replace('\r', ' '));
                const QString resposta = qEnvironmentVariable("ORVIK_TESTE_RESPONDE");
                if (!resposta.isEmpty()) RespondeQuandoPedido(caixa, resposta);
            } else if (qobject_cast<TFrmPrincipalVU2018*>(objeto)) {
                Diz("janela principal mostrada");
            }
        }
        return false;
    }
};

// Watches from the moment the application exists, so the messages of the start-up count too.
void VigiaDesdeOInicio() { qApp->installEventFilter(new VigiaCaixas(qApp)); }
Q_COREAPP_STARTUP_FUNCTION(VigiaDesdeOInicio)

void Exporta() {
    TFrmPrincipalVU2018* janela = FrmPrincipalVU2018;
    janela->findChild<QToolButton*>("spGerar")->click();
    auto* tela = janela->findChild<TfrmGeraArquivoTXT*>();
    if (!tela) {
        Diz("sem tela");
        return;
    }
    const QString pausa = qEnvironmentVariable("ORVIK_TESTE_PAUSA");
    const QString retoma = qEnvironmentVariable("ORVIK_TESTE_RETOMA");
    tela->Modulo().aoGravarRegistro = [pausa, retoma](const QString& arquivo, int linhas) {
        if (arquivo != pausa || linhas != 1) return;
        Diz("pausa " + arquivo);
        QDeadlineTimer prazo(60000);
        while (!platform::terminationRequested() && !prazo.hasExpired() &&
               !(!retoma.isEmpty() && QFile::exists(retoma)))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    tela->findChild<QComboBox*>("cboMesSAGRES")
        ->setCurrentIndex(qEnvironmentVariableIntValue("ORVIK_TESTE_REFERENCIA"));
    if (qEnvironmentVariableIsSet("ORVIK_TESTE_ESPERA"))
        tela->Modulo().EsperaVez = qEnvironmentVariableIntValue("ORVIK_TESTE_ESPERA");
    const QString empresa = qEnvironmentVariable("ORVIK_TESTE_EMPRESA", QStringLiteral("1"));
    tela->findChild<QLineEdit*>("edEmpresa")->setText(empresa);
    tela->edEmpresaExit();
    tela->findChild<QLineEdit*>("edCaminho")->setText(qEnvironmentVariable("ORVIK_TESTE_PASTA"));
    Diz("gerando");
    tela->findChild<QAbstractButton*>("btnGeraArq")->click();
    Diz("fim da exportacao");
}

}  // namespace

int main(int argc, char* argv[]) { return ProgramaOrvik(argc, argv, Exporta); }
