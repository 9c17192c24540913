// Account and filter lookups of the PCASP service: commitment accounts of an
// expense nature, patrimonial variation of a revenue code, paired liability
// account, auxiliary files, ordinary source of funds and national natures.

#include <QHash>

#include "pcasp/TPCASP.h"

namespace pcasp {

namespace {

// Stored filters name the account column with this placeholder.
QString TrocaConta(QString filtro) {
    // Every occurrence of the placeholder is replaced, so a filter that names the account column
    // more than once gets BALCO in each place.
    return filtro.replace(QLatin1String("/*CONTA*/"), QLatin1String("BALCO"));
}

// Removes every point from a copy, e.g. "3.3.90.39.01" becomes "33903901".
QString SemPontos(QString codigo) { return codigo.remove(QLatin1Char('.')); }

// Literal text inside a quoted SQL string (inner quotes doubled).
QString DentroDeAspas(QString valor) {
    // Doubling each single quote keeps the value inside its quoted literal, e.g. O'X becomes O''X.
    return valor.replace(QLatin1Char('\''), QLatin1String("''"));
}

}  // namespace

// ---------------------------------------------------------------- expense nature

std::unique_ptr<IPCASPDespesaResult> TPCASP::GetContasDespesa(const QString& natureza) const {
    // The key has no points and carries the state's default sub-breakdown when the nature has
    // none, e.g. "3.3.90.39.01" under RS becomes "33903901000000".
    const QString chave = TCatec(natureza).ToString(Uf(), FExercicio);
    TPCASPDados d = FDataAccess->ExecutaConsultaPCASP(
        QStringLiteral("select * from TABCATEC where CATEC = ") + LiteralSQL(chave) +
        QStringLiteral(" and uf = ") + LiteralSQL(F_UF_DESPESA) + QStringLiteral(" and ano = ") +
        LiteralSQL(FExercicio) + QStringLiteral(" "));

    // The result starts empty and is returned as it is when the RS fallback finds nothing either.
    auto r = std::make_unique<TPCASPDespesaResult>();
    // Only RS falls back on the entity database; for any other state an empty reference result
    // goes straight on to the setters below.
    if (d.vazio() && Uf() == TPCASPUF::UfRS) {
        // RS entities may register sub-natures of their own that the
        // reference table does not know yet.
        d = FDataAccess->ExecutaConsulta(
            QStringLiteral("select * from tabcatec_sub where catecsub = ") + LiteralSQL(natureza) +
            QStringLiteral(" and valido = 'S' and importado = 'N' "));
        // The sub-nature table is matched against the nature as the caller gave it, points
        // included, not against the key built above.
        if (d.vazio()) return r;
    }
    // Only the first row is read. The filters get the placeholder swapped for BALCO, while the
    // account numbers are copied exactly as stored.
    r->SetFiltroDebito(TrocaConta(d.texto(0, QStringLiteral("EMPENHO_DEBITO"))));
    r->SetFiltroCredito(TrocaConta(d.texto(0, QStringLiteral("EMPENHO_CREDITO"))));
    r->SetContaDebito(d.texto(0, QStringLiteral("CONTA_VARIACAO")));
    r->SetContaCredito(d.texto(0, QStringLiteral("CONTA_COMPETEN")));
    return r;
}

// ---------------------------------------------------------------- revenue code

std::unique_ptr<IPCASPReceitaResult> TPCASP::GetContasReceita(const QString& receita) const {
    // The code loses its points and is cut to the state's length for the exercise. For example,
    // "1112.50.01.01" under SP keeps "1112500101" from 2019 on but only "11125001" in 2018.
    const QString chave = SemPontos(TCodre(receita).ToString(Uf(), FExercicio));
    const TPCASPDados d = FDataAccess->ExecutaConsultaPCASP(
        QStringLiteral("select * from tabreceita where codre = ") + LiteralSQL(chave) +
        QStringLiteral(" and uf = ") + LiteralSQL(F_UF_RECEITA) + QStringLiteral(" and ano = ") +
        LiteralSQL(FExercicio) + QStringLiteral(" "));

    // No empty check and no fallback table here, unlike GetContasDespesa; the setters read row 0
    // of whatever the query returned.
    auto r = std::make_unique<TPCASPReceitaResult>();
    // The _V setters take the variation columns and the _C setters the competence columns, the
    // same column pair that the expense lookup uses for its accounts.
    r->SetFILTRO_BALCO_PATRIM_V(TrocaConta(d.texto(0, QStringLiteral("FILTRO_VARIACAO"))));
    r->SetFILTRO_BALCO_PATRIM_C(TrocaConta(d.texto(0, QStringLiteral("FILTRO_COMPETEN"))));
    r->SetCONTA_BALCO_PATRIM_V(d.texto(0, QStringLiteral("CONTA_VARIACAO")));
    r->SetCONTA_BALCO_PATRIM_C(d.texto(0, QStringLiteral("CONTA_COMPETEN")));
    return r;
}

// ---------------------------------------------------------------- paired account

QString TPCASP::GetContaCorrespondente(const QString& conta) const {
    // Pairs come from the previous year's plan (Ano() - 1), restricted to event 8.13-22 and
    // accounts starting with 2. Ordering by GRUPO puts a pair's two rows next to each other.
    const TPCASPDados d = FDataAccess->ExecutaConsultaPCASP(
        QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE "
                       "'2%' AND ANO=") +
        LiteralSQL(QString::number(Ano() - 1)) + QStringLiteral(" AND UF = ") +
        LiteralSQL(F_UF_PLANO) + QStringLiteral(" ORDER BY GRUPO"));

