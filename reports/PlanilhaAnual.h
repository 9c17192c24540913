#pragma once

#include <QString>
#include <functional>
#include <span>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Dataset.h"

class QEvent;
class QLineEdit;
class QWidget;
class TEvDateEdit;

// What the yearly spreadsheets share: the name of the file written, the checks before
// writing, the save dialog, the closing message, the tax number written in a cell and the
// writer of a sheet from a table of its columns.
class PlanilhaAnual {
public:
    // What a column of a sheet holds, from the field `campo` of the row.
    enum class Tipo {
        Texto,      // the text
        Historico,  // the text without line breaks
        Insmf,      // a CPF or CNPJ (FormataInsmf)
        Entre,      // the text between two blanks, nothing when blank
        Fonte,      // FONINDUSO, FONGRUPO and FONCODIGO joined by "_"
        Endereco,   // the supplier's seven address pieces joined by ", ", empty ones too
        Data,       // a date cell "dd/mm/yyyy"; empty when there is no date
        DataSe,     // the same, only when the amount in `quando` is not zero
        Valor,      // a number cell "#,##0.00"; a null amount gives 0
        Inteiro,    // a whole-number cell
    };
    struct Coluna {
        const char* titulo;
        Tipo tipo;
        const char* campo;
        const char* quando = nullptr;
    };

    // Writes the heading row and then one row per row of `dados` from its first, calling
    // `avanca` after each; raises platform::xlsx::Erro when the file cannot be written.
    static void Grava(platform::sql::Dataset& dados, const QString& arquivo,
                      std::span<const Coluna> colunas, const std::function<void()>& avanca);

    // The file name the sheet is written to: ".xlsx" stays, ".xls" gets an "x" and any
    // other name gets ".xlsx" (case ignored).
    static QString NomeArquivo(const QString& nome);
    // A CPF or CNPJ from its digits, as typed or punctuated: 11 digits as ddd.ddd.ddd-dd,
    // 14 as dd.ddd.ddd/dddd-dd; anything else gives an empty text.
    static QString FormataInsmf(const QString& insmf);

    // The checks, in order: a file name, a start date, an end date; the first that fails
    // says so (and puts the user on the date) and gives false.
    static bool Verifica(const QLineEdit& caminho, TEvDateEdit& inicio, TEvDateEdit& fim);
    // Leaving the end date: when both dates are there and the start is later, says so and
    // puts the user on the start date.
    static void ConfereOrdem(TEvDateEdit& inicio, TEvDateEdit& fim);
    // A key on a date edit: Enter and the down arrow go to the next control, the up arrow
    // to the previous one; true when the key was taken.
    static bool NavegaDatas(QWidget& edit, const QEvent& evento);
    // The save dialog over .xlsx files; "" when cancelled.
    static QString SalvarComo(QWidget* dono);
    // Under the wait box: `carrega` opens the data and gives its row count (the gauge's
    // maximum), `grava` writes the sheet, calling its argument after each row. The wait box
    // goes however it ends.
    static void Gera(const std::function<int()>& carrega,
                     const std::function<void(const std::function<void()>&)>& grava);
    // "Arquivo Criado com Sucesso:" and the file written.
    static void Sucesso(const QString& arquivo);
    // A dialog's sheet: under the wait box `prepara` opens `dados`, whose rows are written
    // to `arquivo` in `colunas`; then `dados` is closed and the file named to the user.
    static void GeraArquivo(const QString& arquivo, const std::function<void()>& prepara,
                            platform::sql::ClientDataset& dados, std::span<const Coluna> colunas);
};
