// "Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes": the commitments of
// a budget unit whose budget line belongs to an entity with another SAGRES code, saved from the
// preview as PDF and read back with pdftotext.
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/Preview.h"
#include "registers/TfrmRelUnidade.h"
#include "support.h"
#include "support/Vigia.h"

namespace {

using pickers::U8;

// Unit 9970101 has budget lines of the city hall (SAGRES 1101) and of the chamber (1102), a
// commitment of each in 2018, a chamber payable from 2017 and one from 2009, and two managers
// one after the other; a third manager is kept under characters 2 to 6 of the code only. Unit
// 9970102 has budget lines of the city hall alone.
const char* const kFixture[] = {
    "INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE) VALUES ('9970101', "
    "'UNIDADE DE DIAGNOSTICO', '99', '701', '01')",
    "INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE) VALUES ('9970102', "
    "'UNIDADE DE UMA ENTIDADE', '99', '701', '02')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (99701, 1, '9970101', 'N', "
    "'321101')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (99702, 2, '9970101', 'N', "
    "'321101')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (99703, 1, '9970102', 'N', "
    "'321101')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (997001, 501, "
    "99701, '9970101', '2018-03-05', 100)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (997002, 502, "
    "99702, '9970101', '2018-03-06', 200)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (997003, 90, "
    "99702, '9970101', '2017-11-10', 70)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (997004, 7, "
    "99702, '9970101', '2009-06-10', 30)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, DATAE, VADEM) VALUES (997005, 503, "
    "99703, '9970102', '2018-03-07', 40)",
    "INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (9701, '11144477735', "
    "'GESTORA PRIMEIRA', '3')",
    "INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (9702, '52998224725', "
    "'GESTOR SEGUNDO', '3')",
    "INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (9703, '39053344705', "
    "'GESTOR PELO CODIGO CURTO', '3')",
    "INSERT INTO MALDO_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (9701, 9701, "
    "'9970101', '2018-01-01', '2018-06-30')",
    "INSERT INTO MALDO_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (9702, 9702, "
    "'9970101', '2018-07-01', '2018-12-31')",
    "INSERT INTO MALDO_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (9703, 9703, "
    "'97010', '2018-01-01', '2018-12-31')",
};

class RelUnidade : public cadastros::TelaTest<TfrmRelUnidade> {
protected:
    QTemporaryDir pdfs;
    int paginas = 0;
    QString pdf;

    void Prepara() override {
        for (const char* f : kFixture) Executa(QString::fromUtf8(f));
    }
    // Prints the unit typed; the preview's PDF as text, "" when no preview came.
    QString Imprime(const QString& unidade) {
        pdf = pdfs.path() + "/rel_unidade.pdf";
        QFile::remove(pdf);
        testsupport::Vigia<platform::report::PreviewDialog> salva(
            [&](platform::report::PreviewDialog& p) {
                paginas = p.pageCount();
                p.savePdfTo(pdf);
                p.reject();
            });
        form->edUO->setText(unidade);
        form->btnprint->click();
        if (!QFile::exists(pdf)) return {};
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // The lines of the text with runs of blanks made one.
    static QStringList Linhas(const QString& texto) {
        QStringList r;
        for (QString l : texto.split('\n')) {
            l = l.simplified();
            if (!l.isEmpty()) r << l;
        }
        return r;
    }
};

TEST_F(RelUnidade, CommitmentsOfTheOtherEntityWithEachManager) {
    EXPECT_EQ(form->windowTitle(),
              U8("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes"));
    const QString texto = Imprime("9970101");
    ASSERT_FALSE(texto.isEmpty()) << testsupport::Todas(boxes);
    EXPECT_TRUE(
        texto.contains(U8("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual")));
    EXPECT_TRUE(Linhas(texto).contains(
        U8("Entidadae Empenho Poder Unidade Orc. SAGRES Descrição CPF Agente")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(U8("Página 1 de 1")));
    EXPECT_EQ(paginas, 1);
    QStringList detalhe;
    for (const QString& l : Linhas(texto))
        if (l.contains("UNIDADE DE DIAGNOSTICO")) detalhe << l;
    // Entity 2 only (its code differs from 1101, the unit's own), by commitment, once per
    // manager of the whole code.
    const QString linha = "2 %1 99 97010 1102 UNIDADE DE DIAGNOSTICO %2";
    ASSERT_EQ(detalhe.size(), 6) << texto.toStdString();
    const QStringList cpfs = {"11144477735", "52998224725"};
    for (int i = 0; i < 3; ++i) {
        const char* empenho = i == 0 ? "7" : i == 1 ? "90" : "502";
        QStringList par = {detalhe[2 * i], detalhe[2 * i + 1]};
        par.sort();
        EXPECT_EQ(par, QStringList({linha.arg(empenho, cpfs[0]), linha.arg(empenho, cpfs[1])}));
    }
    // The stripe follows the row number: a second rendering paints the same page.
    EXPECT_EQ(form->relatorio.render().pageImage(0, 40), form->relatorio.render().pageImage(0, 40));
    EXPECT_FALSE(texto.contains("39053344705"));
    EXPECT_FALSE(texto.contains(" 501 "));
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    EXPECT_TRUE(erros.empty());

    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        QFile::copy(pdf, pasta + "/rel_unidade.pdf");
        form->relatorio.render().pageImage(0, 96).save(pasta + "/rel_unidade_pagina.png");
        form->grab().save(pasta + "/rel_unidade_tela.png");
    }
}

// The rows the payables give are those of CALCULA_APAGAR('01.01.2010'): here the 2009 one.
TEST_F(RelUnidade, PayablesAsTheProcedureGivesThem) {
    EXPECT_EQ(Le("SELECT P.NEMPG FROM CALCULA_APAGAR('01.01.2010') C INNER JOIN DESPES P ON "
                 "P.PKEMP = C.PKEMP WHERE P.CODLO_ANT = '9970101'"),
              QStringList{"7"});
    ASSERT_TRUE(form->Prepara("9970101"));
    QStringList empenhos;
    for (form->cdsRel.first(); !form->cdsRel.eof(); form->cdsRel.next())
        empenhos << form->cdsRel.fieldByName("EMPENHO").asString();
    EXPECT_EQ(empenhos, QStringList({"7", "7", "90", "90", "502", "502"}));
}

TEST_F(RelUnidade, MessagesAndAUnitOfOneCode) {
    struct Caso {
        const char* unidade;
        QString caixa;
    };
    const Caso casos[] = {
        {"", U8("ORVIK|Informe o Código da Unidade Orçamentária Conforme SAGRES!")},
        {"9979999", U8("ORVIK|Nenhuma Entidade Localizada para o Código ( 9979999 )")},
        {"99'01", U8("ORVIK|Nenhuma Entidade Localizada para o Código ( 99'01 )")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.unidade);
        boxes.clear();
        EXPECT_TRUE(Imprime(QString::fromUtf8(c.unidade)).isEmpty());
        EXPECT_EQ(testsupport::Caixas(boxes), std::vector<QString>{c.caixa});
    }
    boxes.clear();
    const QString texto = Imprime("9970102");
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(U8("Empenhos Com Unidade Orçamentária Diferente")));
    EXPECT_FALSE(texto.contains("UNIDADE DE UMA ENTIDADE"));
    EXPECT_EQ(form->cdsRel.recordCount(), 0);
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    EXPECT_TRUE(erros.empty());
}

}  // namespace