    const int n = int(d.linhas.size());
    for (int i = 0; i < n; ++i) {
        // The first row whose CONTA equals the argument decides the answer; later rows with the
        // same account are never examined.
        if (d.texto(i, QStringLiteral("CONTA")) != conta) continue;
        // A debit row is paired with the row after it; the last row has no
        // pair, and an account is never its own pair.
        if (d.texto(i, QStringLiteral("D_C")) != QLatin1String("D") || i + 1 >= n) return {};
        // For rows (G1, 2.1, D) and (G1, 2.2, C), account 2.1 gives 2.2, while account 2.2 gives
        // empty text because its row is a credit.
        return d.texto(i + 1, QStringLiteral("CONTA"));
    }
    return {};
}

// ---------------------------------------------------------------- auxiliary files

QVariant TPCASP::GetArquivoAuxiliar(const QString& nomeArquivo) const {
    // The name is upper-cased before it is compared with nomearq.
    const TPCASPDados d = FDataAccess->ExecutaConsultaPCASP(
        QStringLiteral("select codigo,dados from arq_aux where nomearq = ") +
        LiteralSQL(nomeArquivo.toUpper()));
    // A missing file gives a null QVariant; when several rows match, only the first row's DADOS is
    // returned.
    if (d.vazio()) return {};
    return d.valor(0, QStringLiteral("DADOS"));
}

// ---------------------------------------------------------------- ordinary source

