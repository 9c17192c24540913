#pragma once

#include "components/EChkDocumento.h"

// Checks a CNPJ (a company's taxpayer number, 14 digits). Callers assign the number to CNPJ
// and read Valid; IsValid checks any text without touching the component.
class TEvCheckCNPJ : public TEvCheckDocumento {
    Q_OBJECT
    Q_PROPERTY(QString CNPJ READ CNPJ WRITE setCNPJ)

public:
    explicit TEvCheckCNPJ(QObject* owner = nullptr);

    const QString& CNPJ() const { return Numero(); }
    void setCNPJ(const QString& cnpj) { AtribuiNumero(cnpj); }
};
