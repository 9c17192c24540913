/*
 * Brackets a regional print. The constructor disables the given buttons, repaints the form and
 * shows the wait box. The destructor removes the wait box and re-enables the buttons. Because this
 * runs on scope exit, an exception from the print still restores the form. MesRef and UltimoDia
 * turn a month and an exercise string into a label and a date.
 */
#include "reports/ImpressaoRegional.h"

#include <QAbstractButton>
#include <QWidget>
#include <stdexcept>

#include "shell/PeriodoMes.h"
#include "shell/UAguardeVista.h"
#include "shell/f_Aguarde.h"
#include "shell/funcoes.h"

ImpressaoRegional::ImpressaoRegional(QWidget& form, std::initializer_list<QAbstractButton*> botoes)
    : form_(&form) {
    // Buttons are held by QPointer, so one deleted during the print becomes null and is skipped on
    // exit.
    for (QAbstractButton* b : botoes) {
        botoes_.emplace_back(b);
        b->setEnabled(false);
    }
    // Repainting now shows the disabled buttons before the blocking work starts.
    form.repaint();
    espera_ = std::make_unique<TfrmAguardeVista>();
    espera_->show();
    paintNow(*espera_->Img);
}

ImpressaoRegional::~ImpressaoRegional() {
    // The wait box goes first. If FechaEspera already freed it, reset does nothing.
    espera_.reset();
    for (const QPointer<QAbstractButton>& b : botoes_)
        if (b) b->setEnabled(true);
    if (form_) form_->repaint();
}

void ImpressaoRegional::FechaEspera() { espera_.reset(); }

QString ImpressaoRegional::MesRef(int mes, const QString& exercicio) {
    return funcoes::FormataNumeroZeros(QString::number(mes), 2) + u'/' + exercicio;
}

QDate ImpressaoRegional::UltimoDia(int mes, const QString& exercicio) {
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    // A month outside 1–12, or an exercise that is not a number (for example "" or "ab"), makes
    // the date invalid, and the call throws invalid_argument instead of returning a date.
    const QDate data(ano, mes, 1);
    if (!ok || !data.isValid())
        throw std::invalid_argument(QStringLiteral("Mês %1 do exercício '%2' inválido")
                                        .arg(mes)
                                        .arg(exercicio)
                                        .toStdString());
    return shell::PeriodoMes(mes, ano).fim();
}
