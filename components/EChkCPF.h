#pragma once

#include "components/EChkDocumento.h"

// Checks a CPF (a person's taxpayer number, 11 digits). Callers assign the number to CPF and
// read Valid; IsValid checks any text without touching the component.
class TEvCheckCPF : public TEvCheckDocumento {
    Q_OBJECT
    Q_PROPERTY(QString CPF READ CPF WRITE setCPF)

public:
    explicit TEvCheckCPF(QObject* owner = nullptr);

    const QString& CPF() const { return Numero(); }
    void setCPF(const QString& cpf) { AtribuiNumero(cpf); }
};
