/*
 * Describes the COP text export as a fixed list of sections. Each section pairs a SQL builder,
 * which reads the module's period bounds, with a record of fixed-width fields and an optional row
 * filter. MontaSecoes builds the list once behind Secoes. GeraArquivoCOP walks it in order, hands
 * each section to the module's Escreve through a Leiaute, binds EMPRESA only where a statement
 * declares it and reports progress through the Acompanhamento callbacks. Field helpers turn row
 * columns into padded text, amounts into signed zero-filled digits and the quoted period bounds
 * into month and year pieces.
 */
#include "export/ArquivoCOP.h"

#include <stdexcept>

#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/BaseDados.h"
#include "shell/PeriodoMes.h"

namespace cop {

using sagres::Campo;
using sagres::Escrita;
using sagres::FonteTexto;
using M = TdmGeraArquivoTxt;

// Each amount takes 18 characters: a sign and 17 digits holding the value in cents.
constexpr int kLarguraValor = 18;
constexpr int kDigitosValor = kLarguraValor - 1;

// Example: 1234.5 rounds to "1234.50", loses the point to "123450" and is written as
// "+00000000000123450".
QString ValorComSinal(Money valor) {
    // A Money amount has at most 15 whole digits: its two decimals always fit the 17 places.
    const Money exato = valor.rounded(2);
    // The digits are those of the absolute value; zero counts as positive and gets '+'.
    QString digitos = (exato < Money() ? -exato : exato).toString(2, u'.');
    digitos.remove(u'.');
    return (exato < Money() ? u'-' : u'+') + sagres::ZerosEsquerda(digitos, kDigitosValor);
}

// Level from the zeros in characters 2 to 6 of the code, later tests overriding earlier ones:
// "3110000000" has zeros from 4 on but not from 3, so level 3; with no such zeros, 5 for company 0
// and 6 otherwise.
QString NivelConta(const QString& balco, qlonglong empresa) {
    QString nivel = empresa == 0 ? QStringLiteral("5") : QStringLiteral("6");
    // Characters `de` to 6 (counted from 1) of the code are all zeros.
    const auto zeros = [&balco](int de) {
        // Compares the piece from position de through 6 with as many zeros; characters after the
        // sixth never matter.
        return balco.mid(de - 1, 7 - de) == QString(7 - de, u'0');
    };
    if (zeros(5)) nivel = QStringLiteral("4");
    if (zeros(4)) nivel = QStringLiteral("3");
    if (zeros(3)) nivel = QStringLiteral("2");
    if (zeros(2)) nivel = QStringLiteral("1");
    return nivel;
}

Periodo PeriodoDoMes(int mes, int ano) {
    // The statements take the month from its 1st; the screen's start date skips the opening.
    const shell::PeriodoMes periodo(mes, ano);
    Periodo p;
    p.DtIni = shell::PeriodoMes(mes, ano, shell::InicioJaneiro::DiaSegundo).inicio();
    p.DtFim = periodo.fim();
    p.sDtIni = periodo.literalInicio();
    p.sDtFim = periodo.literalFim();
    return p;
}

Periodo PeriodoDasDatas(const QDate& ini, const QDate& fim) {
    // A free range uses the dates as given, quoted by Literal.
    return {ini, fim, shell::PeriodoMes::Literal(ini), shell::PeriodoMes::Literal(fim)};
}

QString Secao::Legenda() const {
    // A blank type shows the name alone, as in the identification section.
    return tipo.trimmed().isEmpty() ? nome : tipo + QStringLiteral(" - ") + nome;
}

int Secao::Largura() const {
    // The record's width is the sum of its field widths, that is the length of each line of the
    // section.
    int largura = 0;
    for (const Campo& c : registro) largura += c.largura;
    return largura;
}

namespace {

// ---------------------------------------------------------------------------- field forms

// text(n): the value as read, cut or padded with blanks.
Campo Texto(int n, FonteTexto v) { return sagres::campo::Simples(n, std::move(v)); }
// clean(n): LimpaTexto, then text(n).
Campo Limpo(int n, FonteTexto v) { return sagres::campo::Texto(n, std::move(v)); }
// digits(n): only the digits, left-aligned and padded with blanks.
Campo Digitos(int n, FonteTexto v) {
    // Non-digits are removed before the width applies: "1.2-3" becomes "123".
    return {n, [n, v = std::move(v)](const Escrita& e) {
                return sagres::CampoTexto(n, sagres::SomenteDigitos(v(e)));
            }};
}
Campo Brancos(int n) {
    return {n, [](const Escrita&) { return QString(); }};
}
// A text written unchanged.
Campo Fixo(const char* texto) {
    const QString t = QString::fromLatin1(texto);
    // The width is the text's own length.
    return {int(t.size()), [t](const Escrita&) { return t; }};
}
Campo Valor(const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    // Reads the amount column by name and writes it in the signed 18-character form.
    return {kLarguraValor, [c](const Escrita& e) { return ValorComSinal(e.valor(c)); }};
}
Campo Zero() {
    return {kLarguraValor, [](const Escrita&) { return ValorComSinal(Money()); }};
}
// The month of the period's start (MM1) and end (MM2), the year of its end (YYYY2), from the
// quoted bounds 'dd.mm.yyyy'.
Campo MM1() {
    // In a quoted bound 'dd.mm.yyyy' offset 0 is the quote, so mid(4, 2) is the month and mid(7,
    // 4) the year.
    return {2, [](const Escrita& e) { return e.modulo().sDtIni.mid(4, 2); }};
}
Campo MM2() {
    return {2, [](const Escrita& e) { return e.modulo().sDtFim.mid(4, 2); }};
}
Campo YYYY2() {
    return {4, [](const Escrita& e) { return e.modulo().sDtFim.mid(7, 4); }};
}
Campo Exercicio() {
    // The module's Mexer text, four places.
    return {4, [](const Escrita& e) { return e.modulo().Mexer; }};
}
Campo Nivel(int n) {
    // Computed per row from the BALCO and EMPRESA columns.
    return {n, [](const Escrita& e) {
                return NivelConta(e.texto(QStringLiteral("BALCO")),
                                  e.inteiro(QStringLiteral("EMPRESA")));
            }};
}

// True at the first nonzero column; an empty list gives false.
bool AlgumValor(const Escrita& e, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas)
        if (!e.valor(QString::fromLatin1(c)).isZero()) return true;
    return false;
}

// "(X >= 'dd.mm.yyyy' AND X <= 'dd.mm.yyyy')" for the module's bounds.
QString NoPeriodo(const M& m, const QString& coluna) {
    // The module's bounds are already quoted literals; both ends are inclusive.
    return QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(coluna, m.sDtIni, m.sDtFim);
}

// ---------------------------------------------------------------------------- statements

QString SqlIdentificacao(const M&) {
    // The CASE maps the stored company type codes to the file's codes; an unlisted code gives
    // NULL.
    return QStringLiteral(
        "SELECT  nome, cgc,  CASE tipo    WHEN 1 THEN 1    WHEN 4 THEN 2    WHEN 6 THEN 3    "
        "WHEN 5 THEN 4    WHEN 2 THEN 5    WHEN 8 THEN 6  END AS tipo  FROM TABEMPRESA "
        "WHERE EMPRESA = :EMPRESA");
}

QString SqlReceitas(const M& m) {
    // RECEITA_NIVEL takes the period bounds as arguments; only rows with a non-empty N6 are kept,
    // cut to 10 characters, and TIPO is always '1'.
    return QStringLiteral(
               "SELECT DISTINCT   R.FICHA,   SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 10) AS "
               "\"CODRE\",   N.NOMRE,   R.FONGRUPO,   SUM(A.ORCADA_INICIAL) AS \"PREVISAO\",   "
               "SUM(A.MES) AS \"ARRECADADO\",   CAST('1' AS VARCHAR(1)) AS \"TIPO\" FROM "
               "RECEITA_NIVEL(") +
           m.sDtIni + u',' + m.sDtFim +
           QStringLiteral(
               ") A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
               "INNER JOIN RECTAB N ON N.CODRE = R.CODRE WHERE     (A.N6 <> '') "
               "AND (R.EMPRESA = :EMPRESA) GROUP BY 1, 2, 3, 4");
}

// One amount of an expense ficha: the sum of `valor` over the rows of `fonte` of the outer
// ficha D that pass `teste` and whose `data` lies in the period, 0 when there is none.
QString SomaDaFicha(const M& m, const char* nome, const char* valor, const char* fonte,
                    const char* ficha, const char* teste, const char* data) {
    // Correlated on D.FICHA, so the outer query must alias DESDIS as D; COALESCE gives 0 when no
    // row matches.
    return QStringLiteral(
               "COALESCE((SELECT SUM(%1) FROM %2 WHERE (%3) AND (%4 = D.FICHA) AND %5), "
               "0) AS \"%6\"")
        .arg(QLatin1String(valor), QLatin1String(fonte), QLatin1String(teste), QLatin1String(ficha),
             NoPeriodo(m, QLatin1String(data)), QLatin1String(nome));
}

QString SqlDespesas(const M& m) {
    const char* liq = "VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP";
    const char* pag = "RATEIO_PAGAMENTO INNER JOIN DESPES ON DESPES.PKEMP = RATEIO_PAGAMENTO.PKEMP";
    const char* ret = "DESSUB INNER JOIN DESPES ON DESPES.PKEMP = DESSUB.PKEMP";
    // Each pair splits one table by sign: rows at or above zero to the first column, negative rows
    // to its reversal column.
    const QStringList valores = {
        SomaDaFicha(m, "SUPLEMENTADO", "DESALD.VALOR", "DESALD", "DESALD.FICHA", "DESALD.VALOR >=0",
                    "DESALD.DTLAN"),
        SomaDaFicha(m, "REDUZIDO", "DESALD.VALOR", "DESALD", "DESALD.FICHA", "DESALD.VALOR <0",
                    "DESALD.DTLAN"),
        SomaDaFicha(m, "EMPENHADO", "DESPES.VADEM", "DESPES", "DESPES.FICHA", "DESPES.VADEM >=0",
                    "DESPES.DATAE"),
        SomaDaFicha(m, "ANULADO", "DESPES.VADEM", "DESPES", "DESPES.FICHA", "DESPES.VADEM <0",
                    "DESPES.DATAE"),
        SomaDaFicha(m, "LIQUIDADO", "VIEWLIQ.VADEM", liq, "DESPES.FICHA", "VIEWLIQ.VADEM >=0",
                    "VIEWLIQ.DATAE"),
        SomaDaFicha(m, "ESTORNADO", "VIEWLIQ.VADEM", liq, "DESPES.FICHA", "VIEWLIQ.VADEM <0",
                    "VIEWLIQ.DATAE"),
        SomaDaFicha(m, "PAGO", "RATEIO_PAGAMENTO.VALOR", pag, "DESPES.FICHA",
                    "RATEIO_PAGAMENTO.VALOR >=0", "RATEIO_PAGAMENTO.DTLAN"),
        SomaDaFicha(m, "PAGO_ESTORNADO", "RATEIO_PAGAMENTO.VALOR", pag, "DESPES.FICHA",
                    "RATEIO_PAGAMENTO.VALOR <0", "RATEIO_PAGAMENTO.DTLAN"),
        SomaDaFicha(m, "RETIDO", "DESSUB.VADEM", ret, "DESPES.FICHA", "DESSUB.VADEM >=0",
                    "DESSUB.DATAE"),
        SomaDaFicha(m, "RETIDO_ESTORNADO", "DESSUB.VADEM", ret, "DESPES.FICHA", "DESSUB.VADEM <0",
                    "DESSUB.DATAE"),
    };
    // TIPO_DESPESA: a positive budget gives '1', a zero budget with no or ES credit '2', an EX
    // credit '3', anything else NULL. Only non-extra fichas whose five category parts all match
    // TABCATEC are listed.
    return QStringLiteral(
               "SELECT DISTINCT D.FICHA, D.ORGAO, D.ORGAO||D.UNIDADE AS \"UNIDADE\", D.FUNCAO, "
               "D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.ACAO, D.CATEC, D.FONGRUPO, D.DOTAC, "
               "T.NOME, CASE P.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 0 WHEN 4 THEN 0 END "
               "AS \"TIPO_ACAO\", CASE WHEN D.DOTAC > 0 THEN '1' WHEN D.DOTAC = 0 AND "
               "(D.CREDITO IS NULL OR D.CREDITO = 'ES') THEN '2' WHEN D.CREDITO = 'EX' THEN '3' "
               "END AS \"TIPO_DESPESA\", ") +
           valores.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM DESDIS D "
               "INNER JOIN TABCATEC T    ON T.CATEGORIA = D.CATEGORIA AND T.GRUPO = D.GRUPO AND "
               "T.MODALIDADE = D.MODALIDADE AND T.ELEMENTO = D.ELEMENTO AND T.DESDOBRO = "
               "D.DESDOBRO "
               "INNER JOIN TABPROJATIV P ON P.PROJATIV  = D.PROJATIV "
               "WHERE     D.EMPRESA = :EMPRESA AND D.EXTRA = 'N' ");
}

