/*
 * Builds the SQL of the lists of remains to pay from a ListaRestos and prints them. TextoRestos
 * picks either the consolidated statement, three SELECTs joined by UNION for function '10',
 * function '12' and every other function, each with its own resource columns, or the fund
 * statement, limited to E.TIPO = 8. Both read CALCULA_APAGAR, or CALCULA_SITUACAO_COM_ANULACAO for
 * paid and cancelled amounts, with the same joins and :data_fim. Imprime binds :data_fim to the
 * last day of the month in FormTag, fills the labels and amount fields from a FolhaRestos, opens
 * cdsREL with the statement and previews it.
 */
#include "reports/TdmAnexoRestos.h"

#include "platform/sql/Errors.h"

namespace {

// Texts with accents are kept as UTF-8 literals and converted here.
QString U8(const char* s) { return QString::fromUtf8(s); }

// The audit court's names of the sources of funds, by code; any other code has none.
const char* const kFontes[][2] = {
    {"05", "Recursos do FUNDEB - Magistério"},
    {"06", "Recursos do FUNDEB - Outras Despesas"},
    {"09", "Recursos Transferidos pelo SUS"},
    {"12", "Recursos de Contribuições para o RPPS (Patronal, servidores e comp. financeira)"},
    {"13", "Recursos Ordinários – (Não vinculados)"},
    {"16", "Recursos Transferidos pelo FNAS"},
    {"17", "Impostos e Transferências Educação - MDE"},
    {"18", "Impostos e Transferências Saúde"},
    {"19", "Transferências da CIDE"},
    {"20", "Alienação de Bens"},
    {"21", "Recursos do Salário-Educação"},
    {"22", "Recursos do Programa Dinheiro Direto na Escola – PDDE"},
    {"23", "Recursos do Programa Nacional de Alimentação Escolar – PNAE"},
    {"24", "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE"},
    {"25", "Outras Transferências do FNDE"},
    {"26", "Transferências de Convênios – Educação"},
    {"27", "Transferências de Convênios – Saúde"},
    {"28", "Transferências de Outros Convênios"},
    {"29", "Recursos de Serviços de Saúde"},
    {"30", "Operações de Crédito – Educação"},
    {"31", "Operações de Crédito – Saúde"},
    {"32", "Outras Operações de Crédito"},
    {"99", "Outras Fontes"},
};

// The functional code of the line the commitment was carried over with when there is one, else the
// line's own.
const QString kFuncional = QStringLiteral("COALESCE(D.CFPRO_ANT, B.CFPRO)");
// The first two characters of the functional code: the function, joined to TABFUNCAO and compared
// with '10' and '12' in Consolidada.
const QString kFuncao = "SUBSTRING(" + kFuncional + " FROM 1 FOR 2)";
// kVinculado is exactly the negation of kProprio, nulls included, so every row is either own or
// linked.
const QString kProprio = QStringLiteral("(V.TIPO = 'R' OR V.TIPO IS NULL)");
const QString kVinculado = QStringLiteral("V.TIPO <> 'R' AND V.TIPO IS NOT NULL");

QString NomeFonte() {
    // A null code is read as '99'; a code not in the table matches no WHEN and, without ELSE,
    // gives NULL.
    QString s = QStringLiteral("CASE COALESCE(V.VINCODIGO_TCE,'99')");
    for (const auto& f : kFontes)
        s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(f[0]), U8(f[1]));
    return s + QStringLiteral(" END");
}

// ORDER_RECUR and TIPO_RECUR of the education statement and of the others.
QString RecursoPorFundeb() {
    // Conditions are tested in this order: linked FO rows get 2 with 'Fundeb 40%', linked FM rows
    // 3 with 'Fundeb 60%', own rows 1, and anything else 4 with the last name.
    const QString quando[][2] = {
        {"B.TIPO = 'FO' AND " + kVinculado, QStringLiteral("2")},
        {"B.TIPO = 'FM' AND " + kVinculado, QStringLiteral("3")},
        {kProprio, QStringLiteral("1")},
    };
    const char* const nomes[] = {"'Fundeb 40%'", "'Fundeb 60%'", "'Recursos Próprios'",
                                 "'Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)'"};
    QString ordem = QStringLiteral("CASE"), nome = QStringLiteral("CASE");
    // ORDER_RECUR and TIPO_RECUR come from the same conditions, so a row's number and name always
    // agree.
    for (int i = 0; i < 3; ++i) {
        ordem += " WHEN " + quando[i][0] + " THEN " + quando[i][1];
        nome += " WHEN " + quando[i][0] + " THEN " + U8(nomes[i]);
    }
    return ordem + " ELSE 4 END AS ORDER_RECUR, " + nome + " ELSE " + U8(nomes[3]) +
           " END AS TIPO_RECUR";
}

