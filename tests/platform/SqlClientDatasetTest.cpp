// Client datasets: reading through a provider query, editing with a change
// log, applying updates (by key, by all values, reconcile, failures), local
// indexes, filters, calculated fields and XML data packets.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "support/DbFixture.h"

using namespace platform::sql;

// Lets gtest print QString values in failure messages as quoted text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
using testsupport::DbTest;
using testsupport::TempInstallation;

namespace {

// Builds a field definition from the four properties the tests set; everything else keeps
// FieldDef's defaults.
FieldDef field(const char* name, FieldType type, int size = 0, bool required = false) {
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.required = required;
    return f;
}

// Runs a one-row query and returns its first column as a 64-bit integer, checking the table
// directly instead of through the dataset under test.
qlonglong scalar(Connection& c, const QString& sql) {
    Query q(&c);
    q.setSql(sql);
    q.open();
    return q.fieldValue(0).toLongLong();
}

// Like scalar, but gives the first column as text through valueToString.
QString text(Connection& c, const QString& sql) {
    Query q(&c);
    q.setSql(sql);
    q.open();
    return valueToString(q.fieldValue(0));
}

// The register dataset of political agents, as the central data module declares it.
struct Agents {
    // Declared before cds, so it is built first and destroyed after the dataset that points to it.
    Query sql;
    ClientDataset cds;
    explicit Agents(Connection& c) : sql(&c) {
        sql.setSql("SELECT * FROM MALDO_AGENTEPOLITICO AG\r\nWHERE CODIGO =:CODIGO");
        cds.setProvider(&sql);
        cds.providerOptions().quoteIdentifiers = true;
        // Every appended record starts with CODIGO 0; the insert tests check this and use it to
        // see whether a database key replaced it.
        cds.onNewRecord = [](ClientDataset& ds) { ds.fieldByName("CODIGO").setValue(0); };
    }
    // Closing first lets a new CODIGO be set before reopening; open(0) gives an empty dataset,
    // since no agent has code 0.
    void open(int codigo) {
        cds.close();
        cds.setParam("CODIGO", codigo);
        cds.open();
    }
};

}  // namespace

// Open, edit and apply in one pass: one field is changed and another is set to null, and both are
// checked straight in the table.
TEST_F(DbTest, EditThenApplyByKey) {
    Agents a(db());
    a.open(2);
    ASSERT_EQ(a.cds.recordCount(), 1);
    EXPECT_EQ(a.cds.fieldByName("NOME").asString(), QString::fromUtf8("ANTÔNIO CARLOS DE LIMA"));
    // Agents declares no fields, so the required flag comes from what the provider reports.
    EXPECT_TRUE(a.cds.fieldDef(a.cds.fieldIndex("CODIGO")).required);
    a.cds.edit();
    a.cds.fieldByName("NOME").setValue(QString::fromUtf8("ANTÔNIO CARLOS DE LIMA FILHO"));
    // clear makes the field null, which the EMAIL IS NULL count below checks.
    a.cds.fieldByName("EMAIL").clear();
    a.cds.post();
    EXPECT_EQ(a.cds.changeCount(), 1);
    // With a limit of 0 errors, the result is the number of failures; 0 means every change was
    // written and the log is empty.
    EXPECT_EQ(a.cds.applyUpdates(0), 0);
    EXPECT_EQ(a.cds.changeCount(), 0);
    EXPECT_EQ(text(db(), "SELECT NOME FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 2"),
              QString::fromUtf8("ANTÔNIO CARLOS DE LIMA FILHO"));
    EXPECT_EQ(
        scalar(db(),
               "SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 2 AND EMAIL IS NULL"),
        1);
    // Others untouched.
    EXPECT_EQ(text(db(), "SELECT NOME FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 1"),
              QString::fromUtf8("MARIA DAS GRAÇAS FERREIRA"));
}

