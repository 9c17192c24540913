/*
 * Builds the personnel expenditure statement in XML client datasets. The row table is recreated
 * from kLinhas and copied to a working file. For every row that is not a title, the working copy
 * gets the commitments or revenue of each month: VALOR1 to VALOR12 come from the previous
 * exercise's database and VALOR13 to VALOR24 from the current one. Totaliza then writes the
 * subtotal and total rows, and TITMeses binds the twelve report columns ending with the reference
 * month. Prepara_impressao must run these steps in that order, and relatorio1PreviewFormClose must
 * follow the preview, because it keeps the working copy for months 04, 08 and 12 and deletes it in
 * every case.
 */
#include "reports/uDm_Anexo10.h"

#include <QDir>
#include <QFile>
#include <array>

#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"

using platform::sql::ClientDataset;
using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// One statement row: id is the key the totals use, seq orders the rows and splits the pages (below
// 30 on page one, above 29 on page two), and filtro is the SQL condition that is appended to the
// row's query.
struct LinhaDTP {
    const char* id;
    int seq;
    const char* titulo;  // "VA" expense, "VC" contributions, "TI" title or total
    const char* nome;
    const char* filtro;
};

// The rows of the statement. A 3.1.xx.91 commitment without a type is an other personnel
// expense: the type is compared through COALESCE, so a null type is not 'PE' in either row.
// clang-format off
const LinhaDTP kLinhas[] = {
    {"00010", 1, "TI", "DESPESAS COM PESSOAL", "H.CATEC LIKE '3.1.%' AND H.CATEC LIKE '3.3.90.00'"},
    {"00020", 2, "VA", "  Despesas com Pessoal Ativo", "H.CATEC LIKE '3.1.__.11%'"},
    {"00030", 3, "VA", "  Mão de Obra Terceirizada", "H.CATEC LIKE '3.1.__.34%'"},
    {"00040", 4, "VA", "  Encargos Sociais", "H.CATEC LIKE '3.1.__.13%'"},
    {"00050", 5, "VA", "  Inativos", "H.CATEC LIKE '3.1.__.01%'"},
    {"00060", 6, "VA", "  Pensionistas", "H.CATEC LIKE '3.1.__.03%'"},
    {"00070", 7, "VA", "  Salário Família", "H.CATEC LIKE '3.1.__.09%'"},
    {"00080", 8, "VA", "  Setenças Judiciais do Período", "H.CATEC LIKE '3.1.__.91%' AND COALESCE(H.TIPO, '')='PE' "},
    {"00090", 9, "VA", "  Outras Despesas com Pessoal", "((H.CATEC LIKE '3.1.__.%' AND H.CATEC NOT LIKE '3.1.__.11%' AND  H.CATEC NOT LIKE '3.1.__.34%' AND H.CATEC NOT LIKE '3.1.__.13%' AND H.CATEC NOT LIKE '3.1.__.01%' AND H.CATEC NOT LIKE '3.1.__.03%' AND H.CATEC NOT LIKE '3.1.__.09%' AND NOT (H.CATEC LIKE '3.1.__.91%' AND  COALESCE(H.TIPO, '')='PE')) OR (UPPER(CAST(SUBSTRING(PRODU FROM 1 FOR 250) AS VARCHAR(250))) LIKE '%PASEP%' AND H.ELEMENTO=47))"},
    {"00100", 10, "TI", " SubTotal", ""},
    {"00110", 11, "TI", "(-) DEDUÇÕES", ""},
    {"00120", 12, "VA", "  Indenização por Demissão", "H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='ID'"},
    {"00130", 13, "VA", "  Incentivos a Demissão Voluntária", "H.CATEC LIKE '3.1.__.94%' AND DESDIS.TIPO='DV'"},
    {"00140", 14, "VA", "  Decisão Judicial de Compet. Anterior", "H.CATEC LIKE '3.1.__.91%' AND DESDIS.TIPO='DJ'"},
    {"00150", 15, "VA", "  Inativos (Custeio Recursos Espec.)", "(H.CATEC LIKE '3.1.__.01%' OR H.CATEC LIKE '3.1.__.03%' ) AND DESDIS.TIPO='PR'"},
    {"00160", 16, "TI", " SubTotal", ""},
    {"00170", 20, "TI", "TOTAL", ""},
    {"00180", 30, "TI", "DESPESAS C/ PESSOAL INAT. E PENSIONISTA", ""},
    {"00190", 31, "VA", "  Despesas com Pessoal Inativo", "H.CATEC LIKE '3.1.__.01%' AND DESDIS.TIPO='PR'"},
    {"00200", 32, "VA", "  Despesas com Pensionistas", "H.CATEC LIKE '3.1.__.03%' AND DESDIS.TIPO='PR'"},
    {"00210", 33, "VA", "  Outros benefícios e Desp. com Inativos", "H.CATEC LIKE '3.1.__.05%' AND DESDIS.TIPO='PR'"},
    {"00044", 34, "TI", " SubTotal", ""},
    {"00230", 35, "TI", "(-) DEDUÇÕES", ""},
    {"00240", 36, "VC", "  Contribuições de Segurados", "AND (CODRE LIKE '1210.29.07%' OR (CODRE LIKE '12%' AND (TIPO='CS' OR TIPO='CP' OR TIPO='CI')))"},
    {"00250", 37, "TI", "TOTAL DAS DESPESAS LÍQUIDAS", ""},
};
// clang-format on

