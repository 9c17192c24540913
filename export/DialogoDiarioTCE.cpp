/*
 * Builds and runs the "DIARIO TCE" question window. The constructor lays out the icon, the check's
 * text and two fixed-position buttons, and each button records its answer before accepting.
 * PerguntaDiarioTCE shows the window modally and reads the answer once it has closed.
 */
#include "export/DialogoDiarioTCE.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TDialogoDiarioTCE::TDialogoDiarioTCE(const QString& texto, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("DIARIO TCE"));
    setObjectName(QStringLiteral("DialogoDiarioTCE"));
    auto* principal = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    auto* icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icone->setAlignment(Qt::AlignTop);
    // Carriage returns become line feeds, so a text broken with \r still shows on separate lines.
    // Plain text with no wrapping keeps it as written.
    auto* mensagem = new QLabel(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    mensagem->setObjectName(QStringLiteral("lblMensagem"));
    mensagem->setTextFormat(Qt::PlainText);
    mensagem->setWordWrap(false);
    corpo->addWidget(icone);
    corpo->addWidget(mensagem, 1);
    principal->addLayout(corpo);

    // The two answers, 80 pixels wide, at 14 and 102 pixels from the left.
    auto* botoes = new QWidget(this);
    botoes->setMinimumHeight(30);
    btnVouEfetuar = new QPushButton(QStringLiteral("&Vou efetuar!"), botoes);
    btnJaEfetuei = new QPushButton(QString::fromUtf8("&Já efetuei!"), botoes);
    btnVouEfetuar->setGeometry(14, 2, 80, 25);
    btnJaEfetuei->setGeometry(102, 2, 80, 25);
    for (QPushButton* b : {btnVouEfetuar, btnJaEfetuei}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
    }
    // Neither button is auto-default, so Enter triggers only btnVouEfetuar, the default one.
    btnVouEfetuar->setDefault(true);
    principal->addWidget(botoes);

    connect(btnVouEfetuar, &QPushButton::clicked, this, [this] {
        resposta_ = RespostaDiarioTCE::VouEfetuar;
        accept();
    });
    connect(btnJaEfetuei, &QPushButton::clicked, this, [this] {
        resposta_ = RespostaDiarioTCE::JaEfetuei;
        accept();
    });
}

RespostaDiarioTCE PerguntaDiarioTCE(const QString& texto, QWidget* parent) {
    TDialogoDiarioTCE dialogo(texto, parent);
    dialogo.exec();
    // Closing without pressing a button leaves the initial SemResposta.
    return dialogo.Resposta();
}