// One amount of the totals by resource: over the group's fichas, the sum of `valor` over the
// rows of `fonte` of each ficha in the period whose fund link passes `recurso`.
QString SomaPorRecurso(const M& m, const char* nome, const char* valor, const char* fonte,
                       const char* data, const char* recurso) {
    // The inner SUM totals one ficha; the outer SUM adds the fichas of the group, and the
    // VINCODIGO join chooses the fund type.
    return QStringLiteral(
               "SUM(COALESCE((SELECT SUM(%1) FROM %2 "
               "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
               "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESDIS.VINGRUPO AND "
               "VINCODIGO.VINCODIGO = DESDIS.VINCODIGO "
               "WHERE (DESPES.FICHA = D.FICHA) AND %3 AND (%4)), 0)) AS \"%5\"")
        .arg(QLatin1String(valor), QLatin1String(fonte), NoPeriodo(m, QLatin1String(data)),
             QLatin1String(recurso), QLatin1String(nome));
}

QString SqlTotaisPorRecurso(const M& m) {
    const char* liq = "VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP";
    const char* pag = "RATEIO_PAGAMENTO INNER JOIN DESPES ON DESPES.PKEMP = RATEIO_PAGAMENTO.PKEMP";
    // Type 'R' counts as ordinary resource; 'U' or 'O' as linked.
    const char* ord = "VINCODIGO.TIPO = 'R'";
    // SomaPorRecurso puts the test in parentheses, so this OR stays inside it and does not escape
    // the period condition.
    const char* vin = "VINCODIGO.TIPO = 'U' OR VINCODIGO.TIPO = 'O'";
    const QStringList valores = {
        SomaPorRecurso(m, "EMPENHADO_ORD", "DESPES.VADEM", "DESPES", "DESPES.DATAE", ord),
        SomaPorRecurso(m, "EMPENHADO_VIN", "DESPES.VADEM", "DESPES", "DESPES.DATAE", vin),
        SomaPorRecurso(m, "LIQUIDADO_ORD", "VIEWLIQ.VADEM", liq, "VIEWLIQ.DATAE", ord),
        SomaPorRecurso(m, "LIQUIDADO_VIN", "VIEWLIQ.VADEM", liq, "VIEWLIQ.DATAE", vin),
        SomaPorRecurso(m, "PAGO_ORD", "RATEIO_PAGAMENTO.VALOR", pag, "RATEIO_PAGAMENTO.DTLAN", ord),
        SomaPorRecurso(m, "PAGO_VIN", "RATEIO_PAGAMENTO.VALOR", pag, "RATEIO_PAGAMENTO.DTLAN", vin),
    };
    // Grouped by function, subfunction, program and category, so each line is one group's totals.
    return QStringLiteral("SELECT DISTINCT D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.CATEC, ") +
           valores.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM DESDIS D WHERE D.EMPRESA = :EMPRESA AND D.EXTRA = 'N' GROUP BY 1, 2, 3, 4");
}