// ORDER_RECUR and TIPO_RECUR of the health statement.
QString RecursoPorEntidade() {
    // Two groups only: own resources 1 and linked 2, each named after the entity.
    return "CASE WHEN " + kProprio + " THEN 1 ELSE 2 END AS ORDER_RECUR, CASE WHEN " + kProprio +
           U8(" THEN E.NOME || ' - Recursos próprios' ELSE E.NOME || ' - Recursos vinculados "
              "(SUS, Convênios, etc.)' END AS TIPO_RECUR");
}

// The amounts of a commitment: what is still to pay, or what was paid and cancelled.
QString Valores(const ListaRestos& l) {
    // Paid and cancelled lists split payments (VAPAG + VAPAGANULA) and cancellations (VADEMANULA)
    // by processed lines (RPROC 'S') and unprocessed ones (null or 'N'); the cancellation sums are
    // negated.
    if (l.pagosCancelados) {
        const QString proc = QStringLiteral("B.RPROC = 'S'");
        const QString nproc = QStringLiteral("(B.RPROC IS NULL OR B.RPROC = 'N')");
        const auto soma = [](const QString& quando, const char* valor) {
            return "SUM(CASE WHEN " + quando + " THEN " + QLatin1String(valor) + " ELSE 0 END)";
        };
        return soma(proc, "A.VAPAG + A.VAPAGANULA") + " AS PAGOPROCESSADO, " +
               soma(nproc, "A.VAPAG + A.VAPAGANULA") + " AS PAGONAOPROCESSADO, -" +
               soma(proc, "A.VADEMANULA") + " AS ANULAPROCESSADO, -" + soma(nproc, "A.VADEMANULA") +
               " AS ANULANAOPROCESSADO";
    }
    // Lists of earlier exercises sum the amounts, and the statements then add GROUP BY over the
    // other columns; otherwise each row is taken as it is.
    if (l.anteriores)
        return QStringLiteral(
            "SUM(D.VADEM) AS VADEM, SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS "
            "NPROCESSADO");
    return QStringLiteral("D.VADEM, A.PROCESSADO, A.NPROCESSADO");
}

// Rows that have any payment or cancellation.
QString Movimentados() {
    // One sum per pair of processed state and kind of amount, four in all; a group stays when any
    // of them is not zero.
    QStringList somas;
    for (const char* quando : {"B.RPROC = 'S'", "(B.RPROC IS NULL OR B.RPROC = 'N')"})
        for (const char* valor : {"A.VAPAG + A.VAPAGANULA", "A.VADEMANULA"})
            somas << QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END) <> 0")
                         .arg(QLatin1String(quando), QLatin1String(valor));
    return " HAVING " + somas.join(QStringLiteral(" OR "));
}

// FROM, joins and the lines' condition shared by every statement of a list.
QString Origem(const ListaRestos& l, bool subfuncao) {
    // The fund link is taken from the commitment (DESPES) or from the budget line (DESDIS), as
    // vinculoDoEmpenho says.
    const QString vinculo = l.vinculoDoEmpenho ? QStringLiteral("D") : QStringLiteral("B");
    QString s = QStringLiteral(" FROM %1(:data_fim) A")
                    .arg(l.pagosCancelados ? QStringLiteral("CALCULA_SITUACAO_COM_ANULACAO")
                                           : QStringLiteral("CALCULA_APAGAR")) +
                " INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
                " INNER JOIN DESPES D ON D.PKEMP = A.PKEMP"
                " INNER JOIN DESFOR F ON F.CODIF = A.CODIF"
                " INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA" +
                QStringLiteral(
                    " INNER JOIN VINCODIGO V ON V.VINGRUPO = %1.VINGRUPO AND "
                    "V.VINCODIGO = %1.VINCODIGO")
                    .arg(vinculo) +
                " INNER JOIN TABFUNCAO R ON R.FUNCAO = " + kFuncao;
    // The subfunction is characters 4 to 6 of the functional code.
    if (subfuncao)
        s += " INNER JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = SUBSTRING(" + kFuncional +
             " FROM 4 FOR 3)";
    // Earlier exercises take lines whose BALCO starts with 3211; the exercise's own take lines
    // with EXTRA 'N'.
    return s + (l.anteriores ? QStringLiteral(" WHERE B.BALCO LIKE '3211%'")
                             : QStringLiteral(" WHERE B.EXTRA = 'N'"));
}

