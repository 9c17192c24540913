/*
 * Builds the net current revenue statement over fourteen months ending at the last month of the
 * reference bimester. One side XML file per exercise holds the fifteen fixed rows plus one
 * adjustment column per month. Anexo3_Cria_Tabela creates a missing file and rewrites the rows'
 * texts on every run. ReceitaLiquida lays out cdsImp and has Valores fill each valued row from
 * journal sums plus the files' adjustments. Prepara_impressao then runs LIQUIDO and the TOTALIZA
 * calls in order and binds the report.
 */
#include "reports/uDm_RCL.h"

#include <QDir>
#include <QFile>

#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// The fifteen rows of the statement, in file and report order.
struct LinhaRCL {
    const char* receita;
    const char* id;
    const char* nome;
    const char* titulo;  // "VA" takes amounts, "TI" a title or a total
    const char* tipo;
    // The formula is only stored; the totals themselves come from the TOTALIZA calls in
    // Prepara_impressao.
    const char* filtro;  // the total's formula, as text
};

// clang-format off
const LinhaRCL kLinhas[] = {
    {"0100.00.00", "00010", "ADMINISTRACAO DIRETA", "VA", "", ""},
    {"0200.00.00", "00020", "ADMINISTRACAO INDIRETA", "TI", "", "+00030+00040+00050"},
    {"0300.00.00", "00030", "  Autarquias", "VA", "", ""},
    {"0400.00.00", "00040", "  Fundações Públicas", "VA", "", ""},
    {"0500.00.00", "00050", "  Empresas Públicas Dependentes", "VA", "", ""},
    {"0600.00.00", "00060", "  SubTotal", "TI", "", "+00010+00030+00040+00050"},
    {"0700.00.00", "00070", "(-) DEDUÇÕES", "TI", "", ""},
    {"1710.00.00", "00080", "  Receita Transf Intrag Adm Dir/Ind e Fund", "VA", "TI", ""},
    {"1210.29.00", "00090", "  Contrib Serv Reg Propr Previdência", "VA", "", ""},
    {"1210.46.00", "00100", "  Compensação Financ entre Reg Previdência", "VA", "", ""},
    {"1724.00.00", "00110", "  FUNDEF", "VA", "FU", ""},
    {"1900.00.00", "00120", "  Anulação de Restos a Pagar", "VA", "RP", ""},
    {"2000.00.00", "00130", "  Outras", "VA", "OD", ""},
    {"2100.00.00", "00140", "  SubTotal", "TI", "", "+00080+00090+00100+00110+00120+00130"},
    {"3000.00.00", "00300", "RECEITA CORRENTE LÍQUIDA", "TI", "", "00060+00140-"},
};

