// Writers of the files about money passed between the municipality's entities and about the
// fund links: "TransferenciaRecebida.txt" (transfers the entities of the run's unit received
// in the period), "TransferenciaConcedida.txt" (transfers they granted) and
// "RelacionamentoFonteRecurso.txt" (the fund links with the audit court's source-of-funds
// code). A transfer between two entities of the same unit is in neither transfer file.
#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/Value.h"

using platform::sql::ClientDataset;

namespace sagres {

namespace {

// The transfers of the period on whose side `proprio` ("D" receiving or "O" granting) the run's
// unit stands, summed per pair of units, kind and fund link of that side's bank account
// (column `conta` of the transfer). The kind is "1" when the entity on the other side has type 2,
// otherwise "4" for reversals (negative amounts) and "5" for the others. The unit is bound as a
// number.
QString Transferencias(const TdmGeraArquivoTxt& m, const QString& proprio, const QString& outro,
                       const QString& conta) {
    auto coluna = [](const QString& lado) {
        return lado == u"O" ? QStringLiteral("ENT_TRANSF") : QStringLiteral("ENT_BENEF");
    };
    const QString colunaProprio = coluna(proprio);
    const QString colunaOutro = coluna(outro);
    return "SELECT      " + proprio + ".CODAUDESP AS \"" + colunaProprio + "\",      " + outro +
           ".CODAUDESP AS \"" + colunaOutro + "\",      CASE       WHEN " + outro +
           ".TIPO = 2 THEN '1'       WHEN T.VALOR < 0 THEN '4'       ELSE '5'      END AS "
           "\"TIPO\",      (C.VINGRUPO||C.VINCODIGO) AS VINCODIGO_TCE,      SUM(T.VALOR) AS "
           "\"VALOR\" FROM TRANSFENTIDADE T INNER JOIN TABEMPRESA O ON O.EMPRESA  = "
           "T.ENTIDADEORIGEM INNER JOIN TABEMPRESA D ON D.EMPRESA  = T.ENTIDADEDESTINO INNER JOIN "
           "DESCON C     ON C.CONTA    = T." +
           conta +
           " LEFT  JOIN VINCODIGO V  ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
           "WHERE     (" +
           proprio + ".CODAUDESP = :UNIDADE) AND (T.DTLAN >= " + m.sDtIni +
           " AND T.DTLAN <= " + m.sDtFim + ") AND (D.CODAUDESP <> O.CODAUDESP) GROUP BY 1, 2, 3, 4";
}

Registro RegistroTransferencia(const char* primeiro, const char* segundo) {
    return {campo::Zeros(),
            campo::Numero(6, primeiro),
            campo::Numero(6, segundo),
            campo::Simples(1, "TIPO"),
            campo::Valor("VALOR"),
            campo::Numero(6, "VINCODIGO_TCE"),
            campo::Zeros()};
}

// A court source code is one the court's table holds, exactly as trimmed (the table's codes
// too: a fixed-width list pads them), and it has a digit.
bool FonteDoTribunal(const ClientDataset& fontes, const QString& codigo) {
    const QString c = TextoAparado(codigo);
    if (SomenteDigitos(c).isEmpty()) return false;
    const int i = fontes.fieldIndex(QStringLiteral("CODIGO"));
    for (int r = 0; r < fontes.recordCount(); ++r)
        if (TextoAparado(platform::sql::valueToString(fontes.valueAt(r, i))) == c) return true;
    return false;
}

}  // namespace

}  // namespace sagres

using sagres::Escrita;
namespace campo = sagres::campo;

// ------------------------------------------- 40 TransferenciaRecebida, 41 TransferenciaConcedida

void TdmGeraArquivoTxt::TransferenciaRecebida(QWidget*, QWidget*) {
    const sagres::Leiaute leiaute{
        .numero = 40,
        .arquivo = "TransferenciaRecebida.txt",
        .sql = [this] { return sagres::Transferencias(*this, "D", "O", "CONTADESTINO"); },
        .parametros =
            [this](ClientDataset& cds) {
                cds.setParam(QStringLiteral("UNIDADE"), UnidadeSagres());
            },
        .registro = sagres::RegistroTransferencia("ENT_BENEF", "ENT_TRANSF"),
    };
    Escreve(leiaute, nullptr);
}

void TdmGeraArquivoTxt::TransferenciaConcedida(QWidget*, QWidget*) {
    const sagres::Leiaute leiaute{
        .numero = 41,
        .arquivo = "TransferenciaConcedida.txt",
        .sql = [this] { return sagres::Transferencias(*this, "O", "D", "CONTAORIGEM"); },
        .parametros =
            [this](ClientDataset& cds) {
                cds.setParam(QStringLiteral("UNIDADE"), UnidadeSagres());
            },
        .registro = sagres::RegistroTransferencia("ENT_TRANSF", "ENT_BENEF"),
    };
    Escreve(leiaute, nullptr);
}

// ------------------------------------------------------------- 42 RelacionamentoFonteRecurso

void TdmGeraArquivoTxt::RelacionamentoFonteRecurso(ClientDataset& cdsXML_Erros, QWidget*,
                                                   QWidget*) {
    static const QString kTipo = QStringLiteral("RELACIONAMENTO DAS FONTES DE RECURSO");
    const sagres::Leiaute leiaute{
        .numero = 42,
        .arquivo = "RelacionamentoFonteRecurso.txt",
        // January sends every fund link, a later month those inserted in it.
        .filtroMes = [this] { return " WHERE " + DtInserirNoPeriodo(QStringLiteral("V")); },
        .antesDaConsulta = [this](Escrita&) { ARQUIVOEXPORTAR = true; },
        .sql =
            [this] {
                return "SELECT (V.VINGRUPO||V.VINCODIGO) AS CODIGO, V.VINCODIGONOME, "
                       "V.VINCODIGO_TCE FROM VINCODIGO V " +
                       FiltraData() + " ORDER BY 1";
            },
        .valida =
            [this](Escrita& e) {
                const QString tce = e.texto("VINCODIGO_TCE");
                if (!sagres::FonteDoTribunal(cdsXML_FONTE, tce))
                    e.erro(kTipo, "RELACIONAMENTO: " + IdOuVazio(tce),
                           QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO "
                                          "PREENCHIDO OU INVÁLIDO"),
                           QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS "
                                          "TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE "
                                          "APLICAÇÃO\""));
                const QString nome = sagres::LimpaTexto(e.texto("VINCODIGONOME"));
                if (nome.size() < 5)
                    e.erro(kTipo, "DESCRIÇÃO: " + IdOuVazio(nome),
                           QStringLiteral("NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 "
                                          "CARACTERES"),
                           QStringLiteral("INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS "
                                          "AUXILIARES\"> \"6- VINCULOS(CÓDIGO DE APLICAÇÃO)\""));
            },
        .registro = {campo::Zeros(), campo::Numero(6, "CODIGO"), campo::Texto(80, "VINCODIGONOME"),
                     campo::Simples(3, "VINCODIGO_TCE"), campo::Zeros()},
    };
    Escreve(leiaute, &cdsXML_Erros);
}