// One select of the chart of accounts over `tabela`; `nivel` the NIVEL expression.
QString SelectPlano(const QString& tabela, const QString& nivel, const QString& juncoes,
                    const QString& condicao) {
    // SISTEMA follows the first digit of the code; any other first digit gives NULL.
    return QStringLiteral(
               "SELECT DISTINCT %1.BALCO, %1.TITCO, %1.D_C, %2 AS \"NIVEL\", "
               "CASE SUBSTRING(%1.BALCO FROM 1 FOR 1) WHEN '1' THEN 'O' WHEN '2' THEN 'F' "
               "WHEN '3' THEN 'P' WHEN '4' THEN 'C' END AS \"SISTEMA\" FROM %1 %3 WHERE %4")
        .arg(tabela, nivel, juncoes, condicao);
}

QString NivelPlano(const QString& tabela) {
    // 'S' when characters 5 and 6 of the code are "00", else 'A'; a null code reads as empty and
    // gives 'A'.
    return QStringLiteral(
               "CAST(CASE WHEN SUBSTRING(COALESCE(%1.BALCO,'') FROM 5 FOR 2) = '00' THEN 'S' "
               "ELSE 'A' END AS CHAR(1))")
        .arg(tabela);
}

QString SqlPlanoContas(const M& m) {
    const QString z = QStringLiteral("CONPLA_ZENP");
    const QString juncoes = QStringLiteral(
        "LEFT JOIN CONDIA ON CONDIA.BALCO = CONPLA_ZENP.BALCO AND CONDIA.EMPRESA = "
        "CONPLA_ZENP.EMPRESA LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = CONPLA_ZENP.BALCO");
    const QString condicao = QStringLiteral("CONPLA_ZENP.BALCO IS NOT NULL AND ") +
                             NoPeriodo(m, QStringLiteral("CONPLA_ZENP.DT_INSERIR")) +
                             QStringLiteral(" AND CONPLA_ZENP.EMPRESA = :EMPRESA");
    // The second select repeats the accounts with NIVEL 'S'; UNION drops identical rows, so an 'S'
    // account appears once and the others as both 'A' and 'S'.
    QString sql = SelectPlano(z, NivelPlano(z), juncoes, condicao) + QStringLiteral(" UNION ") +
                  SelectPlano(z, QStringLiteral("CAST('S' AS CHAR(1))"), juncoes, condicao);
    // A period that starts in January also carries the base chart's summary accounts.
    if (m.sDtIni.mid(4, 2) == QLatin1String("01"))
        sql += QStringLiteral(" UNION ") +
               SelectPlano(QStringLiteral("CONPLA"), NivelPlano(QStringLiteral("CONPLA")),
                           QStringLiteral("LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = "
                                          "CONPLA.BALCO"),
                           QStringLiteral("CONPLA.BALCO LIKE '%00'"));
    return sql;
}