const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                              "Maio",     "Junho",     "Julho",    "Agosto",
                              "Setembro", "Outubro",   "Novembro", "Dezembro"};

// Builds the name of a month column, e.g. CampoValor(13) is "VALOR13", the January of the current
// exercise.
QString CampoValor(int i) { return "VALOR" + QString::number(i); }

QString Texto(const ClientDataset& ds, const char* campo) {
    return platform::sql::valueToString(ds.fieldValue(ds.fieldIndex(QString::fromLatin1(campo))));
}
// Text that does not parse as a number gives 0, and that row falls on page one.
int Seq(const ClientDataset& ds) { return Texto(ds, "SEQ").toInt(); }

}  // namespace

Tdm_Anexo10::Tdm_Anexo10(QWidget* dono) : TdmAnexo(dono) {
    // The previous exercise's queries run on its own database.
    sqlAuxAnt.setConnection(&shell::dm->ConexaoAnt);
}

QString Tdm_Anexo10::Arquivo(const char* nome) const {
    // Resolves a file name inside the data folder ("D").
    return QDir(shell::RetornaCaminho("D")).filePath(QString::fromLatin1(nome));
}

bool Tdm_Anexo10::Camara(const QString& nome) {
    // A name shorter than three characters is compared whole and so never matches.
    QString tres = nome.left(3);
    for (QChar& c : tres)
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    return tres == u"CAM" || tres == QStringLiteral("CÂM");
}

int Tdm_Anexo10::Mes() const {
    bool ok = false;
    const int a = COMBOMES.trimmed().left(2).toInt(&ok);
    // Fails before any file is touched, e.g. "1 - Janeiro" gives "1 " and is accepted as 1, but
    // "xx" or "13" throws.
    if (!ok || a < 1 || a > 12)
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é um mês de referência válido").arg(COMBOMES));
    return a;
}

void Tdm_Anexo10::Anexo10_Incluir_Despesa(ClientDataset& cds, const QString& ID,
                                          const QString& NOME, const QString& TITULO, int SEQ,
                                          const QString& FILTRO) {
    // Updating an existing ID instead of appending keeps a rerun from duplicating rows.
    if (cds.locate(QStringLiteral("ID"), ID))
        cds.edit();
    else
        cds.append();
    cds.fieldByName(QStringLiteral("ID")).setValue(ID);
    cds.fieldByName(QStringLiteral("NOME")).setValue(NOME);
    cds.fieldByName(QStringLiteral("TITULO")).setValue(TITULO);
    cds.fieldByName(QStringLiteral("FILTRO"))
        .setValue(FILTRO.isEmpty() ? platform::sql::Value() : platform::sql::Value(FILTRO));
    cds.fieldByName(QStringLiteral("SEQ")).setValue(SEQ);
    cds.post();
}

