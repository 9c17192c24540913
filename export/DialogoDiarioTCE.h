#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

// The question of the payment-order checks, captioned "DIARIO TCE": the check's text with the
// information icon and two answers, "&Vou efetuar!" (I will do it) and "&Já efetuei!" (I have
// done it). Closing the window (its close button or Esc) answers neither.
enum class RespostaDiarioTCE { VouEfetuar, JaEfetuei, SemResposta };

class TDialogoDiarioTCE : public QDialog {
    Q_OBJECT
public:
    explicit TDialogoDiarioTCE(const QString& texto, QWidget* parent = nullptr);

    QPushButton* btnVouEfetuar;
    QPushButton* btnJaEfetuei;

    // The answer once the dialog has closed.
    RespostaDiarioTCE Resposta() const { return resposta_; }

private:
    RespostaDiarioTCE resposta_ = RespostaDiarioTCE::SemResposta;
};

// Shows the question modally and returns the answer.
RespostaDiarioTCE PerguntaDiarioTCE(const QString& texto, QWidget* parent = nullptr);
