// Writers of the files about the people responsible for the entity: "AgentePolitico.txt" (the
// political agents registered in the reference month), "Ordenador.txt" and "Gestor.txt" (the
// expense authorizers and the managers of the budget units whose period of office starts or
// ends in the reference month) and "TecnicoResponsavel.txt" (the active technicians
// responsible for the remittance, sent in every run). The registers select by the calendar
// month alone, whatever the year.
#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"

using platform::sql::ClientDataset;

namespace sagres {

namespace {

const QString kMesJaneiro = QStringLiteral("01");

// The CPF of the row as the file carries it.
Campo Cpf() {
    return campo::Numero(11, [](const Escrita& e) { return SomenteDigitos(e.texto("CPF")); });
}

// An e-mail address as typed: cleaning would change letters and drop "-", "_" and "/", which
// makes it another address. Only line breaks go, so the record stays on one line.
Campo Email() {
    return campo::Simples(
        50, [](const Escrita& e) { return TextoAparado(RemoveQuebraLinha(e.texto("EMAIL"))); });
}

bool Vazio(const Escrita& e, const char* coluna) {
    return TextoAparado(e.texto(QString::fromLatin1(coluna))).isEmpty();
}

// A CPF the validator accepts. The validator takes a number without digits for one not filled
// in, hence valid; a person of these files must have one, so an empty CPF is refused too.
bool CpfValido(TdmGeraArquivoTxt& m, const Escrita& e) {
    const QString cpf = TextoAparado(e.texto("CPF"));
    if (SomenteDigitos(cpf).isEmpty()) return false;
    m.EvCheckCPF1.setCPF(cpf);
    return m.EvCheckCPF1.Valid();
}

// Reports a failed check of the person of the row, `falta(falhou, erro)`, under the CPF as
// stored; the record is written all the same.
auto FalhaDaPessoa(Escrita& e, const QString& tipo, const QString& solucao) {
    return [&e, tipo, solucao, id = TdmGeraArquivoTxt::IdOuVazio(e.texto("CPF"))](
               bool falhou, const char* erro) {
        if (falhou) e.erro(tipo, id, QString::fromUtf8(erro), solucao);
    };
}

// In January a register without rows is reported with the row "VÁZIO" and status "3"; in
// another month the empty file keeps the status "1".
std::function<void(Escrita&)> SemCadastro(const QString& tipo, const char* erro,
                                          const QString& solucao) {
    return [tipo, erro = QString::fromUtf8(erro), solucao](Escrita& e) {
        if (e.modulo().MesDoPeriodo() == kMesJaneiro) {
            e.erro(tipo, TdmGeraArquivoTxt::IdOuVazio(QString()), erro, solucao);
            e.status() = QStringLiteral("3");
        } else {
            e.status() = QStringLiteral("1");
        }
    };
}

// The authorizers or managers (register `tabela` under alias `a`) of the budget units whose
// period starts or ends in the period's month: those of the units of ordinary allocations,
// those of the units of the exercise's commitments and those of the units of carried-over
// commitments still payable at the start of the period. TIPO is "1" when the period starts in
// the month, "2" when only its end falls there; DATA is always the start of the period.
QString ResponsaveisDasUnidades(const TdmGeraArquivoTxt& m, const QString& tabela,
                                const QString& a) {
    const QString mes = m.MesDoPeriodo();
    const QString colunas = "SELECT DISTINCT     " + a + ".UNIDADE, A.CPF, " + a +
                            ".DTINI AS DATA,     CASE       WHEN (EXTRACT(MONTH FROM " + a +
                            ".DTINI) = " + mes + ") THEN '1'       WHEN (EXTRACT(MONTH FROM " + a +
                            ".DTFIM) = " + mes + ") THEN '2'     END AS \"TIPO\" ";
    const QString responsavel = "   INNER JOIN " + tabela + " " + a + " ON " + a +
                                ".UNIDADE = T.CODLO "
                                "   INNER JOIN MALDO_AGENTEPOLITICO A ON " +
                                a + ".CODIGO_AG = A.CODIGO ";
    const QString noMes = m.FiltroEmpresa(QStringLiteral("D")) + "AND ((EXTRACT(MONTH FROM " + a +
                          ".DTINI) = " + mes + ") or (EXTRACT(MONTH FROM " + a +
                          ".DTFIM) = " + mes + ")) ";
    return colunas +
           " FROM TABUNIDADE T "
           "   INNER JOIN DESDIS D          ON D.CODLO   = T.CODLO "
           "   INNER JOIN TABEMPRESA E      ON E.EMPRESA = D.EMPRESA " +
           responsavel +
           "WHERE "
           "    (D.EXTRA = 'N') "
           "AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) " +
           noMes + "UNION " + colunas +
           " FROM DESPES P "
           "   INNER JOIN TABUNIDADE T      ON T.CODLO = P.CODLO_ANT "
           "   INNER JOIN DESDIS D          ON D.FICHA   = P.FICHA "
           "   INNER JOIN TABEMPRESA E      ON E.EMPRESA = D.EMPRESA " +
           responsavel +
           "WHERE "
           "    (NOT E.EMPRESA IS NULL) "
           "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) " +
           noMes + "UNION " + colunas + " FROM CALCULA_APAGAR(" + m.sDtIni +
           ") C "
           "   INNER JOIN DESDIS D          ON D.FICHA = C.FICHA "
           "   INNER JOIN DESPES P          ON P.PKEMP = C.PKEMP "
           "   INNER  JOIN TABUNIDADE T     ON T.CODLO = P.CODLO_ANT "
           "   INNER  JOIN TABEMPRESA E     ON E.EMPRESA = D.EMPRESA " +
           responsavel +
           "WHERE "
           "    (D.BALCO LIKE '3211%') "
           "AND (C.VADEM > 0) "
           "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) " +
           noMes;
}

}  // namespace

}  // namespace sagres