// The journal totals of the period by account, read by the "C", "T" and "M" sections.
QString SqlDiario(const M& m) {
    // Grouped by account, title and company and ordered by account; the C, T and M sections all
    // read this statement.
    return QStringLiteral(
               "SELECT C.BALCO, C.TITCO, C.EMPRESA, SUM(C.DEBIT) AS \"DEBIT\", SUM(C.CREDI) AS "
               "\"CREDI\" FROM CONDIA C WHERE     (C.EMPRESA = :EMPRESA) "
               "AND (NOT C.BALCO IS NULL) AND ") +
           NoPeriodo(m, QStringLiteral("C.DATAE")) + QStringLiteral(" GROUP BY 1, 2, 3 ORDER BY 1");
}

QString SqlUnidades(const M&) {
    // Powers whose code starts with 9 are left out.
    return QStringLiteral(
        "SELECT T.ORGAO, O.NOME AS \"NORCAO\", (T.ORGAO||T.UNIDADE) AS \"UNIDADE\", T.NOME AS "
        "\"NUNIDADE\" FROM TABUNIDADE T INNER JOIN TABORGAO O ON O.PODER = T.PODER AND "
        "O.ORGAO = T.ORGAO WHERE NOT T.PODER LIKE '9%' ORDER BY 1, 3");
}

