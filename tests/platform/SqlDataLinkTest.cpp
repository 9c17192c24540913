/*
 * Tests for FieldDataLink and ClientDataset index handling. Tabela builds a three-row dataset with
 * an integer ID and a required ten-character NOME, and leaves the cursor on the first row.
 * Controle wraps one FieldDataLink: it counts the link's callbacks and writes its own texto into
 * the field when the dataset asks the link for data. The tests cover cursor moves, edit state,
 * posting modified links, a SilentAbort thrown during post, a DataSource that disappears, and the
 * interplay between index definitions and sort lists.
 */
#include <gtest/gtest.h>

#include "platform/dialogs/MessageBox.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/DataLink.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"

using namespace platform::sql;

namespace {

// The IDs are appended as 3, 1, 2, so insertion order differs from ID order; after first() the
// cursor is on ID 3 with NOME "N3", which the abort and index tests rely on.
std::unique_ptr<ClientDataset> Tabela() {
    auto cds = std::make_unique<ClientDataset>();
    cds->addField({"ID", FieldType::Integer});
    FieldDef nome{"NOME", FieldType::String, 10};
    nome.required = true;
    cds->addField(nome);
    cds->createDataSet();
    for (int i : {3, 1, 2}) {
        cds->append();
        cds->fieldByName("ID").setValue(qlonglong(i));
        cds->fieldByName("NOME").setValue(QString("N%1").arg(i));
        cds->post();
    }
    cds->first();
    return cds;
}

// A link that records its callbacks and writes `texto` into its field.
struct Controle {
    FieldDataLink link;
    int mudancas = 0, edicoes = 0, escritas = 0;
    QString texto;
    bool aborta = false;
    Controle(DataSource* ds, const QString& campo) {
        link.onDataChange = [this] { ++mudancas; };
        link.onEditingChange = [this] { ++edicoes; };
        // The dataset calls this while posting; when aborta is set, the throw happens before
        // setValue, so the field keeps its old value.
        link.onUpdateData = [this] {
            ++escritas;
            if (aborta) throw platform::SilentAbort();
            link.field()->setValue(texto);
        };
        link.setFieldName(campo);
        link.setDataSource(ds);
    }
};

TEST(DataLink, FollowsCursorAndEditingState) {
    auto cds = Tabela();
    DataSource ds(cds.get());
    Controle c(&ds, "NOME");
    ASSERT_TRUE(c.link.field().has_value());
    // Counting starts from antes because attaching the link may already have fired onDataChange.
    const int antes = c.mudancas;
    cds->next();
    cds->prior();
    cds->last();
    // Each of next, prior and last moves the cursor once, so onDataChange fires three times.
    EXPECT_EQ(c.mudancas, antes + 3);
    EXPECT_FALSE(c.link.editing());
    EXPECT_TRUE(c.link.edit());
    EXPECT_EQ(cds->state(), DatasetState::Edit);
    EXPECT_TRUE(c.link.editing());
    EXPECT_EQ(c.edicoes, 1);
    cds->cancel();
    EXPECT_FALSE(c.link.editing());
    // edicoes counts both transitions: edit() brings it to 1, and cancel() leaving edit state
    // brings it to 2.
    EXPECT_EQ(c.edicoes, 2);
}

TEST(DataLink, ReadOnlyOrNoAutoEditLeavesTheDatasetBrowsing) {
    auto cds = Tabela();
    DataSource ds(cds.get());
    Controle c(&ds, "NOME");
    c.link.setReadOnly(true);
    EXPECT_FALSE(c.link.edit());
    EXPECT_EQ(cds->state(), DatasetState::Browse);
    c.link.setReadOnly(false);
    ds.autoEdit = false;
    EXPECT_FALSE(c.link.edit());
    EXPECT_EQ(cds->state(), DatasetState::Browse);
    // editing() follows the dataset's state even when autoEdit stopped the link from starting the
    // edit itself.
    cds->edit();  // editing started elsewhere
    EXPECT_TRUE(c.link.editing());
    // An unknown field name leaves field() empty, and edit() then refuses.
    Controle semCampo(&ds, "NAO_EXISTE");
    EXPECT_FALSE(semCampo.link.field().has_value());
    EXPECT_FALSE(semCampo.link.edit());
}

TEST(DataLink, PostHasModifiedLinksWriteFirst) {
    auto cds = Tabela();
    DataSource ds(cds.get());
    Controle c(&ds, "NOME");
    Controle outro(&ds, "ID");
    ASSERT_TRUE(c.link.edit());
    c.texto = "NOVO";
    c.link.modified();
    cds->post();
    EXPECT_EQ(c.escritas, 1);
    // Only links marked with modified() are asked to write during post.
    EXPECT_EQ(outro.escritas, 0);  // not modified: nothing to write
    EXPECT_EQ(cds->fieldByName("NOME").asString(), "NOVO");
    EXPECT_EQ(cds->state(), DatasetState::Browse);
    EXPECT_FALSE(c.link.isModified());
}

TEST(DataLink, SilentAbortStopsThePostAndTheGlobalHandlerSaysNothing) {
    auto cds = Tabela();
    DataSource ds(cds.get());
    Controle c(&ds, "NOME");
    ASSERT_TRUE(c.link.edit());
    c.aborta = true;
    c.link.modified();
    platform::dialogs::MessageBoxRecorder caixas;
    try {
        cds->post();
        ADD_FAILURE() << "the post went through";
    } catch (const platform::SilentAbort& e) {
        // The recorder captures any message box, so an empty list shows that handleException stays
        // silent for SilentAbort.
        platform::handleException(e);
    }
    EXPECT_EQ(cds->state(), DatasetState::Edit);
    EXPECT_TRUE(caixas.boxes().empty());
    EXPECT_EQ(cds->fieldByName("NOME").asString(), "N3");
    // The record is still in Edit after the failed post, so cancel() returns it to Browse.
    cds->cancel();
}

TEST(DataLink, SourceGoneLeavesTheLinkWithoutField) {
    auto cds = Tabela();
    auto ds = std::make_unique<DataSource>(cds.get());
    Controle c(ds.get(), "NOME");
    // Destroying the DataSource detaches the link, which then has neither a source nor a field.
    ds.reset();
    EXPECT_EQ(c.link.dataSource(), nullptr);
    EXPECT_FALSE(c.link.field().has_value());
}

TEST(ClientDatasetIndexes, DefinitionsSortListAndClearing) {
    auto cds = Tabela();
    cds->addIndex("idxIDDec", {"ID"}, {"ID"});
    const auto defs = cds->indexDefs();
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].name, "idxIDDec");
    EXPECT_EQ(defs[0].fields, QStringList{"ID"});
    EXPECT_EQ(defs[0].descending, QStringList{"ID"});
    cds->setIndexName("idxIDDec");
    cds->first();
    // idxIDDec sorts ID descending, so the first row is ID 3.
    EXPECT_EQ(cds->fieldByName("ID").asInteger(), 3);
    // A sort list replaces the current index; the definitions stay.
    cds->setIndexFieldNames("ID");
    EXPECT_EQ(cds->indexName(), "");
    cds->first();
    EXPECT_EQ(cds->fieldByName("ID").asInteger(), 1);
    EXPECT_EQ(cds->indexFieldNames(), "ID");
    EXPECT_THROW(cds->setIndexFieldNames("NADA"), DatasetError);
    // Choosing an index clears the sort list.
    cds->setIndexName("idxIDDec");
    EXPECT_EQ(cds->indexFieldNames(), "");
    cds->clearIndexDefs();
    EXPECT_TRUE(cds->indexDefs().empty());
    EXPECT_EQ(cds->indexName(), "");
    cds->first();
    // With the definitions cleared, the current index is dropped as well, and the rows fall back
    // to insertion order 3, 1, 2.
    EXPECT_EQ(cds->fieldByName("ID").asInteger(), 3);  // insertion order again
}

}  // namespace
