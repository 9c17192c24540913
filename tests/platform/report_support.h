#pragma once

// Shared by the report engine's tests: a dataset over rows held in memory and
// helpers that write a report to PDF and read the PDF back with poppler.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

#include "platform/report/Report.h"
#include "platform/sql/Dataset.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace report_test {

using platform::sql::FieldDef;
using platform::sql::FieldType;
using platform::sql::Money;
using platform::sql::Value;

class VectorDataset : public platform::sql::Dataset {
public:
    VectorDataset(std::vector<FieldDef> defs, std::vector<std::vector<Value>> rows = {})
        : defs_(std::move(defs)), rows_(std::move(rows)) {}
    void append(std::vector<Value> row) { rows_.push_back(std::move(row)); }

    bool active() const override { return true; }
    void first() override {
        pos_ = 0;
        ++firstCalls;
    }
    void next() override {
        if (pos_ < rows_.size()) ++pos_;
    }
    bool eof() const override { return pos_ >= rows_.size(); }
    bool isEmpty() const override { return rows_.empty(); }
    int fieldCount() const override { return int(defs_.size()); }
    const FieldDef& fieldDef(int i) const override { return defs_[i]; }
    Value fieldValue(int i) const override { return rows_.at(pos_).at(i); }
    void setFieldValue(int, const Value&) override {}

    int firstCalls = 0;

private:
    std::vector<FieldDef> defs_;
    std::vector<std::vector<Value>> rows_;
    size_t pos_ = 0;
};

inline FieldDef field(const QString& name, FieldType type) {
    FieldDef d;
    d.name = name;
    d.type = type;
    return d;
}

inline Value money(double v) {
    return QVariant::fromValue(Money::fromUnits(qRound64(v * Money::kScale)));
}

inline QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text of the whole PDF, laid out as on the page ("\f" between pages).
inline QString pdfText(const QString& pdf) { return run("pdftotext", {"-layout", pdf, "-"}); }

inline int pdfPages(const QString& pdf) {
    QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    auto m = re.match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Pages of the text, split at form feeds.
inline QStringList pdfPageTexts(const QString& pdf) {
    QStringList pages = pdfText(pdf).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Collapses runs of blanks so checks do not depend on column positions.
inline QString squeeze(const QString& s) {
    QString out = s;
    out.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return out;
}

// Each test writes its PDFs into its own temporary folder.
class ReportTest : public ::testing::Test {
protected:
    QString pdfPath(const QString& name = QStringLiteral("report.pdf")) const {
        return dir.filePath(name);
    }
    QString render(platform::report::Report& r,
                   const QString& name = QStringLiteral("report.pdf")) {
        QString path = pdfPath(name);
        r.exportPdf(path);
        return path;
    }
    QTemporaryDir dir;
};

}  // namespace report_test