QString SqlProjetos(const M&) {
    return QStringLiteral(
        "SELECT T.PROJATIV, T.NOME, T.INDICADOR,  CASE T.TIPO    WHEN 1 THEN 1    WHEN 2 THEN 2 "
        "   WHEN 3 THEN 0    WHEN 4 THEN 0  END AS \"TIPO\" FROM TABPROJATIV T");
}

QString SqlProgramas(const M&) {
    return QStringLiteral("SELECT T.PROGRAMA, T.NOME, T.OBJETIVO FROM TABPROGRAMA T");
}

QString SqlFontes(const M&) {
    return QStringLiteral("SELECT T.FONGRUPO, T.FONGRUPODESC FROM FONGRUPO T");
}

// Forecast less collection up to the period's end, month by month; 0 for a month without
// collection.
QString SqlExcesso(const M& m) {
    // One output column per month, January first, matching the E record.
    static const char* const meses[] = {"VJANEIRO",  "VFEVEREIRO", "VMARCO",    "VABRIL",
                                        "VMAIO",     "VJUNHO",     "VJULHO",    "VAGOSTO",
                                        "VSETEMBRO", "VOUTUBRO",   "VNOVEMBRO", "VDEZEMBRO"};
    // TOTOR adds TOTOR over every non-extra RECDIS row, with no company filter.
    QStringList colunas = {QStringLiteral(
        "COALESCE((SELECT SUM(RECDIS.TOTOR) FROM RECDIS WHERE RECDIS.EXTRA = 'N'), 0) AS "
        "\"TOTOR\"")};
    // The month number is zero-padded (i = 2 gives "03"); collections after the period's end are
    // not subtracted.
    for (int i = 0; i < 12; ++i)
        colunas << QStringLiteral(
                       "COALESCE((SUM(P.%1)-(SELECT SUM(RECEIT.VAREC) FROM RECEIT WHERE "
                       "(EXTRACT(MONTH FROM RECEIT.DTLAN)=%2) AND (RECEIT.DTLAN <= %3))), 0) AS "
                       "\"%1\"")
                       .arg(QLatin1String(meses[i]), QString::number(i + 1).rightJustified(2, u'0'),
                            m.sDtFim);
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM PREREC P");
}

