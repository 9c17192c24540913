#pragma once

// The PCASP rules service of one state and one exercise, its code value
// classes and the results of its lookups.

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "pcasp/IPCASP.h"

namespace pcasp {

// The 27 states in the order of their codes; the ordinal indexes the
// per-state tables.
enum class TPCASPUF {
    UfAC,
    UfAL,
    UfAM,
    UfAP,
    UfBA,
    UfCE,
    UfDF,
    UfES,
    UfGO,
    UfMA,
    UfMG,
    UfMS,
    UfMT,
    UfPA,
    UfPB,
    UfPE,
    UfPI,
    UfPR,
    UfRJ,
    UfRN,
    UfRO,
    UfRR,
    UfRS,
    UfSC,
    UfSE,
    UfSP,
    UfTO,
};
inline constexpr int kQuantidadeUF = 27;

// Position of a state code (AC=0 .. TO=26), letter case and surrounding blanks
// ignored; -1 when the code is none of the 27.
int IndiceUF(const QString& estado);
// The state of a code; throws ErroPCASP naming the code when it is none of the 27.
TPCASPUF UFDoCodigo(const QString& estado);
// The state code in the form every comparison uses: trimmed, upper case.
QString NormalizaUF(const QString& estado);

// An expense nature split into its levels ("3.1.90.11.01" -> 3, 1, 90, 11, 01).
class TCatec {
public:
    explicit TCatec(const QString& Value = {});

    QString Categoria;
    QString Grupo;
    QString Modalidade;
    QString Elemento;
    QString Desdobro;
    QString Subdesdobro;

    // Dotted form: "3.1.90.11", plus ".Desdobro" and ".Subdesdobro" when present.
    QString ToString() const;
    // Key of the reference tables: the levels without points, completed with
    // the state's default sub-breakdown when the code has none.
    QString ToString(TPCASPUF Uf, const QString& _Exerc) const;
};

// A revenue code, turned into the key of the reference tables.
class TCodre {
public:
    explicit TCodre(const QString& Value) : Codre(Value) {}
    // Points removed, cut to the state's revenue code length for the year.
    // Throws ErroPCASP when the year is not a number.
    QString ToString(TPCASPUF Uf, const QString& _Exerc) const;

private:
    QString Codre;
};

class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString GetContaDebito() const override { return FContaDebito; }
    QString GetFiltroDebito() const override { return FFiltroDebito; }
    QString GetContaCredito() const override { return FContaCredito; }
    QString GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& valor) override { FContaDebito = valor; }
    void SetContaCredito(const QString& valor) override { FContaCredito = valor; }
    void SetFiltroDebito(const QString& valor) override { FFiltroDebito = valor; }
    void SetFiltroCredito(const QString& valor) override { FFiltroCredito = valor; }

private:
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};

class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    QString GetCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString GetCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString GetFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString GetFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const QString& valor) override { FCONTA_BALCO_PATRIM_V = valor; }
    void SetCONTA_BALCO_PATRIM_C(const QString& valor) override { FCONTA_BALCO_PATRIM_C = valor; }
    void SetFILTRO_BALCO_PATRIM_V(const QString& valor) override { FFILTRO_BALCO_PATRIM_V = valor; }
    void SetFILTRO_BALCO_PATRIM_C(const QString& valor) override { FFILTRO_BALCO_PATRIM_C = valor; }

private:
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};

class TPCASP : public IPCASP {
public:
    // Runs the construction queries before it returns: CADCLI's PCASP flag
    // (and CNPJ for MG) on the entity database, the state's ESTADOS_PCASP row
    // on the reference database. A state code outside the 27 or a year that is
    // not a number raises ErroPCASP before any query.
    //
    // cnpjFonteAntigaMG: the CNPJ of the MG customer whose charts up to 2017 key
    // the source of funds by fund group and code, compared with CADCLI.CGC by its
    // digits alone (points, slash and dash as either side writes them); without
    // digits, no entity gets that form.
    TPCASP(const QString& Estado, const QString& Exercicio,
           std::shared_ptr<IPCASPDataAccess> DataAccess, const QString& cnpjFonteAntigaMG = {});

    std::unique_ptr<IPCASPDespesaResult> GetContasDespesa(const QString& natureza) const override;
    std::unique_ptr<IPCASPReceitaResult> GetContasReceita(const QString& receita) const override;
    bool GetUtilizaPcasp() const override;
    bool GetReceitaDetalhadaEstado() const override;
    bool GetUtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString GetUF_RECEITA() const override { return F_UF_RECEITA; }
    QString GetUF_DESPESA() const override { return F_UF_DESPESA; }
    QString GetUF_PLANO() const override { return F_UF_PLANO; }
    bool GetEstruturaReceita2018() const override;
    int GetNiveisReceita() const override;
    QString GetMascaraReceita() const override;
    int GetTamanhoSubdesdobro(const QString& estado) const override;
    QString GetContaCorrespondente(const QString& conta) const override;
    QVariant GetContaCorrente(int tipo, const QString& parte) const override;
    QVariant GetComplementoMSC(int tipo, const QString& parte) const override;
    QVariant GetArquivoAuxiliar(const QString& nomeArquivo) const override;
    QString GetFiltroFonteOrdinaria(const QString& alias) const override;
    bool ExisteNaturezaDespesa(const QString& natureza, bool somenteAnalitica) const override;
    QString GetFiltroNaturezaDespesa(const QString& natureza) const override;

    // The service's own state and year, as it compares them.
    const QString& Estado() const { return FEstado; }
    const QString& Exercicio() const { return FExercicio; }
    // Source-of-funds expression of the MG chart (empty for other states).
    const QString& FiltroFonte() const { return FFiltroFonte; }

private:
    // One row of the national expense natures (reference TABCATEC, UF 'ZZ').
    struct NaturezaNacional {
        QString C, G, M, E, D, TIPO;
    };
    // The code cut as the national table keys it: C, G, MM, EE, DD.
    struct NaturezaCortada {
        QString C, G, M, E, D;
    };

    void CarregaConfiguracaoEstado();
    bool ConsultaUtilizaPcasp() const;
    int Ano() const { return FAno; }
    TPCASPUF Uf() const { return FUf; }
    const std::vector<NaturezaNacional>& NaturezasNacionais() const;
    static NaturezaCortada CortaNatureza(const QString& natureza);

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    int FAno = 0;
    // Cache of the national expense natures, read on first demand.
    mutable std::optional<std::vector<NaturezaNacional>> FCdsNMSC;
    QString FEstado;
    TPCASPUF FUf = TPCASPUF::UfAC;
    QString FFiltroFonte;
    mutable bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    mutable bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};

// Value placed in SQL text as a string literal: in single quotes, inner quotes doubled.
QString LiteralSQL(const QString& valor);

}  // namespace pcasp
