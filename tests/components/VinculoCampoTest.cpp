/*
 * Checks VinculoCampo, which binds a line edit and a check box to fields of a DataSource. The
 * controls show the current record and follow navigation. Typing starts an edit, and post writes
 * the controls' values. A read-only link puts the field's text back without leaving Browse.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "components/VinculoCampo.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/DataLink.h"

using namespace platform::sql;

namespace {

TEST(VinculoCampo, ShowsTheFieldStartsTheEditAndWritesOnPost) {
    ClientDataset cds;
    cds.addField({"NOME", FieldType::String, 20});
    cds.addField({"ATIVO", FieldType::Boolean});
    cds.createDataSet();
    for (const char* nome : {"ANA", "BIA"}) {
        cds.append();
        cds.fieldByName("NOME").setValue(QString(nome));
        cds.fieldByName("ATIVO").setValue(true);
        cds.post();
    }
    cds.first();
    DataSource ds(&cds);
    QLineEdit edit;
    QCheckBox check;
    auto* v = new VinculoCampo(&edit, &ds, "NOME");
    new VinculoCampo(&check, &ds, "ATIVO");
    EXPECT_EQ(VinculoCampo::De(&edit), v);
    // De finds a link only on the control it was built for; a child of that control has none.
    EXPECT_EQ(VinculoCampo::De(new QLineEdit(&edit)), nullptr);
    EXPECT_EQ(edit.text(), "ANA");
    EXPECT_TRUE(check.isChecked());
    cds.next();
    EXPECT_EQ(edit.text(), "BIA");

    // Selecting all first makes the typed CLARA replace BIA instead of joining it.
    edit.selectAll();
    QTest::keyClicks(&edit, "CLARA");
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    check.setChecked(false);
    cds.post();
    EXPECT_EQ(cds.fieldByName("NOME").asString(), "CLARA");
    EXPECT_FALSE(cds.fieldByName("ATIVO").asBool());

    // Read-only: the control shows the field again and the dataset keeps browsing.
    v->Link().setReadOnly(true);
    QTest::keyClicks(&edit, "X");
    EXPECT_EQ(edit.text(), "CLARA");
    EXPECT_EQ(cds.state(), DatasetState::Browse);
}

}  // namespace
