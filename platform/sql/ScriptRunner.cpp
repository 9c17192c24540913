/*
 * Cuts isql-style script text into statements and runs them on a connection. splitScript walks the
 * text once, tracking the current terminator and line number, and hands each span to a flush step.
 * That step either consumes a SET TERM or records the statement. ScriptRunner::run then sorts each
 * statement by its first one or two keywords and either skips it, ends the transaction, or
 * executes it with or without commits around it. runFile only reads the file and passes its path
 * on as the name used in error text.
 */
#include "platform/sql/ScriptRunner.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"

namespace platform::sql {

namespace {

// Upper-cases the text and collapses its blanks before splitting, so "create   database 'x'" with
// count 2 gives "CREATE DATABASE"; text with fewer words gives a shorter result.
QString firstWords(const QString& text, int count) {
    const QStringList words = text.simplified().toUpper().split(' ', Qt::SkipEmptyParts);
    return words.mid(0, count).join(' ');
}

// Drops leading comments so the first keyword can be read.
QString stripLeadingComments(const QString& s) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    for (;;) {
        while (i < n && s[i].isSpace()) ++i;
        // Blanks and any run of comments are skipped in turn. A comment with no end takes the rest
        // of the text, so the result is then empty.
        if (i + 1 < n && s[i] == '-' && s[i + 1] == '-') {
            const qsizetype e = s.indexOf('\n', i);
            i = e < 0 ? n : e + 1;
        } else if (i + 1 < n && s[i] == '/' && s[i + 1] == '*') {
            const qsizetype e = s.indexOf("*/", i + 2);
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    return s.mid(i);
}

}  // namespace

QList<ScriptStatement> splitScript(const QString& script) {
    QList<ScriptStatement> out;
    // The terminator can change partway through the script, so every comparison reads it from this
    // variable.
    QString term = ";";
    const qsizetype n = script.size();
    qsizetype start = 0;
    qsizetype i = 0;
    int line = 1;
    int startLine = 1;
    bool startSet = false;
    // With ';' as terminator, "SET TERM ^ ;" reaches flush as "SET TERM ^" and captures "^". The
    // later "SET TERM ; ^" reaches it as "SET TERM ;" and restores ';'.
    static const QRegularExpression setTerm(R"(^\s*SET\s+TERM\s+(\S+)\s*$)",
                                            QRegularExpression::CaseInsensitiveOption);
    auto flush = [&](qsizetype end) {
        const QString raw = script.mid(start, end - start);
        const QString body = stripLeadingComments(raw).trimmed();
        if (!body.isEmpty()) {
            const auto m = setTerm.match(body);
            if (m.hasMatch()) {
                term = m.captured(1);
            } else {
                // Line of the first character after blanks and comments.
                const qsizetype offset = raw.size() - stripLeadingComments(raw).size();
                out.append({body, startLine + int(raw.left(offset).count('\n'))});
            }
        }
        startSet = false;
    };
    while (i < n) {
        // A span begins at the first character after the previous terminator, including a newline,
        // so startLine is taken before that newline is counted.
        if (!startSet) {
            start = i;
            startLine = line;
            startSet = true;
        }
        const QChar c = script[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        // Inside quotes a doubled quote is an escaped quote and newlines still advance the line
        // count; no terminator is looked for here.
        if (c == '\'' || c == '"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == '\n') ++line;
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
            continue;
        }
        // The scan stops at the newline rather than past it, so the newline branch above still
        // counts the line.
        if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            while (i < n && script[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            qsizetype e = script.indexOf("*/", i + 2);
            e = e < 0 ? n : e + 2;
            line += int(script.mid(i, e - i).count('\n'));
            i = e;
            continue;
        }
        // This check comes after the quote and comment branches, so a terminator inside them is
        // ignored. Multi-character terminators match without regard to case.
        if (QStringView(script).mid(i, term.size()).compare(term, Qt::CaseInsensitive) == 0) {
            flush(i);
            i += term.size();
            continue;
        }
        ++i;
    }
    // Text after the last terminator still forms a statement.
    if (startSet) flush(n);
    return out;
}

void ScriptRunner::run(const QString& script, const QString& sourceName) {
    Connection& c = connection_;
    c.open();
    // Only when the caller had no open transaction does run roll back on an error or commit at the
    // end.
    const bool callerTransaction = c.inTransaction();
    auto ensureTransaction = [&] {
        if (!c.inTransaction()) c.startTransaction();
    };
    // Commits whatever transaction is open, whoever started it.
    auto commitIfOwn = [&] {
        if (c.inTransaction()) c.commit();
    };
    for (const ScriptStatement& st : splitScript(script)) {
        const QString head2 = firstWords(st.text, 2);
        const QString head1 = head2.section(' ', 0, 0);
        // Called for every statement, including those that are then skipped and COMMIT or ROLLBACK
        // statements.
        if (onStatement) onStatement(st);
        try {
            if (head1 == "COMMIT") {
                commitIfOwn();
                continue;
            }
            if (head1 == "ROLLBACK") {
                c.rollback();
                continue;
            }
            // These commands are skipped without being executed and without touching the
            // transaction.
            if (head1 == "CONNECT" || head2 == "CREATE DATABASE" || head2 == "SET SQL" ||
                head2 == "SET NAMES" || head2 == "SET AUTODDL" || head2 == "SET ECHO" ||
                head2 == "SET LIST" || head2 == "SET BAIL" || head2 == "SET HEADING" ||
                head2 == "SET STATS" || head2 == "SET COUNT" || head2 == "SET PLAN" ||
                head2 == "SET WARNINGS" || head2 == "SET BLOB" || head2 == "SET TRANSACTION" ||
                head2 == "SET TIME" || head2 == "SET ROWCOUNT")
                continue;
            const bool ddl = head1 == "CREATE" || head1 == "ALTER" || head1 == "DROP" ||
                             head1 == "RECREATE" || head1 == "DECLARE" || head1 == "GRANT" ||
                             head1 == "REVOKE" || head1 == "COMMENT" || head2 == "SET GENERATOR" ||
                             head2 == "SET STATISTICS";
            // Pending data work is committed first so the DDL runs alone. It is committed again
            // afterwards so later statements see the new object. Data statements leave their
            // transaction open until a COMMIT, a DDL statement or the end.
            if (ddl) {
                commitIfOwn();
                ensureTransaction();
                c.execute(st.text);
                commitIfOwn();
            } else {
                ensureTransaction();
                c.execute(st.text);
            }
        } catch (const DatabaseError& e) {
            if (!callerTransaction) c.rollback();
            const QString where = QString("%1line %2: %3")
                                      .arg(sourceName.isEmpty() ? QString() : sourceName + ", ")
                                      .arg(st.line)
                                      .arg(st.text.left(200));
            DatabaseError wrapped(e.message() + "\n" + where, e.statusCode(), e.sqlCode(),
                                  e.database());
            for (long code : e.codes()) wrapped.addCode(code);
            throw wrapped;
        } catch (...) {
            if (!callerTransaction) c.rollback();
            throw;
        }
    }
    if (!callerTransaction) commitIfOwn();
}

void ScriptRunner::runFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened is reported as a DatasetError before the connection is touched.
    if (!f.open(QIODevice::ReadOnly))
        throw DatasetError(
            QString("Cannot open the script file '%1': %2").arg(path, f.errorString()));
    run(QString::fromUtf8(f.readAll()), path);
}

}  // namespace platform::sql