// A row holding a character the database cannot store fails as a whole, before any of it is
// written; the refusal names the field by its label (or its name) and the character.
TEST_F(DbTest, RowWithAnUnstorableCharacterFailsNamingTheField) {
    Agents a(db());
    a.open(2);
    QString refusal;
    // Skip leaves the failing change in the log, so the same row can be applied a second time
    // below.
    a.cds.onReconcileError = [&](ClientDataset&, const Error& e, UpdateKind) {
        EXPECT_NE(dynamic_cast<const UnstorableCharacterError*>(&e), nullptr);
        refusal = e.message();
        return ReconcileAction::Skip;
    };
    a.cds.edit();
    a.cds.fieldByName("MUNICIPIO").setValue(QString::fromUtf8("ŁÓDŹ"));
    a.cds.post();
    // -1 allows any number of errors; the one failing row counts 1.
    EXPECT_EQ(a.cds.applyUpdates(-1), 1);
    EXPECT_EQ(refusal,
              QString::fromUtf8("O caractere 'Ł' do campo MUNICIPIO não pode ser gravado na base "
                                "de dados"));
    // The label is changed in place, and the next apply's message uses it, so the label is read
    // when updates are applied.
    a.cds.fieldDefs()[size_t(a.cds.fieldIndex("MUNICIPIO"))].displayLabel = "Cidade";
    EXPECT_EQ(a.cds.applyUpdates(-1), 1);
    EXPECT_EQ(refusal,
              QString::fromUtf8("O caractere 'Ł' do campo Cidade não pode ser gravado na base "
                                "de dados"));
    // The skipped change is still pending after both attempts.
    EXPECT_EQ(a.cds.changeCount(), 1);
    // An apply with no caller transaction leaves none open, even when it fails.
    EXPECT_FALSE(db().inTransaction());
    // Neither an unaccented spelling nor character code 26 was stored in place of the refused
    // text.
    EXPECT_EQ(scalar(db(),
                     "SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE MUNICIPIO LIKE '%ODZ%' "
                     "OR MUNICIPIO LIKE '%' || ASCII_CHAR(26) || '%'"),
              0);
}

TEST_F(DbTest, InsertAndDeleteThroughTheChangeLog) {
    Agents a(db());
    // No agent has code 0, so the dataset opens empty but with its fields ready for append.
    a.open(0);
    EXPECT_TRUE(a.cds.isEmpty());
    a.cds.append();
    EXPECT_EQ(a.cds.fieldByName("CODIGO").asInteger(), 0);  // new-record event
    a.cds.fieldByName("NOME").setValue(QString::fromUtf8("JOSÉ DA SILVA"));
    a.cds.fieldByName("CPF").setValue("67891234582");
    a.cds.fieldByName("DATA").setValue(QDate(2018, 3, 1));
    a.cds.post();
    EXPECT_EQ(a.cds.applyUpdates(0), 0);
    // The row is stored with code 5, not the 0 it was posted with, so the database assigns the
    // key.
    EXPECT_EQ(scalar(db(), "SELECT CODIGO FROM MALDO_AGENTEPOLITICO WHERE CPF = '67891234582'"), 5);

    a.open(3);
    // Deletes the one open record locally and logs a delete for the apply below.
    a.cds.remove();
    EXPECT_TRUE(a.cds.isEmpty());
    EXPECT_EQ(a.cds.changeCount(), 1);
    EXPECT_EQ(a.cds.applyUpdates(0), 0);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 3"), 0);

    // A row inserted and removed before applying leaves nothing behind.
    a.cds.append();
    a.cds.fieldByName("NOME").setValue("TEMPORARIO");
    a.cds.post();
    a.cds.remove();
    EXPECT_EQ(a.cds.changeCount(), 0);
}

// A key the insert trigger gives reaches the record when the provider reads keys back; without
// that the record keeps what it was posted with.
TEST_F(DbTest, InsertedRowReadsBackTheKeyTheDatabaseGave) {
    for (const bool devolve : {true, false}) {
        // Tags any failure with the pass that was running.
        SCOPED_TRACE(devolve);
        Agents a(db());
        a.cds.providerOptions().returnKeys = devolve;
        a.open(0);
        a.cds.append();
        a.cds.fieldByName("NOME").setValue(devolve ? "COM CHAVE" : "SEM CHAVE");
        a.cds.post();
        // Here the caller opens the transaction and commits it around applyUpdates.
        db().startTransaction();
        EXPECT_EQ(a.cds.applyUpdates(-1), 0);
        db().commit();
        const qlonglong dada =
            scalar(db(), QString("SELECT CODIGO FROM MALDO_AGENTEPOLITICO WHERE NOME = '%1'")
                             .arg(devolve ? "COM CHAVE" : "SEM CHAVE"));
        // The exact key is not fixed, so it is read from the table; it is only required to be
        // above 4.
        EXPECT_GT(dada, 4);
        // With returnKeys the record holds that key; without it, it keeps the 0 from onNewRecord.
        EXPECT_EQ(a.cds.fieldByName("CODIGO").asInteger(), devolve ? dada : 0);
        EXPECT_EQ(a.cds.changeCount(), 0);
    }
}