// The liquidation date: the first liquidation, beside a processed amount only for
// the commitments of the exercise.
QString DataLiquidacao(const ListaRestos& l) {
    // One liquidation row of the commitment; for the exercise's own commitments it is only looked
    // up when PROCESSADO is above zero, otherwise DATALIQ is null.
    return QStringLiteral("(SELECT FIRST 1 L.DATAE FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP") +
           (l.anteriores ? QString() : QStringLiteral(" AND A.PROCESSADO > 0.00")) +
           QStringLiteral(") AS DATALIQ");
}

QString Consolidada(const ListaRestos& l) {
    struct Parte {
        int ordem;
        QString funcao;  // condition on the function code
        bool subfuncao;
        QString recurso;
    };
    // The health part never joins the subfunction; the other two do, except on lists of paid and
    // cancelled amounts.
    const bool subfuncao = !l.pagosCancelados;
    const Parte partes[] = {
        {1, kFuncao + " = '10'", false, RecursoPorEntidade()},
        {2, kFuncao + " = '12'", subfuncao, RecursoPorFundeb()},
        {3, kFuncao + " <> '10' AND " + kFuncao + " <> '12'", subfuncao, RecursoPorFundeb()},
    };
    // The 14 grouped positions run from ORDEM to CREDOR, every column before the amounts.
    const bool soma = l.anteriores;
    QStringList selects;
    for (const Parte& p : partes) {
        // ORDEM is the literal 1, 2 or 3 of the part, which keeps health, education and the rest
        // in that order after the UNION.
        QString s = QStringLiteral("SELECT %1 AS ORDEM, ").arg(p.ordem) + kFuncao +
                    " AS FUNCAO, CASE WHEN E.TIPO = 4 THEN 1 ELSE 2 END AS ORDER_FUNDO, " +
                    kFuncao + " || ' - ' || R.NOME AS NOME_FUNCAO, E.NOME AS NOME, " + p.recurso +
                    ", " + NomeFonte() + " AS NOME_FONTE_TCE, A.PKEMP, D.NEMPG, D.DATAE, " +
                    DataLiquidacao(l) + ", " + kFuncional + " AS FUNCIONAL, F.NOME AS CREDOR, " +
                    Valores(l) + Origem(l, p.subfuncao) + " AND " + p.funcao;
        if (soma) s += QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14");
        if (l.pagosCancelados) s += Movimentados();
        selects << s;
    }
    // By position: ORDEM, ORDER_FUNDO, FUNCAO, NOME, ORDER_RECUR, TIPO_RECUR, NOME_FONTE_TCE,
    // DATAE.
    return selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1,3,2,5,6,7,8,11");
}

QString Fundo(const ListaRestos& l) {
    // No function or resource columns here; positions 1 to 6 run from PKEMP to CREDOR, and
    // position 3, DATAE, orders the rows.
    return "SELECT A.PKEMP, D.NEMPG, D.DATAE, " + DataLiquidacao(l) + ", " + kFuncional +
           " AS FUNCIONAL, F.NOME AS CREDOR, " + Valores(l) + Origem(l, true) + " AND E.TIPO = 8" +
           (l.anteriores ? QStringLiteral(" GROUP BY 1,2,3,4,5,6") : QString()) +
           QStringLiteral(" ORDER BY 3");
}

}  // namespace

QString TextoRestos(const ListaRestos& lista) {
    return lista.consolidada ? Consolidada(lista) : Fundo(lista);
}

