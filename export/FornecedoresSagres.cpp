// The suppliers file (Fornecedores.txt) and its staging table SAGRES_FORNECEDOR. Each
// supplier is sent once per exercise: a run stages, under its reference, the suppliers of its
// period that no reference holds yet, and writes the rows of its own reference.
#include <QLabel>
#include <exception>

#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export/TravaEtapa.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "shell/BaseDados.h"

using platform::sql::ClientDataset;

namespace {

const QString kTipo = QStringLiteral("FORNECEDORES");
const QString kFolha = QStringLiteral("FOLHA (INTERNO)");
const QString kCorrigeFornecedor =
    QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
const QString kCorrigeEntidade = QStringLiteral(
    "*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE");
const QString kDocumentoInvalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");
constexpr int kSeq = 32;

// Runs one statement with its parameters in a transaction of its own on the central
// connection, committed when it went through and rolled back when it failed.
void ExecutaEmTransacao(const QString& sql, const QString& parametro = {},
                        const QString& valor = {}) {
    platform::sql::Connection& conexao = shell::dm->Conexao;
    platform::sql::Query& q = shell::dm->qrAtualiza;
    q.close();
    q.setSql(sql);
    if (!parametro.isEmpty()) q.setParam(parametro, valor);
    conexao.startTransaction();
    try {
        q.exec();
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction()) conexao.rollback();
        throw;
    }
}

// The suppliers of the period: those of commitments dated up to the end of the period on
// budget lines or lines of carried-over commitments, and those the period's journal names.
// When a commitment of a personnel element exists at all, the first select keeps only the
// suppliers whose kind is '01' or '02'.
QString SqlFornecedoresDoPeriodo(const TdmGeraArquivoTxt& m) {
    return QStringLiteral(
               "SELECT     DISTINCT A.INSMF, A.NOME, A.CODIF,     A.ENDER, A.NUMERO, A.BAIRRO, "
               "A.CEP, A.TELEF,     COALESCE(A.CEPCI, (SELECT FIRST 1 CADCLI.CID FROM CADCLI)) "
               "AS CEPCI,     COALESCE(A.UF, (SELECT FIRST 1 CADCLI.EST FROM CADCLI)) AS UF  "
               "FROM DESFOR A  INNER JOIN DESPES E ON E.CODIF = A.CODIF  INNER JOIN DESDIS D ON "
               "D.FICHA = E.FICHA  WHERE     (E.DATAE <= ") +
           m.sDtFim +
           QStringLiteral(
               ") "
               "AND ((D.EXTRA = 'N') OR (D.BALCO LIKE '3211%')) "
               "AND (E.VADEM <> 0) "
               "AND (NOT EXISTS( "
               "                SELECT DESPES.NEMPG "
               "                FROM DESPES "
               "                INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
               "                WHERE (DESPES.VADEM <> 0) "
               "                      AND ((DESDIS.EXTRA = 'N') OR (DESDIS.BALCO LIKE '3211%')) "
               "                      AND ( "
               "                           (((DESPES.CATEGORIA = '3') AND (DESPES.GRUPO = '1') "
               "AND (DESPES.ELEMENTO IN ('01', '03', '04', '05', '10', '11', '16', '92'))) OR "
               "                            ((DESPES.CATEGORIA = '3') AND (DESPES.GRUPO = '3') "
               "AND (DESPES.ELEMENTO IN ('18', '46', '48')))) "
               "                         OR "
               "                           (((SUBSTRING(DESPES.CATEC_ANT FROM 1 FOR 1) = '3') "
               "AND (SUBSTRING(DESPES.CATEC_ANT FROM 3 FOR 1) = '1') AND "
               "(SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) IN ('01', '03', '04', '05', '10', '11', "
               "'16', '92'))) OR "
               "                            ((SUBSTRING(DESPES.CATEC_ANT FROM 1 FOR 1) = '3') "
               "AND (SUBSTRING(DESPES.CATEC_ANT FROM 3 FOR 1) = '3') AND "
               "(SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) IN ('18', '46', '48')))) "
               "                           ) "
               "                ) "
               "     OR (A.CODTIP in ('01','02'))) ") +
           m.FiltroEmpresaColuna(QStringLiteral("D.EMPRESA")) +
           QStringLiteral(
               " "
               "UNION "
               "SELECT "
               "    DISTINCT A.INSMF, A.NOME, A.CODIF, "
               "    A.ENDER, A.NUMERO, A.BAIRRO, A.CEP, A.TELEF, "
               "    COALESCE(A.CEPCI, (SELECT FIRST 1 CADCLI.CID FROM CADCLI)) AS CEPCI, "
               "    COALESCE(A.UF, (SELECT FIRST 1 CADCLI.EST FROM CADCLI)) AS UF "
               " FROM DESFOR A "
               " INNER JOIN CONDIA_TCE E ON E.FORN_IDENT = A.AUDESP_NUMERO "
               " WHERE "
               "     (E.DATAE >= ") +
           m.sDtIni + QStringLiteral(") AND (E.DATAE <= ") + m.sDtFim +
           QStringLiteral(
               ") "
               " AND ((NOT A.INSMF IS NULL) and (A.INSMF <> '')) ") +
           m.FiltroEmpresaColuna(QStringLiteral("E.UG"));
}

