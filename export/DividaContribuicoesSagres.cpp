// Writers of the yearly closing's files on elected agents' pay, contributions and funded public
// debt ("RemuneracaoAgentesEletivos.txt", "ContribuicaoPrevidenciaria.txt", "DividaFundada.txt"
// and "DividaFundadaOutraOperacao.txt") and of the month's social-security contribution files
// ("ContribuicaoPrevidenciariaPatronal.txt" and "ContribuicaoPrevidenciariaSegurado.txt").
// The pay and contribution files of the closing have no source yet: their query finds nothing,
// so each is left empty with status "3". The debt files take every debt row of the exercise
// year, whatever the entity; the monthly contribution files the rows of the run's entities.
#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"

namespace sagres {

namespace {

// The debt of the exercise year (CADCLI.MEXER) of the kinds listed, e.g. "'1', '2'".
QString DividaDoExercicio(const QString& tipos) {
    return "select A.SEQUENCIAL, A.ANO, A.TIPO, A.SUBTIPO, A.LEI, A.DTLEI, A.CONTRATO, A.CREDOR,  "
           "      COALESCE(A.VLR_SALDO,0) AS \"VLR_SALDO\", COALESCE(A.VLR_INSCRICAO,0) AS "
           "\"VLR_INSCRICAO\", COALESCE(A.VLR_BAIXA,0) AS \"VLR_BAIXA\" from SAGRES_DIVIDA A where "
           "(A.ANO = (select first 1 CADCLI.MEXER from CADCLI)) and       (A.TIPO in (" +
           tipos + ")) ";
}

// A query that never finds a row: the files without a source yet.
QString SemOrigem() { return QStringLiteral("select * from tabempresa where empresa is null"); }

// Only the digits of a column, left-aligned.
Campo Digitos(int n, const char* coluna) {
    return campo::Simples(n, [c = QString::fromLatin1(coluna)](const Escrita& e) {
        return SomenteDigitos(e.texto(c));
    });
}

// The fields of a debt record up to the contract number.
Registro CabecalhoDivida() {
    return {campo::Zeros(),    campo::Simples(4, "ANO"), campo::Simples(1, "TIPO"),
            Digitos(9, "LEI"), campo::Data("DTLEI"),     Digitos(9, "CONTRATO")};
}

// A debt record with its creditor: the creditor as stored, case and accents kept, without the
// line breaks that would split the record.
Registro RegistroDividaComCredor() {
    Registro r = CabecalhoDivida();
    r.push_back(campo::Simples(
        80, [](const Escrita& e) { return RemoveQuebraLinha(e.texto(QStringLiteral("CREDOR"))); }));
    for (const char* valor : {"VLR_SALDO", "VLR_INSCRICAO", "VLR_BAIXA"})
        r.push_back(campo::Valor(valor));
    r.push_back(campo::Zeros());
    return r;
}

// The funded debt record: the three amounts first for a debt of kind "1", last for the
// others, three zero amounts in the other places. Each amount field is named by its column.
Registro RegistroDividaFundada() {
    Registro r = CabecalhoDivida();
    for (bool tipo1 : {true, false})
        for (const char* valor : {"VLR_SALDO", "VLR_INSCRICAO", "VLR_BAIXA"}) {
            const QString c = QString::fromLatin1(valor);
            r.push_back(campo::Valor({c, [tipo1, c](const Escrita& e) {
                                          return (e.texto(QStringLiteral("TIPO")) == u"1") == tipo1
                                                     ? e.valor(c)
                                                     : platform::sql::Money();
                                      }}));
        }
    r.push_back(campo::Zeros());
    return r;
}

// The contributions of the run's month and entities in `tabela`, amounts rounded to cents and
// null ones read as zero, by regime and payroll type. The amounts are floating-point columns:
// one of 10^14 or more is read as 10^14, an amount still a digit beyond what the file carries,
// so that the frame refuses its row and names it as it does any amount the file cannot carry.
// Read as stored, an amount from about 9.2 x 10^16 on would fail the whole query in the cast
// to cents.
QString Contribuicoes(const TdmGeraArquivoTxt& m, const QString& tabela,
                      const std::vector<const char*>& valores) {
    QString sql = QStringLiteral(" SELECT    a.TPREGIME, a.DESCREGIME, a.TPFOLHA, a.DESCFOLHA");
    for (const char* v : valores)
        sql += QStringLiteral(
                   ",    cast(coalesce(iif(abs(a.%1) < 1e14, a.%1, sign(a.%1) * "
                   "1e14), 0) as numeric(14,2)) as %1")
                   .arg(QString::fromLatin1(v));
    return sql + "  FROM " + tabela + " a  WHERE a.MES = '" + m.vMES + "' " +
           m.FiltroEmpresaColuna(QStringLiteral("a.EMPRESA")) + " ORDER BY a.TPREGIME, a.TPFOLHA";
}

// Regime and payroll type as one digit each (the first character, "0" when empty), then the
// amounts.
Registro RegistroContribuicao(const std::vector<const char*>& valores) {
    Registro r{campo::Zeros()};
    for (const char* tipo : {"TPREGIME", "TPFOLHA"})
        r.push_back(campo::Simples(1, [c = QString::fromLatin1(tipo)](const Escrita& e) {
            return ZerosDireita(e.texto(c), 1);
        }));
    for (const char* v : valores) r.push_back(campo::Valor(v));
    r.push_back(campo::Zeros());
    return r;
}

const std::vector<const char*> kPatronal{"VLBASECALC",        "VLREMUN",     "VLDEVIDO",
                                         "VLCONTAB",          "VLBENEFICIO", "VLRECOLHIDO",
                                         "VLRECOLHIDO_MULTAS"};
const std::vector<const char*> kSegurado{"VLBASECALC", "VLRETIDO", "VLCONTAB", "VLRECOPRIN",
                                         "VLRECOMTJUROS"};

}  // namespace

}  // namespace sagres

