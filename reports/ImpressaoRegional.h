#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/ui/ExceptionHook.h"

class QAbstractButton;
class QWidget;
class TfrmAguardeVista;

// What every print of the regional screens does around its work: the form's
// buttons are disabled and the wait box is shown; the wait box is closed before
// the preview, and whatever happens (a database error included) the wait box goes
// and the buttons come back when the print ends.
class ImpressaoRegional {
public:
    ImpressaoRegional(QWidget& form, std::initializer_list<QAbstractButton*> botoes);
    ~ImpressaoRegional();
    ImpressaoRegional(const ImpressaoRegional&) = delete;
    ImpressaoRegional& operator=(const ImpressaoRegional&) = delete;

    // Frees the wait box (before the preview).
    void FechaEspera();

    // "06/2018": the month padded to two digits, a slash and the exercise.
    static QString MesRef(int mes, const QString& exercicio);
    // The last day of the month of the exercise (MEXER read as a number).
    static QDate UltimoDia(int mes, const QString& exercicio);

private:
    QPointer<QWidget> form_;
    std::vector<QPointer<QAbstractButton>> botoes_;
    std::unique_ptr<TfrmAguardeVista> espera_;
};

// Runs an event handler of the regional screens, handing what it raises to the program's
// error handler.
template <class F>
void Tratando(F&& acao) {
    try {
        acao();
    } catch (...) {
        platform::handleCurrentException();
    }
}