// Why the database did not take a staged supplier, as the error log tells it. A lost
// connection is no refusal: it is raised again once the row is undone.
struct Recusa {
    bool houve = false;
    bool chaveExistente = false;  // the key is already in the table (or being put there)
    QString motivo;
    std::exception_ptr conexaoPerdida;

    static Recusa De(const std::exception& e) {
        Recusa r;
        r.houve = true;
        const auto* db = dynamic_cast<const platform::sql::DatabaseError*>(&e);
        if (!db) {
            // A character the database cannot store is told in Portuguese by the data layer.
            if (const auto* c = dynamic_cast<const platform::sql::UnstorableCharacterError*>(&e))
                r.motivo = c->message();
            else
                r.motivo = QStringLiteral("O FORNECEDOR NÃO PÔDE SER GRAVADO");
            return r;
        }
        if (db->lostConnection()) {
            r.conexaoPerdida = std::make_exception_ptr(*db);
            return r;
        }
        r.chaveExistente = db->duplicateKey();
        if (db->hasCode(kExcecao)) {
            r.motivo = QStringLiteral("O BANCO DE DADOS RECUSOU O FORNECEDOR");
            const QString texto = TextoDaExcecao(db->message());
            if (!texto.isEmpty()) r.motivo += QStringLiteral(": ") + texto;
        } else if (db->updateConflict()) {
            r.motivo = QStringLiteral("O FORNECEDOR ESTÁ SENDO GRAVADO POR OUTRA ESTAÇÃO");
        } else if (r.chaveExistente) {
            r.motivo = QStringLiteral("O FORNECEDOR JÁ ESTÁ GRAVADO NA TABELA SAGRES_FORNECEDOR");
        } else if (db->kind() == platform::sql::ErrorKind::ArithmeticOverflow) {
            r.motivo = QStringLiteral(
                "NOME, UF OU CIDADE DO FORNECEDOR MAIOR QUE O CAMPO DA TABELA SAGRES_FORNECEDOR");
        } else {
            r.motivo = QStringLiteral("O BANCO DE DADOS RECUSOU O FORNECEDOR (ERRO %1)")
                           .arg(db->statusCode());
        }
        return r;
    }

    // The message a trigger's exception carries: the status line after the exception's name
    // ("exception 1", "-NAME", "-message", "-At trigger ...").
    static QString TextoDaExcecao(const QString& mensagem) {
        const QStringList linhas = mensagem.split(u'\n');
        if (linhas.size() < 3) return {};
        QString texto = linhas[2].trimmed();
        if (texto.startsWith(u'-')) texto.remove(0, 1);
        return texto.trimmed();
    }

