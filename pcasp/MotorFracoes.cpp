/*
 * Answers one fragment request of a chart table. Responde sets up a Leitor for the chart, the
 * context and the type, reads the exercise year first when the chart's LeituraAno asks for it,
 * finds the part by name, lets ItensDaParte expand that part's items and lets Molda shape them.
 * Leitor picks the row through Celula, splits the cell with Itens and expands each item with
 * Expande, following "= P" references recursively. The year is parsed at most once per request. A
 * malformed cell or year tag raises std::logic_error only when a request reads it.
 */
#include "pcasp/MotorFracoes.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/sql/Errors.h"

namespace pcasp::fracoes {

namespace {

const QString kTabela = QStringLiteral("CONDIA_TCE.");

// The reason fills %1 and the offending cell fills %2. The error is a std::logic_error, so it is
// kept apart from the ConversionError that a bad year raises.
[[noreturn]] void Malformada(const char* celula, const QString& motivo) {
    throw std::logic_error(
        QStringLiteral("Tabela de frações mal escrita (%1): %2").arg(motivo, celula).toStdString());
}

// One year tag of a row.
struct Anos {
    enum Tipo { Todos, Faixa, TextoIgual, TextoDiferente } tipo = Todos;
    // The open bounds let one-sided tags work as ranges: "<= 2014" keeps de at INT_MIN and sets
    // ate to 2014, so 1990 and 2014 match and 2015 does not.
    int de = INT_MIN;
    int ate = INT_MAX;
    QString texto;

