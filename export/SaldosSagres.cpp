#include "export/SaldosSagres.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPair>
#include <memory>

#include "export/ErroBancoGeracao.h"
#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "pcasp/IPCASP.h"
#include "platform/ProgramFolder.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/ExactAmount.h"
#include "platform/sql/Query.h"
#include "platform/text/Windows1252.h"
#include "shell/AppException.h"
#include "shell/BaseDados.h"
#include "shell/PeriodoMes.h"

using platform::sql::ClientDataset;
using platform::sql::DatasetError;
using platform::sql::ExactAmount;
using platform::sql::Money;

namespace sagres {

namespace {

// The closing-entry fields of both files: always zero.
Campo Encerramento() {
    return {forma::kLarguraValor,
            [](const Escrita&) { return CampoNumerico(QStringLiteral("0,00"), 16); }};
}

// Account code padded on the right with zeros to 20.
Campo Conta() {
    return campo::Simples(20, [](const Escrita& e) { return ZerosDireita(e.texto("BALCO"), 20); });
}

// Balance nature of an amount column, by its sign, then the nature letter, then the account.
Campo Natureza(const QString& letra, const QString& coluna) {
    return {1, [letra, coluna](const Escrita& e) {
                return NaturezaSaldo(e.texto(letra), e.texto("BALCO"), e.valor(coluna));
            }};
}

// The run's entities as the file's error rows list them: "12" or "1,2,3".
QString EntidadesDaExecucao(TdmGeraArquivoTxt& m) {
    platform::sql::Query q(&shell::dm->Conexao);
    q.setSql("SELECT EMPRESA FROM TABEMPRESA WHERE (1 = 1) " + m.FiltroEmpresaColuna("EMPRESA") +
             " ORDER BY 1");
    QStringList codigos;
    for (q.open(); !q.eof(); q.next()) codigos << q.fieldByName("EMPRESA").asString();
    return codigos.join(u',');
}

bool Anual(const TdmGeraArquivoTxt& m) { return m.camposValidacao.MesSagres.left(2) == u"13"; }

// ----------------------------------------------------------------- accounting balances

QString SqlSaldosMes(const TdmGeraArquivoTxt& m, const QString& f) {
    return "SELECT   A.MES,   C.CODAUDESP,   A.BALCO,   SUM(A.SALDO_INICIAL) AS SALDO_INICIAL,   "
           "SUM(A.CREDI) AS CREDI,   SUM(A.DEBIT) AS DEBIT,   SUM(A.SALDO_FINAL) AS SALDO_FINAL,   "
           "B.D_C,   B.TITCO FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO = B.BALCO "
           "INNER JOIN TABEMPRESA C ON C.EMPRESA = A.UG WHERE     (A.MES = '" +
           m.MesDoPeriodo() + "') AND (B.ESCRITURACAO = 'S') " + f +
           " GROUP BY A.MES, C.CODAUDESP, A.BALCO, B.D_C, B.TITCO ORDER BY A.BALCO, C.CODAUDESP";
}

// The year: opening balance of month "13", debits and credits of "13" and "14", closing
// balance of "14".
QString SqlSaldosAno(const QString& f) {
    const QString de = QStringLiteral(
        "   from CONPLA_TCE_MES A    inner join CONPLA_TCE B on A.BALCO = B.BALCO    inner join "
        "TABEMPRESA C on C.EMPRESA = A.UG ");
    const QString grupo = QStringLiteral("   group by C.CODAUDESP, A.BALCO, B.D_C, B.TITCO  ");
    auto parte = [&](const QString& colunas, const QString& meses) {
        return "   select DISTINCT C.CODAUDESP, A.BALCO, B.D_C, B.TITCO, " + colunas + de +
               "   where (A.MES " + meses + ")    and (B.ESCRITURACAO = 'S') " + f + grupo;
    };
    return "WITH RECURSIVE TABELA AS ( " +
           parte(QStringLiteral("sum(A.SALDO_INICIAL) as SALDO_INICIAL, 0.00 as CREDI, 0.00 as "
                                "DEBIT, 0.00 as SALDO_FINAL "),
                 QStringLiteral("= '13'")) +
           "   union " +
           parte(QStringLiteral("0.00 as SALDO_INICIAL, sum(A.CREDI) as CREDI, 0.00 as DEBIT, "
                                "0.00 as SALDO_FINAL "),
                 QStringLiteral("in ('13','14')")) +
           "   union " +
           parte(QStringLiteral("0.00 as SALDO_INICIAL, 0.00 as CREDI, sum(A.DEBIT) as DEBIT, "
                                "0.00 as SALDO_FINAL "),
                 QStringLiteral("in ('13','14')")) +
           "   union " +
           parte(QStringLiteral("0.00 as SALDO_INICIAL, 0.00 as CREDI, 0.00 as DEBIT, "
                                "sum(A.SALDO_FINAL) as SALDO_FINAL "),
                 QStringLiteral("= '14'")) +
           ") SELECT DISTINCT CODAUDESP, BALCO, D_C, TITCO, sum(SALDO_INICIAL) as SALDO_INICIAL, "
           "sum(CREDI) as CREDI, sum(DEBIT) as DEBIT, sum(SALDO_FINAL) as SALDO_FINAL FROM TABELA "
           "GROUP BY CODAUDESP, BALCO, D_C, TITCO ";
}

Leiaute LeiauteSaldosContasContabeis(TdmGeraArquivoTxt& m, std::shared_ptr<QString> entidades) {
    return {
        .numero = 45,
        .arquivo = QStringLiteral("SaldosContasContabeis.txt"),
        .sql = [&m] { return SqlSaldosContasContabeis(m); },
        .valida =
            [&m, entidades](Escrita& e) {
                const Money calculado =
                    e.valor("SALDO_INICIAL") - e.valor("CREDI") + e.valor("DEBIT");
                if (ArredondaValor(2, calculado) == ArredondaValor(2, e.valor("SALDO_FINAL")))
                    return;
                if (entidades->isNull()) *entidades = EntidadesDaExecucao(m);
                e.erro(QStringLiteral("SALDOS DAS CONTAS CONTÁBEIS"), "CONTA: " + e.texto("BALCO"),
                       QStringLiteral("SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT"),
                       "VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( " + *entidades + " )");
            },
        .registro =
            {
                campo::Zeros(),
                Conta(),
                campo::Valor("SALDO_INICIAL"),
                Natureza("D_C", "SALDO_INICIAL"),
                campo::Valor("DEBIT"),
                campo::Valor("CREDI"),
                campo::Valor("SALDO_FINAL"),
                Natureza("D_C", "SALDO_FINAL"),
                Encerramento(),
                Encerramento(),
                campo::Zeros(),
            },
    };
}

// ------------------------------------------------------------- subsidiary-account balances

// True when `sql` holds a comma outside parentheses and quotes: a list of columns.
bool ListaDeColunas(const QString& sql) {
    int nivel = 0;
    QChar aspas;
    for (const QChar c : sql) {
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
        } else if (c == u'\'' || c == u'"') {
            aspas = c;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (c == u',' && nivel == 0) {
            return true;
        }
    }
    return false;
}

struct ConsultasSaldo {
    QString saldo;      // balances before the period
    QString movimento;  // movement of the period
};

// The two UNIONs of the file: one select per subsidiary-account type 1 to 7, then one for the
// accounts without a type.
ConsultasSaldo MontaConsultas(const TdmGeraArquivoTxt& m, const QStringList& chaves,
                              const QString& inicio) {
    const bool anual = Anual(m);
    const QString f = m.FiltroEmpresaColuna(QStringLiteral("CONDIA_TCE.UG"));
    const QString filtroIE =
        anual ? QStringLiteral("  and (CONDIA_TCE.IE <= 34) ")
              : QStringLiteral(" AND ((CONDIA_TCE.IE > 1) and (CONDIA_TCE.IE < 32)) ");
    const QString condSaldo = anual ? QStringLiteral("    (CONDIA_TCE.IE < 32) ")
                                    : "    (CONDIA_TCE.DATAE < " + inicio + ") ";
    const QString condMov = anual ? QStringLiteral("    (CONDIA_TCE.IE >= 32) ")
                                  : "    (CONDIA_TCE.DATAE >= " + inicio +
                                        " AND CONDIA_TCE.DATAE <= " + m.sDtFim + ") ";
    const QString juncoes = QStringLiteral(
        "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO LEFT JOIN VINCODIGO ON "
        "VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO ");
    const QString tipo = QStringLiteral("TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))");
    // The sums stay NUMERIC: read exactly, also where they are beyond the range of Money (the
    // data layer keeps such an amount as its exact text), so that no sum reaches the file or
    // ORVIK_SALDO_CC as another amount.
    const QString saldo = QStringLiteral(
        " (SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) - SUM(COALESCE(CONDIA_TCE.CREDI, 0))) AS SALDO ");
    const QString movimento = QStringLiteral(
        "  SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS CREDITO,   "
        "SUM(COALESCE(CONDIA_TCE.DEBIT, 0))  AS DEBITO  ");
    const QString semTipo =
        QStringLiteral("AND ((CONPLA_TCE.ESPECIFIC = '') or (CONPLA_TCE.ESPECIFIC IS NULL)) ");

    auto select = [&](const QString& chave, const QString& tipoColuna, const QString& valores,
                      const QString& condicao, const QString& tipoFiltro, const QString& ie) {
        return "SELECT   CONDIA_TCE.BALCO,   " + chave + " AS CONTACORRENTE,   " + tipoColuna +
               " AS TIPO,   CONPLA_TCE.D_C, " + valores +
               "FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO " +
               juncoes + "WHERE " + condicao + "AND (CONPLA_TCE.ESCRITURACAO = 'S') " +
               (tipoFiltro == semTipo ? tipoFiltro : QString()) + f + " " + ie +
               (tipoFiltro == semTipo ? QString() : tipoFiltro) + "GROUP BY 1, 2, 3, 4";
    };
    QStringList saldos;
    QStringList movimentos;
    for (int n = 1; n <= 7; ++n) {
        const QString chave = "COALESCE((" + chaves[n - 1] + "), '99')";
        const QString doTipo = "AND (" + tipo + " = '(" + QString::number(n) + ")') ";
        saldos << select(chave, tipo, saldo, condSaldo, doTipo, {});
        movimentos << select(chave, tipo, movimento, condMov, doTipo, anual ? QString() : filtroIE);
    }
    saldos << select(QStringLiteral("'99'"), QStringLiteral("'(99)'"), saldo, condSaldo, semTipo,
                     {});
    movimentos << select(QStringLiteral("'99'"), QStringLiteral("'(99)'"), movimento, condMov,
                         semTipo, filtroIE);
    return {saldos.join(QStringLiteral(" UNION ")),
            movimentos.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2")};
}

// The developer's copy of a statement, one line, beside the program.
void GravaSql(const QString& nome, const QString& sql) {
    const QString caminho = platform::programFolder() + nome;
    QFile::remove(caminho);
    QFile arquivo(caminho);
    const QByteArray bytes = platform::text::toWindows1252(TextoParaArquivo(sql));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(caminho, arquivo.errorString()));
}

// Balance before the period of each account and key, exact: one beyond what the file carries
// is refused by the record that uses it.
struct SaldoAnterior {
    ExactAmount saldo;
    QString dc;
};
using Saldos = QHash<QPair<QString, QString>, SaldoAnterior>;

Saldos LeSaldos(const QString& sql) {
    platform::sql::Query q(&shell::dm->Conexao);
    q.setSql(sql);
    Saldos saldos;
    for (q.open(); !q.eof(); q.next())
        saldos.insert(
            {q.fieldByName("BALCO").asString(), q.fieldByName("CONTACORRENTE").asString()},
            {ExactAmount::of(q.fieldByName("SALDO").value()), q.fieldByName("D_C").asString()});
    return saldos;
}

// A balance the staging could not store, named by account and key.
DatasetError NaoGravou(const QString& balco, const QString& chave, const std::exception& erro) {
    return DatasetError(
        QStringLiteral("Não foi possível gravar o saldo da conta %1, conta corrente %2: %3")
            .arg(balco, chave, shell::TextoDoErro(erro)));
}

// The nature of an exact balance: by its sign, then the nature letter, then the account.
QString NaturezaExata(const QString& dc, const QString& conta, const ExactAmount& saldo) {
    return NaturezaSaldo(dc, conta,
                         saldo.toMoney().value_or(Money::fromUnits(saldo.isNegative() ? -1 : 1)));
}

struct Cache {
    int unidade = 0;
    QString exercicio;
    QString mes;
};

Leiaute LeiauteSaldosContasCorrentes(const QString& movimento, std::shared_ptr<const Saldos> saldos,
                                     Cache cache, std::shared_ptr<platform::sql::Query> insere) {
    return {
        .numero = 46,
        .arquivo = QStringLiteral("SaldosContasCorrentes.txt"),
        .sql = [movimento] { return movimento; },
        .valida =
            [saldos, cache, insere](Escrita& e) {
                ClientDataset& d = e.dados();
                const QString balco = d.fieldByName("BALCO").asString();
                const QString chave = d.fieldByName("CONTACORRENTE").asString();
                const QString dcMovimento = d.fieldByName("D_C").asString();
                const auto anterior = saldos->constFind({balco, chave});
                const ExactAmount inicial =
                    anterior == saldos->cend() ? ExactAmount() : anterior->saldo;
                const QString dcInicial = anterior == saldos->cend() ? dcMovimento : anterior->dc;
                const ExactAmount credito = ExactAmount::of(d.fieldByName("CREDITO").value());
                const ExactAmount debito = ExactAmount::of(d.fieldByName("DEBITO").value());
                const ExactAmount final = debito - credito + inicial;
                const QString natInicial = NaturezaExata(dcInicial, balco, inicial);
                const QString natFinal = NaturezaExata(dcMovimento, balco, final);
                const QString chaveGravada = chave.trimmed();

                // The record reads its amounts by these names, which its error rows give.
                e.define("CHAVE", chaveGravada);
                e.define("SALDO_INICIAL", inicial.toString());
                e.define("NAT_INICIAL", natInicial);
                e.define("DEBITO", debito.toString());
                e.define("CREDITO", credito.toString());
                e.define("SALDO_FINAL", final.toString());
                e.define("NAT_FINAL", natFinal);
                // An amount the record cannot carry leaves the record out, with its error row
                // from the record's fields; its row is not stored either.
                const auto cabe = [](const ExactAmount& v) {
                    const std::optional<Money> m = v.toMoney();
                    return m && forma::CabeValor(*m);
                };
                if (!cabe(inicial) || !cabe(debito) || !cabe(credito) || !cabe(final)) return;

                platform::sql::Query& q = *insere;
                q.setParam("EMPRESA", qlonglong(cache.unidade));
                q.setParam("EXERCICIO", cache.exercicio);
                q.setParam("MES", cache.mes);
                q.setParam("BALCO", balco);
                q.setParam("CONTACORRENTE", chaveGravada);
                q.setParam("SALDO_INICIAL", inicial.toMoney()->toDouble());
                q.setParam("SALDO_INICIAL_DC", natInicial);
                q.setParam("DEBITO", debito.toMoney()->toDouble());
                q.setParam("CREDITO", credito.toMoney()->toDouble());
                q.setParam("SALDO_FINAL", final.toMoney()->toDouble());
                q.setParam("SALDO_FINAL_DC", natFinal);
                try {
                    q.exec();
                } catch (const platform::sql::DatabaseError& erro) {
                    // A lost connection, a held row or a key stored by another run is told by
                    // the run, by its kind, never in the server's words.
                    if (erro.updateConflict() || ErroBancoGeracao(erro)) throw;
                    throw NaoGravou(balco, chaveGravada, erro);
                } catch (const std::exception& erro) {
                    throw NaoGravou(balco, chaveGravada, erro);
                }
            },
        .identifica = [](const Escrita& e) { return "CONTA " + e.texto("BALCO").trimmed(); },
        .registro =
            {
                campo::Zeros(),
                Conta(),
                campo::Simples(30, "CHAVE"),
                campo::Valor("SALDO_INICIAL"),
                campo::Simples(1, "NAT_INICIAL"),
                campo::Valor("DEBITO"),
                campo::Valor("CREDITO"),
                campo::Valor("SALDO_FINAL"),
                campo::Simples(1, "NAT_FINAL"),
                Encerramento(),
                Encerramento(),
                campo::Zeros(),
            },
    };
}

}  // namespace

QString SqlSaldosContasContabeis(const TdmGeraArquivoTxt& m) {
    const QString f = m.FiltroEmpresaColuna(QStringLiteral("A.UG"));
    return Anual(m) ? SqlSaldosAno(f) : SqlSaldosMes(m, f);
}

QString ExpressaoContaCorrente(const QVariant& resposta, const QString& plano, int tipo) {
    if (!resposta.isValid() || resposta.isNull())
        return QStringLiteral("CAST(NULL AS VARCHAR(60))");
    const QString expressao = resposta.toString();
    if (resposta.typeId() != QMetaType::QString || ListaDeColunas(expressao))
        throw DatasetError(
            QStringLiteral("O plano de contas \"%1\" não informa a chave da conta corrente do "
                           "tipo %2: o arquivo SaldosContasCorrentes não pode ser gerado.")
                .arg(plano)
                .arg(tipo));
    return expressao;
}

void EscreveSaldosContasContabeis(TdmGeraArquivoTxt& m, ClientDataset& cdsXML_Erros) {
    const Leiaute leiaute = LeiauteSaldosContasContabeis(m, std::make_shared<QString>());
    m.Escreve(leiaute, &cdsXML_Erros);
}

void EscreveSaldosContasCorrentes(TdmGeraArquivoTxt& m, const QStringList& argumentos) {
    // A file of an earlier run never stays beside a run that stops before writing it.
    QFile::remove(m.CaminhoTXT + QStringLiteral("SaldosContasCorrentes.txt"));
    const bool anual = Anual(m);
    const pcasp::IPCASP* servico = shell::dm->PCASP_OBJ.get();
    if (!servico)
        throw DatasetError(QStringLiteral(
            "O serviço do PCASP não está disponível: o arquivo SaldosContasCorrentes não pode "
            "ser gerado."));
    QStringList chaves;
    for (int n = 1; n <= 7; ++n)
        chaves << ExpressaoContaCorrente(servico->GetContaCorrente(n, QStringLiteral("G")),
                                         servico->GetUF_PLANO(), n);

    // January's movement starts on the 2nd: the entries of 1 January open the month. The
    // run's own start date is left as it is. The year's statements bound nothing by date; they
    // take January's start.
    const QString inicio = shell::PeriodoMes(anual ? 1 : m.MesDoPeriodo().toInt(), m.Mexer.toInt(),
                                             shell::InicioJaneiro::DiaSegundo)
                               .literalInicio();
    const ConsultasSaldo sql = MontaConsultas(m, chaves, inicio);
    if (argumentos.value(2) == u"design") {
        GravaSql(QStringLiteral("SQL_CC_PE.TXT"), sql.movimento);
        GravaSql(QStringLiteral("SQL_SD_PE.TXT"), sql.saldo);
    }

    const Cache cache{static_cast<int>(platform::sql::valueToInteger(m.camposValidacao.Unidade)),
                      m.Mexer, anual ? QStringLiteral("14") : m.MesDoPeriodo()};
    auto saldos = std::make_shared<const Saldos>(LeSaldos(sql.saldo));

    // The rows of this unit, year and month are replaced in one transaction: a run that
    // fails keeps the rows stored before and leaves no file. The runs of the database replace
    // them one at a time, whatever workstation they run on, so that two runs of one unit and
    // month at the same moment leave what one after the other would.
    const TravaEtapa vez =
        m.TomaVez(etapa::kSaldosContaCorrente,
                  QStringLiteral("gravando os saldos das contas correntes desta base de dados"));
    platform::sql::Connection& conexao = shell::dm->Conexao;
    const bool propria = !conexao.inTransaction();
    if (propria) conexao.startTransaction();
    try {
        platform::sql::Query apaga(&conexao);
        apaga.setSql(QStringLiteral(
            "DELETE FROM ORVIK_SALDO_CC WHERE EMPRESA = :EMPRESA AND EXERCICIO = :EXERCICIO "
            "AND MES = :MES"));
        apaga.setParam("EMPRESA", qlonglong(cache.unidade));
        apaga.setParam("EXERCICIO", cache.exercicio);
        apaga.setParam("MES", cache.mes);
        apaga.exec();

        auto insere = std::make_shared<platform::sql::Query>(&conexao);
        insere->setSql(QStringLiteral(
            "INSERT INTO ORVIK_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, "
            "SALDO_INICIAL, SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, SALDO_FINAL_DC, "
            "DEBITO_ENCER, CREDITO_ENCER) VALUES (:EMPRESA, :EXERCICIO, :MES, :BALCO, "
            ":CONTACORRENTE, :SALDO_INICIAL, :SALDO_INICIAL_DC, :DEBITO, :CREDITO, :SALDO_FINAL, "
            ":SALDO_FINAL_DC, 0, 0)"));
        const Leiaute leiaute = LeiauteSaldosContasCorrentes(sql.movimento, saldos, cache, insere);
        m.Escreve(leiaute, nullptr);
        try {
            if (propria) conexao.commit();
        } catch (...) {
            QFile::remove(m.CaminhoTXT + leiaute.arquivo);
            throw;
        }
    } catch (...) {
        if (propria && conexao.inTransaction()) conexao.rollback();
        throw;
    }
}

}  // namespace sagres

// ------------------------------------------------------------- the module's writer methods

void TdmGeraArquivoTxt::SaldosContasContabeis(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    sagres::EscreveSaldosContasContabeis(*this, cdsXML_Erros);
}

void TdmGeraArquivoTxt::SaldosContasCorrentes(QWidget*, QWidget*) {
    sagres::EscreveSaldosContasCorrentes(*this, QCoreApplication::arguments());
}
