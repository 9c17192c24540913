// Layout of revenue and expense codes per state: revenue code lengths, revenue
// levels and masks, default sub-breakdowns, and the code value classes.

#include <array>

#include "pcasp/TPCASP.h"

namespace pcasp {

namespace {

// One rule per state. Lengths count the characters of a code after its points are removed.
struct RegraUF {
    int receitaAntes2018;     // characters of a revenue code (no points) before 2018
    int receita2018;          // in 2018
    int receitaDesde2019;     // from 2019 on
    const char* subdesdobro;  // default sub-breakdown of an expense nature
};

// Indexed by TPCASPUF.
constexpr std::array<RegraUF, kQuantidadeUF> kRegras = {{
    {8, 10, 10, "00"},         // AC
    {16, 14, 14, "00000000"},  // AL
    {8, 8, 8, "00"},           // AM
    {8, 8, 8, "00"},           // AP
    {8, 12, 12, "00"},         // BA
    {8, 10, 10, "00"},         // CE
    {8, 8, 8, "00"},           // DF
    {8, 8, 8, "00"},           // ES
    {8, 8, 8, "00"},           // GO
    {8, 8, 8, "00"},           // MA
    {8, 8, 8, "00"},           // MG
    {8, 8, 8, "00"},           // MS
    {10, 14, 14, "0000"},      // MT
    {10, 10, 10, "0000"},      // PA
    {8, 8, 8, "00"},           // PB
    {8, 8, 8, "00"},           // PE
    {8, 8, 8, "00"},           // PI
    {12, 14, 14, "0000"},      // PR
    {8, 8, 8, "00"},           // RJ
    {8, 10, 10, "00"},         // RN
    {14, 14, 14, "000000"},    // RO
    {8, 8, 8, "00"},           // RR
    {14, 14, 14, "000000"},    // RS
    {8, 8, 8, "00"},           // SC
    {8, 8, 8, "00"},           // SE
    {8, 8, 10, "00"},          // SP
    {16, 16, 16, "00000000"},  // TO
}};

// Indexes by the enum value, so the order of kRegras must follow TPCASPUF.
const RegraUF& Regra(TPCASPUF uf) { return kRegras[std::size_t(uf)]; }

// Exact, case-sensitive comparison with each listed code.
bool EstadoEm(const QString& estado, std::initializer_list<const char*> lista) {
    for (const char* e : lista)
        if (estado == QLatin1String(e)) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- TCatec

TCatec::TCatec(const QString& Value) {
    // An empty value leaves every part empty.
    if (Value.isEmpty()) return;
    // The first five parts fill category through breakdown. Any further parts are appended to
    // Subdesdobro without points, e.g. "3.3.90.39.01.00.01" gives Subdesdobro "0001". Each part is
    // trimmed first.
    const QStringList itens = Value.split(QLatin1Char('.'));
    QString* niveis[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const QString item = itens[i].trimmed();
        if (i < 5)
            *niveis[i] = item;
        else
            Subdesdobro += item;
    }
}

// The first four parts always appear, even when empty, which yields bare dots; breakdown and
// sub-breakdown appear only when set.
QString TCatec::ToString() const {
    QString s = Categoria + '.' + Grupo + '.' + Modalidade + '.' + Elemento;
    if (!Desdobro.isEmpty()) s += '.' + Desdobro;
    if (!Subdesdobro.isEmpty()) s += '.' + Subdesdobro;
    return s;
}

// The exercise is ignored; only the state's default sub-breakdown matters, and it is used only
// when the code has none.
QString TCatec::ToString(TPCASPUF Uf, const QString&) const {
    const QString chave = Categoria + Grupo + Modalidade + Elemento + Desdobro;
    return chave +
           (Subdesdobro.isEmpty() ? QString::fromLatin1(Regra(Uf).subdesdobro) : Subdesdobro);
}

// ---------------------------------------------------------------- TCodre

QString TCodre::ToString(TPCASPUF Uf, const QString& _Exerc) const {
    bool ok = false;
    const int ano = _Exerc.trimmed().toInt(&ok);
    // The exercise must be an integer after trimming; otherwise ErroPCASP is thrown before any
    // rule is used.
    if (!ok)
        throw ErroPCASP(QStringLiteral("Exercício inválido para o PCASP: \"%1\".").arg(_Exerc));
    const RegraUF& r = Regra(Uf);
    // For example, BA allows 8 characters before 2018 and 12 from 2018 on, while SP allows 8 up to
    // 2018 and 10 from 2019.
    const int tamanho = ano >= 2019   ? r.receitaDesde2019
                        : ano == 2018 ? r.receita2018
                                      : r.receitaAntes2018;
    QString codigo = Codre;
    codigo.remove(QLatin1Char('.'));
    // A longer code is cut; a shorter one is returned whole, with no padding.
    return codigo.left(tamanho);
}

// ---------------------------------------------------------------- service rules

bool TPCASP::GetEstruturaReceita2018() const {
    if (Ano() < 2018) return false;
    // TO moves to the 2018 structure only from 2019.
    if (FEstado == QLatin1String("TO") && Ano() == 2018) return false;
    return true;
}

int TPCASP::GetNiveisReceita() const {
    if (GetEstruturaReceita2018()) {
        if (EstadoEm(FEstado, {"RS", "MT", "TO", "RO", "PR", "AL"})) return 11;
        if (FEstado == QLatin1String("BA")) return 10;
        if (EstadoEm(FEstado, {"AC", "CE", "PA", "RN"})) return 9;
        // The SP test looks at F_UF_RECEITA, not FEstado, and applies only from 2019.
        if (F_UF_RECEITA == QLatin1String("SP") && Ano() >= 2019) return 9;
        return 8;
    }
    if (EstadoEm(FEstado, {"TO", "AL"})) return 11;
    if (EstadoEm(FEstado, {"RO", "RS"})) return 10;
    if (FEstado == QLatin1String("PR")) return 9;
    if (EstadoEm(FEstado, {"MT", "PA", "AC"})) return 8;
    return 7;
}

QString TPCASP::GetMascaraReceita() const {
    const int niveis = GetNiveisReceita();
    // Under the 2018 structure the level count is never below 8, so the default case covers 8.
    // Each level past the eighth adds one "\\.00" segment to the mask.
    if (GetEstruturaReceita2018()) {
        switch (niveis) {
            case 11:
                return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
            case 10:
                return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
            case 9:
                return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
            default:
                return QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
        }
    }
    // Under the older structure the default covers 7 levels, and each level beyond adds one
    // two-digit segment.
    switch (niveis) {
        case 11:
            return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
        case 10:
            return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
        case 9:
            return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
        case 8:
            return QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
        default:
            return QStringLiteral("0000\\.00\\.00\\.00;1;_");
    }
}

// Uses the state passed in, not the service's own state; e.g. "RS" gives 6 and "AL" gives 8.
int TPCASP::GetTamanhoSubdesdobro(const QString& estado) const {
    return int(qstrlen(Regra(UFDoCodigo(estado)).subdesdobro));
}

}  // namespace pcasp