TEST_F(DbTest, ApplyByAllValuesWithNullOriginals) {
    // The two rows alone, whatever contributions the demo holds.
    db().execute("DELETE FROM ORVIK_CPP");
    db().execute(
        "INSERT INTO ORVIK_CPP (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, "
        "VLBASECALC, VLREMUN) "
        "VALUES (1, '01', 1, 'RGPS', 1, 'NORMAL', 1000.1, NULL)");
    db().execute(
        "INSERT INTO ORVIK_CPP (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, "
        "VLBASECALC, VLREMUN) "
        "VALUES (1, '01', 2, 'RPPS', 1, 'NORMAL', 1000.1, NULL)");
    Query sql(&db());
    sql.setSql("select * from ORVIK_CPP");
    ClientDataset cds;
    cds.setProvider(&sql);
    cds.providerOptions().updateMode = UpdateMode::AllValues;
    cds.open();
    ASSERT_EQ(cds.recordCount(), 2);
    // Locate on two fields at once: TPREGIME 2 with MES '01' picks the RPPS row.
    ASSERT_TRUE(cds.locate(QStringList{"TPREGIME", "MES"}, QVariantList{2, "01"}));
    cds.edit();
    // 0.1 + 0.2 is not exactly 0.3 as a double; the checks below look only at null versus not
    // null.
    cds.fieldByName("VLREMUN").setValue(0.1 + 0.2);
    cds.post();
    EXPECT_EQ(cds.applyUpdates(-1), 0);
    // Only the located row changed; the RGPS row keeps its null.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM ORVIK_CPP WHERE VLREMUN IS NULL"), 1);
    EXPECT_EQ(scalar(db(), "SELECT TPREGIME FROM ORVIK_CPP WHERE VLREMUN IS NOT NULL"), 2);
    // Edit again: the original now is the applied value.
    cds.edit();
    // The original now held is the non-null value just applied, so this update must match on it to
    // find the row.
    cds.fieldByName("VLREMUN").clear();
    cds.post();
    EXPECT_EQ(cds.applyUpdates(-1), 0);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM ORVIK_CPP WHERE VLREMUN IS NULL"), 2);
}

TEST_F(DbTest, JoinedColumnsAreNeverWrittenBack) {
    Query sql(&db());
    // Three tables joined; only columns of MALDO_ORDENADOR are meant to reach the database.
    sql.setSql(
        "SELECT\r\n    O.CODIGO,\r\n    O.CODIGO_AG, A.CPF, A.NOME,\r\n    O.UNIDADE, T.NOME AS "
        "\"NOME_UNIDADE\",\r\n"
        "    O.DTINI,\r\n    O.DTFIM\r\nFROM MALDO_ORDENADOR O\r\nINNER JOIN MALDO_AGENTEPOLITICO "
        "A ON A.CODIGO = "
        "O.CODIGO_AG\r\nLEFT JOIN  TABUNIDADE T ON T.CODLO = O.UNIDADE\r\nWHERE O.CODIGO =:CODIGO");
    ClientDataset cds;
    cds.setProvider(&sql);
    cds.providerOptions().quoteIdentifiers = true;
    // Fields are added before open with key and exclusion set per column: CODIGO is the key, and
    // the three columns taken from the joined tables are excluded.
    for (auto [name, type, size, key] : {std::tuple{"CODIGO", FieldType::Integer, 0, true},
                                         {"CODIGO_AG", FieldType::Integer, 0, false},
                                         {"CPF", FieldType::String, 15, false},
                                         {"NOME", FieldType::String, 60, false},
                                         {"UNIDADE", FieldType::String, 10, false},
                                         {"NOME_UNIDADE", FieldType::String, 60, false},
                                         {"DTINI", FieldType::Date, 0, false},
                                         {"DTFIM", FieldType::Date, 0, false}}) {
        FieldDef f = field(name, type, size);
        f.key = key;
        f.excludeFromUpdate =
            QString(name) == "CPF" || QString(name) == "NOME" || QString(name) == "NOME_UNIDADE";
        cds.addField(f);
    }
    cds.setParam("CODIGO", 2);
    cds.open();
    EXPECT_EQ(cds.fieldByName("NOME_UNIDADE").asString(),
              QString::fromUtf8("SECRETARIA DE FINANÇAS"));
    cds.edit();
    cds.fieldByName("DTFIM").setValue(QDate(2018, 6, 30));
    // Changed locally, but excluded from the update, so the table never sees it.
    cds.fieldByName("NOME").setValue("NAO GRAVA");
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(
        scalar(db(),
               "SELECT COUNT(*) FROM MALDO_ORDENADOR WHERE CODIGO = 2 AND DTFIM = '2018-06-30'"),
        1);
    // The agent this ordenador points to keeps its name, so the excluded NOME was not written.
    EXPECT_EQ(text(db(), "SELECT NOME FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 3"),
              QString::fromUtf8("JOÃO BATISTA DA CONCEIÇÃO"));
}

