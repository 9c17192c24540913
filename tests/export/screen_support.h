// The export screen on a fresh copy of the demo installation, driven as a user would:
// choose the reference, type the entity, give the folder, press "Gerar Arquivos". Message
// boxes are recorded; modal windows are answered by watchers that act once they appear.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "export/SequenciaSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export/UGeraArquivoTXT.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "shell/UHelp.h"
#include "support/Caixas.h"
#include "support/DbFixture.h"
#include "support/Vigia.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace telatest {

inline QString U8(const char* s) { return QString::fromUtf8(s); }

template <class T>
using Vigia = testsupport::Vigia<T>;

// One fake writer per layout: it writes `linhas` CR LF lines to CaminhoTXT + its name, marks
// data found and its status "1", and records the status caption it ran under.
struct EscritoresFalsos {
    std::vector<QString> legendas;  // lblStatus text while each writer ran
    std::vector<QString> nomes;
    int linhas = 2;
    // Runs inside the writer after its file is written (errors, cancel, inspection).
    std::function<void(const sagres::ArquivoSagres&, TdmGeraArquivoTxt&, const sagres::Controles&)>
        extra;

    // A writer for every layout. With `somente`, the layouts not named find nothing to send
    // (status "3", an empty file), so the run is still whole.
    sagres::Escritores todos(const std::vector<QString>& somente = {}) {
        sagres::Escritores e;
        for (const sagres::ArquivoSagres& a : sagres::ArquivosSagres()) {
            if (!somente.empty() &&
                std::find(somente.begin(), somente.end(), a.Nome()) == somente.end()) {
                e[a.Nome()] = [a](TdmGeraArquivoTxt& m, const sagres::Controles&) {
                    (a.numero == 32 ? m.STATUS_TXT_FORNECEDOR : m.STATUS_TXT) = QStringLiteral("3");
                    QFile f(m.CaminhoTXT + a.NomeArquivo());
                    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                        throw std::runtime_error("cannot write " + f.fileName().toStdString());
                };
                continue;
            }
            e[a.Nome()] = [this, a](TdmGeraArquivoTxt& m, const sagres::Controles& c) {
                QString& status = a.numero == 32 ? m.STATUS_TXT_FORNECEDOR : m.STATUS_TXT;
                status = QStringLiteral("1");
                legendas.push_back(c.lblStatus->text());
                nomes.push_back(a.Nome());
                QFile f(m.CaminhoTXT + a.NomeArquivo());
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw std::runtime_error("cannot write " + f.fileName().toStdString());
                for (int i = 0; i < linhas; ++i) f.write("000000REGISTRO000000\r\n");
                f.close();
                if (linhas > 0) m.ARQUIVOEXPORTAR = true;
                if (extra) extra(a, m, c);
            };
        }
        return e;
    }
};

class TelaExportacao : public ::testing::Test {
protected:
    void SetUp() override {
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        EscreveTabelasDeCodigos();
        tela = std::make_unique<TfrmGeraArquivoTXT>();
        tela->resize(1100, 760);
        tela->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        if (tela) tela->close();
        tela.reset();
        inicio = {};
        platform::setExceptionHandler({});
    }

    // A control of the screen by its name.
    template <class T = QWidget>
    T* w(const char* nome) {
        T* c = tela->findChild<T*>(QString::fromLatin1(nome));
        if (!c) ADD_FAILURE() << "no control " << nome;
        return c;
    }
    QComboBox* cbo() { return w<QComboBox>("cboMesSAGRES"); }
    QTreeWidget* lista() { return w<QTreeWidget>("lstStatus"); }
    QLineEdit* ed(const char* nome) { return w<QLineEdit>(nome); }
    QPushButton* bt(const char* nome) { return w<QPushButton>(nome); }
    TdmGeraArquivoTxt& modulo() { return tela->Modulo(); }

    // The two code tables the run loads, written into the auxiliary-tables folder when the
    // installation does not bring them.
    void EscreveTabelasDeCodigos() {
        const QString pasta = inst.dataDir() + "TABDEF/";
        QDir().mkpath(pasta);
        for (const char* nome : {"ORVIK_ELEMENTODESP_2015.XML", "ORVIK_FONTE_RECURSO_2018.XML"}) {
            const QString arquivo = pasta + QString::fromLatin1(nome);
            if (QFile::exists(arquivo)) continue;
            platform::sql::ClientDataset t;
            for (const char* campo : {"CODIGO", "DESCRICAO"}) {
                platform::sql::FieldDef f;
                f.name = QString::fromLatin1(campo);
                f.type = platform::sql::FieldType::String;
                f.size = 256;
                t.addField(f);
            }
            t.createDataSet();
            t.append();
            t.fieldByName("CODIGO").setValue(QStringLiteral("01"));
            t.fieldByName("DESCRICAO").setValue(QStringLiteral("CÓDIGO DE DEMONSTRAÇÃO"));
            t.post();
            t.saveToFile(arquivo);
        }
    }

