// The spreadsheet writer: a small workbook read back cell by cell from the
// zip's XML, in both memory modes, and what a failure leaves in the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/xlsx/Workbook.h"
#include "support/LeitorXlsx.h"

namespace {

using platform::xlsx::Estilo;
using platform::xlsx::Workbook;
using testsupport::LeitorXlsx;

QString U8(const char* s) { return QString::fromUtf8(s); }

// The small sheet both modes write.
void Escreve(Workbook& w) {
    w.Largura(1, 10);
    w.Largura(2, 52);
    w.Texto(1, 1, U8("HISTÓRICO"), {true, {}});
    w.Texto(1, 2, U8("Ação de saúde – São João"));
    w.Inteiro(2, 1, 1234567);
    w.Numero(2, 2, 1234.5, {false, "#,##0.00"});
    w.Data(3, 1, QDate(2018, 1, 1), {false, "dd/mm/yyyy"});
    w.Data(3, 2, QDate(), {false, "dd/mm/yyyy"});
    w.Texto(4, 28, "0101", {});
}

// Names of the entries of a folder, hidden ones included.
QStringList Conteudo(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class XlsxModos : public ::testing::TestWithParam<bool> {};

TEST_P(XlsxModos, CellsReadBackWithTheirFormats) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + "/teste.xlsx";
    {
        Workbook w(arquivo, {GetParam()});
        Escreve(w);
        w.Fecha();
    }
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{"teste.xlsx"});
    const LeitorXlsx l(arquivo);
    const auto a1 = l.celula("A1");
    EXPECT_EQ(a1.valor, U8("HISTÓRICO"));
    EXPECT_TRUE(a1.negrito);
    EXPECT_EQ(l.valor("B1"), U8("Ação de saúde – São João"));
    EXPECT_FALSE(l.celula("B1").negrito);
    EXPECT_EQ(l.celula("A2").tipo, "n");
    EXPECT_EQ(l.valor("A2"), "1234567");
    EXPECT_EQ(l.valor("B2").toDouble(), 1234.5);
    EXPECT_EQ(l.celula("B2").mascara, "#,##0.00");
    // 1 January 2018 is day 43101 of the spreadsheet calendar.
    EXPECT_EQ(l.valor("A3"), "43101");
    EXPECT_EQ(l.celula("A3").mascara, "dd/mm/yyyy");
    EXPECT_FALSE(l.tem("B3"));
    // A code stays text, its leading zero kept.
    EXPECT_NE(l.celula("AB4").tipo, "n");
    EXPECT_EQ(l.valor("AB4"), "0101");
    // Widths are stored with the program's padding, under one character more.
    EXPECT_GE(l.largura(1), 10.0);
    EXPECT_LT(l.largura(1), 11.0);
    EXPECT_GE(l.largura(2), 52.0);
    EXPECT_LT(l.largura(2), 53.0);
    // Constant memory writes its texts inline, the normal mode shares them.
    EXPECT_EQ(l.textosCompartilhados(), !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modos, XlsxModos, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "MemoriaConstante" : "Normal"; });

TEST(Xlsx, BothModesGiveTheSameCells) {
    QTemporaryDir pasta;
    QMap<QString, QString> celulas[2];
    for (int modo = 0; modo < 2; ++modo) {
        const QString arquivo = pasta.path() + QStringLiteral("/m%1.xlsx").arg(modo);
        Workbook w(arquivo, {modo == 0});
        Escreve(w);
        w.Fecha();
        const LeitorXlsx l(arquivo);
        for (auto it = l.celulas().begin(); it != l.celulas().end(); ++it)
            celulas[modo][it.key()] = it->valor + "|" + it->mascara + "|" +
                                      (it->negrito ? "b" : "") + "|" +
                                      (it->tipo == "n" ? "n" : "t");
    }
    EXPECT_EQ(celulas[0].size(), 6);
    EXPECT_EQ(celulas[0], celulas[1]);
}

// A run that fails half-way, in the library or in the caller, leaves the
// older file as it was and nothing else.
TEST(Xlsx, AFailureHalfWayKeepsTheOlderFileAndLeavesNoTemporary) {
    for (const bool memoria : {true, false}) {
        for (const bool daBiblioteca : {true, false}) {
            SCOPED_TRACE(memoria ? "constant memory" : "normal");
            SCOPED_TRACE(daBiblioteca ? "library refuses a cell" : "caller raises");
            QTemporaryDir pasta;
            const QString arquivo = pasta.path() + "/planilha.xlsx";
            {
                QFile antigo(arquivo);
                ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
                antigo.write("antigo");
            }
            QString mensagem;
            try {
                Workbook w(arquivo, {memoria});
                for (int r = 1; r <= 500; ++r) w.Texto(r, 1, QStringLiteral("linha %1").arg(r));
                if (daBiblioteca)
                    w.Texto(501, 1, QString(40000, u'x'));  // longer than a cell holds
                else
                    throw std::runtime_error("falha do chamador");
                w.Fecha();
            } catch (const platform::xlsx::Erro& e) {
                mensagem = e.mensagem();
            } catch (const std::runtime_error&) {
            }
            if (daBiblioteca) {
                EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(arquivo)))
                    << mensagem.toStdString();
                EXPECT_TRUE(mensagem.startsWith(U8("Não foi possível gravar a planilha")));
            }
            EXPECT_EQ(Conteudo(pasta.path()), QStringList{"planilha.xlsx"});
            QFile antigo(arquivo);
            ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
            EXPECT_EQ(antigo.readAll(), "antigo");
        }
    }
}

TEST(Xlsx, ErrorsNameTheFile) {
    QTemporaryDir pasta;
    const QString semPasta = pasta.path() + "/nao-existe/planilha.xlsx";
    try {
        Workbook w(semPasta);
        FAIL() << "a workbook in a missing folder was started";
    } catch (const platform::xlsx::Erro& e) {
        EXPECT_EQ(e.mensagem(), U8("Não foi possível gravar a planilha \"%1\": a pasta não existe.")
                                    .arg(QDir::toNativeSeparators(semPasta)));
    }
    // Rows out of order are refused in both modes alike.
    for (const bool memoria : {true, false}) {
        Workbook w(pasta.path() + "/ordem.xlsx", {memoria});
        w.Texto(2, 1, "b");
        EXPECT_THROW(w.Texto(1, 1, "a"), platform::xlsx::Erro);
    }
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{});
}

TEST(Xlsx, OpeningGoesThroughTheReplaceableHook) {
    platform::xlsx::AberturaSimulada abre(false);
    EXPECT_FALSE(platform::xlsx::AbreComProgramaPadrao("/tmp/a.xlsx"));
    EXPECT_EQ(abre.arquivos(), QStringList{"/tmp/a.xlsx"});
}

}  // namespace