TEST_F(DbTest, ReconcileCancelAndCorrect) {
    Query sql(&db());
    sql.setSql("select * from tabempresa order by empresa ascending");
    ClientDataset cds;
    cds.setProvider(&sql);
    cds.providerOptions().updateMode = UpdateMode::AllValues;
    std::vector<UpdateKind> seen;
    QStringList failedNames;
    // Modify failures get Correct and delete failures get Cancel; the handler records the kind and
    // the NOME of the row it is given.
    cds.onReconcileError = [&](ClientDataset& ds, const Error& e, UpdateKind kind) {
        seen.push_back(kind);
        failedNames << ds.fieldByName("NOME").asString();
        EXPECT_FALSE(e.message().isEmpty());
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Correct;
    };
    cds.open();
    ASSERT_EQ(cds.recordCount(), 3);
    // Someone else changes entity 2 and deletes entity 3 behind our back.
    auto other = TempInstallation::connectionTo(installation().entityDatabase());
    other->execute("UPDATE TABEMPRESA SET CODAUDESP = 9999 WHERE EMPRESA = 2");
    other->execute("DELETE FROM TABEMPRESA WHERE EMPRESA = 3");

    // Under AllValues the changed CODAUDESP no longer matches the original, so this update finds
    // no row and fails; the delete of entity 3 fails because that row is gone.
    ASSERT_TRUE(cds.locate("EMPRESA", 2));
    cds.edit();
    cds.fieldByName("NOME").setValue("CAMARA ALTERADA");
    cds.post();
    ASSERT_TRUE(cds.locate("EMPRESA", 3));
    cds.remove();
    EXPECT_EQ(cds.recordCount(), 2);
    // Both changes failed, and both count.
    EXPECT_EQ(cds.applyUpdates(-1), 2);
    EXPECT_EQ(seen, (std::vector<UpdateKind>{UpdateKind::Modify, UpdateKind::Delete}));
    EXPECT_EQ(failedNames.first(), "CAMARA ALTERADA");
    // Both Correct and Cancel take the change out of the log.
    EXPECT_EQ(cds.changeCount(), 0);
    // Correct: the edited row keeps the values it holds; cancel: the deleted row is back.
    ASSERT_TRUE(cds.locate("EMPRESA", 2));
    EXPECT_EQ(cds.fieldByName("NOME").asString(), "CAMARA ALTERADA");
    EXPECT_EQ(cds.recordCount(), 3);
    EXPECT_TRUE(cds.locate("EMPRESA", 3));
    // The table still holds its own name for entity 2: Correct only kept the local values and
    // wrote nothing.
    EXPECT_EQ(text(db(), "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"),
              QString::fromUtf8("CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
}

TEST_F(DbTest, FailedApplyInOwnTransactionLeavesNothingHalfApplied) {
    Query sql(&db());
    sql.setSql("select * from tabempresa");
    ClientDataset cds;
    cds.setProvider(&sql);
    int reconciles = 0;
    cds.onReconcileError = [&](ClientDataset&, const Error& e, UpdateKind) {
        ++reconciles;
        const auto* de = dynamic_cast<const DatabaseError*>(&e);
        EXPECT_NE(de, nullptr);
        if (de) {
            // The error names the primary key that inserting entity 1 again breaks.
            EXPECT_TRUE(de->message().contains("PK_TABEMPRESA"));
        }
        return ReconcileAction::Skip;
    };
    cds.open();
    for (int empresa : {10, 1, 11}) {  // 1 already exists
        cds.append();
        cds.fieldByName("EMPRESA").setValue(empresa);
        cds.fieldByName("NOME").setValue(QString("ENTIDADE %1").arg(empresa));
        cds.post();
    }
    // An edit of an existing row joins the three inserts in the log.
    cds.first();
    cds.edit();
    cds.fieldByName("NOME").setValue("PREFEITURA ALTERADA");
    cds.post();
    // One failure, yet none of the changes reached the table: the apply ran in a transaction of
    // its own and was undone as a whole.
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    EXPECT_EQ(reconciles, 1);
    // Still the three rows from before the apply: the two good inserts were undone as well.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM TABEMPRESA"), 3);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM TABEMPRESA WHERE NOME = 'PREFEITURA ALTERADA'"),
              0);
    EXPECT_EQ(cds.changeCount(), 4);  // everything still pending

    // Fixed and applied again, everything goes through.
    ASSERT_TRUE(cds.locate("NOME", "ENTIDADE 1"));
    cds.edit();
    cds.fieldByName("EMPRESA").setValue(12);
    cds.post();
    EXPECT_EQ(cds.applyUpdates(-1), 0);
    EXPECT_EQ(cds.changeCount(), 0);
    // All four changes went through: the 3 rows from before plus 3 inserts make 6.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM TABEMPRESA"), 6);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM TABEMPRESA WHERE NOME = 'PREFEITURA ALTERADA'"),
              1);
}