// The valued rows and their monthly statements (the month number follows the text).
const char* const kJuncao = "select sum(r.varec) as varec from receit r  inner join recdis f on f.ficha=r.ficha  inner join vincodigo v on v.vingrupo=f.vingrupo and v.vincodigo=f.vincodigo where f.codre like '1%' and ";
// Each prefix ends in "month from ...)=", and Valores appends the month number, e.g. prefix + "4".
struct ConsultaLinha {
    const char* id;
    QString prefixo;
};
const ConsultaLinha kConsultas[] = {
    {"00010", QString::fromLatin1(kJuncao) + "v.classe<>'A' and v.classe<>'L'  and extract(month from r.dtlan)="},
    {"00030", QString::fromLatin1(kJuncao) + "v.classe='A' and v.tipo='A'  and extract(month from r.dtlan)="},
    {"00040", QString::fromLatin1(kJuncao) + "v.classe='A' and v.tipo='F'  and extract(month from r.dtlan)="},
    {"00050", QString::fromLatin1(kJuncao) + "v.classe='A' and v.tipo='E'  and extract(month from r.dtlan)="},
    {"00080", "select sum(r.varec) as varec from receit r  inner join recdis f on f.ficha=r.ficha where f.codre like '171%' and f.tipo='TI'  and extract(month from r.dtlan)="},
    {"00090", "select sum(r.varec) as varec from receit r  inner join recdis f on f.ficha=r.ficha where   ((substring(f.codre from 1 for 10) in ('1210.29.07','1210.29.08','1210.29.09','1210.29.10','1210.29.11','1210.29.12'))     or    (f.codre like '12%' and f.tipo='CS')) and extract(month from r.dtlan)="},
    {"00100", "select sum(r.varec) as varec from receit r inner join recdis f on f.ficha=r.ficha where   ((f.codre like '1210.46%') or (f.codre like '12%' and f.tipo='CF')) and extract(month from r.dtlan)="},
    {"00110", "select sum(r.varec) as varec from receit r inner join recdis f on f.ficha=r.ficha where (f.codre like '1724%' and f.tipo='FU') and extract(month from r.dtlan)="},
    {"00120", "select sum(r.varec) as varec from receit r inner join recdis f on f.ficha=r.ficha where (f.tipo='RP') and extract(month from r.dtlan)="},
    {"00130", "select sum(r.varec) as varec from receit r inner join recdis f on f.ficha=r.ficha where (f.tipo='OD') and extract(month from r.dtlan)="},
};
const char* const kDeducoes = "select sum(varec)as varec from receit inner join recdis on recdis.ficha=receit.ficha where (recdis.codre like '97%' OR recdis.codre like '95%') and extract(month from receit.dtlan)=";
// Same sum as kDeducoes under the alias VADEM, which LIQUIDO reads for the previous exercise.
const char* const kDeducoesAnt = "select sum(varec)as VADEM from receit inner join recdis on recdis.ficha=receit.ficha where (recdis.codre like '97%' OR recdis.codre like '95%') and extract(month from receit.dtlan)=";
const char* const kRecebido = "select sum(varec)as varec from receit inner join recdis on recdis.ficha=receit.ficha where recdis.codre like '1724%' and extract(month from receit.dtlan)=";
// clang-format on

const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                              "Maio",     "Junho",     "Julho",    "Agosto",
                              "Setembro", "Outubro",   "Novembro", "Dezembro"};

}  // namespace

Tdm_RCL::Tdm_RCL(QWidget* dono) : TdmAnexo(dono) {
    // The previous-year query always runs on the previous exercise's database.
    sqlAnt.setConnection(&shell::dm->ConexaoAnt);
}

QString Tdm_RCL::NomeMes(int m) { return QString::fromLatin1(kMeses[m - 1]); }
// Position 0 is "M" or "MES" and the others "M1".."M13" or "MES1".."MES13". Position 0 is the
// newest month.
QString Tdm_RCL::CampoMes(int k) { return k == 0 ? QStringLiteral("M") : "M" + QString::number(k); }
QString Tdm_RCL::CampoValor(int k) {
    return k == 0 ? QStringLiteral("MES") : "MES" + QString::number(k);
}
QString Tdm_RCL::ArquivoLateral(const QString& ano) { return "LC101_Anexo3_" + ano + ".xml"; }

// The first two characters of MesRef give the bimester, so "03" gives month 6. Anything outside 1
// to 6 throws ConversionError.
int Tdm_RCL::UltimoMes() const {
    bool ok = false;
    const int b = MesRef.left(2).trimmed().toInt(&ok);
    if (!ok || b < 1 || b > 6)
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é um bimestre de referência válido").arg(MesRef));
    return 2 * b;
}

// Previous-exercise sums are read only with the previous database connected and no Entidade set.
bool Tdm_RCL::Anterior() const { return shell::dm->ConexaoAnt.connected() && !Entidade; }

// An empty result counts as zero. The dataset is closed again so the next call can change its
// text.
Money Tdm_RCL::Soma(platform::sql::ClientDataset& cds, const QString& sql, const QString& campo) {
    cds.close();
    cds.setCommandText(sql);
    cds.open();
    const Money v = cds.isEmpty() ? Money() : cds.fieldByName(campo).asMoney();
    cds.close();
    return v;
}