void Tdm_Anexo10::Anexo10_Conteudo_Despesa(ClientDataset& cds, const QString& pasta) {
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("LC101_ANX10.XML"));
    cds.close();
    cds.loadFromFile(arquivo);
    for (const LinhaDTP& l : kLinhas)
        Anexo10_Incluir_Despesa(cds, QString::fromLatin1(l.id), QString::fromUtf8(l.nome),
                                QString::fromLatin1(l.titulo), l.seq,
                                QString::fromLatin1(l.filtro));
    cds.saveToFile(arquivo);
    cds.close();
}

void Tdm_Anexo10::Anexo10_Cria_Tabela(ClientDataset& cds, const QString& pasta) {
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("LC101_ANX10.XML"));
    // The file is deleted and recreated on every run, so the rows always come from kLinhas and
    // never from an old file.
    QFile::remove(arquivo);
    cds.close();
    // The structure has 29 fields: the four key fields, VALOR1 to VALOR24, TOTAL and FILTRO with
    // up to 400 characters of SQL.
    cds.fieldDefs() = {Campo("ID", FieldType::String, 5), Campo("NOME", FieldType::String, 55),
                       Campo("TITULO", FieldType::String, 2), Campo("SEQ", FieldType::Integer)};
    for (int i = 1; i <= 24; ++i) cds.addField(Campo(CampoValor(i), FieldType::Money));
    cds.addField(Campo("TOTAL", FieldType::Money));
    cds.addField(Campo("FILTRO", FieldType::String, 400));
    DeclaraValoresEmMoeda(cds);
    cds.createDataSet();
    cds.saveToFile(arquivo);
    cds.close();
    Anexo10_Conteudo_Despesa(cds, pasta);
}

void Tdm_Anexo10::CarregaCopia(ClientDataset& cds,
                               std::function<bool(const ClientDataset&)> filtro) {
    cds.close();
    // The old filter is removed before the load so that it does not run against the new rows;
    // field and index definitions are cleared so that the structure comes from the file.
    cds.setFilter(nullptr);
    cds.fieldDefs().clear();
    cds.clearIndexDefs();
    cds.loadFromFile(Arquivo("LC101_ANX10C.XML"));
    // Indexing on SEQ makes every pass walk the rows in statement order, whatever order the file
    // holds.
    cds.addIndex(QStringLiteral("INDICE"), {QStringLiteral("SEQ")});
    cds.setIndexName(QStringLiteral("INDICE"));
    // A null filter keeps every row, title rows included.
    cds.setFilter(std::move(filtro));
}