TEST_F(DbTest, ApplyInsideCallerTransactionCountsErrorsAndStopsAtTheLimit) {
    Query sql(&db());
    sql.setSql("select * from tabempresa");
    ClientDataset cds;
    cds.setProvider(&sql);
    cds.open();
    // Entities 1 and 2 fail as duplicates; 20 and 21 can be written.
    for (int empresa : {1, 20, 2, 21}) {  // 1 and 2 exist
        cds.append();
        cds.fieldByName("EMPRESA").setValue(empresa);
        cds.post();
    }
    db().startTransaction();
    // With a limit of 0, the failure on entity 1, the first change, ends the apply; nothing leaves
    // the log.
    EXPECT_EQ(cds.applyUpdates(0), 1);  // stops after the first failure
    EXPECT_EQ(cds.changeCount(), 4);
    // Discards whatever this apply wrote inside the caller's transaction.
    db().rollback();

    db().startTransaction();
    // With no limit all four are tried: 1 and 2 fail, while 20 and 21 are written inside the
    // caller's transaction.
    EXPECT_EQ(cds.applyUpdates(-1), 2);
    EXPECT_EQ(cds.changeCount(), 2);  // the two good rows left the log
    db().commit();
    // Once the caller commits, both new rows are in the table.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA IN (20, 21)"), 2);
}

