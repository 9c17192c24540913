#include "components/EChkDocumento.h"

#include <QApplication>
#include <QFocusEvent>

#include "platform/ui/Focus.h"

namespace {

// Characters that may appear around the digits: separators and the blank of an edit mask.
bool Separador(char16_t c) { return c == u' ' || c == u'-' || c == u'.' || c == u'/' || c == u'_'; }

int DigitoVerificador(const QString& digitos, std::span<const int> pesos) {
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += pesos[i] * (digitos[qsizetype(i)].unicode() - u'0');
    return soma % 11 % 10;
}

}  // namespace

TEvCheckDocumento::TEvCheckDocumento(Regra regra, QObject* owner) : QObject(owner), FRegra(regra) {}

TEvCheckDocumento::~TEvCheckDocumento() { DesligaAssociate(); }

bool TEvCheckDocumento::IsValid(const QString& s) const {
    QString digitos;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            digitos += c;
        else if (!Separador(u))
            return false;
    }
    if (digitos.isEmpty()) return true;  // not filled in
    const qsizetype tamanho = qsizetype(FRegra.pesos1.size()) + 2;
    if (digitos.size() != tamanho) return false;
    if (digitos.count(digitos.front()) == tamanho) return false;  // 000..., 111..., ...
    return DigitoVerificador(digitos, FRegra.pesos1) == digitos[tamanho - 2].unicode() - u'0' &&
           DigitoVerificador(digitos, FRegra.pesos2) == digitos[tamanho - 1].unicode() - u'0';
}

void TEvCheckDocumento::setValid(bool) { FValid = IsValid(FNumero); }

void TEvCheckDocumento::AtribuiNumero(const QString& numero) {
    if (numero == FNumero) return;
    FNumero = numero;
    FValid = IsValid(FNumero);
}

void TEvCheckDocumento::setAssociate(QLineEdit* edit) {
    if (edit == FAssociate) return;
    DesligaAssociate();
    FAssociate = edit;
    if (edit) {
        FEditComFoco = edit->hasFocus();
        edit->installEventFilter(this);
    }
}

void TEvCheckDocumento::DesligaAssociate() {
    if (FAssociate) FAssociate->removeEventFilter(this);
    FAssociate.clear();
    FEditComFoco = false;
}

bool TEvCheckDocumento::eventFilter(QObject* watched, QEvent* event) {
    // The control the focus was going to when the exit check took it back is left without
    // having been entered.
    if (watched == FDestino && event->type() == QEvent::FocusOut) return true;
    if (watched == FAssociate) {
        if (event->type() == QEvent::FocusIn) {
            FEditComFoco = true;
        } else if (event->type() == QEvent::FocusOut) {
            // Switching to another window, opening a popup menu or closing the window does
            // not leave the edit.
            if (!platform::ui::leavesControl(*FAssociate, *static_cast<QFocusEvent*>(event)))
                return false;
            // A focus-out without a focus-in happens when another edit takes the focus back
            // while the focus was on its way here: this edit was never entered, so it is not
            // left either (two invalid edits would otherwise pull the focus back and forth).
            if (!FEditComFoco) return false;
            FEditComFoco = false;
            return SaidaDoEdit(FAssociate);
        }
    }
    return QObject::eventFilter(watched, event);
}

// Exit check. A valid number lets the focus-out through, so the edit's own exit handling
// runs. An invalid one is swallowed (the edit's own exit handling does not run) and the edit
// takes the focus back with all its text selected, before the control the focus was going to
// has been entered: that control sees neither an entry nor an exit. Then the error handler or
// the beep tells the user; the focus is already back, so a handler that shows a message
// returns the focus to the edit when the message closes.
bool TEvCheckDocumento::SaidaDoEdit(QLineEdit* edit) {
    if (IsValid(edit->text())) return false;
    QWidget* destino = QApplication::focusWidget();
    if (destino && destino != edit) {
        FDestino = destino;
        destino->installEventFilter(this);
    }
    edit->setFocus(Qt::OtherFocusReason);
    if (FDestino) FDestino->removeEventFilter(this);
    FDestino.clear();
    edit->selectAll();
    if (FOnError)
        FOnError(edit);
    else
        QApplication::beep();
    return true;
}