void Tdm_Anexo10::Calcula_Dados() {
    Anexo10_Cria_Tabela(cdsXML, shell::RetornaCaminho("D"));
    const QString copia = Arquivo("LC101_ANX10C.XML");
    QFile::remove(copia);
    // The copy is the working file: the calculation writes only there, and the row table stays as
    // built.
    if (!QFile::copy(Arquivo("LC101_ANX10.XML"), copia))
        throw platform::sql::Error(QStringLiteral(
            "Erro ao Gerar o Relatorio!!!! Tente Novamente, persistindo o Erro entre em "
            "Contato com o Suporte da Quendral"));

    // Title and total rows are hidden, so only "VA" and "VC" rows are queried and their null
    // months are zeroed; the totals are filled in later by Totaliza.
    CarregaCopia(cdsAnx10, [](const ClientDataset& ds) { return Texto(ds, "TITULO") != u"TI"; });
    for (cdsAnx10.first(); !cdsAnx10.eof(); cdsAnx10.next()) {
        cdsAnx10.edit();
        for (int i = 1; i <= 24; ++i)
            if (cdsAnx10.fieldByName(CampoValor(i)).isNull())
                cdsAnx10.fieldByName(CampoValor(i)).setValue(QVariant::fromValue(Money()));
        cdsAnx10.post();
    }

    // A chamber counts all its expenditure; any other entity leaves out the power 01.
    const QString poder =
        Camara(nome) ? QStringLiteral(" AND ") : QStringLiteral(" AND DESDIS.PODER<>'01' AND ");
    // "VA" rows sum committed expenditure and apply the power condition. Every other row, here
    // "VC", sums revenue and gets its own filter appended directly, which is why that filter
    // starts with "AND". Only the month is filtered; the exercise comes from the connection the
    // query runs on.
    const auto instrucao = [&poder](const QString& titulo, const QString& filtro, int mes) {
        if (titulo == u"VA")
            return "SELECT SUM(H.VADEM) VADEM FROM DESPES H INNER JOIN DESDIS ON "
                   "DESDIS.FICHA=H.FICHA WHERE EXTRACT(MONTH FROM H.DATAE)=" +
                   QString::number(mes) + poder + filtro;
        return "SELECT SUM(VAREC) VADEM FROM RECEIT INNER JOIN RECDIS ON "
               "RECDIS.FICHA=RECEIT.FICHA WHERE EXTRACT(MONTH FROM DTLAN)=" +
               QString::number(mes) + filtro;
    };
    const auto passa = [&](ClientDataset& consulta, int i, int mes) {
        for (cdsAnx10.first(); !cdsAnx10.eof(); cdsAnx10.next()) {
            consulta.close();
            consulta.setCommandText(
                instrucao(cdsAnx10.fieldByName(QStringLiteral("TITULO")).asString(),
                          cdsAnx10.fieldByName(QStringLiteral("FILTRO")).asString(), mes));
            consulta.open();
            const Money v = consulta.isEmpty()
                                ? Money()
                                : consulta.fieldByName(QStringLiteral("VADEM")).asMoney();
            consulta.close();
            cdsAnx10.edit();
            cdsAnx10.fieldByName(CampoValor(i))
                .setValue(QVariant::fromValue(cdsAnx10.fieldByName(CampoValor(i)).asMoney() + v));
            cdsAnx10.post();
        }
        cdsAnx10.saveToFile(copia);
    };
    // The previous exercise counts when its database is there; without it its months stay 0.
    // A database that is there but does not open stops the report.
    const shell::ExercicioAnterior anterior = shell::dm->AbreExercicioAnterior();
    if (anterior.conectado)
        for (int i = 1; i <= 12; ++i) passa(cdsAuxAnt, i, i);
    else if (anterior.encontrado)
        throw platform::sql::Error(QStringLiteral("Os lançamentos do exercício de %1 não "
                                                  "puderam ser lidos: %2.")
                                       .arg(AnoAnt, anterior.motivo));
    // This is the main connection's auxiliary dataset, not the cdsAux member.
    for (int i = 13; i <= 24; ++i) passa(shell::dm->cdsAux, i, i - 12);
    cdsAnx10.saveToFile(copia);
}