// In memory only: no provider, and every field is defined here.
TEST(ClientDatasetMemory, IndexesLocateFiltersCalculatedFieldsAndRequired) {
    ClientDataset cds;
    cds.addField(field("CODIGO", FieldType::Integer, 0, true));
    cds.addField(field("NOME", FieldType::String, 40));
    cds.addField(field("VALOR", FieldType::Money));
    FieldDef dobro = field("DOBRO", FieldType::Money);
    dobro.calculated = true;
    cds.addField(dobro);
    cds.onCalcFields = [](ClientDataset& ds) {
        // DOBRO is VALOR times 2 in Money arithmetic; 7.00 gives 14.
        ds.fieldByName("DOBRO").setValue(Value::fromValue(ds.fieldByName("VALOR").asMoney() * 2));
    };
    // Builds the empty in-memory table from the fields added so far, before any append.
    cds.createDataSet();
    struct R {
        int codigo;
        const char* nome;
        const char* valor;
    };
    for (R r : {R{3, "Ágata", "10.50"}, R{1, "bruno", "0.10"}, R{2, "Bruno", "7.00"},
                R{4, "carla", "0.10"}}) {
        cds.append();
        cds.fieldByName("CODIGO").setValue(r.codigo);
        cds.fieldByName("NOME").setValue(QString::fromUtf8(r.nome));
        // VALOR is given as text and converted to Money by setValue.
        cds.fieldByName("VALOR").setValue(r.valor);
        cds.post();
    }
    EXPECT_EQ(cds.recordCount(), 4);
    auto codes = [&] {
        QList<qlonglong> out;
        for (cds.first(); !cds.eof(); cds.next()) out << cds.fieldByName("CODIGO").asInteger();
        return out;
    };
    // Without an index the records stay in the order they were appended.
    EXPECT_EQ(codes(), QList<qlonglong>({3, 1, 2, 4}));
    cds.addIndex("idxCODIGOAsc", {"CODIGO"});
    // The third argument lists the descending fields: CODIGO descending gives 4, 3, 2, 1.
    cds.addIndex("idxCODIGODec", {"CODIGO"}, {"CODIGO"});
    cds.addIndex("idxVALORNOME", {"VALOR", "NOME"}, {"NOME"});
    cds.setIndexName("idxCODIGOAsc");
    EXPECT_EQ(codes(), QList<qlonglong>({1, 2, 3, 4}));
    cds.setIndexName("idxCODIGODec");
    EXPECT_EQ(codes(), QList<qlonglong>({4, 3, 2, 1}));
    cds.setIndexName("idxVALORNOME");
    // VALOR ascending, then NOME descending: at 0.10, carla (4) comes before bruno (1), then 7.00
    // (2) and 10.50 (3).
    EXPECT_EQ(codes(), QList<qlonglong>({4, 1, 2, 3}));
    EXPECT_THROW(cds.setIndexName("naoexiste"), DatasetError);
    // An empty name goes back to append order.
    cds.setIndexName("");
    EXPECT_EQ(codes(), QList<qlonglong>({3, 1, 2, 4}));

    // True makes the match ignore case, so BRUNO finds bruno (1), the first match in append order.
    EXPECT_TRUE(cds.locate("NOME", "BRUNO", true));
    EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), 1);
    // Case-sensitive this time, and no NOME is spelled BRUNO.
    EXPECT_FALSE(cds.locate("NOME", "BRUNO"));
    EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), 1);  // a failed locate keeps the cursor
    // VALOR "7" matches 7.00 as an amount, so only code 2 matches both fields.
    EXPECT_TRUE(cds.locate(QStringList{"NOME", "VALOR"}, QVariantList{"Bruno", "7"}));
    EXPECT_EQ(cds.fieldByName("CODIGO").asInteger(), 2);
    // The calculated field follows the located row: 7.00 * 2 = 14.
    EXPECT_EQ(cds.fieldByName("DOBRO").asMoney(), Money::parse("14"));

    cds.setFilter([](const ClientDataset& ds) {
        // The filter gets a const dataset, and fieldByName is called on a non-const one here,
        // hence the cast.
        return const_cast<ClientDataset&>(ds).fieldByName("VALOR").asMoney() ==
               Money::parse("0.10");
    });
    // Only the 0.10 rows pass, bruno (1) and carla (4), in append order.
    EXPECT_EQ(codes(), QList<qlonglong>({1, 4}));
    cds.setFilter(nullptr);
    EXPECT_EQ(cds.recordCount(), 4);

    // A required field left empty fails the post and reaches the post-error event.
    int postErrors = 0;
    cds.onPostError = [&](ClientDataset&, const Error& e) {
        ++postErrors;
        EXPECT_TRUE(e.message().contains("CODIGO"));
    };
    cds.append();
    cds.fieldByName("NOME").setValue("sem codigo");
    // CODIGO was added as required and is left empty.
    EXPECT_THROW(cds.post(), DatasetError);
    EXPECT_EQ(postErrors, 1);
    // The failed post keeps the record in insert state, so it can still be fixed or cancelled.
    EXPECT_EQ(cds.state(), DatasetState::Insert);
    cds.cancel();
    EXPECT_EQ(cds.recordCount(), 4);
    // Outside edit or insert, setting any field throws DatasetError.
    EXPECT_THROW(cds.fieldByName("NOME").setValue("fora de edição"), DatasetError);
    // Even a value that could not be converted gets the state error first.
    EXPECT_THROW(cds.fieldByName("CODIGO").setValue("abc"), DatasetError);  // browse state
    cds.edit();
    // In edit state the value itself is checked: "abc" is not an integer.
    EXPECT_THROW(cds.fieldByName("CODIGO").setValue("abc"), ConversionError);
    cds.cancel();
}

