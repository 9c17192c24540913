#pragma once

#include <QString>

// What the yearly spreadsheets share: the name of the file written and the tax number
// written in a cell.
class PlanilhaAnual {
public:
    // The file name the sheet is written to: ".xlsx" stays, ".xls" gets an "x" and any
    // other name gets ".xlsx" (case ignored).
    static QString NomeArquivo(const QString& nome);
    // A CPF or CNPJ from its digits, as typed or punctuated: 11 digits as ddd.ddd.ddd-dd,
    // 14 as dd.ddd.ddd/dddd-dd; anything else gives an empty text.
    static QString FormataInsmf(const QString& insmf);
};