void Tdm_Anexo10::Totaliza() {
    const QString copia = Arquivo("LC101_ANX10C.XML");
    // The working copy whole, so that the totals are written into it.
    CarregaCopia(cdsAnx10, nullptr);
    const auto linha = [this](const char* id) {
        if (!cdsAnx10.locate(QStringLiteral("ID"), QString::fromLatin1(id)))
            throw platform::sql::Error(
                QStringLiteral("Linha %1 ausente do demonstrativo.").arg(QString::fromLatin1(id)));
        // Index 0 is never used, so v[i] lines up with VALORi.
        std::array<Money, 25> v{};
        for (int i = 1; i <= 24; ++i) v[size_t(i)] = cdsAnx10.fieldByName(CampoValor(i)).asMoney();
        return v;
    };
    const auto grava = [this](const char* id, const std::array<Money, 25>& v) {
        cdsAnx10.locate(QStringLiteral("ID"), QString::fromLatin1(id));
        cdsAnx10.edit();
        for (int i = 1; i <= 24; ++i)
            cdsAnx10.fieldByName(CampoValor(i)).setValue(QVariant::fromValue(v[size_t(i)]));
        cdsAnx10.post();
    };
    // Title rows are skipped, so soma(1, 10) adds seq 2 to 9 and soma(11, 16) adds seq 12 to 15.
    const auto soma = [this](int de, int ate) {
        std::array<Money, 25> v{};
        for (cdsAnx10.first(); !cdsAnx10.eof(); cdsAnx10.next()) {
            const int seq = int(cdsAnx10.fieldByName(QStringLiteral("SEQ")).asInteger());
            if (cdsAnx10.fieldByName(QStringLiteral("TITULO")).asString() == u"TI" || seq < de ||
                seq > ate)
                continue;
            for (int i = 1; i <= 24; ++i)
                v[size_t(i)] += cdsAnx10.fieldByName(CampoValor(i)).asMoney();
        }
        return v;
    };
    const auto menos = [](std::array<Money, 25> a, const std::array<Money, 25>& b) {
        for (int i = 1; i <= 24; ++i) a[size_t(i)] -= b[size_t(i)];
        return a;
    };
    // Order matters: 00100 and 00160 must be written before 00170 reads them back, and 00044
    // before 00250.
    grava("00100", soma(1, 10));
    grava("00160", soma(11, 16));
    grava("00170", menos(linha("00100"), linha("00160")));
    grava("00044", soma(31, 33));
    // The contributions row 00240 is a "VC" row whose months Calcula_Dados filled from revenue.
    grava("00250", menos(linha("00044"), linha("00240")));
    cdsAnx10.saveToFile(copia);
}

void Tdm_Anexo10::TITMeses() {
    const int a = Mes();
    for (int j = 1; j <= 12; ++j) {
        // Column j = 1 gets suffix "11" and j = 12 gets no suffix, so "TMes11" to "TMes" run from
        // the oldest month to the reference month.
        const QString sufixo = j == 12 ? QString() : QString::number(12 - j);
        // Example for reference month 4: j = 1 gives kMeses[4] "Maio" on VALOR5 of the previous
        // exercise, and j = 12 gives kMeses[3] "Abril" on VALOR16. For month 12 the twelve columns
        // are VALOR13 to VALOR24, the whole current exercise.
        const QString mes = QString::fromUtf8(kMeses[(a + j - 1) % 12]);
        const QString campo = CampoValor(a + j);
        relatorio1.label("TMes" + sufixo).setCaption(mes);
        relatorio1.label("TiMes" + sufixo).setCaption(mes);
        relatorio1.dataField("CMes" + sufixo).setDataField(campo);
        relatorio1.dataField("CiMes" + sufixo).setDataField(campo);
    }
    // Rows with seq 29 or less go to page one and the inactive-staff block from seq 30 on goes to
    // page two.
    CarregaCopia(cdsDP1, [](const ClientDataset& ds) { return Seq(ds) < 30; });
    CarregaCopia(cdsDP2, [](const ClientDataset& ds) { return Seq(ds) > 29; });
}