TEST(ClientDatasetPacket, SaveAndLoadKeepAccentsEmptyTextAndNull) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/TABELA.XML";
    {
        ClientDataset cds;
        cds.addField(field("CODIGO", FieldType::String, 10, true));
        cds.addField(field("DESCRICAO", FieldType::String, 100));
        cds.addField(field("VALOR", FieldType::Money));
        cds.addField(field("DATA", FieldType::Date));
        cds.addField(field("QTD", FieldType::Integer));
        cds.createDataSet();
        cds.append();
        cds.fieldByName("CODIGO").setValue("01");
        // Quotes, angle brackets and an ampersand must survive the XML escaping, and the accents
        // must survive the encoding.
        cds.fieldByName("DESCRICAO").setValue(QString::fromUtf8("AÇÃO \"ESPECIAL\" <&> ç"));
        // 13 integer digits and 2 decimals, which must come back exactly as Money.
        cds.fieldByName("VALOR").setValue("1234567890123.45");
        cds.fieldByName("DATA").setValue(QDate(2018, 2, 28));
        cds.fieldByName("QTD").setValue(-7);
        cds.post();
        cds.append();
        cds.fieldByName("CODIGO").setValue("02");
        // An empty string, which is not null; record 03 leaves the field null.
        cds.fieldByName("DESCRICAO").setValue("");
        cds.post();
        cds.append();
        cds.fieldByName("CODIGO").setValue("03");
        cds.post();
        cds.saveToFile(path);
    }
    ClientDataset back;
    back.loadFromFile(path);
    ASSERT_EQ(back.recordCount(), 3);
    // Size, required flag and type come back from the packet's metadata.
    EXPECT_EQ(back.fieldDef(0).size, 10);
    EXPECT_TRUE(back.fieldDef(0).required);
    EXPECT_EQ(back.fieldDef(2).type, FieldType::Money);
    back.first();
    EXPECT_EQ(back.fieldByName("DESCRICAO").asString(),
              QString::fromUtf8("AÇÃO \"ESPECIAL\" <&> ç"));
    EXPECT_EQ(back.fieldByName("VALOR").asMoney(), Money::parse("1234567890123.45"));
    EXPECT_EQ(back.fieldByName("DATA").asDate(), QDate(2018, 2, 28));
    EXPECT_EQ(back.fieldByName("QTD").asInteger(), -7);
    back.next();
    EXPECT_FALSE(back.fieldByName("DESCRICAO").isNull());
    EXPECT_EQ(back.fieldByName("DESCRICAO").asString(), "");
    back.next();
    EXPECT_TRUE(back.fieldByName("DESCRICAO").isNull());
    EXPECT_TRUE(back.fieldByName("VALOR").isNull());
    // A dataset loaded from a file has no pending changes.
    EXPECT_EQ(back.changeCount(), 0);

    const QByteArray xml = back.saveToXml();
    EXPECT_TRUE(xml.contains("<DATAPACKET Version=\"2.0\">"));
    // Null fields are left out of the row, so row 03 carries only CODIGO.
    EXPECT_TRUE(xml.contains("<ROW CODIGO=\"03\"/>"));
    EXPECT_TRUE(xml.contains("DESCRICAO=\"\""));
}

