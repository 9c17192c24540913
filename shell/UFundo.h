#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <functional>

// Dark translucent backdrop that covers the desktop work area while a dialog is
// shown modally over it. There are five levels, one per nested dialog; each
// level is its own class with its own instance variable, which is set only
// while MostraFormComFundo shows that backdrop.
class TFrmFundoBase : public QDialog {
    Q_OBJECT
public:
    // The dialog to show over the backdrop; not owned.
    QPointer<QDialog> X;
    // Fires once after the backdrop has been painted and shows X.
    QTimer Timer1;

protected:
    enum class Religa { AoMostrar, AoAtivar };
    TFrmFundoBase(int intervaloMs, Religa religa);

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Timer1Timer();

    Religa religa_;
    bool mostrou_ = false;
    bool lacoDeXAtivo_ = false;  // X's modal loop is running (its show is over)
    std::exception_ptr erro_;

    friend bool runDialogAction(QWidget& source, const std::function<void()>& action);
};

class TFrmFundo : public TFrmFundoBase {
public:
    TFrmFundo();
    ~TFrmFundo() override;
};

class TFrmFundo2 : public TFrmFundoBase {
public:
    TFrmFundo2();
    ~TFrmFundo2() override;
};

class TFrmFundo3 : public TFrmFundoBase {
public:
    TFrmFundo3();
    ~TFrmFundo3() override;
};

class TFrmFundo4 : public TFrmFundoBase {
public:
    TFrmFundo4();
    ~TFrmFundo4() override;
};

class TFrmFundo5 : public TFrmFundoBase {
public:
    TFrmFundo5();
    ~TFrmFundo5() override;
};

// The backdrop each level is showing, or null while the level is free.
extern TFrmFundo* FrmFundo;
extern TFrmFundo2* FrmFundo2;
extern TFrmFundo3* FrmFundo3;
extern TFrmFundo4* FrmFundo4;
extern TFrmFundo5* FrmFundo5;

// Shows Form modally over the first free backdrop level and returns its modal
// result: 1 when accepted (OK), 2 (cancel) when it was rejected or closed or an
// error stopped it, any other code the dialog passed to done(). Returns 0 and
// shows nothing when all five levels are busy. The caller creates Form before
// the call and frees it after reading its fields.
int MostraFormComFundo(QDialog& Form);

// Runs an action of a dialog (a button, a timer, a menu entry of it) so that an
// error it raises never unwinds through Qt's event loop. When source lies in a
// dialog shown by MostraFormComFundo, the error ends that dialog: it is handed
// to the global error handler (platform::handleException), the backdrop closes
// and MostraFormComFundo returns 2. Anywhere else the error goes to the handler
// and the window stays open. Returns false when the action raised an error.
bool runDialogAction(QWidget& source, const std::function<void()>& action);