void Tdm_Anexo10::Prepara_impressao() {
    // Validating the month first makes a bad month throw before the layout is loaded or any file
    // is rebuilt.
    const int a = Mes();
    exercicio = Exercicio();
    Ano = QString::number(exercicio);
    AnoAnt = QString::number(exercicio - 1);
    relatorio1.loadLayout(QStringLiteral(":/forms/reports/Tdm_Anexo10.json"));
    const QString municipio = "MUNICIPIO: " + Cliente(QStringLiteral("cid"));
    relatorio1.label(QStringLiteral("muni")).setCaption(municipio);
    relatorio1.label(QStringLiteral("ppLabel45")).setCaption(municipio);
    const std::pair<const char*, const char*> assinaturas[] = {
        {"ppLabel146", "pren"}, {"ppLabel140", "pre"},  {"ppLabel147", "tesn"},
        {"ppLabel143", "tes"},  {"ppLabel148", "conn"}, {"ppLabel144", "con"}};
    for (const auto& [rotulo, campo] : assinaturas)
        relatorio1.label(QString::fromLatin1(rotulo))
            .setCaption(Cliente(QString::fromLatin1(campo)));
    const QString clnt1 = Cliente(QStringLiteral("clnt1"));
    relatorio1.label(QStringLiteral("cli1")).setCaption(clnt1);
    relatorio1.label(QStringLiteral("ppLabel41")).setCaption(clnt1);
    // An empty first client name falls back to the second one; Calcula_Dados reads this name to
    // decide the power condition.
    nome = clnt1.isEmpty() ? Cliente(QStringLiteral("clnt2")) : clnt1;
    shell::dm->qrCliente.close();

    Calcula_Dados();
    Totaliza();
    // TITMeses runs after Totaliza so that both pages read the totalled copy.
    TITMeses();

    const QString poder = Camara(clnt1) ? QStringLiteral("PODER LEGISLATIVO MUNICIPAL - ")
                                        : QStringLiteral("PODER EXECUTIVO MUNICIPAL - ");
    // The window starts in the previous exercise unless the reference month is December, e.g.
    // month 4 of exercise E gives "Maio/E-1 a Abril/E".
    const int anoInicio = a == 12 ? exercicio : exercicio - 1;
    const QString periodo = poder + relatorio1.label(QStringLiteral("TMes11")).caption() + "/" +
                            QString::number(anoInicio) + " a " +
                            relatorio1.label(QStringLiteral("TMes")).caption() + "/" + Ano;
    relatorio1.label(QStringLiteral("peri")).setCaption(periodo);
    relatorio1.label(QStringLiteral("ppLabel46")).setCaption(periodo);

    const auto total = [this, a](platform::report::Variable& v, const platform::report::Row& l) {
        Money s;
        // Sums the same twelve columns TITMeses bound, VALOR(a+1) to VALOR(a+12), for each printed
        // row.
        for (int i = a + 1; i <= a + 12; ++i)
            s += platform::sql::valueToMoney(l.value(CampoValor(i)));
        v.setValue(QVariant::fromValue(s));
    };
    relatorio1.onCalc(QStringLiteral("Totais"), total);
    relatorio1.onCalc(QStringLiteral("ppVariable1"), total);
    relatorio1.setPipeline(QStringLiteral("ppDBPipeline1"), cdsDP1);
    relatorio1.setPipeline(QStringLiteral("ppDBPipeline2"), cdsDP2);
}

void Tdm_Anexo10::relatorio1PreviewFormClose() {
    const QString copia = Arquivo("LC101_ANX10C.XML");
    const QString mes = COMBOMES.trimmed().left(2);
    // Only April, August and December keep a copy, named "LC101_DP04.XML", "LC101_DP08.XML" or
    // "LC101_DP12.XML" in the data folder.
    if (mes == u"04" || mes == u"08" || mes == u"12") {
        cdsXML.close();
        cdsXML.fieldDefs().clear();
        cdsXML.clearIndexDefs();
        cdsXML.loadFromFile(copia);
        cdsXML.saveToFile(Arquivo("LC101_DP") + mes + ".XML");
        cdsXML.close();
    }
    cdsDP1.close();
    cdsDP2.close();
    cdsAnx10.close();
    // The working copy is deleted whether or not it was kept, so the next run starts from a fresh
    // copy.
    QFile::remove(copia);
}
