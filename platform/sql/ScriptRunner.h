#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace platform::sql {

class Connection;

// One statement of a script and the line it starts on (1-based).
struct ScriptStatement {
    QString text;
    int line = 0;
};

// Splits an isql-style script into statements. The terminator is ';' until a
// "SET TERM x ;" changes it (procedure and trigger bodies use "SET TERM ^ ;");
// terminators inside string literals, quoted identifiers and comments do not
// count. SET TERM itself is consumed; empty statements are dropped.
QList<ScriptStatement> splitScript(const QString& script);

// Runs a script on a connection. Data statements run in one transaction;
// every DDL statement (CREATE, ALTER, DROP, RECREATE, DECLARE, GRANT, REVOKE,
// COMMENT, SET GENERATOR) is committed on its own so the next statement sees
// the new object. COMMIT / ROLLBACK statements end the transaction; isql-only
// commands (SET SQL DIALECT, SET NAMES, SET AUTODDL, CONNECT, CREATE DATABASE...)
// are skipped. The script's work is committed at the end; on an error the open
// transaction is rolled back and a DatabaseError is thrown whose text names
// the script and the statement's line.
class ScriptRunner {
public:
    explicit ScriptRunner(Connection& connection) : connection_(connection) {}

    void run(const QString& script, const QString& sourceName = {});
    void runFile(const QString& path);  // text read as UTF-8

    // Called before each statement runs.
    std::function<void(const ScriptStatement&)> onStatement;

private:
    Connection& connection_;
};

}  // namespace platform::sql
