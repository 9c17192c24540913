/*
 * Decides the outcome of an export run and makes the database changes that go with it.
 * GerouArquivos picks one message in a fixed order: files not produced, then error rows, then
 * nothing to export, then success. Only on success does it move the chosen entity's journal lock
 * forward to the period's end. AtualizaTabelasAntesDosArquivos runs the January date stamping and
 * the CLASSPI default in one transaction. Each step takes its turn (TomaVez) before touching rows
 * and reuses the central module's shared queries qrAux or qrAtualiza, closing them before and
 * after.
 */
#include "export/ResultadoExportacao.h"

#include <QDate>

#include "export/ReferenciaSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"

namespace sagres {

namespace {

// Throws logic_error instead of dereferencing a central data module that was never created.
shell::Tdm& Modulo() {
    if (!shell::dm) throw std::logic_error("o módulo de dados central não foi criado");
    return *shell::dm;
}

}  // namespace

ResultadoExportacao GerouArquivos(TdmGeraArquivoTxt& modulo, const QStringList& naoProduzidos) {
    // Cleared first, so the module ends up holding only the one message chosen below.
    modulo.LimparMensagens();
    ResultadoExportacao r;
    if (!naoProduzidos.isEmpty()) {
        QString texto;
        // When error rows also exist, their message comes first, separated from the rest by two
        // carriage returns.
        if (modulo.ComErro)
            texto = QStringLiteral(
                "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!\r\r");
        // With missing files "A.txt" and "B.txt" this reads "...: 2 arquivo(s) ...:\r\rA.txt,
        // B.txt\r\r...".
        texto += QStringLiteral(
                     "Remessa Incompleta: %1 arquivo(s) desta referência não foram produzidos "
                     "por esta versão do sistema:\r\r")
                     .arg(naoProduzidos.size()) +
                 naoProduzidos.join(QStringLiteral(", ")) +
                 QStringLiteral(
                     "\r\rOs arquivos não podem ser enviados ao SAGRES e o Diário "
                     "não foi travado.");
        r.MsgErro = texto;
        modulo.SetMsgErro(r.MsgErro);
        // Returns with gerou false and no lock moved.
        return r;
    }
    if (modulo.ComErro) {
        r.MsgErro =
            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
        modulo.SetMsgErro(r.MsgErro);
        return r;
    }
    // Checked after ComErro, so error rows win over "nothing to export".
    if (!modulo.ARQUIVOEXPORTAR) {
        r.MsgErro = QStringLiteral("Nenhum Arquivo para Ser Exportado!");
        modulo.SetMsgErro(r.MsgErro);
        return r;
    }
    r.gerou = true;
    r.MsgSucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
    modulo.SetMsgSucesso(r.MsgSucesso);

    const QString empresa = modulo.camposValidacao.Empresa;
    // A blank entity code keeps the success result but locks nothing, and MsgAux stays empty.
    if (empresa.trimmed().isEmpty()) return r;
    // An empty optional here means the code is not numeric, which becomes a ConversionError and
    // not a silent skip.
    const auto codigo = CodigoNumerico(empresa);
    if (!codigo)
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é um código de entidade válido").arg(empresa));

    // `vez` holds the turn until the function returns, so the read and the update of the lock
    // happen inside it.
    const TravaEtapa vez =
        modulo.TomaVez(etapa::kTravaDiario,
                       QStringLiteral("travando o diário de uma entidade desta base de dados"));
    platform::sql::Query& qrAux = Modulo().qrAux;
    qrAux.close();
    qrAux.setSql(QStringLiteral("select travadiario from tabempresa where empresa = :EMPRESA "));
    qrAux.setParam(QStringLiteral("EMPRESA"), *codigo);
    qrAux.open();
    // A null lock reads as the earliest date, so it is always moved.
    const QDate trava =
        qrAux.isEmpty() ? QDate() : qrAux.fieldByName(QStringLiteral("TRAVADIARIO")).asDate();
    qrAux.close();
    // Only a lock strictly later than DtFim is kept. A lock equal to DtFim is rewritten with the
    // same date.
    if (trava.isValid() && trava > modulo.DtFim) return r;

    qrAux.setSql(QStringLiteral("update tabempresa set travadiario = ") + modulo.sDtFim +
                 QStringLiteral(" where empresa = :EMPRESA "));
    qrAux.setParam(QStringLiteral("EMPRESA"), *codigo);
    qrAux.exec();
    qrAux.close();
    // The dots of sDtFim are shown as slashes in the note.
    r.MsgAux = QStringLiteral("Trava Diário adicionada com sucesso! Data(") +
               QString(modulo.sDtFim).replace(QLatin1Char('.'), QLatin1Char('/')) +
               QStringLiteral(").");
    return r;
}

bool atualizaTabelasDataInserir(const TdmGeraArquivoTxt& modulo) {
    // Characters 4 and 5 of sDtIni are taken as the month. Any other month stamps nothing and
    // returns false.
    if (modulo.sDtIni.mid(4, 2) != QLatin1String("01")) return false;
    platform::sql::Query& q = Modulo().qrAtualiza;
    q.close();
    // Each table gets its own statement on the shared query, which is closed after each exec
    // before the next SQL is set.
    for (const char* tabela : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_ZENP"}) {
        // There is no WHERE clause, so every row changes. With Mexer "2018" every row gets
        // '01.01.2018'.
        q.setSql(QStringLiteral("UPDATE %1 SET DT_INSERIR = '01.01.%2'")
                     .arg(QLatin1String(tabela), modulo.Mexer));
        q.exec();
        q.close();
    }
    return true;
}

void atualizaDesconCLASSPI() {
    platform::sql::Query& q = Modulo().qrAtualiza;
    q.close();
    // Only null CLASSPI rows change, so running this twice changes nothing more.
    q.setSql(QStringLiteral("update descon set CLASSPI = 1 where CLASSPI is null"));
    q.exec();
    q.close();
}

void AtualizaTabelasAntesDosArquivos(TdmGeraArquivoTxt& modulo) {
    // The turn is held for the whole transaction, through the commit or the rollback.
    const TravaEtapa vez = modulo.TomaVez(
        etapa::kCadastros, QStringLiteral("atualizando os cadastros desta base de dados"));
    platform::sql::Connection& conexao = Modulo().Conexao;
    conexao.open();
    conexao.startTransaction();
    try {
        // Its result is ignored: outside January only the CLASSPI update does anything.
        atualizaTabelasDataInserir(modulo);
        atualizaDesconCLASSPI();
        conexao.commit();
    } catch (...) {
        // The shared query is closed before the rollback. The rollback runs only if a transaction
        // is still open, and the error is then rethrown.
        Modulo().qrAtualiza.close();
        if (conexao.inTransaction()) conexao.rollback();
        throw;
    }
}

}  // namespace sagres