using sagres::Escrita;
namespace campo = sagres::campo;

// ---------------------------------------------------------------------- 36 AgentePolitico

void TdmGeraArquivoTxt::AgentePolitico(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    static const QString kTipo = QStringLiteral("AGENTE POLITICO");
    static const QString kSolucao =
        QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");
    const sagres::Leiaute leiaute{
        .numero = 36,
        .arquivo = "AgentePolitico.txt",
        .sql =
            [this] {
                return "SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA FROM "
                       "MALDO_AGENTEPOLITICO  WHERE  ((EXTRACT (MONTH FROM DATA)) = " +
                       MesDoPeriodo() + ")";
            },
        .semLinhas = sagres::SemCadastro(
            kTipo, "NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!", kSolucao),
        .valida =
            [this](Escrita& e) {
                const auto falta = sagres::FalhaDaPessoa(e, kTipo, kSolucao);
                falta(sagres::Vazio(e, "TIPO"), "TIPO INVÁLIDO OU NÃO INFORMADO");
                falta(sagres::Vazio(e, "EMAIL"), "EMAIL NO CADASTRO INVALIDA");
                falta(!sagres::CpfValido(*this, e), "CPF AGENTE POLITICO INVALIDO");
                falta(sagres::Vazio(e, "RG"), "RG NO CADASTRO INVALIDA");
                falta(sagres::Vazio(e, "ORGAO"), "ORGAO EXPEDITOR NO CADASTRO INVALIDA");
            },
        .registro = {campo::Zeros(), sagres::Cpf(), campo::Numero(11, "RG"),
                     campo::Texto(10, "ORGAO"), campo::Texto(60, "NOME"),
                     campo::Texto(60, "MUNICIPIO"), campo::Texto(2, "UF"), sagres::Email(),
                     campo::Simples(1, "TIPO"), campo::Zeros()},
    };
    Escreve(leiaute, &cdsXML_Erros);
}

