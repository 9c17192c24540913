/*
 * Implements the PCASP rules service for one state and one exercise. The constructor validates the
 * state code and the year, then reads the entity's PCASP flag (and, for MG, its CNPJ) from CADCLI.
 * It then loads the state's ESTADOS_PCASP row, which decides whose revenue, expense and plan
 * tables apply. TPCASPDados reads query results by column name and gives empty text for missing
 * rows and NULLs. Whether PCASP is in use is queried on the first GetUtilizaPcasp call and cached
 * afterwards.
 */
#include "pcasp/TPCASP.h"

#include <array>

#include "pcasp/FracoesSQL.h"
#include "platform/sql/Errors.h"

namespace pcasp {

using platform::sql::Value;

namespace {

// The order must match the TPCASPUF enumerators, because UFDoCodigo turns a position straight into
// the enum with TPCASPUF(i).
constexpr std::array<const char*, kQuantidadeUF> kSiglas = {
    "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
    "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO",
};

// The digits of a CNPJ, its points, slash and dash left out.
QString SoDigitos(const QString& cnpj) {
    QString r;
    // Only ASCII digits are kept, e.g. "1.2/3-4" gives "1234".
    for (const QChar c : cnpj)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

QString MensagemUFInvalida(const QString& estado) {
    return QStringLiteral(
               "Sigla de estado inválida para o PCASP: \"%1\". Informe no cadastro da entidade "
               "uma das 27 siglas de estado (AC a TO).")
        .arg(estado);
}

}  // namespace

// ---------------------------------------------------------------- result sets

int TPCASPDados::indiceCampo(const QString& nome) const {
    // Case-insensitive linear search; with duplicate column names the first one wins.
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i].name.compare(nome, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

Value TPCASPDados::valor(int linha, const QString& campo) const {
    const int i = indiceCampo(campo);
    // An unknown column throws, but a row out of range, or a row shorter than the columns, yields
    // an invalid Value instead.
    if (i < 0) throw platform::sql::DatasetError(platform::sql::ErrorKind::FieldNotFound, campo);
    if (linha < 0 || std::size_t(linha) >= linhas.size()) return {};
    const auto& l = linhas[std::size_t(linha)];
    return std::size_t(i) < l.size() ? l[std::size_t(i)] : Value();
}

QString TPCASPDados::texto(int linha, const QString& campo) const {
    const Value v = valor(linha, campo);
    // A missing row and an SQL NULL both come back as empty text, indistinguishable from a stored
    // empty string.
    if (!v.isValid() || v.isNull()) return {};
    return platform::sql::valueToString(v);
}

QString TPCASPDados::primeiroTexto() const {
    // First column of the first row; empty when there are no columns or no rows.
    if (campos.empty()) return {};
    return texto(0, campos.front().name);
}

// ---------------------------------------------------------------- states

QString NormalizaUF(const QString& estado) { return estado.trimmed().toUpper(); }

int IndiceUF(const QString& estado) {
    // E.g. " mg " becomes "MG", which is found at position 10.
    const QString uf = NormalizaUF(estado);
    for (int i = 0; i < kQuantidadeUF; ++i)
        if (uf == QLatin1String(kSiglas[std::size_t(i)])) return i;
    return -1;
}

TPCASPUF UFDoCodigo(const QString& estado) {
    const int i = IndiceUF(estado);
    if (i < 0) throw ErroPCASP(MensagemUFInvalida(estado));
    return TPCASPUF(i);
}

QString LiteralSQL(const QString& valor) {
    QString s = valor;
    // E.g. O'Brien becomes 'O''Brien'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// ---------------------------------------------------------------- construction

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio,
               std::shared_ptr<IPCASPDataAccess> DataAccess, const QString& cnpjFonteAntigaMG)
    : FDataAccess(std::move(DataAccess)) {
    // The state and the year decide every rule; both are checked before any
    // query so a bad entity setting is named instead of giving wrong answers.
    FUf = UFDoCodigo(Estado);
    // Stored normalized so every later comparison with "MG", "PA" and so on holds whatever case
    // the caller used.
    FEstado = NormalizaUF(Estado);
    FExercicio = Exercicio.trimmed();
    bool ok = false;
    // "2018" gives 2018; text such as "20a8" fails here and throws.
    FAno = FExercicio.toInt(&ok);
    if (!ok)
        throw ErroPCASP(QStringLiteral("Exercício inválido para o PCASP: \"%1\". O exercício deve "
                                       "ser um ano, por exemplo 2018.")
                            .arg(Exercicio));
    if (!FDataAccess) throw ErroPCASP(QStringLiteral("Acesso a dados do PCASP não informado."));

    // Makes the first GetUtilizaPcasp call run its query.
    FCunsultaUtilizaPcasp = true;
    // True only when the first cell is exactly "S"; "s", NULL or no row all give false.
    FPCASPAtivo =
        FDataAccess->ExecutaConsulta(QStringLiteral("select pcasp from cadcli")).primeiroTexto() ==
        QLatin1String("S");

    if (FEstado == QLatin1String("MG")) {
        const QString cgc = FDataAccess->ExecutaConsulta(QStringLiteral("select cgc from cadcli"))
                                .texto(0, QStringLiteral("CGC"));
        // The setting and the register may write the CNPJ with or without its points, slash and
        // dash: only the digits are compared.
        const QString digitos = SoDigitos(cnpjFonteAntigaMG);
        // The old fund-group form needs configured digits, a matching CGC and a year up to 2017;
        // the same entity in 2018 gets the SUBSTRING form.
        if (!digitos.isEmpty() && SoDigitos(cgc) == digitos && FAno <= 2017)
            FFiltroFonte = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
        else
            FFiltroFonte = QStringLiteral(
                " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo "
                "from 2 for 2) ");
    }

    // Must run last, because it keys on FEstado and FAno.
    CarregaConfiguracaoEstado();
}

void TPCASP::CarregaConfiguracaoEstado() {
    const TPCASPDados d = FDataAccess->ExecutaConsultaPCASP(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                       "from ESTADOS_PCASP where uf = ") +
        LiteralSQL(FEstado));

    const bool antes2014 = FAno < 2014;
    // E.g. PB in 2013 uses SP for all three keys; PB in 2014 with UTILIZA_RECEITA_PADRAO 'N' uses
    // PB for revenue.
    const bool padraoAntes2014 =
        antes2014 && (FEstado == QLatin1String("RR") || FEstado == QLatin1String("PI") ||
                      FEstado == QLatin1String("PB"));
    const auto chave = [&](const QString& coluna) {
        if (padraoAntes2014) return QStringLiteral("SP");
        return d.texto(0, coluna) == QLatin1String("S") ? QStringLiteral("SP") : FEstado;
    };
    F_UF_RECEITA = chave(QStringLiteral("UTILIZA_RECEITA_PADRAO"));
    F_UF_DESPESA = chave(QStringLiteral("UTILIZA_DESPESA_PADRAO"));

    // PE before 2014 gets the standard plan, but not the standard revenue and expense keys.
    if ((padraoAntes2014 || (antes2014 && FEstado == QLatin1String("PE"))) ||
        d.texto(0, QStringLiteral("UTILIZA_PLANO_PADRAO")) == QLatin1String("S")) {
        F_UF_PLANO = QStringLiteral("SP");
        FUtilizaPlanoPadrao = true;
    } else {
        F_UF_PLANO = FEstado;
        FUtilizaPlanoPadrao = false;
    }
}

// ---------------------------------------------------------------- PCASP in use

bool TPCASP::GetUtilizaPcasp() const {
    // A const method filling the mutable cache, so the query runs at most once per service.
    if (FCunsultaUtilizaPcasp) {
        FUtilizaPcasp = ConsultaUtilizaPcasp();
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::ConsultaUtilizaPcasp() const {
    // This case forces true without the query; every other case falls through to the start-year
    // comparison.
    if (FExercicio == QLatin1String("2014") && FEstado == QLatin1String("PA") && FPCASPAtivo)
        return true;
    // E.g. a start year of "2014" against "2018" means in use, while "2020" against "2018" does
    // not.
    const QString inicial =
        FDataAccess
            ->ExecutaConsultaPCASP(
                QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ") +
                LiteralSQL(FEstado))
            .primeiroTexto();
    // Compared as texts, character by character: an empty start year means in use.
    return QString::compare(inicial, FExercicio, Qt::CaseSensitive) <= 0;
}

bool TPCASP::GetReceitaDetalhadaEstado() const {
    if (!GetUtilizaPcasp()) return false;
    // True only when PCASP is in use and the state is one of these seven.
    static const QStringList estados = {"PR", "TO", "RO", "MT", "AL", "RS", "PA"};
    return estados.contains(FEstado);
}

// ---------------------------------------------------------------- fragments

QVariant TPCASP::GetContaCorrente(int tipo, const QString& parte) const {
    // Keyed by the plan state, not the revenue or expense state, and carries the MG source filter.
    return ContaCorrente(F_UF_PLANO, FExercicio, FFiltroFonte, tipo, parte);
}

QVariant TPCASP::GetComplementoMSC(int tipo, const QString& parte) const {
    return ComplementoMSC(FExercicio, GetNiveisReceita(), tipo, parte);
}

}  // namespace pcasp
