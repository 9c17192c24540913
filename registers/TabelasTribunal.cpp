/*
 * Maps each court-list kind to its XML file in the auxiliary-tables folder and loads that file
 * into a ClientDataset. When the file is absent and the kind has a built-in list,
 * GravaListaPropria first writes the list with two fixed-width text fields. CarregaLista then
 * reads the file back, so the dataset always comes from disk. The expense list is derived on first
 * use from the revenue list by swapping the leading digit of each code and replacing fifteen
 * descriptions.
 */
#include "registers/TabelasTribunal.h"

#include <QFileInfo>
#include <array>
#include <string>

#include "platform/sql/ClientDataset.h"
#include "shell/Configuracao.h"

namespace tabelas_tribunal {

namespace {

using platform::sql::ClientDataset;

// Extra-budgetary revenue codes (kind "08").
constexpr std::array<CodigoTribunal, 26> kReceitasExtra{{
    {"10000051", "Serviços da Dívida a Pagar"},
    {"10000052", "Débitos de Tesouraria"},
    {"10000053", "Consignações – ISS"},
    {"10000054", "Consignações – IR"},
    {"10000055", "Consignações – Outras"},
    {"10000056", "Depósitos"},
    {"10000057", "Outras Operações"},
    {"10000060", "Restos a Pagar – Saúde"},
    {"10000061", "Restos a Pagar – Educação (FUNDEB)"},
    {"10000062", "Restos a Pagar – Educação (Demais)"},
    {"10000063", "Restos a Pagar – Câmara Municipal"},
    {"10000064", "Restos a Pagar – Demais"},
    {"10000065", "Consignações – INSS (Saúde)"},
    {"10000066", "Consignações – INSS (FUNDEB 60%)"},
    {"10000067", "Consignações – INSS (Educação – demais)"},
    {"10000068", "Consignações – INSS (Câmara)"},
    {"10000069", "Consignações – INSS (Demais)"},
    {"10000070", "Consignações Previdenciárias – Saúde"},
    {"10000071", "Consignações – Previdência Própria (FUNDEB 60%)"},
    {"10000072", "Consignações – Previdência Própria (Educação – demais)"},
    {"10000073", "Consignações – Previdência Própria (Câmara)"},
    {"10000074", "Consignações – Previdência Própria (Demais)"},
    {"10000076", "Outras transferências"},
    {"10000077", "Consignações Empréstimos"},
    {"10000078", "Consignações Pensões Alimentícias"},
    {"10000079", "Cauções"},
}};

// The expense list is the revenue list with "2" for the codes' leading "1";
// rows 8 to 22 have wordings of their own (with a hyphen for the dash).
constexpr size_t kPrimeiraDespesaPropria = 8;
// Entry 0 belongs to revenue index 7 ("10000060") and entry 14 to index 21; the rows outside that
// range keep the revenue wording.
constexpr std::array<const char*, 15> kDescricoesDespesa{{
    "Restos a Pagar - Saúde",
    "Restos a Pagar - Educação (FUNDEB)",
    "Restos a Pagar - Educação (Demais)",
    "Restos a Pagar - Câmara Municipal",
    "Restos a Pagar - Demais",
    "Consignações - INSS (Saúde)",
    "Consignações - INSS (FUNDEB 60%)",
    "Consignações - INSS (Educação - demais)",
    "Consignações - INSS (Câmara)",
    "Consignações - INSS (Demais)",
    "Consignações - Previdência Própria (Saúde)",
    "Consignações - Previdência Própria (FUNDEB 60%)",
    "Consignações - Previdência Própria (Educação - demais)",
    "Consignações - Previdência Própria (Câmara)",
    "Consignações - Previdência Própria (Demais)",
}};

// Extra-budgetary expense codes (kind "03"), built once from the revenue list.
std::span<const CodigoTribunal> DespesaExtra() {
    // lista holds c_str pointers into these strings, so they are kept as function statics that are
    // built before lista and live as long as it does.
    static const std::array<std::string, kReceitasExtra.size()> codigos = [] {
        std::array<std::string, kReceitasExtra.size()> c;
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = "2" + std::string(kReceitasExtra[i].codigo + 1);
        return c;
    }();
    static const std::array<CodigoTribunal, kReceitasExtra.size()> lista = [] {
        std::array<CodigoTribunal, kReceitasExtra.size()> l{};
        for (size_t i = 0; i < l.size(); ++i) {
            // For i = 7 this gives 0, so the first own wording is used. For i = 0 it gives 1 - 8,
            // which wraps to a huge size_t and fails the bound, so the revenue description stays.
            // For i = 22 it gives 15, which is also out of range.
            const size_t propria = i + 1 - kPrimeiraDespesaPropria;  // wraps below row 8
            l[i] = {codigos[i].c_str(), propria < kDescricoesDespesa.size()
                                            ? kDescricoesDespesa[propria]
                                            : kReceitasExtra[i].descricao};
        }
        return l;
    }();
    return lista;
}

// Sources of funds (kind "01").
constexpr std::array<CodigoTribunal, 23> kFontesRecurso{{
    {"05", "Recursos do FUNDEB - Magistério"},
    {"06", "Recursos do FUNDEB - Outras Despesas"},
    {"09", "Recursos Transferidos pelo SUS"},
    {"12", "Recursos de Contribuições para o RPPS (Patronal, servidores e comp.financeira)"},
    {"13", "Recursos Ordinários - (Não vinculados)"},
    {"16", "Recursos Transferidos pelo FNAS"},
    {"17", "Impostos e Transferências Educação - MDE"},
    {"18", "Impostos e Transferências Saúde"},
    {"19", "Transferências da CIDE"},
    {"20", "Alienação de Bens"},
    {"21", "Recursos do Salário-Educação"},
    {"22", "Recursos do Programa Dinheiro Direto na Escola – PDDE"},
    {"23", "Recursos do Programa Nacional de Alimentação Escolar – PNAE"},
    {"24", "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE"},
    {"25", "Outras Transferências do FNDE"},
    {"26", "Transferências de Convênios – Educação"},
    {"27", "Transferências de Convênios – Saúde"},
    {"28", "Transferências de Outros Convênios"},
    {"29", "Recursos de Serviços de Saúde"},
    {"30", "Operações de Crédito – Educação"},
    {"31", "Operações de Crédito – Saúde"},
    {"32", "Outras Operações de Crédito"},
    {"99", "Outras Fontes"},
}};

}  // namespace

// "15" and "11" share one file; the kind changes only which rows may be chosen.
QString Arquivo(const QString& lista) {
    if (lista == "15" || lista == "11") return QString::fromLatin1(kReceitaOrcamentaria);
    if (lista == "08") return QString::fromLatin1(kReceitaExtra);
    if (lista == "03") return QString::fromLatin1(kDespesaExtra);
    if (lista == "01") return QString::fromLatin1(kFonteRecurso);
    return {};
}

QString Caminho(const QString& lista) {
    const QString arquivo = Arquivo(lista);
    return arquivo.isEmpty() ? QString() : shell::RetornaCaminho("TD") + arquivo;
}

bool ListaComSinteticas(const QString& lista) { return lista == "15" || lista == "11"; }

// The budget revenue kinds have no built-in rows, so CarregaLista cannot create a missing file for
// them.
std::span<const CodigoTribunal> ListaPropria(const QString& lista) {
    if (lista == "08") return kReceitasExtra;
    if (lista == "03") return DespesaExtra();
    if (lista == "01") return kFontesRecurso;
    return {};
}

void GravaListaPropria(const QString& lista, ClientDataset& cds, const QString& arquivo) {
    // Closing the dataset and clearing its definitions lets it be rebuilt even when it held
    // another list or structure.
    cds.close();
    cds.fieldDefs().clear();
    for (const char* nome : {"CODIGO", "DESCRICAO"}) {
        platform::sql::FieldDef f;
        f.name = QString::fromLatin1(nome);
        f.type = platform::sql::FieldType::String;
        f.size = kLarguraCampo;
        // Values are padded with blanks to 256 characters, which is why CodigoGravavel trims a
        // code before it is stored.
        f.fixedChar = true;
        cds.addField(f);
    }
    cds.createDataSet();
    for (const CodigoTribunal& c : ListaPropria(lista)) {
        cds.append();
        cds.fieldByName("CODIGO").setValue(QString::fromUtf8(c.codigo));
        cds.fieldByName("DESCRICAO").setValue(QString::fromUtf8(c.descricao));
        cds.post();
    }
    cds.first();
    // The built-in descriptions hold accented letters, which the Windows-1252 form can carry.
    cds.saveToFile(arquivo, ClientDataset::PacketForm::Windows1252);
}

// An unknown kind yields an empty path, so the function returns false with the dataset closed.
bool CarregaLista(const QString& lista, ClientDataset& cds) {
    const QString arquivo = Caminho(lista);
    if (arquivo.isEmpty()) {
        cds.close();
        return false;
    }
    // Only a missing file is written; an existing one is read as it stands, including any edits,
    // and is never replaced.
    if (!QFileInfo(arquivo).isFile()) {
        if (ListaPropria(lista).empty()) {
            cds.close();
            return false;
        }
        GravaListaPropria(lista, cds, arquivo);
    }
    // Reloading from the file, even right after writing it, makes both paths end with the file's
    // data and the cursor on the first row.
    cds.close();
    cds.loadFromFile(arquivo);
    cds.first();
    return true;
}

// A padded "05" from the fixed-width list becomes "05".
QString CodigoGravavel(const QString& codigo) { return codigo.trimmed(); }

}  // namespace tabelas_tribunal
