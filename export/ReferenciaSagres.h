#pragma once

#include <QDate>
#include <QIcon>
#include <QLocale>
#include <QString>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// The reference of an export run and what follows from it: the period the export screen keeps
// in its module, the file-name prefix of the run, and the small helpers of the status list.
namespace sagres {

// Period of one reference in exercise year Y, as the export screen sets it on its module.
struct Periodo {
    QDate DtFim;          // last day of the period (31 December for "13")
    QString sDtIni;       // '01.MM.yyyy' with its single quotes ('31.12.yyyy' for "13")
    QString sDtFim;       // 'dd.MM.yyyy' of the last day, same form
    QString vMES;         // month MM; empty for "13" (the module keeps what it had)
    bool inicial = true;  // "Não Exportar Arquivos Iniciais" checked
    bool elenco = false;  // "Exportar Elenco Contábil" checked
};

// The period of reference code R (the first two characters of the reference combo: "01" to
// "12", "13", or "==" for the separator row) in exercise year Y (four digits). The separator
// gives no period (the previous one stays). Any other code, or a year that is not a number,
// raises platform::sql::ConversionError with a Portuguese text.
std::optional<Periodo> PeriodoDaReferencia(const QString& R, const QString& Y);

// File-name prefix: the unit code left-padded with "0" to 6 characters (a longer code whole),
// then the month and year of sDtFim ('dd.MM.yyyy'), or "13" and the year for the yearly
// closing. Unit "123", '31.03.2019' gives "000123032019"; for "13" "000123132019".
QString PrefixoArquivos(const QString& Unidade, const QString& sDtFim, bool anual);

// Number of lines of a text file; a last line without line end counts, an empty file has 0.
// A file that cannot be opened raises std::runtime_error ("Arquivo não encontrado: ...").
int QuantasLin(const QString& NomeArquivo);

// Size of a file for the status list: bytes / 1024 rounded to two decimals, in the locale's
// number format without thousands separator and trailing zeros, followed by " Kb"
// (1536 bytes give "1,5 Kb" with a decimal comma).
QString TextoTamanho(qint64 bytes, const QLocale& locale);
// The Brazilian locale the screen writes its numbers in, whatever the machine's.
QLocale LocaleBrasil();

// A state picture of the status lists of the export screens: 0 errors, 1 done, 2 being filled,
// 3 nothing found, 4 not produced (a cross).
QIcon IconeEstado(int estado);
// A new last row of a status list for `texto` in the state "being filled" (picture and the
// state number kept under Qt::UserRole), scrolled into view and painted before the work goes
// on; the list gets the focus.
QTreeWidgetItem* NovaLinhaStatus(QTreeWidget& lista, const QString& texto, const QIcon& imagem);

// An entity or unit code typed by the user read as a whole number (digits only, blanks around
// allowed); nullopt for anything else, so that no typed text ever reaches SQL.
std::optional<qlonglong> CodigoNumerico(const QString& texto);

}  // namespace sagres