// Keyed by RECEITA: an existing row is edited in place, so its monthly adjustment columns survive.
// Empty texts are stored as null values.
void Tdm_RCL::Anexo3_Incluir(platform::sql::ClientDataset& cds, const QString& RECEITA,
                             const QString& NOME, const QString& TIPO, const QString& TITULO,
                             const QString& ID, const QString& FILTRO) {
    if (cds.locate(QStringLiteral("RECEITA"), RECEITA))
        cds.edit();
    else
        cds.append();
    const auto poe = [&cds](const char* campo, const QString& v) {
        cds.fieldByName(QString::fromLatin1(campo))
            .setValue(v.isEmpty() ? platform::sql::Value() : platform::sql::Value(v));
    };
    poe("RECEITA", RECEITA);
    poe("NOME", NOME);
    poe("TIPO", TIPO);
    poe("TITULO", TITULO);
    poe("ID", ID);
    poe("FILTRO", FILTRO);
    cds.post();
}

// Rewrites the fifteen rows' texts in the file on every run, leaving any monthly amounts already
// typed into it.
void Tdm_RCL::Anexo3_Conteudo(platform::sql::ClientDataset& cds, const QString& pasta,
                              const QString& ano) {
    const QString arquivo = QDir(pasta).filePath(ArquivoLateral(ano));
    cds.close();
    cds.loadFromFile(arquivo);
    DeclaraValoresEmMoeda(cds);
    for (const LinhaRCL& l : kLinhas)
        Anexo3_Incluir(cds, QString::fromUtf8(l.receita), QString::fromUtf8(l.nome),
                       QString::fromUtf8(l.tipo), QString::fromUtf8(l.titulo),
                       QString::fromUtf8(l.id), QString::fromUtf8(l.filtro));
    cds.saveToFile(arquivo);
    cds.close();
}

// A new file gets RECEITA, NOME, TIPO, twelve amount columns named by the upper-cased month names
// ("JANEIRO"...), then TITULO, ID and FILTRO. Contents are refreshed whether or not it was just
// created.
void Tdm_RCL::Anexo3_Cria_Tabela(platform::sql::ClientDataset& cds, const QString& pasta,
                                 const QString& ano) {
    const QString arquivo = QDir(pasta).filePath(ArquivoLateral(ano));
    if (!QFile::exists(arquivo)) {
        cds.close();
        cds.fieldDefs() = {Campo("RECEITA", FieldType::String, 10),
                           Campo("NOME", FieldType::String, 45),
                           Campo("TIPO", FieldType::String, 2)};
        for (int m = 1; m <= 12; ++m) cds.addField(Campo(NomeMes(m).toUpper(), FieldType::Money));
        cds.addField(Campo("TITULO", FieldType::String, 2));
        cds.addField(Campo("ID", FieldType::String, 5));
        cds.addField(Campo("FILTRO", FieldType::String, 150));
        DeclaraValoresEmMoeda(cds);
        cds.createDataSet();
        cds.saveToFile(arquivo);
        cds.close();
    }
    Anexo3_Conteudo(cds, pasta, ano);
}

