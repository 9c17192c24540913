// XML data packets in both forms the audit court's code tables come in: UTF-8 with its
// encoding declared, or Windows-1252 bytes under a declaration without encoding; with fixed
// (blank-padded) or variable strings, and extra fields such as TIPO.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "platform/sql/ClientDataset.h"
#include "platform/text/Windows1252.h"

using platform::sql::ClientDataset;
using platform::sql::FieldType;

namespace {

using Forma = ClientDataset::PacketForm;

QString U(const char* s) { return QString::fromUtf8(s); }

const QByteArray kSemCodificacao = "<?xml version=\"1.0\" standalone=\"yes\"?>";
const QByteArray kUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

QByteArray Campo(const char* nome, bool fixo, int largura = 256) {
    return QByteArray("<FIELD attrname=\"") + nome + "\" fieldtype=\"string\"" +
           (fixo ? " SUBTYPE=\"FixedChar\"" : "") + " WIDTH=\"" + QByteArray::number(largura) +
           "\"/>";
}
QByteArray Pad(const QByteArray& v, bool fixo) { return fixo ? v.leftJustified(256, ' ') : v; }

// A packet of the given fields and rows; `campos` and each row's values in the same order,
// values already in the packet's encoding.
QByteArray Pacote(const QByteArray& declaracao, const std::vector<QByteArray>& campos,
                  const std::vector<QByteArray>& nomes, bool fixo,
                  const std::vector<std::vector<QByteArray>>& linhas) {
    QByteArray p = declaracao + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const QByteArray& c : campos) p += c;
    p += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const auto& l : linhas) {
        p += "<ROW";
        for (size_t i = 0; i < l.size(); ++i)
            p += " " + nomes[i] + "=\"" + Pad(l[i], fixo && nomes[i] != "TIPO") + "\"";
        p += "/>";
    }
    return p + "</ROWDATA></DATAPACKET>";
}

QByteArray W(const char* utf8) { return platform::text::toWindows1252(U(utf8)); }

// Every row as "FIELD=value|FIELD=value", values as the dataset holds them, padding dropped.
QStringList Linhas(ClientDataset& cds) {
    QStringList r;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList l;
        for (int i = 0; i < cds.fieldCount(); ++i)
            l << cds.fieldDef(i).name + "=" +
                     platform::sql::valueToString(cds.fieldValue(i)).trimmed();
        r << l.join('|');
    }
    return r;
}

struct CasoTabela {
    const char* nome;
    QByteArray pacote;
    QStringList linhas;
    bool fixo;
};

}  // namespace

// Hand-written packets of the six code tables, in the forms the auxiliary-tables module and
// this program write, load to the expected rows.
TEST(PacoteFormas, AsSeisTabelasCarregam) {
    const std::vector<QByteArray> cd = {"CODIGO", "DESCRICAO"};
    const CasoTabela casos[] = {
        {"receita orçamentária: Windows-1252, variáveis, com TIPO",
         Pacote(kSemCodificacao,
                {Campo("CODIGO", false), Campo("DESCRICAO", false), Campo("TIPO", false, 1)},
                {"CODIGO", "DESCRICAO", "TIPO"}, false,
                {{"10000000", W("RECEITAS CORRENTES"), "S"},
                 {"95171801", W("DEDUÇÃO – FUNDEB"), "A"}}),
         {U("CODIGO=10000000|DESCRICAO=RECEITAS CORRENTES|TIPO=S"),
          U("CODIGO=95171801|DESCRICAO=DEDUÇÃO – FUNDEB|TIPO=A")},
         false},
        {"receita extra: Windows-1252, fixas",
         Pacote(kSemCodificacao, {Campo("CODIGO", true), Campo("DESCRICAO", true)}, cd, true,
                {{"10000053", W("Consignações – ISS")}}),
         {U("CODIGO=10000053|DESCRICAO=Consignações – ISS")},
         true},
        {"despesa extra: UTF-8, fixas",
         Pacote(kUtf8, {Campo("CODIGO", true), Campo("DESCRICAO", true)}, cd, true,
                {{"20000070", QByteArray("Consignações - Previdência Própria (Saúde)")}}),
         {U("CODIGO=20000070|DESCRICAO=Consignações - Previdência Própria (Saúde)")},
         true},
        {"fontes de recurso: UTF-8, variáveis",
         Pacote(kUtf8, {Campo("CODIGO", false), Campo("DESCRICAO", false)}, cd, false,
                {{"05", "Recursos do FUNDEB - Magistério"}, {"13", "Recursos Ordinários"}}),
         {U("CODIGO=05|DESCRICAO=Recursos do FUNDEB - Magistério"),
          U("CODIGO=13|DESCRICAO=Recursos Ordinários")},
         false},
        {"elementos: Windows-1252, fixas",
         Pacote(kSemCodificacao, {Campo("CODIGO", true), Campo("DESCRICAO", true)}, cd, true,
                {{"30", W("MATERIAL DE CONSUMO – GERAL")}}),
         {U("CODIGO=30|DESCRICAO=MATERIAL DE CONSUMO – GERAL")},
         true},
        {"subelementos: UTF-8, variáveis",
         Pacote(kUtf8, {Campo("ELEMENTO", false), Campo("SUB", false), Campo("DESCRICAO", false)},
                {"ELEMENTO", "SUB", "DESCRICAO"}, false, {{"30", "001", "COMBUSTÍVEIS"}}),
         {U("ELEMENTO=30|SUB=001|DESCRICAO=COMBUSTÍVEIS")},
         false},
    };
    for (const CasoTabela& c : casos) {
        SCOPED_TRACE(c.nome);
        ClientDataset cds;
        cds.loadFromXml(c.pacote);
        EXPECT_EQ(Linhas(cds), c.linhas);
        EXPECT_EQ(cds.fieldDef(0).fixedChar, c.fixo);
        EXPECT_EQ(cds.fieldDef(0).size, 256);
        // Fixed strings arrive padded, as the file holds them; variable ones as written.
        cds.first();
        const qsizetype tamanho = cds.fieldByName(cds.fieldDef(0).name).asString().size();
        if (c.fixo)
            EXPECT_EQ(tamanho, 256);
        else
            EXPECT_LT(tamanho, 10);
    }
}