// ------------------------------------------------------------------- 37 Ordenador, 38 Gestor

void TdmGeraArquivoTxt::Ordenador(QWidget*, QWidget*) {
    const sagres::Leiaute leiaute{
        .numero = 37,
        .arquivo = "Ordenador.txt",
        .sql = [this] { return sagres::ResponsaveisDasUnidades(*this, "MALDO_ORDENADOR", "O"); },
        .registro = {campo::Zeros(), sagres::Cpf(), campo::Codigo(10, "UNIDADE"),
                     campo::Data("DATA"), campo::Simples(1, "TIPO"), campo::Zeros()},
    };
    Escreve(leiaute, nullptr);
}

void TdmGeraArquivoTxt::Gestor(QWidget*, QWidget*) {
    const sagres::Leiaute leiaute{
        .numero = 38,
        .arquivo = "Gestor.txt",
        .sql = [this] { return sagres::ResponsaveisDasUnidades(*this, "MALDO_GESTOR", "G"); },
        .registro = {campo::Zeros(), sagres::Cpf(), campo::Data("DATA"), campo::Simples(1, "TIPO"),
                     campo::Codigo(10, "UNIDADE"), campo::Zeros()},
    };
    Escreve(leiaute, nullptr);
}

// ------------------------------------------------------------------ 39 TecnicoResponsavel

void TdmGeraArquivoTxt::TecnicoResponsavel(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    static const QString kTipo = QStringLiteral("TÉCNICO RESPONSÁVEL");
    static const QString kSolucao = QStringLiteral(
        "INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL");
    static const QString kFornecedorSoftware =
        QStringLiteral("QUENDRAL SOC. CIVIL LTDA. - SOFTWARE");
    const sagres::Leiaute leiaute{
        .numero = 39,
        .arquivo = "TecnicoResponsavel.txt",
        // The register stores "N" for a technician deactivated there: only those not
        // deactivated are sent.
        .sql =
            [] {
                return QStringLiteral(
                    "SELECT     CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL,  "
                    "   ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP FROM "
                    "MALDO_RESPOSANVEL WHERE  (ATIVO IS NULL) OR (ATIVO = 'S')");
            },
        .semLinhas = sagres::SemCadastro(kTipo, "NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!", kSolucao),
        .valida =
            [this](Escrita& e) {
                const auto falta = sagres::FalhaDaPessoa(e, kTipo, kSolucao);
                falta(!sagres::CpfValido(*this, e), "CPF DO TÉCNICO INVALIDO");
                const QString tipo = sagres::TextoAparado(e.texto("TIPO"));
                falta(tipo.isEmpty() || tipo == u"6", "TIPO INVÁLIDO OU NÃO INFORMADO");
                falta(sagres::Vazio(e, "EMAIL"), "EMAIL NO CADASTRO INVALIDA");
            },
        .registro =
            {
                campo::Zeros(),
                sagres::Cpf(),
                campo::Texto(60, "NOME"),
                campo::Texto(70, "RAZAO"),
                campo::Simples(70, [](const Escrita&) { return kFornecedorSoftware; }),
                sagres::Email(),
                campo::Texto(50, "ENDERECO"),
                campo::Texto(4, "NUMERO"),
                campo::Texto(50, "COMPLEMENTO"),
                campo::Texto(30, "BAIRRO"),
                campo::Texto(60, "MUNICIPIO"),
                campo::Texto(2, "ESTADO"),
                campo::Numero(8, "CEP"),
                campo::Numero(2, "DDDFONE"),
                campo::Numero(8, "FONE"),
                campo::Numero(9, "CELULAR"),
                campo::Numero(14, "CNPJ"),
                campo::Numero(10, "CRC"),
                campo::Simples(1, "TIPO"),
                campo::Zeros(),
            },
    };
    Escreve(leiaute, &cdsXML_Erros);
}