// A fixed-length text and an amount kept exact but carried as a currency float: the packet
// marks both, and reading it back gives them again.
TEST(ClientDatasetPacket, FixedTextAndCurrencyAmountKeepTheirMarks) {
    ClientDataset cds;
    FieldDef codigo;
    codigo.name = "CODIGO";
    // The type is left at FieldDef's default, which the packet below writes as string.
    codigo.size = 256;
    codigo.fixedChar = true;
    FieldDef valor;
    valor.name = "VALOR";
    valor.type = FieldType::Money;
    valor.currency = true;
    // Replaces the whole field list before createDataSet builds the table.
    cds.fieldDefs() = {codigo, valor};
    cds.createDataSet();
    cds.append();
    cds.fieldByName("CODIGO").setValue("005/18");
    // Given as a Money in a QVariant instead of as text.
    cds.fieldByName("VALOR").setValue(QVariant::fromValue(Money::parse("780.10")));
    cds.post();
    const QByteArray xml = cds.saveToXml();
    EXPECT_TRUE(xml.contains(
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<FIELD attrname=\"VALOR\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"))
        << xml.toStdString();
    // A second dataset reads the packet written above.
    ClientDataset back;
    back.loadFromXml(xml);
    EXPECT_TRUE(back.fieldDef(0).fixedChar);
    EXPECT_EQ(back.fieldDef(1).type, FieldType::Money);
    EXPECT_TRUE(back.fieldDef(1).currency);
    back.first();
    EXPECT_EQ(back.fieldByName("VALOR").asMoney(), Money::parse("780.10"));
    // A plain float stays a float, a plain text is not fixed.
    back.loadFromXml(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"X\" "
        "fieldtype=\"r8\"/><FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"5\"/>"
        "</FIELDS></METADATA><ROWDATA/></DATAPACKET>");
    // Without SUBTYPE an r8 field loads as Float.
    EXPECT_EQ(back.fieldDef(0).type, FieldType::Float);
    EXPECT_FALSE(back.fieldDef(1).fixedChar);
}

TEST(ClientDatasetPacket, CorruptOrMissingPacketNamesTheFile) {
    QTemporaryDir dir;
    const QString missing = dir.path() + "/NAO_EXISTE.XML";
    ClientDataset cds;
    try {
        cds.loadFromFile(missing);
        FAIL();
    } catch (const DatasetError& e) {
        // A missing file gets a message of its own, not the invalid-packet one.
        EXPECT_EQ(e.message(), QString::fromUtf8(
                                   "Não foi possível abrir o arquivo \"%1\": o arquivo não existe.")
                                   .arg(missing));
    }
    const std::pair<const char*, const char*> cases[] = {
        {"truncated",
         "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD "
         "attrname=\"A\""},
        {"not a packet", "<html><body/></html>"},
        {"bad integer",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" "
         "fieldtype=\"i4\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW A=\"x1\"/></ROWDATA></DATAPACKET>"},
        {"unknown field",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" "
         "fieldtype=\"string\"/></FIELDS>"
         "</METADATA><ROWDATA><ROW B=\"1\"/></ROWDATA></DATAPACKET>"},
        {"binary junk", "\x01\x02\x03garbage"},
    };
    // Each case overwrites the same file; Truncate drops the previous case's content.
    for (const auto& [name, content] : cases) {
        const QString path = dir.path() + "/CORROMPIDO.XML";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        try {
            cds.loadFromFile(path);
            FAIL() << name;
        } catch (const DatasetError& e) {
            // Every corrupt case gives the same opening naming the path, followed by a line
            // number.
            EXPECT_TRUE(e.message().startsWith(
                QString::fromUtf8("Arquivo \"%1\": Pacote de dados inválido (linha ").arg(path)))
                << name << ": " << e.message().toStdString();
        }
    }
}

// Writing where no file can be: the folder is a regular file, or does not exist. The message
// is Portuguese, names the file and says why; nothing is left behind.
TEST(ClientDatasetPacket, UnwritablePacketSaysWhyInPortuguese) {
    QTemporaryDir dir;
    {
        QFile arquivo(dir.path() + "/ARQUIVO");
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    ClientDataset cds;
    cds.addField(field("A", FieldType::String, 10));
    cds.createDataSet();
    // Three ways a save cannot write: a path through a regular file, a folder that does not exist,
    // and a folder given as the target.
    const std::pair<QString, const char*> casos[] = {
        {dir.path() + "/ARQUIVO/LOG.XML", "a pasta indicada é um arquivo"},
        {dir.path() + "/FALTA/LOG.XML", "a pasta não existe"},
        {dir.path(), "o caminho é de uma pasta, não de um arquivo"},
    };
    for (const auto& [path, motivo] : casos) {
        try {
            cds.saveToFile(path);
            FAIL() << path.toStdString();
        } catch (const DatasetError& e) {
            EXPECT_EQ(e.message(),
                      QString::fromUtf8("Não foi possível gravar o arquivo \"%1\": %2.")
                          .arg(path, QString::fromUtf8(motivo)));
        }
    }
    // The failed save did not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/FALTA"));
}