void Tdm_RCL::ReceitaLiquida() {
    cdsImp.close();
    cdsImp.fieldDefs() = {Campo("RECEITA", FieldType::String, 10),
                          Campo("NOME", FieldType::String, 45),
                          Campo("TIPO", FieldType::String, 2)};
    // Fourteen pairs of month-name and amount columns.
    for (int k = 0; k <= 13; ++k) {
        cdsImp.addField(Campo(CampoMes(k), FieldType::String, 12));
        cdsImp.addField(Campo(CampoValor(k), FieldType::Money));
    }
    cdsImp.addField(Campo("TITULO", FieldType::String, 2));
    cdsImp.addField(Campo("ID", FieldType::String, 5));
    cdsImp.addField(Campo("FILTRO", FieldType::String, 150));
    cdsImp.createDataSet();

    const QString pasta = shell::RetornaCaminho("D");
    const QString anterior = QString::number(Exercicio.trimmed().toInt() - 1);
    Anexo3_Cria_Tabela(cdsXML, pasta, Exercicio);
    Anexo3_Cria_Tabela(cdsXML, pasta, anterior);

    cdsDig.close();
    cdsDig.loadFromFile(QDir(pasta).filePath(ArquivoLateral(Exercicio)));
    // Every row carries the names of the columns' months, titles and totals too: the page
    // header names the columns from the record about to print, which is the last row when
    // the summary starts a page.
    const int M = UltimoMes();
    for (cdsDig.first(); !cdsDig.eof(); cdsDig.next()) {
        cdsImp.append();
        for (const char* campo : {"RECEITA", "NOME", "TITULO", "ID"})
            cdsImp.fieldByName(QString::fromLatin1(campo))
                .setValue(cdsDig.fieldByName(QString::fromLatin1(campo)).value());
        // Position k maps to month M-k of this exercise while k < M, else to 12+M-k of the
        // previous one. With M = 6, k 0..5 are June back to January and k 6..13 are December back
        // to May of the previous year.
        for (int k = 0; k <= 13; ++k)
            cdsImp.fieldByName(CampoMes(k)).setValue(NomeMes(k < M ? M - k : 12 + M - k));
        cdsImp.post();
    }
    cdsDigAnt.close();
    cdsDigAnt.loadFromFile(QDir(pasta).filePath(ArquivoLateral(anterior)));

    AvisoAnterior.clear();
    // Without an entity, a failed opening of the previous exercise leaves a message that those
    // months show only the side file's adjustments.
    if (!Entidade) {
        const shell::ExercicioAnterior ant = shell::dm->AbreExercicioAnterior();
        if (!ant.conectado)
            AvisoAnterior = QStringLiteral(
                                "Os lançamentos do exercício de %1 não foram lidos: %2.\r"
                                "Os meses de %1 mostram apenas os ajustes do arquivo %3.")
                                .arg(anterior, ant.motivo, ArquivoLateral(anterior));
    }

    cdsImp.first();
    // Rows are found by ID, so an ID absent from the file leaves its row untouched.
    for (const ConsultaLinha& c : kConsultas)
        Valores(QString::fromLatin1(c.id), c.prefixo, QStringLiteral("varec"));
}

void Tdm_RCL::Valores(const QString& id, const QString& prefixo, const QString& campo) {
    const int M = UltimoMes();
    if (!cdsImp.locate(QStringLiteral("ID"), id)) return;
    const QString receita = cdsImp.fieldByName(QStringLiteral("RECEITA")).asString();
    cdsImp.edit();
    const auto ajuste = [&receita](platform::sql::ClientDataset& lateral, int m) {
        if (!lateral.active() || !lateral.locate(QStringLiteral("RECEITA"), receita))
            return Money();
        return lateral.fieldByName(NomeMes(m).toUpper()).asMoney();
    };
    // Each month adds the file's adjustment to a journal sum, read only when allowed: current
    // months need no Entidade and previous months need Anterior(). With M = 6, k = 7 gives month
    // 11 of the previous year. That is the cdsAnt sum of prefix + "11" plus cdsDigAnt's NOVEMBRO.
    for (int k = 0; k <= 13; ++k) {
        const bool atual = k < M;
        const int m = atual ? M - k : 12 + M - k;
        Money valor;
        if (atual ? !Entidade : Anterior())
            valor = Soma(atual ? shell::dm->cdsAux : cdsAnt, prefixo + QString::number(m), campo);
        valor += ajuste(atual ? cdsDig : cdsDigAnt, m);
        cdsImp.fieldByName(CampoMes(k)).setValue(NomeMes(m));
        cdsImp.fieldByName(CampoValor(k)).setValue(QVariant::fromValue(valor));
    }
    cdsImp.post();
}

// The FUNDEF row, 00110, is overwritten only in months where the 1724 receipts y are positive,
// taking the smaller of y and the negated deductions x. Deductions of -300 and receipts of 500
// store 300; receipts of 200 store 200.
void Tdm_RCL::LIQUIDO() {
    const int M = UltimoMes();
    if (!cdsImp.locate(QStringLiteral("ID"), QStringLiteral("00110"))) return;
    cdsImp.edit();
    for (int k = 0; k <= 13; ++k) {
        const bool atual = k < M;
        const int m = atual ? M - k : 12 + M - k;
        if (!atual && !Anterior()) continue;
        platform::sql::ClientDataset& cds = atual ? shell::dm->cdsAux : cdsAnt;
        const QString mes = QString::number(m);
        const Money x =
            atual ? -Soma(cds, QString::fromLatin1(kDeducoes) + mes, QStringLiteral("varec"))
                  : -Soma(cds, QString::fromLatin1(kDeducoesAnt) + mes, QStringLiteral("vadem"));
        const Money y = Soma(cds, QString::fromLatin1(kRecebido) + mes, QStringLiteral("varec"));
        if (y > Money())
            cdsImp.fieldByName(CampoValor(k)).setValue(QVariant::fromValue(y > x ? x : y));
    }
    cdsImp.post();
}

