/*
 * Prints TC-10. One query groups the supplement records (desald) of each budget line altered up to
 * the month. Correlated subselects sum its positive and negative entries in the month and up to
 * it. The dataset gets fixed fields and the month parameter and is passed to the shared printing
 * step with three signatures.
 */
#include "reports/uDm_Anexo_X.h"

using platform::sql::FieldType;

void TdmAnexo_X::imprime() {
    ExigeMes(FormTag);
    // Only the month part of dtlan is compared with :Mes. The up-to-month condition sits in the
    // category join, so a line appears only with an entry up to the month. Negative sums are
    // multiplied by -1, so entries -30 and -20 give SupleNegPer 50. A subselect without rows
    // yields null.
    sqlRelatorio.setSql(QStringLiteral(
        "select desdis.poder, p.nome as nomepoder, desdis.poder||desdis.orgao orgao, o.nome as "
        "nomeorgao, desdis.codlo, u.nome as nomeunidade, x.ficha, desdis.catec, c.nome as "
        "Categoria, (select sum(a.valor) from desald a where a.valor>0 and extract(month from "
        "a.dtlan) = :Mes and a.ficha = x.ficha) SuplePosPer, (select sum(b.valor)*-1 from desald "
        "b where b.valor<0 and extract(month from b.dtlan) = :Mes and b.ficha = x.ficha) "
        "SupleNegPer, (select sum(c.valor) from desald c where c.valor>0 and extract(month from "
        "c.dtlan)<= :Mes and c.ficha = x.ficha) SuplePosAtu, (select sum(d.valor)*-1 from desald "
        "d where d.valor<0 and extract(month from d.dtlan)<= :Mes and d.ficha = x.ficha) "
        "SupleNegAtu from desald x inner join desdis on desdis.ficha=x.ficha inner join tabpoder "
        "p on p.poder = desdis.poder inner join taborgao o on o.orgao = desdis.orgao and o.poder "
        "= desdis.poder inner join tabunidade u on u.codlo = desdis.codlo inner join tabcatec c "
        "on c.catec = desdis.catec and extract(month from x.dtlan) <= :Mes group by "
        "desdis.poder, p.nome, desdis.orgao, o.nome, desdis.codlo, u.nome, x.ficha, "
        "desdis.catec, c.nome"));
    qrRelatorio.close();
    qrRelatorio.fieldDefs() = {
        Campo("PODER", FieldType::String, 2),      Campo("NOMEPODER", FieldType::String, 60),
        Campo("ORGAO", FieldType::String, 5),      Campo("NOMEORGAO", FieldType::String, 60),
        Campo("CODLO", FieldType::String, 7),      Campo("NOMEUNIDADE", FieldType::String, 60),
        Campo("FICHA", FieldType::Integer),        Campo("CATEC", FieldType::String, 12),
        Campo("CATEGORIA", FieldType::String, 60), Campo("SUPLEPOSPER", FieldType::Money),
        Campo("SUPLENEGPER", FieldType::Money),    Campo("SUPLEPOSATU", FieldType::Money),
        Campo("SUPLENEGATU", FieldType::Money)};
    // Mes binds every :Mes in the statement: the main filter and all four subselects.
    qrRelatorio.setParam(QStringLiteral("Mes"), FormTag);
    qrRelatorio.open();

    Imprime(relatorio, QStringLiteral(":/forms/reports/TdmAnexo_X.json"),
            QStringLiteral("SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS"), MesRefMes(mes),
            Assinaturas::Tres, qrRelatorio, QStringLiteral("ORVIK_FrmAnexo_X.RTM"));
}
