// The table model that lets a QTableView show and edit a client dataset.

#include <gtest/gtest.h>

#include <QTableView>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/DisplayFormat.h"
#include "platform/sql/GridModel.h"

using namespace platform::sql;

// Lets gtest print QString values as quoted text in failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Fixture with a required two-character MES that has a display label, a money VLRETIDO with two
// decimals and a mask, and a date DATA; the third row is added without a date.
struct Contributions {
    ClientDataset cds;
    Contributions() {
        FieldDef mes;
        mes.name = "MES";
        mes.size = 2;
        mes.required = true;
        mes.displayLabel = "Mês";
        FieldDef valor;
        valor.name = "VLRETIDO";
        valor.type = FieldType::Money;
        valor.scale = 2;
        valor.displayFormat = "#,0.00;-#,0.00";
        FieldDef data;
        data.name = "DATA";
        data.type = FieldType::Date;
        cds.addField(mes);
        cds.addField(valor);
        cds.addField(data);
        cds.createDataSet();
        add("02", "-1234.5", QDate(2018, 2, 28));
        add("01", "1234567.891", QDate(2018, 1, 31));
        add("03", "0", QDate());
    }
    void add(const char* mes, const char* valor, QDate d) {
        cds.append();
        cds.fieldByName("MES").setValue(mes);
        cds.fieldByName("VLRETIDO").setValue(valor);
        // An invalid QDate skips the write, so DATA stays null and the grid shows it empty.
        if (d.isValid()) cds.fieldByName("DATA").setValue(d);
        cds.post();
    }
};

}  // namespace

TEST(DisplayFormat, MasksWithBrazilianSeparators) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto m = [](const char* t) { return Value::fromValue(Money::parse(t)); };
    // The mask's first section formats positives and its second formats negatives; with pt-BR, "."
    // groups and "," marks the decimal, so -1234.5 becomes "-1.234,50" and 1234567.891 rounds to
    // "1.234.567,89".
    EXPECT_EQ(formatNumber("#,0.00;-#,0.00", m("-1234.5"), br), "-1.234,50");
    EXPECT_EQ(formatNumber("#,0.00;-#,0.00", m("1234567.891"), br), "1.234.567,89");
    EXPECT_EQ(formatNumber("#,0.00;-#,0.00", m("0"), br), "0,00");
    EXPECT_EQ(formatNumber("#,0.00;(#,0.00);Zero", m("-5"), br), "(5,00)");
    // A third section, when present, is used for zero.
    EXPECT_EQ(formatNumber("#,0.00;(#,0.00);Zero", m("0"), br), "Zero");
    // 1000.006 rounds to two places, giving 1.000,01, and the literal "R$ " prefix is kept as
    // written.
    EXPECT_EQ(formatNumber("R$ #,##0.00", Value(1000.006), br), "R$ 1.000,01");
    EXPECT_EQ(formatNumber("0.##", Value(2.5), br), "2,5");
    EXPECT_EQ(formatNumber("000", Value(7), br), "007");
    // A null Value formats to an empty string instead of applying the mask.
    EXPECT_EQ(formatNumber("#,0.00", Value(), br), "");
}

TEST(GridModel, ShowsEditsAndSortsAClientDataset) {
    Contributions c;
    GridModel model(&c.cds);
    model.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTableView view;
    view.setModel(&model);
    view.show();

    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Mês"));
    // The header uses displayLabel when one is set and the field name otherwise.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "VLRETIDO");
    EXPECT_EQ(model.index(0, 1).data().toString(), "-1.234,50");
    EXPECT_EQ(model.index(1, 1).data().toString(), "1.234.567,89");
    EXPECT_EQ(model.index(0, 2).data().toString(), "28/02/2018");
    EXPECT_EQ(model.index(2, 2).data().toString(), "");

    // Editing a cell writes the record and posts it.
    EXPECT_TRUE(model.setData(model.index(2, 1), "10,25"));
    // Model row 2 is record number 3, which shows that record numbers start at one.
    c.cds.setRecNo(3);
    EXPECT_EQ(c.cds.fieldByName("VLRETIDO").asMoney(), Money::parse("10.25"));
    EXPECT_EQ(model.index(2, 1).data().toString(), "10,25");
    EXPECT_EQ(c.cds.changeCount(), 3);

    // A refused edit leaves the record as it was and says why.
    QStringList failures;
    QObject::connect(&model, &GridModel::editFailed, [&](const QString& m) { failures << m; });
    // 31/02 is not a valid date, so setData fails, editFailed fires once, and the record returns
    // to Browse unchanged.
    EXPECT_FALSE(model.setData(model.index(2, 2), "31/02/2018"));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(model.index(2, 2).data().toString(), "");
    EXPECT_EQ(c.cds.state(), DatasetState::Browse);

    // Sorting through the header uses the grid's index names.
    view.setSortingEnabled(true);
    view.sortByColumn(0, Qt::AscendingOrder);
    // Clicking a header selects an index named idx plus the field name plus Asc or Dec.
    EXPECT_EQ(c.cds.indexName(), "idxMESAsc");
    EXPECT_EQ(model.index(0, 0).data().toString(), "01");
    view.sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(c.cds.indexName(), "idxMESDec");
    EXPECT_EQ(model.index(0, 0).data().toString(), "03");

    // Rows appended outside the view show up.
    c.add("04", "1", QDate(2018, 4, 30));
    // A row appended directly to the dataset shows up in rowCount without any call on the model.
    EXPECT_EQ(model.rowCount(), 4);
    c.cds.close();
    // Closing the dataset empties the model.
    EXPECT_EQ(model.rowCount(), 0);
}
