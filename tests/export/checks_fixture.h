#pragma once

// A fresh demo installation per test with the central data module, an export module and its
// checks, set up for a March 2018 run of the city hall (entity 1, SAGRES unit 1101). The
// movement tables hold the checks' own demo rows only (rows other areas add to the demo are
// set aside), so every check passes until a case changes something.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "export/ChecagensExportacao.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/ProgramFolder.h"
#include "platform/report_support.h"  // PDF text helpers; also prints QStrings in failures
#include "platform/sql/ScriptRunner.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"

namespace checks_test {

inline QString U8(const char* s) { return QString::fromUtf8(s); }

class ChecagensTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        pasta_ = std::make_unique<platform::ProgramFolderOverride>(installation().programDir());
        tdm_ = std::make_unique<shell::Tdm>();
        for (const char* tabela :
             {"RATEIO_PAGAMENTO", "ORDPAG", "DESSUB", "RECEIT", "DESPES", "DESDIS", "RECDIS",
              "DESCON", "DESFOR", "CONDIA_TCE", "CONPLA_TCE_MES"})
            shell::dm->Conexao.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
        platform::sql::ScriptRunner(shell::dm->Conexao)
            .runFile(QStringLiteral(ORVIK_SOURCE_DIR "/db/demo/zenp2018/070-checks.sql"));
        shell::dm->Conexao.execute(
            U8("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
               "VALUES ('001', '001', 'RECURSOS ORDINÁRIOS') MATCHING (VINGRUPO, VINCODIGO)"));
        modulo_ = std::make_unique<TdmGeraArquivoTxt>();
        checagens_ = std::make_unique<ChecagensExportacao>(*modulo_);
        modulo_->Mexer = QStringLiteral("2018");
        TCamposValidacao& c = modulo_->camposValidacao;
        c.Empresa = QStringLiteral("1");
        c.Unidade = QStringLiteral("1101");
        c.CheckEmpresaAtivado = false;
        mes(3);
    }
    void TearDown() override {
        checagens_.reset();
        modulo_.reset();
        tdm_.reset();
        pasta_.reset();
        DbTest::TearDown();
    }

    TdmGeraArquivoTxt& modulo() { return *modulo_; }
    ChecagensExportacao& checagens() { return *checagens_; }

    // The period of reference `m` of 2018 (13: the yearly closing) as the screen sets it.
    void mes(int m) {
        static const char* nomes[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                      "Maio",     "Junho",     "Julho",    "Agosto",
                                      "Setembro", "Outubro",   "Novembro", "Dezembro"};
        TCamposValidacao& c = modulo_->camposValidacao;
        if (m == 13) {
            c.MesSagresIndex = 12;
            c.MesSagres = QStringLiteral("13 - Final Anual");
            modulo_->sDtIni = modulo_->sDtFim = QStringLiteral("'31.12.2018'");
            return;
        }
        c.MesSagresIndex = m - 1;
        c.MesSagres = QStringLiteral("%1 - %2").arg(m, 2, 10, QChar('0')).arg(U8(nomes[m - 1]));
        const QDate ini(2018, m, 1);
        modulo_->sDtIni = ini.toString(QStringLiteral("''dd.MM.yyyy''"));
        modulo_->sDtFim =
            QDate(2018, m, ini.daysInMonth()).toString(QStringLiteral("''dd.MM.yyyy''"));
    }

    // Changes the demo database: statements separated by ";".
    void altera(const QString& sql) {
        for (const QString& s : sql.split(u';', Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty()) shell::dm->Conexao.execute(s);
    }

private:
    std::unique_ptr<platform::ProgramFolderOverride> pasta_;
    std::unique_ptr<shell::Tdm> tdm_;
    std::unique_ptr<TdmGeraArquivoTxt> modulo_;
    std::unique_ptr<ChecagensExportacao> checagens_;
};

}  // namespace checks_test