    static constexpr long kExcecao = 335544517;  // isc_except
};

// True when the table holds the key (under any reference), committed by whoever staged it.
bool JaGravado(const QString& chave) {
    platform::sql::Query& q = shell::dm->qrAux;
    q.close();
    q.setSql(
        QStringLiteral("SELECT COUNT(*) AS TOT FROM SAGRES_FORNECEDOR WHERE CPFCNPJ = :CHAVE"));
    q.setParam(QStringLiteral("CHAVE"), chave);
    q.open();
    const bool existe = q.fieldByName(QStringLiteral("TOT")).asInteger() > 0;
    q.close();
    return existe;
}

}  // namespace

void TdmGeraArquivoTxt::GRAVA_Fornecedores(ClientDataset& cdsXML_Erros, const QString& REFERENCIA) {
    auto erro = [&](const QString& id, const QString& texto, const QString& solucao) {
        AdicionaErro(cdsXML_Erros, kSeq, kTipo, id, texto, solucao);
        STATUS_TXT_FORNECEDOR = QStringLiteral("0");
    };

    // 1. The reference's own rows go; those of other references stay.
    ExecutaEmTransacao(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR WHERE REF = :REF"),
                       QStringLiteral("REF"), REFERENCIA);

    // 2. Entities whose CNPJ no supplier carries.
    cdsAux.close();
    cdsAux.setCommandText(QStringLiteral(
        "SELECT E.CGC, E.NOME FROM TABEMPRESA E WHERE E.TIPO IN (1,2) UNION SELECT E.CGC, "
        "E.NOME FROM TABEMPRESA E WHERE (NOT E.CGC IN(SELECT J.CGC FROM TABEMPRESA J WHERE "
        "J.TIPO IN (1,2)))"));
    cdsAux.open();
    platform::sql::Query& q = shell::dm->qrAux;
    for (cdsAux.first(); !cdsAux.eof(); cdsAux.next()) {
        const QString cgc = cdsAux.fieldByName(QStringLiteral("CGC")).asString();
        q.close();
        q.setSql(QStringLiteral(
            "SELECT COUNT(*) EXISTE FROM DESFOR WHERE DESFOR.AUDESP_NUMERO = :NUMERO"));
        q.setParam(QStringLiteral("NUMERO"), sagres::SomenteDigitos(cgc));
        q.open();
        const bool existe = q.fieldByName(QStringLiteral("EXISTE")).asInteger() > 0;
        q.close();
        if (!existe)
            erro(IdOuVazio(cgc),
                 "FORNECEDOR NÃO CADASTRADO [" +
                     cdsAux.fieldByName(QStringLiteral("NOME")).asString() + "]",
                 QStringLiteral("FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, "
                                "3-FORNECEDORES"));
    }

    // 3. A document typed for more than one supplier (the zero CNPJ apart).
    cdsAux.close();
    cdsAux.setCommandText(QStringLiteral(
        "SELECT     A.INSMF, COUNT(*) FROM DESFOR A WHERE NOT A.INSMF IS NULL GROUP BY "
        "A.INSMF HAVING COUNT(*) > 1 ORDER BY 2"));
    cdsAux.open();
    for (cdsAux.first(); !cdsAux.eof(); cdsAux.next()) {
        const QString insmf = cdsAux.fieldByName(QStringLiteral("INSMF")).asString();
        if (insmf != u"00.000.000/0000-00")
            erro(insmf, QStringLiteral("FORNECEDOR EM DUPLICIDADE"),
                 QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO "
                                "DUPLICADOS"));
    }

    // 4. The suppliers of the period.
    cdsAux.close();
    cdsAux.setCommandText(SqlFornecedoresDoPeriodo(*this));
    cdsAux.open();
    if (cdsAux.isEmpty()) {
        cdsAux.close();
        return;
    }

    // 5. Each one checked, and staged when no reference holds it yet.
    ARQUIVOEXPORTAR = true;
    cdsFORNECEDOR.close();
    cdsFORNECEDOR.providerOptions().updateMode = platform::sql::UpdateMode::KeyOnly;
    cdsFORNECEDOR.providerOptions().quoteIdentifiers = true;
    cdsFORNECEDOR.open();
    for (cdsAux.first(); !cdsAux.eof(); cdsAux.next()) {
        auto campo = [this](const char* nome) {
            return cdsAux.fieldByName(QString::fromLatin1(nome)).asString();
        };
        const QString insmf = campo("INSMF");
        const QString nome = campo("NOME");
        const QString codif = campo("CODIF");
        const QString cidade = campo("CEPCI");
        const QString uf = campo("UF");
        const bool folha = codif == u"0";

        if (insmf.trimmed().isEmpty())
            erro(codif, kDocumentoInvalido, kCorrigeFornecedor);
        else if (nome.trimmed().isEmpty())
            erro(codif, QStringLiteral("NOME DO FORNECEDOR INVALIDO"), kCorrigeFornecedor);
        else if (insmf.size() < 14)
            erro(codif, kDocumentoInvalido, kCorrigeFornecedor);
        if (cidade.trimmed().isEmpty())
            erro(folha ? kFolha : codif, QStringLiteral("CIDADE DO FORNECEDOR INVALIDO"),
                 folha ? kCorrigeEntidade : kCorrigeFornecedor);
        if (uf.trimmed().isEmpty())
            erro(folha ? kFolha : codif, QStringLiteral("UF DO FORNECEDOR INVALIDO"),
                 folha ? kCorrigeEntidade : kCorrigeFornecedor);

        // A CPF typed with its punctuation has 14 characters, a CNPJ 18. The validators take a
        // text without digits for a valid one, so a document holding a letter is refused
        // before them.
        QString tipo = insmf.size() == 14 ? QStringLiteral("1") : QStringLiteral("2");
        if (!folha) {
            if (sagres::DocumentoComLetras(insmf)) {
                erro(codif, kDocumentoInvalido, kCorrigeFornecedor);
            } else if (tipo == u"1") {
                EvCheckCPF1.setCPF(insmf.trimmed());
                if (!EvCheckCPF1.Valid()) erro(codif, kDocumentoInvalido, kCorrigeFornecedor);
            } else if (insmf.size() == 18) {
                EvCheckCNPJ1.setCNPJ(insmf.trimmed());
                if (!EvCheckCNPJ1.Valid()) erro(codif, kDocumentoInvalido, kCorrigeFornecedor);
            }
        }

        QString chave;
        if (sagres::LimpaTexto(insmf).isEmpty()) {
            chave = sagres::CampoNumerico(sagres::LimpaTexto(codif), 14);
            tipo = QStringLiteral("3");
        } else {
            chave = sagres::CampoNumerico(insmf, tipo == u"1" ? 11 : 14);
        }
        if (cdsFORNECEDOR.locate(QStringLiteral("CPFCNPJ"), chave)) continue;

        cdsFORNECEDOR.append();
        auto grava = [this](const char* nome, const QString& valor) {
            cdsFORNECEDOR.fieldByName(QString::fromLatin1(nome)).setValue(valor);
        };
        grava("REF", REFERENCIA);
        grava("CPFCNPJ", chave);
        grava("NOME", sagres::LimpaTexto(nome));
        for (const char* vazio : {"ENDERECO", "NUMERO", "BAIRRO", "CEP", "FONE"}) grava(vazio, {});
        grava("TIPO", tipo);
        grava("UF", sagres::LimpaTexto(uf));
        grava("CIDADE", sagres::LimpaTexto(cidade));
        cdsFORNECEDOR.post();

        // Each supplier is committed on its own. One that the database refuses is reported,
        // in the error log's words, and left out; one that another run staged in the meantime
        // is that run's and no error; the next ones are staged.
        Recusa recusa;
        platform::sql::Connection& conexao = shell::dm->Conexao;
        try {
            if (!conexao.inTransaction()) conexao.startTransaction();
            cdsFORNECEDOR.onReconcileError = [&recusa](ClientDataset&,
                                                       const platform::sql::Error& e,
                                                       platform::sql::UpdateKind) {
                recusa = Recusa::De(e);
                return platform::sql::ReconcileAction::Abort;
            };
            const int falhas = cdsFORNECEDOR.applyUpdates(-1);
            cdsFORNECEDOR.onReconcileError = nullptr;
            if (falhas == 0) conexao.commit();
        } catch (const std::exception& e) {
            cdsFORNECEDOR.onReconcileError = nullptr;
            recusa = Recusa::De(e);
        }
        if (!recusa.houve) continue;
        if (conexao.inTransaction()) conexao.rollback();
        cdsFORNECEDOR.cancelUpdates();
        if (recusa.conexaoPerdida) std::rethrow_exception(recusa.conexaoPerdida);
        if (recusa.chaveExistente && JaGravado(chave)) continue;
        erro("GRAVAÇÃO DO FORNECEDOR " + codif, recusa.motivo.left(256), kCorrigeFornecedor);
    }
    cdsAux.close();
}

