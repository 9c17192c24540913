#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <utility>

#include "export/EscritorSagres.h"

class TdmGeraArquivoTxt;
namespace platform::sql {
class ClientDataset;
}

// Rules the commitment files share: the commitment number as the audit court expects it, the
// bidding process number and modality, the commitment type, the creditor's identification, the
// history and the expense sub-element. The file of the exercise's commitments (Empenhos.txt)
// and the file of the carried-over commitments (RestosInscritos.txt) apply them with a few
// codes of their own; `ArquivoEmpenho` says which file asks.
namespace sagres {

// Commitment number reshaped by the entity's numbering format (CADCLI.FORMATO_EMP):
// "D" keeps the year and the last digits of a number with a year prefix, "M" puts a "0" in
// front of a six-digit number; any other format, and any number shorter than six characters,
// comes back unchanged. The format is compared exactly (upper case, no trimming).
QString DEVOLVE_NEMPG(const QString& EMPENHO, const QString& Tipo);

// A commitment-number field of the files: the number in `coluna` reshaped by DEVOLVE_NEMPG with
// `formato`, written as a number of width 7.
Campo NumeroEmpenho(const QString& coluna, const QString& formato);

// First character of campo; empty text for an empty campo.
QString TipoContabil(const QString& campo);

enum class ArquivoEmpenho {
    Exercicio,  // commitments of the period (layout 14)
    Restos,     // commitments carried over from earlier exercises (layout 24)
};

// Bidding process number PROCLIC ("nnn/yy") as the files write it. Without "/" the number is
// the text zero-padded to 9; with "/" it is the last five characters before it followed by the
// two-digit year made four ("20" for years starting with 0 or 1, "19" for 9), zero-padded to 9;
// a year that starts otherwise (a four-digit year, none at all) leaves the number part alone
// and the year "9999".
struct NumeroLicitacao {
    QString numero;
    QString ano;  // empty when PROCLIC is empty or has no "/"
};
NumeroLicitacao LeNumeroLicitacao(const QString& numlic);

// Bidding modality code from the free text LICIT: the first of "PREG", "CONCORR", "TOMADA",
// "CONVITE", "CONCURSO", "LEIL", "DISPENSA", "INEXI" found (case-sensitive) decides; none of
// them gives "9". Dispensation and unenforceability are "9" in the commitments file and "6"
// and "8" in the carried-over file.
QString ModalidadeLicitacao(const QString& licit, ArquivoEmpenho arquivo);

// The bidding-number field (9 wide): blank for a modality without bidding ("9", and "6" in the
// carried-over file), otherwise CampoNumerico(numero, 9).
QString CampoNumeroLicitacao(const QString& numero, const QString& modalidade,
                             ArquivoEmpenho arquivo);

// Commitment type code from TPEM: "1" ordinary ("OR", "AD"; "EX" too in the carried-over
// file), "2" estimated ("ES", "RD"), "3" global ("GL"); a blank for anything else.
QString TipoEmpenho(const QString& tpem, ArquivoEmpenho arquivo);

// "3.1.90.11": category, group, modality and element joined by points.
QString ClassificacaoElemento(const QString& categoria, const QString& grupo,
                              const QString& modalidade, const QString& elemento);

// Personnel and benefit elements (payroll, pensions, family allowance...): their creditor is
// not a supplier and the files write fourteen zeros in its place.
bool ElementoDePessoal(const QString& classificacao);

// Creditor's CPF or CNPJ for the files (14 characters).
struct Credor {
    QString identificacao;
    bool invalido = false;  // no CPF/CNPJ digits, or a letter among them: an error row is due
};
// Fourteen zeros for a personnel element. Otherwise the digits of INSMF (the supplier code
// CODIF when INSMF is empty after cleaning), zero-padded to 14. From the exercise 2011 on a
// supplier without CPF/CNPJ digits is invalid; up to 2010 it is written as fourteen nines.
// An INSMF that holds a letter is invalid in every exercise and is written with the letter
// in place (DocumentoSemSeparadores), never as the other number its digits alone would be.
Credor IdentificaCredor(const QString& classificacao, const QString& insmf, const QString& codif,
                        int exercicio, ArquivoEmpenho arquivo);

constexpr int kLarguraHistorico = 510;
constexpr int kHistoricoMinimo = 50;  // shorter histories get an error row

// History of a commitment as the files take it: line breaks dropped, cleaned (LimpaTexto), cut
// to 510 characters.
QString HistoricoEmpenho(const QString& produ);

// Sub-element code: "0" + DESDOBRO, or "999" (the generic sub-element) when DESDOBRO is empty.
QString SubElemento(const QString& desdobro);

inline constexpr const char* kArquivoSubElementos = "ORVIK_SUBELEMDESP_2015.XML";

// The audit court's sub-element table (ELEMENTO, SUB), with its codes compared as numbers so
// that "5", "05" and "005" name the same code.
class TabelaSubElementos {
public:
    enum class Situacao {
        Valido,    // the pair is in the table
        Generico,  // it is not, but the element accepts the generic sub-element "999"
        Invalido,  // neither
    };

    TabelaSubElementos() = default;
    // The rows of a dataset with the fields ELEMENTO and SUB (cdsSUB).
    explicit TabelaSubElementos(const platform::sql::ClientDataset& cdsSUB);

    // Loads kArquivoSubElementos from `pasta` (ending with a separator) into cdsSUB. False,
    // cdsSUB untouched, when the folder has no such file; a file that cannot be read throws
    // platform::sql::DatasetError.
    static bool Carrega(platform::sql::ClientDataset& cdsSUB, const QString& pasta);

    bool contem(const QString& elemento, const QString& sub) const;
    Situacao confere(const QString& elemento, const QString& sub) const;
    bool vazia() const { return pares_.isEmpty(); }

private:
    QSet<std::pair<int, int>> pares_;
};

// A commitment-number field: the column's number reshaped by DEVOLVE_NEMPG with `formato`,
// number `largura`.
Campo CampoEmpenho(int largura, const QString& coluna, const QString& formato);

// Four-digit year of a date as the files write it ("1899" for an empty date, the day an empty
// date field reads as).
QString AnoDaData(const QDate& data);

// The year field of a commitment's date column: AnoDaData of the column, plain 4.
Campo CampoAno(const char* coluna);

// What the writers of commitments read once per run before their first row: the exercise year
// (left in the module's ANO too), the court's expense elements (cdsElemXML) and, when the
// auxiliary-tables folder has it, the sub-element table (loaded into cdsSUB).
struct TabelasEmpenho {
    int exercicio = 0;
    QSet<QString> elementos;  // CODIGO of the court's expense elements, trimmed
    bool temSubElementos = false;
    TabelaSubElementos subElementos;

    static TabelasEmpenho Le(TdmGeraArquivoTxt& m);
    // A non-empty element missing from the court's table.
    bool elementoInvalido(const QString& elemento) const;
};

}  // namespace sagres
