/*
 * Implements the shared services every SAGRES writer leans on: checking typed codes before they
 * reach SQL, building the entity and period filters, dropping duplicate error rows, taking
 * database steps in turn with other workstations, and handing a layout to the writer frame.
 * FiltroEmpresa and FiltroEmpresaColuna only rewrite the text DefineFiltroEmpresa stored, so it
 * has to run first. AdicionaErro keeps a key cache in FChavesErro that holds only while the same
 * log grows through it.
 */
#include "export/TdmGeraArquivoTxt.h"

#include <QCoreApplication>
#include <QStringList>
#include <limits>

#include "export/FormataCampos.h"
#include "platform/sql/Errors.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"

using platform::sql::ClientDataset;
using platform::sql::FieldDef;
using platform::sql::FieldType;

namespace {

// Put by IdOuVazio in place of an ID that holds nothing above the blank.
const QString kVazio = QStringLiteral("VÁZIO");

// A code typed by the user, as the whole number SQL receives; anything else is refused with
// the name of what was expected.
QString NumeroInteiro(const QString& texto, const QString& oQue) {
    const QString t = sagres::TextoAparado(texto);
    bool ok = !t.isEmpty();
    for (const QChar c : t) ok = ok && c.unicode() >= u'0' && c.unicode() <= u'9';
    // toULongLong reports failure on values beyond 64 bits, which the digit loop alone would let
    // through.
    const qulonglong n = ok ? t.toULongLong(&ok) : 0;
    if (!ok || n > qulonglong(std::numeric_limits<qint32>::max()))
        throw platform::sql::ConversionError(
            QStringLiteral("%1 \"%2\" não é um número inteiro válido!").arg(oQue, texto));
    return QString::number(n);
}

// Gives a lookup dataset two 256-character string fields, CODIGO and DESCRICAO. The constructor
// uses it for three datasets and indexes two of them on CODIGO.
void CamposCodigoDescricao(ClientDataset& cds) {
    for (const char* nome : {"CODIGO", "DESCRICAO"}) {
        FieldDef f;
        f.name = QString::fromLatin1(nome);
        f.type = FieldType::String;
        f.size = 256;
        cds.addField(f);
    }
}

}  // namespace

