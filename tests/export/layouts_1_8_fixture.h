#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <vector>

#include "export/EscritorSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export_fixture.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/ClientDataset.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace leiautes18 {

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// One error row as the log holds it (fixed texts without their trailing blanks; the
// solution, a memo, exactly as stored).
struct LinhaErro {
    int seq;
    QString tipo, id, erro, solucao;
    bool operator==(const LinhaErro&) const = default;
};
inline void PrintTo(const LinhaErro& l, std::ostream* os) {
    *os << "{" << l.seq << ", " << l.tipo.toStdString() << ", " << l.id.toStdString() << ", "
        << l.erro.toStdString() << ", " << l.solucao.toStdString() << "}";
}

// A copy of the demo installation with the central data module, an export module bound to it,
// an empty error log and a folder for the files. The run exports the city hall (entity 1,
// type 1) under the unit code 1101 in January 2018, unless a test says otherwise.
class Leiautes : public exporttest::ExportFixture {
protected:
    void SetUp() override {
        abreModulos();
        m->Mexer = m->ANO = "2018";
        periodo(1);
        entidade("1", "1", "1101");
    }

    // The period also names the files: unit code, month and year before each name.
    void periodo(int mes) {
        ExportFixture::periodo(mes);
        m->PREFIXO = m->camposValidacao.Unidade.rightJustified(6, u'0') + m->vMES + m->Mexer;
        m->CaminhoTXT = saida.path() + "/" + m->PREFIXO;
    }
    void entidade(const QString& empresa, const QString& tipo, const QString& unidade) {
        m->camposValidacao.Empresa = empresa;
        m->camposValidacao.Unidade = unidade;
        m->TIPOENTIDADE = tipo;
        m->DefineFiltroEmpresa();
        periodo(m->vMES.toInt());
    }
    void limpa(const QStringList& tabelas) {
        for (const QString& t : tabelas) sql("DELETE FROM " + t);
    }

    // The file's records, each without its line end; the file must end in CR LF.
    QList<QByteArray> registros(const QString& nome) const {
        const QByteArray c = conteudo(nome);
        QList<QByteArray> linhas;
        if (c.isEmpty()) return linhas;
        EXPECT_TRUE(c.endsWith("\r\n")) << nome.toStdString();
        qsizetype inicio = 0;
        for (qsizetype fim = c.indexOf("\r\n"); fim >= 0; fim = c.indexOf("\r\n", inicio)) {
            linhas << c.mid(inicio, fim - inicio);
            inicio = fim + 2;
        }
        return linhas;
    }
    std::vector<LinhaErro> linhasErro() {
        std::vector<LinhaErro> r;
        auto sem = [](QString s) {
            while (s.endsWith(u' ')) s.chop(1);
            return s;
        };
        for (erros.first(); !erros.eof(); erros.next())
            r.push_back({int(erros.fieldByName("SEQ").asInteger()),
                         sem(erros.fieldByName("TIPO").asString()),
                         sem(erros.fieldByName("ID").asString()),
                         sem(erros.fieldByName("ERRO").asString()),
                         erros.fieldByName("SOLUCAO").asString()});
        return r;
    }
    // The audit court's expense elements the appropriation writer checks against.
    void elementos(const QStringList& codigos) {
        m->cdsElemXML.close();
        m->cdsElemXML.createDataSet();
        for (const QString& c : codigos) {
            m->cdsElemXML.append();
            m->cdsElemXML.fieldByName("CODIGO").setValue(c);
            m->cdsElemXML.fieldByName("DESCRICAO").setValue("ELEMENTO " + c);
            m->cdsElemXML.post();
        }
    }
};

}  // namespace leiautes18
