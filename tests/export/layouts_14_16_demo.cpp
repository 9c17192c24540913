#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "export/EmpenhoComum.h"
#include "export/EmpenhosSagres.h"
#include "export/EscritorSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export_fixture.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "support/DbFixture.h"

using platform::sql::ClientDataset;

namespace {

// The three commitment writers on the demo database, month by month, as the export screen
// runs them for an entity: the court's code tables in the auxiliary-tables folder, the entity
// filter of the entity's type.
class EmpenhosDemo : public exporttest::ExportFixture {
protected:
    void SetUp() override {
        central = std::make_unique<shell::Tdm>();
        platform::sql::Query& q = shell::dm->qrAux;
        q.setSql("SELECT COUNT(*) AS N FROM DESDIS WHERE FICHA IN (101, 102, 110, 122)");
        q.open();
        const bool temDotacoes = q.fieldByName("N").asInteger() == 4;
        q.close();
        if (!temDotacoes) GTEST_SKIP() << "the demo has no expense budget lines yet";

        const QString td = shell::RetornaCaminho("TD");
        for (const char* nome : {"ORVIK_ELEMENTODESP_2015.XML", sagres::kArquivoSubElementos}) {
            if (!QFile::exists(td + nome)) {
                ASSERT_TRUE(QFile::copy(QStringLiteral(ORVIK_SOURCE_DIR "/db/demo/tabdef/") + nome,
                                        td + nome));
            }
        }
        m = std::make_unique<TdmGeraArquivoTxt>();
        m->cdsElemXML.close();
        m->cdsElemXML.loadFromFile(td + "ORVIK_ELEMENTODESP_2015.XML");
    }
    // Runs the three writers for `mes` of 2018 and entity `empresa` of type `tipo`.
    void executa(int mes, const char* empresa, const char* tipo, const char* unidade) {
        sagres::CriaLogErros(erros);
        periodo(mes);
        m->Mexer = m->ANO = "2018";
        m->TIPOENTIDADE = tipo;
        m->camposValidacao.Empresa = empresa;
        m->camposValidacao.Unidade = unidade;
        m->DefineFiltroEmpresa();
        m->CaminhoTXT =
            saida.path() + u'/' + QString(unidade).rightJustified(6, u'0') + m->vMES + "2018";
        m->ARQUIVOEXPORTAR = m->ComErro = false;

        m->Empenhos(erros);
        status.push_back(m->STATUS_TXT.toStdString());
        sagres::EscreveEmpenhoEstorno(*m, &erros);
        status.push_back(m->STATUS_TXT.toStdString());
        sagres::EscreveEmpenhoReforco(*m, &erros);
        status.push_back(m->STATUS_TXT.toStdString());
    }

    std::vector<std::string> linhas(const QString& nome) const {
        QFile f(m->CaminhoTXT + nome);
        std::vector<std::string> saida;
        if (!f.open(QIODevice::ReadOnly)) return saida;
        const QByteArray tudo = f.readAll();
        EXPECT_TRUE(tudo.isEmpty() || tudo.endsWith("\r\n"));
        for (const QByteArray& l : tudo.split('\n'))
            if (!l.isEmpty()) saida.push_back(l.chopped(1).toStdString());
        return saida;
    }
    std::vector<std::string> status;
};

TEST_F(EmpenhosDemo, CityHallFirstQuarter) {
    executa(1, "1", "1", "1101");
    auto e = linhas("Empenhos.txt");
    // After these: the payrolls of Finanças and Educação, and three commitments of the
    // earmarked health and education sources.
    ASSERT_EQ(e.size(), 8u);
    for (const auto& l : e) EXPECT_EQ(l.size(), 643u);
    // Payroll of the mayor's office: personnel element, creditor as zeros, estimated.
    EXPECT_EQ(e[0].substr(53, 8), "00000202");
    EXPECT_EQ(e[0].substr(595, 14), "00000000000000");
    // Office supplies: auction 012/18, sub-element 016, global, the supplier's CNPJ.
    EXPECT_EQ(e[1].substr(48, 13),
              "016000000021"
              "3");
    EXPECT_EQ(e[1].substr(595, 23),
              "12845678000154"
              "000122018");
    // Legal notices by invitation 001/18, authorized by the mayor.
    EXPECT_EQ(e[2].substr(595, 14), "06122847000125");
    EXPECT_EQ(e[2].substr(51, 2), "03");
    EXPECT_EQ(e[2].substr(624, 11), "12345678909");
    // The payrolls of Finanças and Educação: no creditor, each signed by its unit's authorizer.
    EXPECT_EQ(std::count_if(e.begin(), e.end(),
                            [](const std::string& l) {
                                return l.substr(595, 14) == "00000000000000" &&
                                       l.substr(624, 11) == "34567891228";
                            }),
              2);
    EXPECT_TRUE(linhas("EmpenhoEstorno.txt").empty());
    EXPECT_TRUE(linhas("EmpenhoReforco.txt").empty());
    EXPECT_EQ(status, (std::vector<std::string>{"1", "3", "3"}));
    EXPECT_EQ(erros.recordCount(), 0);

    status.clear();
    executa(2, "1", "1", "1101");
    e = linhas("Empenhos.txt");
    // February also holds the reservation of the mayor's office (sub-element 016), the
    // payrolls of Finanças and Educação and two commitments of the earmarked sources.
    ASSERT_EQ(e.size(), 6u);
    const auto dispensa = std::find_if(e.begin(), e.end(), [](const auto& l) {
        return l.substr(48, 5) == "99909";  // sub-element outside the table, by dispensation
    });
    ASSERT_NE(dispensa, e.end());
    EXPECT_EQ(dispensa->substr(609, 9), "         ");
    EXPECT_EQ(status, (std::vector<std::string>{"1", "3", "3"}));
    EXPECT_EQ(erros.recordCount(), 0);

    status.clear();
    executa(3, "1", "1", "1101");
    e = linhas("Empenhos.txt");
    // Educação has no payroll in March; three of them are of the earmarked sources.
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].substr(29, 7), "0010021");  // the storm drains: a project
    const auto estorno = linhas("EmpenhoEstorno.txt");
    ASSERT_EQ(estorno.size(), 1u);
    EXPECT_EQ(estorno[0].substr(0, 58),
              "000000"
              "2018"
              "0000200101"
              "0000021"
              "0000028"
              "20032018"
              "0000000002500,00");
    const auto reforco = linhas("EmpenhoReforco.txt");
    ASSERT_EQ(reforco.size(), 1u);
    EXPECT_EQ(reforco[0].substr(0, 58),
              "000000"
              "2018"
              "0000200201"
              "0000024"
              "0000027"
              "28032018"
              "0000000030000,00");
    EXPECT_EQ(status, (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(erros.recordCount(), 0);
}

TEST_F(EmpenhosDemo, ChamberAndFund) {
    executa(2, "2", "2", "1102");
    auto e = linhas("Empenhos.txt");
    ASSERT_EQ(e.size(), 2u);                            // with the chamber's February payroll
    EXPECT_EQ(e[0].substr(595, 14), "00070541823671");  // the councillor's CPF
    EXPECT_EQ(e[0].substr(624, 11), "23456789173");
    EXPECT_EQ(erros.recordCount(), 0);

    executa(1, "3", "8", "1103");
    e = linhas("Empenhos.txt");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].substr(46, 5), "01001");  // pensions payroll, sub-element 001
    EXPECT_EQ(e[0].substr(595, 14), "00000000000000");
    EXPECT_EQ(erros.recordCount(), 0);
}

}  // namespace