QString TPCASP::GetFiltroFonteOrdinaria(const QString& alias) const {
    // The alias is put in front of every column, so the text fits a query in which the source
    // table has that alias.
    const QString& A = alias;
    // GO needs two alternatives: sources 0, 5, 16, 17 and 89 on their own, or 90 to 93 only with
    // link groups 024, 028 or 032. That cannot be written as a single suffix from the table below.
    if (FEstado == QLatin1String("GO"))
        return QStringLiteral(" ((CAST(") + A +
               QStringLiteral(".FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR ") +
               QStringLiteral(" (CAST(") + A +
               QStringLiteral(".FONCODIGO AS INTEGER) IN (90,91,92,93) AND ") + A +
               QStringLiteral(".VINGRUPO IN ('024','028','032'))) ");

    // Each entry completes " ( CAST(<alias>" with a column and a value list. The cast to INTEGER
    // compares codes numerically, so 0001 and 1 match alike. The table is built once, on the first
    // call.
    static const QHash<QString, QString> sufixos = {
        {"BA", ".FONCODIGO AS INTEGER) IN (0,01) ) "},
        {"CE", ".FONCODIGO AS INTEGER) IN (1) ) "},
        {"MT", ".FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"MS", ".FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"PA", ".FONGRUPO AS INTEGER) IN (1,3) ) "},
        {"PI", ".FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"RR", ".FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"SP", ".FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
        {"RS", ".FONCODIGO AS INTEGER) IN (0001,0020) ) "},
        {"MG", ".VINGRUPO AS INTEGER) IN (000,001) ) "},
        {"AM", ".FONCODIGO AS INTEGER) IN (010) ) "},
        {"AP", ".FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"MA", ".FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"RO", ".FONCODIGO AS INTEGER) IN (00,01) ) "},
        {"RN", ".FONCODIGO AS INTEGER) IN (00,000) ) "},
        {"PB", ".FONCODIGO AS INTEGER) IN (00,001,111) ) "},
        {"RJ", ".FONCODIGO AS INTEGER) IN (0,00,11) ) "},
        {"TO", ".FONCODIGO AS INTEGER) IN (00) ) "},
    };
    const auto it = sufixos.constFind(FEstado);
    // A state that is neither GO nor in the table gets empty text, meaning no filter at all.
    if (it == sufixos.constEnd()) return {};
    // For example, alias "F" in CE gives " ( CAST(F.FONCODIGO AS INTEGER) IN (1) ) ".
    return QStringLiteral(" ( CAST(") + A + *it;
}

// ---------------------------------------------------------------- national natures

const std::vector<TPCASP::NaturezaNacional>& TPCASP::NaturezasNacionais() const {
    // The national table (uf 'ZZ') of the exercise is read once per object and cached in FCdsNMSC,
    // which lets this const method fill it. An empty result is cached as well, so the table is not
    // queried again.
    if (!FCdsNMSC) {
        const TPCASPDados d = FDataAccess->ExecutaConsultaPCASP(
            QStringLiteral("select categoria c, grupo g, modalidade m, elemento e, desdobro d, "
                           "tipo from tabcatec where uf = 'ZZ' and ano = ") +
            LiteralSQL(FExercicio) + QStringLiteral(" "));
        std::vector<NaturezaNacional> linhas;
        linhas.reserve(d.linhas.size());
        // Columns are read through the short aliases C, G, M, E and D given in the select.
        for (int i = 0; i < int(d.linhas.size()); ++i)
            linhas.push_back({d.texto(i, "C"), d.texto(i, "G"), d.texto(i, "M"), d.texto(i, "E"),
                              d.texto(i, "D"), d.texto(i, "TIPO")});
        FCdsNMSC = std::move(linhas);
    }
    return *FCdsNMSC;
}

// Cuts the pointless code at fixed positions of 1, 1, 2, 2 and 2 characters, e.g. "3.3.90.39.01"
// gives 3, 3, 90, 39, 01. A shorter code leaves the trailing parts empty, and characters past the
// eighth are ignored.
TPCASP::NaturezaCortada TPCASP::CortaNatureza(const QString& natureza) {
    const QString s = SemPontos(natureza);
    return {s.mid(0, 1), s.mid(1, 1), s.mid(2, 2), s.mid(4, 2), s.mid(6, 2)};
}

bool TPCASP::ExisteNaturezaDespesa(const QString& natureza, bool somenteAnalitica) const {
    const auto& nacionais = NaturezasNacionais();
    // With no national table, no nature counts as existing.
    if (nacionais.empty()) return false;
    const NaturezaCortada n = CortaNatureza(natureza);
    const auto existe = [&](const char* tipo) {
        for (const NaturezaNacional& r : nacionais)
            if (r.C == n.C && r.G == n.G && r.M == n.M && r.E == n.E && r.D == n.D &&
                r.TIPO == QLatin1String(tipo))
                return true;
        return false;
    };
    // Analytic-only asks for type A; otherwise either an S row or an A row with the same five
    // parts is enough.
    if (somenteAnalitica) return existe("A");
    return existe("S") || existe("A");
}

QString TPCASP::GetFiltroNaturezaDespesa(const QString& natureza) const {
    const auto& nacionais = NaturezasNacionais();
    if (nacionais.empty()) return {};
    const NaturezaCortada n = CortaNatureza(natureza);

    // Deepest level of the code (element, modality, group, category) that
    // exists nationally, whatever its type.
    const auto algum = [&](int niveis) {
        // Compares the first `niveis` parts in the order category, group, modality, element; the
        // breakdown never takes part in the test.
        for (const NaturezaNacional& r : nacionais) {
            if (r.C != n.C) continue;
            if (niveis >= 2 && r.G != n.G) continue;
            if (niveis >= 3 && r.M != n.M) continue;
            if (niveis >= 4 && r.E != n.E) continue;
            return true;
        }
        return false;
    };
    // The prefix is escaped for the quoted literal and followed by %, which matches every code
    // that starts with it.
    const auto like = [](const QString& prefixo) {
        return QStringLiteral(" TABCATEC.CATEC LIKE '") + DentroDeAspas(prefixo) +
               QStringLiteral("%' ");
    };
    if (algum(4)) return like(n.C + n.G + n.M + n.E);
    if (algum(3)) return like(n.C + n.G + n.M);
    if (algum(2)) return like(n.C + n.G);
    if (algum(1)) return like(n.C);
    if (n.C == QLatin1String("7")) {
        // Category 7 falls back on the national nature 9.9.99.99.99 when the
        // table has it.
        for (const NaturezaNacional& r : nacionais)
            if (r.C == QLatin1String("9") && r.G == QLatin1String("9") &&
                r.M == QLatin1String("99") && r.E == QLatin1String("99") &&
                r.D == QLatin1String("99"))
                return like(QStringLiteral("99999999"));
    }
    // When no level matches, the prefix "-1" is used, so a non-empty national table always yields
    // a LIKE condition; empty text comes only from an empty table.
    return like(QStringLiteral("-1"));
}

}  // namespace pcasp