void TdmGeraArquivoTxt::Fornecedores(ClientDataset& cdsXML_Erros, QWidget*, QLabel* lblStatus,
                                     QWidget*) {
    const QString referencia = DtFim.toString(QStringLiteral("MM.yyyy"));
    const QString janeiro = "01." + Mexer;
    const sagres::Leiaute leiaute{
        .numero = kSeq,
        .arquivo = QStringLiteral("Fornecedores.txt"),
        .antesDaConsulta =
            [&](sagres::Escrita&) {
                if (MesDoPeriodo() == u"01")
                    ExecutaEmTransacao(QStringLiteral("DELETE FROM SAGRES_FORNECEDOR"));
                platform::sql::Query& q = shell::dm->qrAux;
                q.close();
                q.setSql(QStringLiteral(
                    "SELECT count(*) AS TOT FROM SAGRES_FORNECEDOR WHERE REF = :REF"));
                q.setParam(QStringLiteral("REF"), janeiro);
                q.open();
                const bool janeiroVazio = q.fieldByName(QStringLiteral("TOT")).asInteger() == 0;
                q.close();
                if (lblStatus) lblStatus->setText(QStringLiteral("10. GRAVANDO ... FORNECEDORES"));
                // Nothing staged under January: the suppliers the period selects go there.
                if (janeiroVazio) GRAVA_Fornecedores(cdsXML_Erros, janeiro);
                GRAVA_Fornecedores(cdsXML_Erros, referencia);
            },
        .sql = [] { return QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR WHERE REF = :REF"); },
        .parametros = [&](ClientDataset& cds) { cds.setParam(QStringLiteral("REF"), referencia); },
        .registro =
            {
                sagres::campo::Zeros(),
                sagres::campo::Numero(14,
                                      [](const sagres::Escrita& e) {
                                          return sagres::LimpaTexto(e.texto("CPFCNPJ"));
                                      }),
                sagres::campo::Texto(80, "NOME"),
                sagres::campo::Simples(1, "TIPO"),
                sagres::campo::Texto(2, "UF"),
                sagres::campo::Texto(60, "CIDADE"),
                sagres::campo::Zeros(),
            },
        .statusFornecedor = true,
    };
    // The staging and the file run for one run of the database at a time, whatever
    // workstation the others run on: runs at the same moment leave the table and write the
    // files that one after the other would.
    const sagres::TravaEtapa vez =
        TomaVez(sagres::etapa::kFornecedores,
                QStringLiteral("gravando os fornecedores desta base de dados"));
    Escreve(leiaute, &cdsXML_Erros);
}
