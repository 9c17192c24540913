#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;
class TEvDateEdit;

// What the yearly spreadsheets share: the name of the file written, the checks before
// writing, the save dialog, the closing message and the tax number written in a cell.
class PlanilhaAnual {
public:
    // The file name the sheet is written to: ".xlsx" stays, ".xls" gets an "x" and any
    // other name gets ".xlsx" (case ignored).
    static QString NomeArquivo(const QString& nome);
    // A CPF or CNPJ from its digits, as typed or punctuated: 11 digits as ddd.ddd.ddd-dd,
    // 14 as dd.ddd.ddd/dddd-dd; anything else gives an empty text.
    static QString FormataInsmf(const QString& insmf);

    // The checks, in order: a file name, a start date, an end date; the first that fails
    // says so (and puts the user on the date) and gives false.
    static bool Verifica(const QLineEdit& caminho, TEvDateEdit& inicio, TEvDateEdit& fim);
    // The save dialog over .xlsx files; "" when cancelled.
    static QString SalvarComo(QWidget* dono);
    // Under the wait box: `carrega` opens the data and gives its row count (the gauge's
    // maximum), `grava` writes the sheet, calling its argument after each row. The wait box
    // goes however it ends.
    static void Gera(const std::function<int()>& carrega,
                     const std::function<void(const std::function<void()>&)>& grava);
    // "Arquivo Criado com Sucesso:" and the file written.
    static void Sucesso(const QString& arquivo);
};