    // Leaving the entity field, as the user does with Tab or a click elsewhere.
    void SaiDoCampo(QWidget* campo) {
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &saida);
    }

    void DigitaEntidade(const QString& codigo) {
        ed("edEmpresa")->setText(codigo);
        SaiDoCampo(ed("edEmpresa"));
    }

    // Reference by combo index (0..11 months, 12 separator, 13 yearly closing), entity 1
    // (unit 1101 comes with it) and the temporary folder.
    void Escolhe(int referencia, const QString& entidade = "1") {
        cbo()->setCurrentIndex(referencia);
        DigitaEntidade(entidade);
        ed("edCaminho")->setText(Pasta());
        caixas.clear();
    }

    QString Pasta() const { return QDir(destino.path()).absolutePath() + "/"; }

    void Gera() { bt("btnGeraArq")->click(); }

    // A whole run of `referencia` for `entidade` into an emptied folder, accepting January's
    // instructions picture.
    void GeraNaPastaVazia(int referencia, const QString& entidade = "1") {
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        Vigia<TFrmHelp> figura([](TFrmHelp& d) { d.accept(); });
        Escolhe(referencia, entidade);
        Gera();
    }

    // Captions of the status rows, in order.
    std::vector<QString> Linhas() {
        std::vector<QString> r;
        for (int i = 0; i < lista()->topLevelItemCount(); ++i)
            r.push_back(lista()->topLevelItem(i)->text(0));
        return r;
    }
    int Estado(int linha) { return lista()->topLevelItem(linha)->data(0, Qt::UserRole).toInt(); }

    // Statements on the entity database, on a connection of their own.
    void Sql(const QString& texto) { testsupport::ExecutaSql(inst.entityDatabase(), texto); }
    QString Valor(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql(texto);
        q.open();
        if (q.isEmpty()) return "~";
        const platform::sql::Value v = q.fieldValue(0);
        if (!v.isValid() || v.isNull()) return "NULL";
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
        return platform::sql::valueToString(v);
    }

    // The last run's error log, one row as "SEQ|TIPO|ID|ERRO|SOLUCAO".
    std::vector<QString> LogDeErros() {
        std::vector<QString> r;
        auto& log = tela->cdsXML_Erros;
        for (log.first(); !log.eof(); log.next())
            r.push_back(log.fieldByName("SEQ").asString() + "|" +
                        log.fieldByName("TIPO").asString().trimmed() + "|" +
                        log.fieldByName("ID").asString().trimmed() + "|" +
                        log.fieldByName("ERRO").asString().trimmed() + "|" +
                        log.fieldByName("SOLUCAO").asString().trimmed());
        return r;
    }

    // Fails for every row of the last run's error log that a file of `leiautes` wrote.
    void SemErrosDos(const QList<int>& leiautes) {
        auto& log = tela->cdsXML_Erros;
        for (log.first(); !log.eof(); log.next())
            EXPECT_FALSE(leiautes.contains(int(log.fieldByName("SEQ").asInteger())))
                << log.fieldByName("ERRO").asString().toStdString() << " "
                << log.fieldByName("ID").asString().toStdString();
    }

    // The boxes shown so far, as "caption|text".
    std::vector<QString> Caixas() const { return testsupport::Caixas(caixas); }
    // Every box so far, one per line, for failure messages.
    std::string Todas() const { return testsupport::Todas(caixas); }
    // Some box's text holds `trecho` (the program's error handler shows errors in boxes).
    bool Contem(const QString& trecho) const { return testsupport::Contem(caixas, trecho); }
    bool Mostrou(const QString& caption, const QString& texto) const {
        return testsupport::Mostrou(caixas, caption, texto);
    }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    shell::Inicio inicio;
    QTemporaryDir destino;
    std::unique_ptr<TfrmGeraArquivoTXT> tela;
};

}  // namespace telatest
