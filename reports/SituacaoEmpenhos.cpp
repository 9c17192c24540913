#include "reports/SituacaoEmpenhos.h"

#include <stdexcept>

QString SituacaoEmpenhos::Condicoes(int tipo) {
    switch (tipo) {
        case Orcamentarios:
            return QStringLiteral(" AND DESDIS.EXTRA='N'");
        case ExtraOrcamentarios:
            return QStringLiteral(" AND DESDIS.EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'");
        case RestosAPagar:
            return QStringLiteral(" AND DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'");
        default:
            throw std::invalid_argument("tipo de empenho desconhecido");
    }
}

QString SituacaoEmpenhos::Eventos(const QString& condicoes) {
    return QStringLiteral(
               "SELECT A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE,SUM(A.VADEM)V,SUM(A.VALIQ)L,"
               "SUM(A.VAPAG)P FROM CALCULA_SITUACAO(:FIM)A "
               "INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP "
               "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
               "WHERE A.DATAE>=:INICIO") +
           condicoes +
           QStringLiteral(" GROUP BY A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE ORDER BY DESPES.NEMPG");
}

QString SituacaoEmpenhos::Descricao(const QString& condicoes) {
    return QStringLiteral(
               "SELECT DESPES.PKEMP,DESPES.TPEM,DESFOR.INSMF,DESFOR.NOME,DESDIS.PODER,"
               "DESDIS.ORGAO,DESDIS.UNIDADE,DESDIS.FUNCAO,DESDIS.SUBFUNCAO,DESDIS.PROGRAMA,"
               "DESDIS.PROJATIV, DESPES.ELEMENTO,DESPES.DESDOBRO,DESPES.VINGRUPO,"
               "DESPES.VINCODIGO,DESPES.PRODU FROM DESPES "
               "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
               "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF "
               "WHERE DESPES.DATAE<=:FIM") +
           condicoes;
}

std::pair<QDate, QDate> SituacaoEmpenhos::Periodo(int mes, int ano) {
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid()) throw std::invalid_argument("mês de referência inválido");
    return {mes == 1 ? primeiro.addDays(1) : primeiro, QDate(ano, mes, primeiro.daysInMonth())};
}
