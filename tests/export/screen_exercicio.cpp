// The whole demo exercise through the real export screen and the built writers: the city hall
// and the chamber export every reference without a stop, a question, a warning or an error
// row, and every written file is well framed; the fund's June run logs exactly its deliberate
// faults; the demo built at a small scale passes the same way and its trial balances still
// match the journal.
#include <QProcess>
#include <QTemporaryDir>

#include "export/LogErrosExportacao.h"
#include "screen_support.h"
#include "shell/UFundo.h"
#include "shell/UHelp.h"

using namespace telatest;

namespace {

// Every record of a written file ends with CR LF, opens and closes with "000000", and all
// records of the file have the same width; the budget file (layout 1) is one record without
// line end. Returns what is wrong, empty when nothing is.
QString ProblemaDeRegistros(const QString& arquivo, int leiaute) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return "não abre";
    const QByteArray dados = f.readAll();
    if (dados.isEmpty()) return {};
    if (leiaute == 1) {
        if (dados.contains('\r') || dados.contains('\n')) return "quebra de linha no registro";
        if (!dados.startsWith("000000") || !dados.endsWith("000000")) return "sem moldura";
        return {};
    }
    if (!dados.endsWith("\r\n")) return "o último registro não termina em CR LF";
    const QList<QByteArray> registros = dados.chopped(2).split('\n');
    qsizetype largura = -1;
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const QByteArray& r = registros[i];
        const QString onde = QString(" (registro %1)").arg(i + 1);
        if (!r.endsWith('\r') && i + 1 < registros.size()) return "sem CR antes do LF" + onde;
        const QByteArray corpo = r.endsWith('\r') ? r.chopped(1) : r;
        if (corpo.contains('\r')) return "CR solto" + onde;
        if (!corpo.startsWith("000000") || !corpo.endsWith("000000")) return "sem moldura" + onde;
        if (largura < 0) largura = corpo.size();
        if (corpo.size() != largura)
            return QString("largura %1 em vez de %2").arg(corpo.size()).arg(largura) + onde;
    }
    return {};
}

// One error-log row as "SEQ|TIPO|ID|ERRO".
std::vector<QString> LinhasDoLog(platform::sql::ClientDataset& log) {
    std::vector<QString> r;
    for (log.first(); !log.eof(); log.next())
        r.push_back(log.fieldByName("SEQ").asString() + "|" +
                    log.fieldByName("TIPO").asString().trimmed() + "|" +
                    log.fieldByName("ID").asString().trimmed() + "|" +
                    log.fieldByName("ERRO").asString().trimmed());
    return r;
}