TdmGeraArquivoTxt::TdmGeraArquivoTxt() {
    // With KeyOnly, updates posted through cdsAux2 find their row by its key fields alone.
    cdsAux2.providerOptions().updateMode = platform::sql::UpdateMode::KeyOnly;

    CamposCodigoDescricao(cdsElemXML);
    CamposCodigoDescricao(cdsXML_FONTE);
    cdsXML_FONTE.addIndex(QStringLiteral("CODIGO"), {QStringLiteral("CODIGO")});
    CamposCodigoDescricao(cdsXML_DESDIS);
    cdsXML_DESDIS.addIndex(QStringLiteral("CODIGO"), {QStringLiteral("CODIGO")});
    for (const char* nome : {"ELEMENTO", "SUB", "DESCRICAO"}) {
        FieldDef f;
        f.name = QString::fromLatin1(nome);
        f.type = FieldType::String;
        f.size = 256;
        cdsSUB.addField(f);
    }
    cdsSUB.addIndex(QStringLiteral("ELEMENTO;SUB"),
                    {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")});
}

TdmGeraArquivoTxt::~TdmGeraArquivoTxt() = default;

sagres::TravaEtapa TdmGeraArquivoTxt::TomaVez(const char* etapa, const QString& atividade) {
    // Once the wait has been told, its end is told too, however the step ends.
    struct Aviso {
        const std::function<void(const QString&)>& avisa;
        bool dado = false;
        // Runs when TomaVez returns or throws, and only if aguarda ran at least once. An empty
        // aoEsperarVez is skipped.
        ~Aviso() {
            if (dado && avisa) avisa({});
        }
    } aviso{aoEsperarVez};
    const auto aguarda = [&](const std::optional<sagres::DonoEtapa>& outro) {
        aviso.dado = true;
        if (aoEsperarVez)
            aoEsperarVez(QStringLiteral("Aguardando outra estação, que está ") + atividade +
                         sagres::DaGeracao(outro) + QStringLiteral("..."));
        // Pumps the event loop so the screen redraws and a click on Cancelar can set Parar before
        // the check below. A stop or a termination request raises Interrompido, which ends the
        // wait.
        QCoreApplication::processEvents();
        if (Parar || platform::terminationRequested()) throw sagres::Interrompido{};
    };
    // The run as others see it: the entity and the reference run ("13" for the year's).
    const sagres::DonoEtapa dono{camposValidacao.Empresa.trimmed(), Referencia() + u'.' + Mexer};
    return sagres::TravaEtapa(shell::dm->Conexao, ConexaoVez, QString::fromLatin1(etapa), dono,
                              atividade, EsperaVez, aguarda);
}

// ------------------------------------------------------------------ messages and error rows

void TdmGeraArquivoTxt::LimparMensagens() {
    FMsgAux.clear();
    LimparMsgs();
}

// A non-blank text comes back as given, blanks included; only the test uses the trimmed copy.
QString TdmGeraArquivoTxt::IdOuVazio(const QString& Texto) {
    return sagres::TextoAparado(Texto).isEmpty() ? kVazio : Texto;
}

void TdmGeraArquivoTxt::AdicionaErro(ClientDataset& DataSet, int Seq, const QString& Tipo,
                                     const QString& Id, const QString& Erro,
                                     const QString& Solucao) {
    // A text longer than its field is kept cut to it; the search compares what the log holds.
    auto cabe = [&DataSet](const char* campo, const QString& texto) {
        const int tamanho = DataSet.fieldByName(QString::fromLatin1(campo)).def().size;
        // A size of 0 means no limit, so the text stays whole.
        return tamanho > 0 ? texto.left(tamanho) : texto;
    };
    const QString tipo = cabe("TIPO", Tipo);
    const QString id = cabe("ID", Id);
    // The keys of the log's rows, letter case folded and trailing blanks (of fixed-width texts
    // read back from a saved log) dropped, are kept between calls while the log is the same
    // and has only grown by this method's rows; a long run then needs no scan per row.
    auto chave = [](const QString& t, const QString& i) {
        auto semBrancos = [](const QString& s) {
            // Only trailing blanks go; leading ones still count. So "ABC  " and "abc" give one
            // key, but " ABC" gives another.
            qsizetype fim = s.size();
            while (fim > 0 && s[fim - 1] == u' ') --fim;
            return s.left(fim).toCaseFolded();
        };
        // 0x1F separates the two parts, so TIPO "AB" with ID "C" and TIPO "A" with ID "BC" stay
        // distinct keys.
        return semBrancos(t) + QChar(0x1F) + semBrancos(i);
    };
    // The cache is rebuilt from every row when a different log is passed or its row count no
    // longer matches the count noted last time, as after rows were added or removed elsewhere.
    if (FChavesErro.log != &DataSet || FChavesErro.linhas != DataSet.recordCount()) {
        FChavesErro.log = &DataSet;
        FChavesErro.chaves.clear();
        const int iTipo = DataSet.fieldIndex(QStringLiteral("TIPO"));
        const int iId = DataSet.fieldIndex(QStringLiteral("ID"));
        for (int r = 0; r < DataSet.recordCount(); ++r)
            FChavesErro.chaves.insert(chave(platform::sql::valueToString(DataSet.valueAt(r, iTipo)),
                                            platform::sql::valueToString(DataSet.valueAt(r, iId))));
        FChavesErro.linhas = DataSet.recordCount();
    }
    const QString nova = chave(tipo, id);
    if (FChavesErro.chaves.contains(nova)) return;  // the first row for a record wins
    DataSet.append();
    DataSet.fieldByName(QStringLiteral("SEQ")).setValue(Seq);
    DataSet.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("E"));
    DataSet.fieldByName(QStringLiteral("TIPO")).setValue(tipo);
    DataSet.fieldByName(QStringLiteral("ID")).setValue(id);
    DataSet.fieldByName(QStringLiteral("ERRO")).setValue(cabe("ERRO", Erro));
    // SOLUCAO is written uncut.
    DataSet.fieldByName(QStringLiteral("SOLUCAO")).setValue(Solucao);
    DataSet.post();
    // Adding the new key and the new count keeps the cache in step, so the next call on this log
    // skips the rebuild.
    FChavesErro.chaves.insert(nova);
    FChavesErro.linhas = DataSet.recordCount();
    // Set only when a row is really appended, never for a duplicate.
    ComErro = true;
}

// ------------------------------------------------------------------- entity filter, period

void TdmGeraArquivoTxt::DefineFiltroEmpresa() {
    // The entity code is checked on both paths, so a bad code fails with ConversionError even when
    // the unit decides the filter.
    const QString empresa =
        NumeroInteiro(camposValidacao.Empresa, QStringLiteral("O código da entidade"));
    if ((TIPOENTIDADE != u"1" && TIPOENTIDADE != u"8") || camposValidacao.CheckEmpresaAtivado) {
        // This path leaves FILTRO_EMPRESA_IN as it was; only the unit path below sets it.
        FILTRO_EMPRESA = " AND (TABEMPRESA.EMPRESA IN (" + empresa + ")) ";
        return;
    }
    const QString unidade =
        NumeroInteiro(camposValidacao.Unidade, QStringLiteral("O código da unidade SAGRES"));
    // Borrows the shared qrAtualiza; closing it first drops any result left by another user.
    platform::sql::Query& q = shell::dm->qrAtualiza;
    q.close();
    q.setSql(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = ") + unidade +
             QStringLiteral(" order BY 1"));
    q.open();
    QStringList codigos;
    // Each code is rewritten from its integer value, so the list holds digits only.
    for (; !q.eof(); q.next()) codigos << QString::number(q.fieldByName("EMPRESA").asInteger());
    q.close();
    if (codigos.isEmpty())
        throw platform::sql::DatasetError(
            QStringLiteral("Nenhuma entidade contábil está relacionada à unidade do SAGRES %1!")
                .arg(unidade));
    // Entities 3 and 7 give "(3,7)" and the filter " AND (TABEMPRESA.EMPRESA IN (3,7) OR
    // TABEMPRESA.EMPRESA IS NULL) ".
    FILTRO_EMPRESA_IN = u'(' + codigos.join(u',') + u')';
    FILTRO_EMPRESA =
        " AND (TABEMPRESA.EMPRESA IN " + FILTRO_EMPRESA_IN + " OR TABEMPRESA.EMPRESA IS NULL) ";
}

QString TdmGeraArquivoTxt::FiltroEmpresa(const QString& alias) const {
    QString f = FILTRO_EMPRESA;
    // Every occurrence is replaced: with the unit filter and alias "D", both tests become
    // D.EMPRESA.
    return f.replace(QStringLiteral("TABEMPRESA"), alias);
}

QString TdmGeraArquivoTxt::FiltroEmpresaColuna(const QString& coluna) const {
    QString f = FILTRO_EMPRESA;
    // For column "A.UG", the single-entity filter for 5 becomes " AND (A.UG IN (5)) ".
    return f.replace(QStringLiteral("TABEMPRESA.EMPRESA"), coluna);
}

QString TdmGeraArquivoTxt::DtInserirNoPeriodo(const QString& alias) const {
    // sDtIni and sDtFim already carry their quotes, so they are joined as they are.
    return "(" + alias + ".DT_INSERIR >= " + sDtIni + " AND " + alias + ".DT_INSERIR<= " + sDtFim +
           ")";
}

// In "'01.03.yyyy'" the quote, the day and the dot fill positions 0 to 3, so positions 4 and 5
// give "03".
QString TdmGeraArquivoTxt::MesDoPeriodo() const { return sDtIni.mid(4, 2); }

QString TdmGeraArquivoTxt::Referencia() const {
    // The yearly closing keeps the month of the reference chosen before it in vMES.
    if (camposValidacao.MesSagres.left(2) == QLatin1StringView("13")) return QStringLiteral("13");
    return vMES.isEmpty() ? MesDoPeriodo() : vMES;
}

int TdmGeraArquivoTxt::UnidadeSagres() const {
    // NumeroInteiro has already refused anything above the int range, so toInt cannot overflow
    // here.
    return NumeroInteiro(camposValidacao.Unidade, QStringLiteral("O código da unidade SAGRES"))
        .toInt();
}

// ------------------------------------------------------------------------------ frame

int TdmGeraArquivoTxt::Escreve(const sagres::Leiaute& leiaute, ClientDataset* cdsXML_Erros) {
    // Escrita does all the work for the layout; the second overload differs only by passing the
    // caller's open file.
    sagres::Escrita escrita(*this, leiaute, cdsXML_Erros);
    return escrita.executa();
}

int TdmGeraArquivoTxt::Escreve(const sagres::Leiaute& leiaute, ClientDataset* cdsXML_Erros,
                               sagres::ArquivoTexto& destino) {
    sagres::Escrita escrita(*this, leiaute, cdsXML_Erros, &destino);
    return escrita.executa();
}
