#pragma once

// Internal to platform/sql: scanning of SQL text (parameters, table names).

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::sql::sqltext {

// SQL with ":NAME" parameters turned into "?" markers. Names are upper case;
// `markers[i]` is the index in `names` of the i-th marker. Text inside string
// literals, quoted identifiers and comments is left alone, and so is the body
// of CREATE / ALTER / RECREATE statements (their ":VAR" are PSQL variables).
struct Parsed {
    QString sql;
    QStringList names;
    std::vector<int> markers;
};
Parsed parseParams(const QString& sql);

// The first table named after the first FROM outside literals and comments
// ("SELECT * FROM MALDO_ORDENADOR O INNER JOIN ..." gives "MALDO_ORDENADOR");
// empty when there is none. Quoted names keep their case, others are upper-cased.
QString firstTableAfterFrom(const QString& sql);

// The first word of the statement after blanks and comments, upper case.
QString firstKeyword(const QString& sql);

}  // namespace platform::sql::sqltext