class ExercicioDemo : public TelaExportacao {
protected:
    // Runs reference `referencia` (combo index) for `entidade` and checks what every clean run
    // of the demo shows: no box but the result (and January's instructions), no dialog but
    // January's picture, no error row when `semErros`, every status row of the reference's
    // layouts, the files of the built writers well framed, the result and the journal lock
    // that the written layouts allow.
    void Roda(int referencia, const QString& entidade, bool semErros = true) {
        const bool anual = referencia == 13;
        SCOPED_TRACE(cbo()->itemText(referencia).toStdString() + " entidade " +
                     entidade.toStdString());
        Sql("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        // Any dialog but the backdrops is recorded and closed (January's picture accepted),
        // so that a report or a question the run should not show cannot hold the test.
        std::vector<QString> dialogos;
        QTimer vigia;
        vigia.setInterval(15);
        QObject::connect(&vigia, &QTimer::timeout, [&dialogos] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || !d->isVisible() || qobject_cast<TFrmFundoBase*>(d)) continue;
                dialogos.push_back(QString::fromLatin1(d->metaObject()->className()));
                if (qobject_cast<TFrmHelp*>(d))
                    d->accept();
                else
                    d->reject();
                return;
            }
        });
        vigia.start();
        Escolhe(referencia, entidade);
        Gera();

        // Nothing stopped, asked or warned.
        for (const auto& b : caixas.boxes()) {
            const bool esperada = b.caption == "Resultado..." || b.caption == U8("Informação") ||
                                  (referencia == 0 && b.caption == U8("Instruções"));
            EXPECT_TRUE(esperada) << b.caption.toStdString() << ": " << b.text.toStdString();
        }
        EXPECT_EQ(dialogos,
                  referencia == 0 ? std::vector<QString>{"TFrmHelp"} : std::vector<QString>{});
        if (semErros) {
            EXPECT_EQ(tela->cdsXML_Erros.recordCount(), 0) << Log();
        }

        // Every layout of the reference has its status row, in the run's order: the built
        // ones done or found empty, their files well framed; the others not produced.
        const auto seq = sagres::SequenciaDaReferencia(anual);
        const QString prefixo = modulo().PREFIXO;
        const std::vector<QString> linhas = Linhas();
        EXPECT_EQ(linhas.size(), seq.size()) << Todas();
        QStringList naoProduzidos;
        for (size_t i = 0; i < seq.size(); ++i) {
            const QString nome = prefixo + seq[i].NomeArquivo();
            const bool construido = sagres::EscritoresConstruidos().count(seq[i].Nome()) > 0;
            const auto achada = std::find(linhas.begin(), linhas.end(), nome);
            if (achada == linhas.end()) {
                ADD_FAILURE() << nome.toStdString() << " sem linha de situação";
                continue;
            }
            const int estado = Estado(int(achada - linhas.begin()));
            if (construido) {
                EXPECT_TRUE(estado == 1 || estado == 3 || (!semErros && estado == 0))
                    << nome.toStdString() << " estado " << estado;
                if (QFile::exists(Pasta() + nome)) {
                    EXPECT_EQ(ProblemaDeRegistros(Pasta() + nome, seq[i].numero), "")
                        << nome.toStdString();
                }
            } else {
                naoProduzidos << seq[i].NomeArquivo();
                EXPECT_EQ(estado, 4) << nome.toStdString();  // not produced
                EXPECT_FALSE(QFile::exists(Pasta() + nome)) << nome.toStdString();
            }
        }
        EXPECT_TRUE(std::equal(linhas.begin(), linhas.end(), seq.begin(), seq.end(),
                               [&prefixo](const QString& l, const sagres::ArquivoSagres& a) {
                                   return l == prefixo + a.NomeArquivo();
                               }))
            << "as linhas de situação não seguem a ordem da referência";

        // Success and the lock only when every layout was written without error rows;
        // while layouts lack a writer, the run says the remittance is incomplete.
        const QString fim =
            anual ? "2018-12-31"
                  : QDate(2018, referencia + 1, 1).addMonths(1).addDays(-1).toString(Qt::ISODate);
        const bool sucesso = naoProduzidos.isEmpty() && tela->cdsXML_Erros.recordCount() == 0;
        EXPECT_EQ(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!"), sucesso) << Todas();
        if (!naoProduzidos.isEmpty()) {
            EXPECT_TRUE(Contem(U8("Remessa Incompleta: %1 arquivo(s) desta referência não "
                                  "foram produzidos por esta versão do sistema:\r\r")
                                   .arg(naoProduzidos.size()) +
                               naoProduzidos.join(", ")))
                << Todas();
        }
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = " + entidade),
                  sucesso ? fim : "NULL");
    }

    std::string Log() {
        std::string r;
        for (const QString& l : LinhasDoLog(tela->cdsXML_Erros)) r += l.toStdString() + "\n";
        return r;
    }
};

TEST_F(ExercicioDemo, CityHallAndChamberExportEveryReference) {
    for (const char* entidade : {"1", "2"})
        for (int referencia : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13})
            Roda(referencia, entidade);
}

// The fund's deliberate faults (db/README.md): exactly their rows, in the screen's log and in
// the log file the run leaves beside the program.
TEST_F(ExercicioDemo, FundJuneLogsExactlyItsDeliberateFaults) {
    Roda(5, "3", false);
    const std::vector<QString> esperadas{
        "14|EMPENHOS|951|CPF/CNPJ DO CREDOR INVALIDO",
        "14|EMPENHOS|EMPENHO: 62|" + U8("ELEMENTO DE DESPESA INVÁLIDO"),
        "14|EMPENHOS|63|" +
            U8("SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (999) ] NÃO É VÁLIDO"),
        "32|FORNECEDORES|951|CPF/CNPJ DO FORNECEDOR INVALIDO",
    };
    auto ordenadas = [](std::vector<QString> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(ordenadas(LinhasDoLog(tela->cdsXML_Erros)), ordenadas(esperadas));
    EXPECT_TRUE(Contem("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"))
        << Todas();
    EXPECT_TRUE(bt("btnVisualizar")->isVisible());

    platform::sql::ClientDataset arquivo;
    arquivo.loadFromFile(sagres::ArquivoLogErros());
    EXPECT_EQ(ordenadas(LinhasDoLog(arquivo)), ordenadas(esperadas));

    // The months before June and the yearly closing are clean. The suppliers of every
    // commitment up to the end of the month are checked again each month, so from July on
    // the supplier without CPF is the one row left.
    for (int referencia : {0, 3, 13}) Roda(referencia, "3");
    for (int referencia : {6, 11}) {
        Roda(referencia, "3", false);
        EXPECT_EQ(LinhasDoLog(tela->cdsXML_Erros),
                  std::vector<QString>{"32|FORNECEDORES|951|CPF/CNPJ DO FORNECEDOR INVALIDO"});
    }
}

// The previous exercise is closed (its journal finalized on 31 December 2017, the budget and
// control classes brought to zero) with the balances that the opening lines of 2018 carry.
TEST_F(ExercicioDemo, PreviousExerciseClosesWithTheOpeningOf2018) {
    auto saldos = [this](int ano, const QString& sql) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(ano));
        platform::sql::Query q(c.get());
        q.setSql(sql);
        std::vector<QString> r;
        for (q.open(); !q.eof(); q.next())
            r.push_back(q.fieldByName("UG").asString() + "|" +
                        q.fieldByName("BALCO").asString().trimmed() + "|" +
                        platform::sql::valueToString(q.fieldValue(2)));
        return r;
    };
    const auto fechamento =
        saldos(2017,
               "SELECT UG, BALCO, SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = '14' "
               "AND SALDO_FINAL <> 0 ORDER BY UG, BALCO");
    const auto abertura =
        saldos(2018,
               "SELECT UG, BALCO, SUM(DEBIT - CREDI) AS SALDO FROM CONDIA_TCE WHERE IE = 1 "
               "GROUP BY UG, BALCO ORDER BY UG, BALCO");
    EXPECT_FALSE(abertura.empty());
    EXPECT_EQ(fechamento, abertura);
    // The revenue and commitment pairs of the city hall and the commitment pair of the
    // chamber (the fiscal-responsibility reports' 2017 movement) are closed too.
    EXPECT_EQ(saldos(2017,
                     "SELECT UG, BALCO, COUNT(*) FROM CONDIA_TCE WHERE IE IN (33, 34) "
                     "AND DATAE = '2017-12-31' GROUP BY UG, BALCO")
                  .size(),
              12u);
}