QDate TdmAnexoRestos::DataFim() const {
    // Throws before any statement runs when FormTag holds no month; only the month's last day is
    // used.
    ExigeMes(FormTag);
    return PeriodoDoMes(FormTag, false).second;
}

void TdmAnexoRestos::Imprime(platform::report::Report& relatorio, const ListaRestos& lista,
                             const FolhaRestos& folha, const QString& sufixo) {
    const QDate fim = DataFim();
    relatorio.loadLayout(lista.consolidada ? QStringLiteral(":/forms/reports/TdmAnexo_TC5A.json")
                                           : QStringLiteral(":/forms/reports/TdmAnexo_TC5B.json"));
    // Label texts come from the sheet, read as UTF-8.
    relatorio.label(QStringLiteral("Anexo")).setCaption(U8(folha.anexo));
    const char* const titulos[] = {"Titulo", "Titulo2", "Titulo3"};
    for (int i = 0; i < 3; ++i)
        relatorio.label(QLatin1String(titulos[i])).setCaption(U8(folha.titulo[i]));
    relatorio.label(QStringLiteral("Valores")).setCaption(U8(folha.valores));
    relatorio.label(QStringLiteral("Total")).setCaption(U8(folha.total[0]));
    relatorio.label(QStringLiteral("Total2")).setCaption(U8(folha.total[1]));
    PreencheRotulos(relatorio, MesRefMes(mes), Assinaturas::Duas);

    // The two amounts of the detail and of every sum.
    const QString processado = QLatin1String(folha.processado);
    const QString naoProcessado = QLatin1String(folha.naoProcessado);
    // The detail and every sum show the two columns the sheet names, which must be among those
    // Valores selects for this list.
    relatorio.dataField(QStringLiteral("dbProc")).setDataField(processado);
    relatorio.dataField(QStringLiteral("dbNProc")).setDataField(naoProcessado);
    QStringList somas = {QStringLiteral("sumTot")};
    // Only the consolidated layout also has the function and resource subtotals.
    if (lista.consolidada) somas << QStringLiteral("sumFunc") << QStringLiteral("sumRecur");
    for (const QString& s : somas) {
        relatorio.sum(s + "Proc").setDataField(processado);
        relatorio.sum(s + "NProc").setDataField(naoProcessado);
    }
    if (lista.consolidada) {
        // Captions are built per row from NOME_FUNCAO and TIPO_RECUR, columns only the
        // consolidated statement selects.
        relatorio.onGetText(QStringLiteral("SubtotalFuncao"),
                            [](QString& texto, const platform::report::Row& linha) {
                                texto = U8("Subtotal da Função ") +
                                        linha.value(QStringLiteral("NOME_FUNCAO")).toString();
                            });
        relatorio.onGetText(QStringLiteral("SubtotalRecurso"),
                            [](QString& texto, const platform::report::Row& linha) {
                                texto = QStringLiteral("Subtotal do ") +
                                        linha.value(QStringLiteral("TIPO_RECUR")).toString();
                            });
    }
    // Each report of a module with two keeps labels of its own names.
    if (!sufixo.isEmpty())
        for (const char* nome :
             {"Nome", "MesRef", "cidade", "nomedata", "nome1", "cargo1", "nome2", "cargo2"})
            relatorio.label(QLatin1String(nome)).setName(QLatin1String(nome) + sufixo);

    cdsREL.close();
    // The statement is rebuilt on each print, since the list decides its shape.
    cdsREL.setCommandText(TextoRestos(lista));
    cdsREL.setParam(QStringLiteral("data_fim"), fim);
    // Consolidated rows are sorted in memory by these fields; an empty index leaves the fund list
    // in the statement's DATAE order.
    cdsREL.setIndexFieldNames(
        lista.consolidada
            ? QStringLiteral(
                  "ORDEM;FUNCAO;ORDER_FUNDO;NOME;ORDER_RECUR;TIPO_RECUR;NOME_FONTE_TCE;DATAE")
            : QString());
    cdsREL.open();
    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), cdsREL);
    // An empty file name in the sheet keeps the built-in layout.
    if (*folha.arquivo) CarregaLayout(relatorio, QString::fromLatin1(folha.arquivo));
    Visualiza(relatorio);
    // Closed once the modal preview has returned.
    cdsREL.close();
}