QString SqlBaixaRestos(const M& m) {
    // Payments charged to fichas whose account starts with 3211, grouped by the month of payment.
    return QStringLiteral(
               "SELECT     EXTRACT(MONTH FROM R.DTLAN) AS \"MES\",     COALESCE(SUM(R.VALOR),0) "
               "AS \"VALOR\" FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP "
               "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE     (D.BALCO LIKE '3211%') AND ") +
           NoPeriodo(m, QStringLiteral("R.DTLAN")) +
           QStringLiteral(" GROUP BY    EXTRACT(MONTH FROM R.DTLAN)");
}

// The head of the three journal records: type, account, level, title and month.
sagres::Registro CabecaDiario(const char* tipo, int conta, int nivel) {
    // The account and level widths differ by record: 6 and 10 for C and T, 10 and 15 for M.
    return {Fixo(tipo), Texto(conta, "BALCO"), Nivel(nivel), Limpo(80, "TITCO")};
}

// Appends b's fields after a's, so a head and a tail form one record.
sagres::Registro operator+(sagres::Registro a, const sagres::Registro& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Secao> MontaSecoes() {
    const auto u8 = [](const char* s) { return QString::fromUtf8(s); };
    // Builds a Secao; with no condicao every row read is written.
    const auto secao = [](QString tipo, QString nome, QString legenda, QString (*sql)(const M&),
                          sagres::Registro registro,
                          std::function<bool(const Escrita&)> condicao = {}) {
        return Secao{std::move(tipo),     std::move(nome),    std::move(legenda), sql,
                     std::move(condicao), std::move(registro)};
    };
    // The same text serves as name and legend.
    const auto mesma = [&](const char* tipo, const char* nome, QString (*sql)(const M&),
                           sagres::Registro registro) {
        return secao(QString::fromLatin1(tipo), u8(nome), u8(nome), sql, std::move(registro));
    };
    std::vector<Secao> s;
    // The identification record starts with a blank, and its type is a space, so Legenda shows the
    // name alone.
    s.push_back(secao(QStringLiteral(" "), u8("Identificação da Entidade"),
                      u8("Tabela de Identificação da Entidade"), SqlIdentificacao,
                      {Brancos(1), Exercicio(), MM1(), MM2(), Texto(80, "NOME"), Digitos(18, "CGC"),
                       Texto(1, "TIPO"), Fixo("00000")}));
    s.push_back(mesma("R", "Registro de Receitas", SqlReceitas,
                      {Fixo("R"), Texto(5, "FICHA"), Digitos(10, "CODRE"), Limpo(80, "NOMRE"),
                       MM2(), Valor("PREVISAO"), Valor("ARRECADADO"), Texto(1, "TIPO"), Brancos(15),
                       Fixo("00000"), Texto(5, "FONGRUPO")}));
    s.push_back(secao(QStringLiteral("D"), u8("Registro de Despesas"), u8("Registro de Despesas"),
                      SqlDespesas,
                      {Fixo("D"),
                       Texto(5, "FICHA"),
                       Texto(5, "ORGAO"),
                       Texto(5, "UNIDADE"),
                       Texto(5, "FUNCAO"),
                       Texto(5, "SUBFUNCAO"),
                       Texto(5, "PROGRAMA"),
                       Texto(1, "TIPO_ACAO"),
                       Texto(6, "PROJATIV"),
                       Texto(6, "ACAO"),
                       Digitos(10, "CATEC"),
                       Texto(5, "FONGRUPO"),
                       Texto(1, "TIPO_DESPESA"),
                       Limpo(80, "NOME"),
                       MM2(),
                       Valor("DOTAC"),
                       Valor("SUPLEMENTADO"),
                       Valor("REDUZIDO"),
                       Valor("EMPENHADO"),
                       Valor("ANULADO"),
                       Zero(),
                       Valor("LIQUIDADO"),
                       Valor("ESTORNADO"),
                       Valor("PAGO"),
                       Valor("PAGO_ESTORNADO"),
                       Valor("RETIDO"),
                       Valor("RETIDO_ESTORNADO"),
                       Fixo("1"),
                       Digitos(15, "CATEC"),
                       Zero(),
                       Fixo("00000"),
                       Zero(),
                       Fixo("N"),
                       Brancos(15)},
                      // January lists every ficha; the other months only those with movement.
                      [](const Escrita& e) {
                          // The month is taken from the period's end, so a free range ending in
                          // January also lists every ficha.
                          return e.modulo().sDtFim.mid(4, 2) == QLatin1String("01") ||
                                 AlgumValor(e, {"SUPLEMENTADO", "REDUZIDO", "EMPENHADO", "ANULADO",
                                                "LIQUIDADO", "ESTORNADO", "PAGO", "PAGO_ESTORNADO",
                                                "RETIDO", "RETIDO_ESTORNADO"});
                      }));
    // A group is written only when one of its six totals is nonzero.
    s.push_back(
        secao(QStringLiteral("U"), u8("Despesas - Total por Recurso Ordinário/Vinculado"),
              u8("Despesas - Total por Recurso Ordinário/Vinculado"), SqlTotaisPorRecurso,
              {Fixo("U"), Texto(5, "FUNCAO"), Texto(5, "SUBFUNCAO"), Texto(5, "PROGRAMA"), MM2(),
               Valor("EMPENHADO_ORD"), Valor("EMPENHADO_VIN"), Valor("LIQUIDADO_ORD"),
               Valor("LIQUIDADO_VIN"), Valor("PAGO_ORD"), Valor("PAGO_VIN"), Digitos(15, "CATEC")},
              [](const Escrita& e) {
                  return AlgumValor(e, {"EMPENHADO_ORD", "EMPENHADO_VIN", "LIQUIDADO_ORD",
                                        "LIQUIDADO_VIN", "PAGO_ORD", "PAGO_VIN"});
              }));
    s.push_back(mesma("B", "Registro de Plano de Contas", SqlPlanoContas,
                      {Fixo("B"), Texto(10, "BALCO"), Limpo(80, "TITCO"), Texto(1, "D_C"),
                       Texto(1, "NIVEL"), Fixo("1"), Brancos(15), Texto(1, "SISTEMA")}));
    // The journal line: head of account, level and title, then the period's month, debit and
    // credit between fixed fillers.
    s.push_back(mesma(
        "C", "Registro Contábeis", SqlDiario,
        CabecaDiario("C", 6, 10) +
            sagres::Registro{MM2(),       Zero(),     Valor("DEBIT"), Valor("CREDI"), Fixo("1"),
                             Brancos(15), Zero(),     Brancos(5),     Brancos(10),    Zero(),
                             Zero(),      Zero(),     Zero(),         Zero(),         Brancos(3),
                             Fixo("Re"),  Brancos(3), Brancos(3),     Brancos(16),    Zero(),
                             Zero(),      Brancos(5), Zero(),         Zero(),         Fixo("Ou"),
                             Brancos(20), Brancos(8)}));
    s.push_back(mesma("T", "Registro de Contas Contábeis (TC01 Balancete do Razão)", SqlDiario,
                      CabecaDiario("T", 6, 10) +
                          sagres::Registro{MM2(), Zero(), Valor("DEBIT"), Valor("CREDI"), Fixo("1"),
                                           Brancos(15), Zero(), Brancos(6), Brancos(10)}));
    s.push_back(mesma("1", "Registro Orgão/Unidade", SqlUnidades,
                      {Fixo("1"), Texto(5, "ORGAO"), Limpo(80, "NORCAO"), Texto(5, "UNIDADE"),
                       Limpo(80, "NUNIDADE")}));
    // The record type of the projects and activities is "1", as the generator has always
    // written it (the same character as the budget units).
    s.push_back(mesma("1", "Registro Projetos/Atividades/Operações", SqlProjetos,
                      {Fixo("1"), Texto(1, "TIPO"), Texto(6, "PROJATIV"), Limpo(80, "NOME"),
                       Brancos(6), Brancos(80), Limpo(320, "INDICADOR")}));
    s.push_back(
        mesma("3", "Registro SubPrograma", SqlProgramas,
              {Fixo("3"), Texto(5, "PROGRAMA"), Limpo(80, "NOME"), Limpo(320, "OBJETIVO")}));
    s.push_back(mesma("4", "Registro Fonte de Recursos", SqlFontes,
                      {Fixo("4"), Texto(5, "FONGRUPO"), Limpo(80, "FONGRUPODESC"), Brancos(15)}));
    // One line with the year of the period's end, the forecast total and the twelve monthly
    // differences.
    s.push_back(mesma("E", "Registro Excesso de Arrecadação", SqlExcesso,
                      {Fixo("E"), YYYY2(), Valor("TOTOR"), Valor("VJANEIRO"), Valor("VFEVEREIRO"),
                       Valor("VMARCO"), Valor("VABRIL"), Valor("VMAIO"), Valor("VJUNHO"),
                       Valor("VJULHO"), Valor("VAGOSTO"), Valor("VSETEMBRO"), Valor("VOUTUBRO"),
                       Valor("VNOVEMBRO"), Valor("VDEZEMBRO")}));
    // The M record reads the same journal totals with wider account and level fields.
    s.push_back(mesma("M", "Registro Movimentação Contábil", SqlDiario,
                      CabecaDiario("M", 10, 15) +
                          sagres::Registro{YYYY2(), MM2(), Brancos(10), Brancos(10), Brancos(16),
                                           Fixo("Ou"), Brancos(20), Brancos(8), Zero(),
                                           Valor("DEBIT"), Valor("CREDI"), Zero(), Zero()}));
    s.push_back(mesma("O", "Registro de Baixa de Empenhos de Restos a Pagar", SqlBaixaRestos,
                      {Fixo("O"),
                       {2,
                        [](const Escrita& e) {
                            // MES comes from EXTRACT and is written as a two-place number.
                            return sagres::CampoNumerico(e.texto(QStringLiteral("MES")), 2);
                        }},
                       Valor("VALOR")}));
    return s;
}

}  // namespace

