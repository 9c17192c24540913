// The export reads the audit court's code tables in the form the relationship screens' picker
// writes them: Windows-1252 bytes under a declaration without encoding, fixed (blank-padded)
// strings.

#include "export/EmpenhoComum.h"
#include "layouts_1_8_fixture.h"
#include "registers/TabelasTribunal.h"
#include "shell/Configuracao.h"

namespace {

using leiautes18::U;
using platform::sql::ClientDataset;
namespace tt = tabelas_tribunal;

// A fixed-width table of the given fields written as the picker writes its lists.
void EscreveFixa(const QString& arquivo, const QStringList& campos,
                 const std::vector<QStringList>& linhas) {
    ClientDataset t;
    for (const QString& nome : campos) {
        platform::sql::FieldDef f;
        f.name = nome;
        f.size = tt::kLarguraCampo;
        f.fixedChar = true;
        t.addField(f);
    }
    t.createDataSet();
    for (const QStringList& l : linhas) {
        t.append();
        for (int i = 0; i < campos.size(); ++i) t.fieldByName(campos[i]).setValue(l[i]);
        t.post();
    }
    t.saveToFile(arquivo, ClientDataset::PacketForm::Windows1252);
}

class LeituraTabelas : public leiautes18::Leiautes {};

// The fund-link file checks the court codes against the built-in sources-of-funds list, as
// written to the auxiliary-tables folder and loaded into cdsXML_FONTE the way the export
// screen loads it.
TEST_F(LeituraTabelas, FontesDaListaPropria) {
    const QString arquivo = shell::RetornaCaminho("TD") + tt::kFonteRecurso;
    QFile::remove(arquivo);
    ClientDataset escrita;
    ASSERT_TRUE(tt::CarregaLista("01", escrita));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(char(0x96)));  // the en dash, in Windows-1252
    }
    m->cdsXML_FONTE.close();
    m->cdsXML_FONTE.loadFromFile(arquivo);
    m->cdsXML_FONTE.setIndexName("CODIGO");
    m->cdsXML_FONTE.first();
    ASSERT_EQ(m->cdsXML_FONTE.recordCount(), 23);

    limpa({"VINCODIGO"});
    sql(
        U("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, DT_INSERIR) "
          "VALUES ('001', '001', 'Recursos Ordinários', '13', '2018-01-02')"));
    sql(
        U("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, DT_INSERIR) "
          "VALUES ('002', '001', 'Fundeb Magistério', '5', '2018-01-02')"));
    m->RelacionamentoFonteRecurso(erros);
    EXPECT_EQ(m->STATUS_TXT, "0");
    const auto linhas = LinhasErro();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_NE(linhas[0].find("RELACIONAMENTO: 5|"), std::string::npos) << linhas[0];
}

// The commitments' tables: the court's elements (cdsElemXML) and the sub-element table read
// from fixed Windows-1252 files.
TEST_F(LeituraTabelas, ElementosESubelementos) {
    const QString td = shell::RetornaCaminho("TD");
    EscreveFixa(td + tt::kElementoDespesa, {"CODIGO", "DESCRICAO"},
                {{"30", U("MATERIAL DE CONSUMO – GERAL")}, {"39", U("SERVIÇOS DE TERCEIROS")}});
    EscreveFixa(td + tt::kSubElementoDespesa, {"ELEMENTO", "SUB", "DESCRICAO"},
                {{"30", "001", U("COMBUSTÍVEIS")}, {"39", "999", U("OUTROS SERVIÇOS")}});
    m->cdsElemXML.close();
    m->cdsElemXML.loadFromFile(td + tt::kElementoDespesa);
    const sagres::TabelasEmpenho t = sagres::TabelasEmpenho::Le(*m);
    EXPECT_FALSE(t.elementoInvalido("30"));
    EXPECT_FALSE(t.elementoInvalido("39"));
    EXPECT_TRUE(t.elementoInvalido("40"));
    ASSERT_TRUE(t.temSubElementos);
    using S = sagres::TabelaSubElementos::Situacao;
    EXPECT_EQ(t.subElementos.confere("30", "001"), S::Valido);
    EXPECT_EQ(t.subElementos.confere("39", "010"), S::Generico);
    EXPECT_EQ(t.subElementos.confere("30", "002"), S::Invalido);
}

}  // namespace