// ---------------------------------------------- 47 RemuneracaoAgentesEletivos, 48
// ContribuicaoPrevidenciaria

void TdmGeraArquivoTxt::RemuneracaoAgentesEletivos(QWidget*, QWidget*) {
    Escreve({.numero = 47,
             .arquivo = "RemuneracaoAgentesEletivos.txt",
             .sql = sagres::SemOrigem,
             .registro = sagres::RegistroDividaComCredor()},
            nullptr);
}

void TdmGeraArquivoTxt::ContribuicaoPrevidenciaria(QWidget*, QWidget*) {
    Escreve({.numero = 48,
             .arquivo = "ContribuicaoPrevidenciaria.txt",
             .sql = sagres::SemOrigem,
             .registro = sagres::RegistroDividaComCredor()},
            nullptr);
}

// ------------------------------------------------ 49 DividaFundada, 50 DividaFundadaOutraOperacao

void TdmGeraArquivoTxt::DividaFundada(QWidget*, QWidget*) {
    Escreve({.numero = 49,
             .arquivo = "DividaFundada.txt",
             .sql = [] { return sagres::DividaDoExercicio(QStringLiteral("'1', '2'")); },
             .registro = sagres::RegistroDividaFundada()},
            nullptr);
}

void TdmGeraArquivoTxt::DividaFundadaOutraOperacao(QWidget*, QWidget*) {
    Escreve({.numero = 50,
             .arquivo = "DividaFundadaOutraOperacao.txt",
             .sql = [] { return sagres::DividaDoExercicio(QStringLiteral("'3'")); },
             .registro = sagres::RegistroDividaComCredor()},
            nullptr);
}

// ------------------------------- 51 ContribuicaoPrevidenciariaPatronal, 52 ...Segurado

void TdmGeraArquivoTxt::ContribuicaoPrevidenciariaPatronal(QWidget*) {
    Escreve({.numero = 51,
             .arquivo = "ContribuicaoPrevidenciariaPatronal.txt",
             .sql = [this] { return sagres::Contribuicoes(*this, "ORVIK_CPP", sagres::kPatronal); },
             .registro = sagres::RegistroContribuicao(sagres::kPatronal)},
            nullptr);
}

void TdmGeraArquivoTxt::ContribuicaoPrevidenciariaSegurado(QWidget*) {
    Escreve({.numero = 52,
             .arquivo = "ContribuicaoPrevidenciariaSegurado.txt",
             .sql = [this] { return sagres::Contribuicoes(*this, "ORVIK_CPS", sagres::kSegurado); },
             .registro = sagres::RegistroContribuicao(sagres::kSegurado)},
            nullptr);
}