const std::vector<Secao>& Secoes() {
    // Built on the first call and shared afterwards; C++ initializes the static once even across
    // threads.
    static const std::vector<Secao> secoes = MontaSecoes();
    return secoes;
}

void GeraArquivoCOP(M& modulo, qlonglong empresa, sagres::ArquivoTexto& arquivo,
                    const Acompanhamento& acompanha) {
    // Sections run in list order, which is the order of the records in the file.
    for (const Secao& secao : Secoes()) {
        if (acompanha.inicio) acompanha.inicio(secao);
        // Rows read in this section, passed to linhaLida and to fim.
        int lidas = 0;
        // The SQL is built when Escreve asks for it, from the module's current bounds.
        const sagres::Leiaute leiaute{
            .arquivo = secao.Legenda(),
            .sql = [&] { return secao.sql(modulo); },
            .parametros =
                [empresa](platform::sql::ClientDataset& cds) {
                    // Only statements that declare :EMPRESA take the company; the unit, project,
                    // program, fund, excess and write-off statements have none.
                    if (cds.providerQuery()->paramNames().contains(QStringLiteral("EMPRESA")))
                        cds.setParam(QStringLiteral("EMPRESA"), empresa);
                },
            .comLinhas =
                [&](Escrita& e) {
                    // Reports how many rows the section's query returned, before any is written.
                    if (acompanha.linhasEncontradas)
                        acompanha.linhasEncontradas(e.dados().recordCount());
                },
            // Every row read counts, also one the condition leaves out.
            .valida =
                [&](Escrita& e) {
                    ++lidas;
                    // naoGrava keeps this row out of the file only.
                    if (secao.condicao && !secao.condicao(e)) e.naoGrava();
                    if (acompanha.linhaLida) acompanha.linhaLida(lidas);
                },
            .registro = secao.registro,
            .marcaArquivoExportar = false,
        };
        modulo.Escreve(leiaute, nullptr, arquivo);
        // fim receives the module's STATUS_TXT as this section's Escreve left it, with the rows
        // read.
        if (acompanha.fim) acompanha.fim(secao, modulo.STATUS_TXT, lidas);
    }
}

}  // namespace cop
