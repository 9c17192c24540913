#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <span>

// Common body of the CPF and CNPJ validators: both keep the number last assigned and whether
// it is valid, check the two check digits of a number, and can watch an edit so that leaving
// it with an invalid number keeps the user there. The two concrete components differ only in
// the property that holds the number and in the digit count and weights of the check.
class TEvCheckDocumento : public QObject {
    Q_OBJECT
    Q_PROPERTY(QLineEdit* Associate READ Associate WRITE setAssociate)
    Q_PROPERTY(bool Valid READ Valid WRITE setValid)

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    ~TEvCheckDocumento() override;

    // Checks a number written with or without separators. Only digits, blanks, ".", "-", "/"
    // and "_" (the blank of an edit mask) are accepted; a number with no digit at all counts
    // as not filled in, hence valid. Changes nothing in the component.
    bool IsValid(const QString& s) const;

    // Result of the check of the number last assigned.
    bool Valid() const { return FValid; }
    // The value written is ignored: the stored number is checked again.
    void setValid(bool ignorado);

    // Edit whose exit runs the check; not owned. Cleared when the edit is destroyed.
    QLineEdit* Associate() const { return FAssociate.data(); }
    void setAssociate(QLineEdit* edit);

    // Called (Sender = the edit) when the associated edit is left with an invalid number;
    // without it the system beep sounds.
    const TNotifyEvent& OnError() const { return FOnError; }
    void setOnError(TNotifyEvent handler) { FOnError = std::move(handler); }

protected:
    // Weights of the first check digit (applied to all digits but the last two) and of the
    // second (applied to all digits but the last); the number has weights1.size() + 2 digits.
    struct Regra {
        std::span<const int> pesos1;
        std::span<const int> pesos2;
    };

    TEvCheckDocumento(Regra regra, QObject* owner);

    const QString& Numero() const { return FNumero; }
    // Stores a new number and checks it; the same number again changes nothing.
    void AtribuiNumero(const QString& numero);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DesligaAssociate();
    bool SaidaDoEdit(QLineEdit* edit);

    Regra FRegra;
    QString FNumero;
    QPointer<QLineEdit> FAssociate;
    // A validator starts with an empty number, and an empty number is valid.
    bool FValid = true;
    TNotifyEvent FOnError;
    // Whether the associated edit holds the focus as far as its own focus events tell.
    bool FEditComFoco = false;
    // While the exit check takes the focus back: the control the focus was going to.
    QPointer<QWidget> FDestino;
};