// 00300 is De minus Ate. The other totals walk rows from De in file order while the five-digit IDs
// compare within De..Ate: 00060 sums 00010 and 00020, stopping at 00030. A missing De leaves
// zeros.
void Tdm_RCL::TOTALIZA(const QString& id, const QString& De, const QString& Ate) {
    std::array<Money, 14> soma{};
    const auto valor = [this](int k) { return cdsImp.fieldByName(CampoValor(k)).asMoney(); };
    if (id == u"00300") {
        if (cdsImp.locate(QStringLiteral("ID"), De))
            for (int k = 0; k <= 13; ++k) soma[size_t(k)] = valor(k);
        if (cdsImp.locate(QStringLiteral("ID"), Ate))
            for (int k = 0; k <= 13; ++k) soma[size_t(k)] -= valor(k);
    } else if (cdsImp.locate(QStringLiteral("ID"), De)) {
        // The walk depends on cdsImp keeping the file's row order.
        for (; !cdsImp.eof(); cdsImp.next()) {
            const QString atual = cdsImp.fieldByName(QStringLiteral("ID")).asString();
            if (atual < De || atual > Ate) break;
            for (int k = 0; k <= 13; ++k) soma[size_t(k)] += valor(k);
        }
    }
    if (!cdsImp.locate(QStringLiteral("ID"), id)) return;
    cdsImp.edit();
    for (int k = 0; k <= 13; ++k)
        cdsImp.fieldByName(CampoValor(k)).setValue(QVariant::fromValue(soma[size_t(k)]));
    cdsImp.post();
}

// The order matters: 00020 must be totalled before 00060, and 00060 and 00140 before 00300.
void Tdm_RCL::Prepara_impressao() {
    ReceitaLiquida();
    LIQUIDO();
    TOTALIZA(QStringLiteral("00020"), QStringLiteral("00030"), QStringLiteral("00050"));
    TOTALIZA(QStringLiteral("00060"), QStringLiteral("00010"), QStringLiteral("00020"));
    TOTALIZA(QStringLiteral("00140"), QStringLiteral("00080"), QStringLiteral("00130"));
    TOTALIZA(QStringLiteral("00300"), QStringLiteral("00060"), QStringLiteral("00140"));
    cdsImp.first();

    relatorio4.loadLayout(QStringLiteral(":/forms/reports/Tdm_RCL.json"));
    relatorio4.label(QStringLiteral("ppcli4")).setCaption(Cliente(QStringLiteral("clnt1")));
    relatorio4.label(QStringLiteral("ppmuni4"))
        .setCaption("MUNICIPIO: " + Cliente(QStringLiteral("cid")));
    relatorio4.label(QStringLiteral("pperi4"))
        .setCaption(MesRef.left(1) + QStringLiteral("º BIMESTRE DE ") + Exercicio);
    shell::dm->qrCliente.close();
    // Report variables sum the printed row's amounts over positions de..ate. With M = 6,
    // ppVariable1 (0..11) covers July of the previous year to June, and ppVariable2 (2..13) covers
    // May of the previous year to April.
    const auto soma = [this](int de, int ate) {
        return [this, de, ate](platform::report::Variable& v, const platform::report::Row& l) {
            Money s;
            for (int k = de; k <= ate; ++k)
                s += platform::sql::valueToMoney(l.value(CampoValor(k)));
            v.setValue(QVariant::fromValue(s));
        };
    };
    relatorio4.onCalc(QStringLiteral("ppVariable1"), soma(0, 11));
    relatorio4.onCalc(QStringLiteral("ppVariable2"), soma(2, 13));
    relatorio4.setPipeline(QStringLiteral("ppDBPipeline5"), cdsImp);
}