// The Windows-1252 form, loaded and saved back in that form, is byte-identical; the en dash
// is the byte 0x96.
TEST(PacoteFormas, Windows1252VoltaIgual) {
    const std::vector<QByteArray> cd = {"CODIGO", "DESCRICAO"};
    const QByteArray pacotes[] = {
        Pacote(kSemCodificacao, {Campo("CODIGO", true), Campo("DESCRICAO", true)}, cd, true,
               {{"10000053", W("Consignações – ISS")}, {"10000079", W("Cauções")}}),
        Pacote(kSemCodificacao,
               {Campo("CODIGO", false), Campo("DESCRICAO", false), Campo("TIPO", false, 1)},
               {"CODIGO", "DESCRICAO", "TIPO"}, false,
               {{"90000000", W("DEDUÇÕES &amp; &quot;OUTRAS&quot;"), "S"}}),
    };
    QTemporaryDir dir;
    for (const QByteArray& p : pacotes) {
        ASSERT_TRUE(p.contains(char(0x96)) || p.contains("&amp;"));
        ClientDataset cds;
        cds.loadFromXml(p);
        EXPECT_EQ(cds.saveToXml(Forma::Windows1252).toStdString(), p.toStdString());
        const QString arquivo = dir.filePath("TABELA.XML");
        cds.saveToFile(arquivo, Forma::Windows1252);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), p.toStdString());
    }
}

// Written from code: fixed fields are declared and padded; a character that Windows-1252
// cannot hold becomes a character reference and reads back; the UTF-8 form declares its
// encoding as before.
TEST(PacoteFormas, EscritaDosDoisModos) {
    ClientDataset cds;
    platform::sql::FieldDef f;
    f.name = "CODIGO";
    f.type = FieldType::String;
    f.size = 8;
    f.fixedChar = true;
    cds.addField(f);
    f.name = "DESCRICAO";
    f.size = 20;
    f.fixedChar = false;
    cds.addField(f);
    cds.createDataSet();
    cds.append();
    cds.fieldByName("CODIGO").setValue(QString("05"));
    cds.fieldByName("DESCRICAO").setValue(U("Ação ≥ 1 – ok"));
    cds.post();

    const QByteArray w = cds.saveToXml(Forma::Windows1252);
    const QByteArray esperado =
        kSemCodificacao +
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"CODIGO\" "
        "fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"8\"/><FIELD "
        "attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/>"
        "</METADATA><ROWDATA><ROW CODIGO=\"05      \" DESCRICAO=\"A\xe7\xe3o &#8805; 1 "
        "\x96 ok\"/></ROWDATA></DATAPACKET>";
    EXPECT_EQ(w.toStdString(), esperado.toStdString());
    const QByteArray u = cds.saveToXml();
    EXPECT_TRUE(u.startsWith(kUtf8 + "<DATAPACKET")) << u.constData();
    EXPECT_TRUE(u.contains(U("Ação ≥ 1 – ok").toUtf8()));

    for (const QByteArray& p : {w, u}) {
        ClientDataset lido;
        lido.loadFromXml(p);
        EXPECT_EQ(Linhas(lido), QStringList{U("CODIGO=05|DESCRICAO=Ação ≥ 1 – ok")});
    }
}
