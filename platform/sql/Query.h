#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/sql/Dataset.h"

namespace platform::sql {

class Connection;

// An SQL statement on a connection, with named parameters (":NAME"; a name
// used several times takes the same value at every place). A SELECT (or a
// selectable procedure used as a table) is opened and walked forward; any
// other statement is executed.
class Query : public Dataset {
public:
    explicit Query(Connection* connection = nullptr);
    ~Query() override;

    void setConnection(Connection* c);
    Connection* connection() const { return connection_; }

    // Replacing the text closes the query and clears the parameters. The same
    // text again keeps the statement prepared.
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    void clearSql() { setSql({}); }

    // Parameter names found in the text, upper case, in first-use order.
    QStringList paramNames() const;
    void setParam(const QString& name, const Value& value);  // DatasetError when unknown
    Value param(const QString& name) const;

    void open();       // opens the connection when needed
    long long exec();  // rows affected
    void close();
    // Firebird's plan of the statement (prepared when needed): one "PLAN ..."
    // per line, or explained (a tree of "Select Expression" blocks, one per
    // sub-select, each before the statement's own).
    QString plan(bool explained = false);

    bool active() const override;
    void first() override;  // re-executes when already past the first row
    void next() override;
    bool eof() const override;
    bool isEmpty() const override;
    int fieldCount() const override;
    const FieldDef& fieldDef(int index) const override;
    Value fieldValue(int index) const override;
    // Read straight from the fetched row, without a Value, where the column's type allows.
    bool isNull(int index) const override;
    QString stringValue(int index) const override;
    qlonglong integerValue(int index) const override;
    double floatValue(int index) const override;
    Money moneyValue(int index) const override;
    QDate dateValue(int index) const override;

    struct Impl;

private:
    void openIn(bool readOnly);

    Connection* connection_ = nullptr;
    QString sql_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sql