// The demo built three-fold: the checks still pass and the files are clean, and every monthly
// trial balance matches the journal it was computed from.
class ExercicioEscalado : public ExercicioDemo {
protected:
    void SetUp() override {
        QTemporaryDir escalado;
        ASSERT_TRUE(escalado.isValid());
        QProcess mkdb;
        mkdb.start(QStringLiteral(ORVIK_BINARY_DIR "/db/orvik-mkdb"),
                   {"--out", escalado.path(), "--scale", "3"});
        ASSERT_TRUE(mkdb.waitForFinished(300000));
        ASSERT_EQ(mkdb.exitCode(), 0) << mkdb.readAllStandardError().toStdString();
        for (int ano : {2018, 2017}) {
            const QString origem = escalado.path() + QString("/ZENP_8/ARQ%1/ZENP%1.FDB").arg(ano);
            QFile::remove(inst.entityDatabase(ano));
            ASSERT_TRUE(QFile::copy(origem, inst.entityDatabase(ano)));
        }
        ExercicioDemo::SetUp();
    }
};

TEST_F(ExercicioEscalado, ChecksPassAndTrialBalancesMatchTheJournal) {
    // Three runs of the year's movement: the first from April, the other two whole.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESPES WHERE PKEMP >= 1000000"),
              QString::number((9 + 12 + 12) * 5));
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT NEMPG) FROM DESPES WHERE PKEMP >= 1000000"),
              QString::number((9 + 12 + 12) * 5));
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT INSMF) FROM DESFOR WHERE CODIF >= 100000"), "6");

    // Each row of a month against the journal lines it sums (closing lines apart), and each
    // month's balances adding up to zero.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONPLA_TCE_MES B WHERE B.MES <= '12' AND ("
                    "B.DEBIT <> (SELECT COALESCE(SUM(J.DEBIT), 0) FROM CONDIA_TCE J "
                    "  WHERE J.UG = B.UG AND J.BALCO = B.BALCO AND J.IE < 32 "
                    "  AND EXTRACT(MONTH FROM J.DATAE) = CAST(B.MES AS INTEGER)) OR "
                    "B.CREDI <> (SELECT COALESCE(SUM(J.CREDI), 0) FROM CONDIA_TCE J "
                    "  WHERE J.UG = B.UG AND J.BALCO = B.BALCO AND J.IE < 32 "
                    "  AND EXTRACT(MONTH FROM J.DATAE) = CAST(B.MES AS INTEGER)) OR "
                    "B.SALDO_FINAL <> B.SALDO_INICIAL - B.CREDI + B.DEBIT)"),
              "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM (SELECT UG, MES FROM CONPLA_TCE_MES "
                    "GROUP BY UG, MES HAVING SUM(SALDO_FINAL) <> 0 "
                    "OR SUM(DEBIT) <> SUM(CREDI))"),
              "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM CONPLA_TCE_MES B WHERE B.MES = '14' AND "
                    "SUBSTRING(B.BALCO FROM 1 FOR 1) IN ('5', '6', '7', '8') "
                    "AND B.SALDO_FINAL <> 0"),
              "0");

    for (int referencia : {0, 5, 11, 13}) Roda(referencia, "1");
    Roda(6, "2");
}

}  // namespace
