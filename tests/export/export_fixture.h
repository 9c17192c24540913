#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "export/EscritorSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/ClientDataset.h"
#include "shell/BaseDados.h"
#include "shell/PeriodoMes.h"
#include "support/DbFixture.h"

namespace exporttest {

// A copy of the demo installation with room for the central data module, an export module
// bound to it, an error log and a folder for the files. The modules are opened by the test's
// own SetUp (abreModulos) and closed, export module first, when the test ends.
class ExportFixture : public ::testing::Test {
protected:
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    std::unique_ptr<shell::Tdm> central;
    std::unique_ptr<TdmGeraArquivoTxt> m;
    platform::sql::ClientDataset erros;
    QTemporaryDir saida;

    // The central data module, the export module and an empty error log.
    void abreModulos() {
        central = std::make_unique<shell::Tdm>();
        m = std::make_unique<TdmGeraArquivoTxt>();
        sagres::CriaLogErros(erros);
    }
    void TearDown() override {
        m.reset();
        central.reset();
    }

    // The run's period: month `mes` of 2018, January from the 2nd.
    void periodo(int mes) {
        m->DtIni = QDate(2018, mes, mes == 1 ? 2 : 1);
        m->DtFim = QDate(2018, mes, 1).addMonths(1).addDays(-1);
        m->sDtIni = shell::PeriodoMes::Literal(QDate(2018, mes, 1));
        m->sDtFim = shell::PeriodoMes::Literal(m->DtFim);
        m->vMES = QString::number(mes).rightJustified(2, u'0');
    }
    void sql(const QString& texto) { shell::dm->Conexao.execute(texto); }

    // The error rows as "SEQ|TIPO|ID|ERRO|SOLUCAO", in the log's order; the solution, a memo,
    // exactly as stored.
    std::vector<std::string> LinhasErro() {
        std::vector<std::string> r;
        for (erros.first(); !erros.eof(); erros.next())
            r.push_back((erros.fieldByName("SEQ").asString() + '|' +
                         erros.fieldByName("TIPO").asString().trimmed() + '|' +
                         erros.fieldByName("ID").asString().trimmed() + '|' +
                         erros.fieldByName("ERRO").asString().trimmed() + '|' +
                         erros.fieldByName("SOLUCAO").asString())
                            .toStdString());
        return r;
    }

    QString caminho(const QString& nome) const { return m->CaminhoTXT + nome; }
    QByteArray conteudo(const QString& nome) const {
        QFile f(caminho(nome));
        if (!f.open(QIODevice::ReadOnly)) return "<sem arquivo>";
        return f.readAll();
    }
};

}  // namespace exporttest
