/*
 * Small scanners over SQL text that share skipNonCode, so literals, quoted identifiers and
 * comments are passed over the same way in each. firstKeyword reads the leading keyword.
 * parseParams rewrites :NAME markers into positional '?' and records which name each marker takes.
 * firstTableAfterFrom finds the table named after the top-level FROM.
 */
#include "platform/sql/SqlText.h"

namespace platform::sql::sqltext {

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == '_'; }
// '$' may continue an identifier but, like a digit, cannot start one.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

// Skips a literal, quoted identifier or comment starting at i; returns the
// index after it, or i when none starts there.
qsizetype skipNonCode(const QString& s, qsizetype i) {
    const qsizetype n = s.size();
    const QChar c = s[i];
    // A doubled quote counts as part of the literal; an unclosed quote runs to the end of the
    // text.
    if (c == '\'' || c == '"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
        qsizetype j = s.indexOf('\n', i);
        return j < 0 ? n : j + 1;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
        qsizetype j = s.indexOf("*/", i + 2);
        return j < 0 ? n : j + 2;
    }
    return i;
}

}  // namespace

QString firstKeyword(const QString& sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype j = skipNonCode(sql, i);
        if (j != i && sql[i] != '\'' && sql[i] != '"') {
            i = j;
            continue;
        }
        break;
    }
    qsizetype j = i;
    while (j < n && isIdentChar(sql[j])) ++j;
    return sql.mid(i, j - i).toUpper();
}

Parsed parseParams(const QString& sql) {
    Parsed p;
    const QString kw = firstKeyword(sql);
    // These statements are returned unchanged with no parameters, so colon-prefixed names in their
    // bodies stay in the text.
    if (kw == "CREATE" || kw == "ALTER" || kw == "RECREATE") {
        p.sql = sql;
        return p;
    }
    const qsizetype n = sql.size();
    p.sql.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const qsizetype j = skipNonCode(sql, i);
        if (j != i) {
            p.sql += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        const QChar c = sql[i];
        // A colon directly after an identifier character or after another colon does not start a
        // parameter, so "a:b" and "::x" are copied as they are.
        if (c == ':' && i + 1 < n && isIdentStart(sql[i + 1]) &&
            (i == 0 || (!isIdentChar(sql[i - 1]) && sql[i - 1] != ':'))) {
            qsizetype k = i + 1;
            while (k < n && isIdentChar(sql[k])) ++k;
            const QString name = sql.mid(i + 1, k - i - 1).toUpper();
            // Repeated names share one index: "A = :id OR B = :ID" gives names [ID], markers [0,
            // 0] and "A = ? OR B = ?".
            int idx = int(p.names.indexOf(name));
            if (idx < 0) {
                idx = int(p.names.size());
                p.names << name;
            }
            p.markers.push_back(idx);
            p.sql += '?';
            i = k;
            continue;
        }
        p.sql += c;
        ++i;
    }
    return p;
}

QString firstTableAfterFrom(const QString& sql) {
    const qsizetype n = sql.size();
    qsizetype i = 0;
    int depth = 0;  // FROM inside EXTRACT(... FROM ...) or a sub-select does not count
    while (i < n) {
        const qsizetype j = skipNonCode(sql, i);
        if (j != i) {
            i = j;
            continue;
        }
        // Whole words are read at once, so FROM inside a longer identifier never matches.
        if (isIdentStart(sql[i]) && (i == 0 || !isIdentChar(sql[i - 1]))) {
            qsizetype k = i;
            while (k < n && isIdentChar(sql[k])) ++k;
            if (depth == 0 && sql.mid(i, k - i).compare("FROM", Qt::CaseInsensitive) == 0) {
                // Skip blanks and comments up to the table name.
                while (k < n) {
                    if (sql[k].isSpace()) {
                        ++k;
                        continue;
                    }
                    if (sql[k] != '"' && sql[k] != '\'') {
                        qsizetype m = skipNonCode(sql, k);
                        if (m != k) {
                            k = m;
                            continue;
                        }
                    }
                    break;
                }
                // A quoted name is returned as written, without upper-casing; an unclosed quote
                // gives an empty string.
                if (k < n && sql[k] == '"') {
                    qsizetype e = sql.indexOf('"', k + 1);
                    return e < 0 ? QString() : sql.mid(k + 1, e - k - 1);
                }
                qsizetype e = k;
                while (e < n && isIdentChar(sql[e])) ++e;
                return sql.mid(k, e - k).toUpper();
            }
            i = k;
            continue;
        }
        // For example, in "SELECT EXTRACT(YEAR FROM d) FROM orders" the first FROM is at depth 1,
        // so the result is "ORDERS".
        if (sql[i] == '(') ++depth;
        if (sql[i] == ')' && depth > 0) --depth;
        ++i;
    }
    // The result is empty when there is no FROM at the top level.
    return {};
}

}  // namespace platform::sql::sqltext