    // Only ranges need the year as an integer. Text tags compare the raw exercise text, exactly
    // and without trimming, so they never raise ConversionError.
    bool inteiro() const { return tipo == Faixa; }
    bool confere(const QString& exercicio, int ano) const {
        switch (tipo) {
            case Todos:
                return true;
            case Faixa:
                return ano >= de && ano <= ate;
            case TextoIgual:
                return exercicio == texto;
            case TextoDiferente:
                return exercicio != texto;
        }
        return false;
    }
};

Anos LeAnos(const char* marca) {
    const QString m = QString::fromLatin1(marca).trimmed();
    Anos a;
    if (m.isEmpty()) return a;
    // Tags are tried as text, then as a range, then as a one-sided bound. Anything else, such as
    // "2015" alone or "< 2015", counts as a malformed table.
    static const QRegularExpression texto(QStringLiteral(R"x(^(=|<>)\s*"([^"]*)"$)x"));
    static const QRegularExpression faixa(QStringLiteral(R"(^(\d+)\s*-\s*(\d+)$)"));
    static const QRegularExpression limite(QStringLiteral(R"(^(<=|>=)\s*(\d+)$)"));
    if (const auto t = texto.match(m); t.hasMatch()) {
        a.tipo = t.captured(1) == QLatin1String("=") ? Anos::TextoIgual : Anos::TextoDiferente;
        a.texto = t.captured(2);
    } else if (const auto f = faixa.match(m); f.hasMatch()) {
        a.tipo = Anos::Faixa;
        a.de = f.captured(1).toInt();
        a.ate = f.captured(2).toInt();
    } else if (const auto l = limite.match(m); l.hasMatch()) {
        a.tipo = Anos::Faixa;
        (l.captured(1) == QLatin1String("<=") ? a.ate : a.de) = l.captured(2).toInt();
    } else {
        Malformada(marca, QStringLiteral("marca de anos"));
    }
    return a;
}

bool TipoConfere(const Linha& l, int tipo) { return l.tipo == kTodoTipo || l.tipo == tipo; }

// Splits a cell at the commas that are outside quotes and brackets.
QStringList Itens(const char* celula) {
    const QString c = QString::fromUtf8(celula);
    QStringList itens;
    QString atual;
    bool aspas = false;
    int colchetes = 0;
    // Quote characters stay in the item, and Expande strips them later; brackets inside quotes are
    // not counted. Parentheses are not tracked, so an SQL expression that holds commas must be
    // quoted: UG, "COALESCE(A, B)", [ISF] splits into three items.
    for (const QChar ch : c) {
        if (ch == QLatin1Char('"')) aspas = !aspas;
        if (!aspas && ch == QLatin1Char('[')) ++colchetes;
        if (!aspas && ch == QLatin1Char(']')) --colchetes;
        if (ch == QLatin1Char(',') && !aspas && colchetes == 0) {
            itens << atual.trimmed();
            atual.clear();
        } else {
            atual += ch;
        }
    }
    if (aspas || colchetes != 0) Malformada(celula, QStringLiteral("aspas ou colchetes abertos"));
    itens << atual.trimmed();
    // An empty cell, a doubled comma or a trailing comma raises here. A cell meant to yield the
    // empty text must therefore say "(empty text)".
    for (const QString& i : itens)
        if (i.isEmpty()) Malformada(celula, QStringLiteral("item vazio"));
    return itens;
}

bool NomeDeColuna(const QString& item) {
    static const QRegularExpression nome(
        QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)?$)"));
    return nome.match(item).hasMatch();
}

QString ColunaQualificada(const QString& nome) {
    return nome.contains(QLatin1Char('.')) ? nome : kTabela + nome;
}

// A select item without its alias: "X AS NOME" -> "X".
QString SemApelido(const QString& item) {
    // Only a trailing alias is removed. "COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO" loses " AS
    // CDACAO", but the AS inside "CAST(... AS INTEGER)" stays, because text follows it.
    static const QRegularExpression apelido(
        QStringLiteral(R"(\s*\bAS\s+[A-Za-z_][A-Za-z0-9_]*\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    QString s = item;
    s.remove(apelido);
    return s;
}

class Leitor {
public:
    Leitor(const Plano& plano, const Contexto& contexto, int tipo)
        : plano_(plano), contexto_(contexto), tipo_(tipo) {}

    // Reads the year now when some row of the type carries a year range.
    void LeAnoDoTipo() {
        // This runs before the part is known. In a PorTipo chart, a ranged row of the type
        // therefore makes even a request for an unknown part parse the year.
        for (const Linha& l : plano_.linhas)
            if (TipoConfere(l, tipo_) && LeAnos(l.anos).inteiro()) {
                Ano();
                return;
            }
    }
    void LeAno() { Ano(); }

    int IndiceParte(const QString& parte) const {
        for (std::size_t i = 0; i < plano_.partes.size(); ++i)
            if (parte == QLatin1String(plano_.partes[i].nome)) return int(i);
        return -1;
    }

    // The items of a part, shaped for that part (aliases dropped when asked);
    // nullopt when the part yields nothing.
    std::optional<QStringList> ItensDaParte(int indice, bool agrupamento, int profundidade = 0) {
        // Each hop of "= P" adds one level, and a reference to its own part is refused at once. A
        // chain deeper than the part count can only be a cycle such as S → G → S, and it raises.
        if (profundidade > kMaxPartes) Malformada("=", QStringLiteral("referência circular"));
        const char* celula = Celula(indice);
        if (!celula) return std::nullopt;
        const QString c = QString::fromUtf8(celula).trimmed();
        if (c == QLatin1String("-")) return std::nullopt;
        if (c == QLatin1String("(empty text)")) return QStringList();
        if (c.startsWith(QLatin1Char('='))) {
            const int outra = IndiceParte(c.mid(1).trimmed());
            if (outra < 0 || outra == indice) Malformada(celula, QStringLiteral("referência"));
            // Items taken from an array part must be plain column names, and they are then
            // qualified: "= A" over "UG, BALCO" gives CONDIA_TCE.UG and CONDIA_TCE.BALCO. An array
            // that holds (empty) or quoted text cannot be referenced this way.
            const bool origemArranjo = plano_.partes[std::size_t(outra)].forma == Forma::Arranjo;
            auto itens = ItensDaParte(outra, agrupamento, profundidade + 1);
            if (itens && origemArranjo)
                for (QString& i : *itens) {
                    if (!NomeDeColuna(i)) Malformada(celula, QStringLiteral("nome do arranjo"));
                    i = ColunaQualificada(i);
                }
            // Bracketed items already took their grouping form in the recursive call. This step
            // strips the aliases written inside quoted items, such as " AS CDACAO".
            if (itens && agrupamento)
                for (QString& i : *itens) i = SemApelido(i);
            return itens;
        }
        const bool arranjo = plano_.partes[std::size_t(indice)].forma == Forma::Arranjo;
        QStringList saida;
        for (const QString& item : Itens(celula)) {
            const auto texto = Expande(celula, item, arranjo, agrupamento);
            if (!texto) return std::nullopt;
            saida << *texto;
        }
        return saida;
    }

private:
    int Ano() {
        // The result is cached, so one request parses the year at most once and raises on its
        // first use.
        if (!ano_) ano_ = AnoInteiro(contexto_.exercicio);
        return *ano_;
    }

    // The cell of the row that speaks for this type, part and year.
    const char* Celula(int indice) {
        std::vector<const Linha*> candidatas;
        bool precisaAno = false;
        const auto junta = [&](std::span<const Linha> linhas) {
            for (const Linha& l : linhas)
                if (TipoConfere(l, tipo_) && l.celulas[std::size_t(indice)]) {
                    candidatas.push_back(&l);
                    precisaAno = precisaAno || LeAnos(l.anos).inteiro();
                }
        };
        junta(plano_.linhas);
        const Heranca& h = plano_.heranca;
        // Borrowed rows join after the chart's own rows. The type test comes first, so a chart
        // with no borrowed types never parses the year here.
        if (std::find(h.tipos.begin(), h.tipos.end(), tipo_) != h.tipos.end() && Ano() <= h.ateAno)
            junta(h.linhas);
        // The year is parsed only when some candidate carries a range. With only text or untagged
        // rows, ano stays 0 and is never compared.
        const int ano = precisaAno ? Ano() : 0;
        const Linha* semAno = nullptr;
        // The first matching tagged row wins, wherever it sits. The first untagged row is only the
        // fallback. For MT type 3 with the exercise "2015", the untagged row is kept aside, and
        // the later = "2015" row matches and is returned.
        for (const Linha* l : candidatas) {
            const Anos a = LeAnos(l->anos);
            if (a.tipo == Anos::Todos) {
                if (!semAno) semAno = l;
            } else if (a.confere(contexto_.exercicio, ano)) {
                return l->celulas[std::size_t(indice)];
            }
        }
        return semAno ? semAno->celulas[std::size_t(indice)] : nullptr;
    }

    std::optional<QString> Expande(const char* celula, const QString& item, bool arranjo,
                                   bool agrupamento) const {
        // A quoted item is used verbatim: it gets no CONDIA_TCE. prefix and is not split at its
        // inner commas.
        if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) &&
            item.endsWith(QLatin1Char('"')))
            return item.mid(1, item.size() - 2);
        if (item == QLatin1String("(empty)")) {
            if (!arranjo) Malformada(celula, QStringLiteral("(empty) fora de arranjo"));
            return QString();
        }
        if (item.startsWith(QLatin1Char('['))) {
            for (const Item& i : plano_.itens)
                if (item == QLatin1String(i.nome)) {
                    if (i.calcula) return i.calcula(contexto_, agrupamento);
                    return QString::fromUtf8(agrupamento ? i.agrupamento : i.selecao);
                }
            Malformada(celula, QStringLiteral("item desconhecido ") + item);
        }
        if (!NomeDeColuna(item)) Malformada(celula, QStringLiteral("item ") + item);
        return arranjo ? item : ColunaQualificada(item);
    }

    const Plano& plano_;
    const Contexto& contexto_;
    int tipo_;
    std::optional<int> ano_;
};

QVariant Molda(Forma forma, const QStringList& itens) {
    switch (forma) {
        case Forma::Arranjo:
            return itens;
        case Forma::Lista:
            return itens.join(QStringLiteral(", "));
        case Forma::SelecaoMSC: {
            QString s = itens.isEmpty() ? QString() : QStringLiteral(" ");
            for (const QString& i : itens) s += i + QStringLiteral(", ");
            return s;
        }
        case Forma::AgrupamentoMSC:
            return itens.isEmpty() ? QString()
                                   : QStringLiteral(" , ") + itens.join(QStringLiteral(", ")) +
                                         QStringLiteral(" ");
        case Forma::JuncoesMSC: {
            QString s;
            for (const QString& i : itens) s += QStringLiteral(" ") + i;
            return itens.isEmpty() ? s : s + QStringLiteral(" ");
        }
    }
    return {};
}

}  // namespace

int AnoInteiro(const QString& exercicio) {
    bool ok = false;
    // Leading and trailing spaces are ignored, so " 2016 " reads as 2016. Text that is empty or
    // not numeric raises.
    const int ano = exercicio.trimmed().toInt(&ok);
    if (!ok)
        throw platform::sql::ConversionError(platform::sql::ErrorKind::InvalidInteger, exercicio);
    return ano;
}

QVariant Responde(const Plano& plano, const Contexto& contexto, int tipo, const QString& parte) {
    Leitor leitor(plano, contexto, tipo);
    // Sempre and PorTipo read the year before the part is looked up, so a bad year raises even
    // when the part name is unknown.
    if (plano.leitura == LeituraAno::Sempre) leitor.LeAno();
    if (plano.leitura == LeituraAno::PorTipo) leitor.LeAnoDoTipo();
    const int indice = leitor.IndiceParte(parte);
    if (indice < 0) return {};
    const Parte& p = plano.partes[std::size_t(indice)];
    const auto itens = leitor.ItensDaParte(indice, p.agrupamento);
    if (!itens) return {};
    // "(empty text)" ends here. An array part answers an empty QStringList and any other part
    // answers the empty QString, never the invalid QVariant that "-" or a missing cell gives.
    if (itens->isEmpty())
        return p.forma == Forma::Arranjo ? QVariant(QStringList()) : QVariant(QStringLiteral(""));
    return Molda(p.forma, *itens);
}

}  // namespace pcasp::fracoes
