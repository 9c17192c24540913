// The files of the people responsible for the entity (political agents, authorizers, managers,
// technicians), of the transfers between entities and of the fund links, from small fixtures.
#include "layouts_1_8_fixture.h"
#include "platform/sql/Errors.h"

using leiautes18::LinhaErro;
using leiautes18::U;

namespace {

// This solution text closes every error row of layout 36.
const QString kSolucaoAgente = U("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");
const QString kSolucaoTecnico =
    U("INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL");

// B turns UTF-8 text into the Latin-1 bytes the files hold. Campo left-justifies those bytes with
// spaces to a fixed width and, by leftJustified's default, does not cut longer text.
QByteArray B(const char* utf8) { return U(utf8).toLatin1(); }
QByteArray Campo(const char* utf8, int largura) { return B(utf8).leftJustified(largura, ' '); }

class Responsaveis : public leiautes18::Leiautes {
protected:
    // The four people tables are emptied so that the counts below include only the rows each test
    // inserts.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"MALDO_ORDENADOR", "MALDO_GESTOR", "MALDO_AGENTEPOLITICO", "MALDO_RESPOSANVEL"});
    }
    // A political agent; every argument is an SQL literal but the number.
    void agente(int codigo, const QString& cpf, const QString& tipo, const QString& email,
                const QString& data, const QString& rg = "'7654321'",
                const QString& orgao = "'SDS-PE'") {
        // Name, municipality and UF are fixed, accents included, so the records show them
        // uppercased and stripped of accents. The multi-argument arg fills %2 to %7 in the order
        // cpf, rg, orgao, email, tipo, data.
        sql(QStringLiteral("INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, "
                           "MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES (%1, %2, %3, %4, "
                           "'Maria das Graças', 'São Bento do Agreste', 'PE', %5, %6, %7)")
                .arg(codigo)
                .arg(cpf, rg, orgao, email, tipo, data));
    }
    // A technician; arguments are SQL literals.
    void tecnico(const QString& cpf, const QString& tipo, const QString& email,
                 const QString& ativo) {
        // Every technician gets CODIGO 0 and the same name, company, phones and address. Only CPF,
        // type, e-mail and the active flag vary.
        sql(QStringLiteral(
                "INSERT INTO MALDO_RESPOSANVEL (CODIGO, CPF, CRC, NOME, TIPO, RAZAO, CNPJ, "
                "DDDFONE, FONE, CELULAR, EMAIL, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, "
                "MUNICIPIO, ESTADO, CEP, ATIVO) VALUES (0, %1, 'PE-012345', 'José Antônio', "
                "%2, 'Contábil Agreste Ltda.', '11222333000181', '87', '38761234', "
                "'99871234', %3, 'Rua do Comércio', '45', 'Sala 2', 'Centro', "
                "'São Bento do Agreste', 'PE', '56300000', %4)")
                .arg(cpf, tipo, email, ativo));
    }
    void responsavel(const QString& tabela, int agente, const QString& unidade,
                     const QString& inicio, const QString& fim) {
        // UNIDADE is quoted here while the dates arrive as SQL literals, so callers pass "NULL"
        // for an open end.
        sql(QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES "
                           "(0, %2, '%3', %4, %5)")
                .arg(tabela)
                .arg(agente)
                .arg(unidade, inicio, fim));
    }
};

// ---------------------------------------------------------------------- 36 AgentePolitico

TEST_F(Responsaveis, AgentePoliticoRegistroEErrosPorPessoa) {
    periodo(3);
    // Sent: registered in March of another year; the e-mail goes as typed.
    agente(1, "'123.456.789-09'", "'1'", "'Joao.Silva-Neto_2/x@Prefeitura.pe.gov.br'",
           "'2017-03-05'");
    // Each with one fault (or two: only the first shows), each written all the same.
    agente(2, "'52998224725'", "NULL", "'a@b.br'", "'2018-03-01'");
    agente(3, "'11144477735'", "'2'", "'  '", "'2018-03-02'");
    // Agent 4 has both an invalid CPF and no type, and its error names the type. So for agents the
    // type is checked before the CPF, while AgentePoliticoInvalidoPeloCpf shows the CPF error once
    // the type is valid.
    agente(4, "'11111111111'", "NULL", "'a@b.br'", "'2018-03-03'");
    agente(5, "'39053344705'", "'2'", "'a@b.br'", "'2018-03-04'", "NULL");
    agente(6, "'98765432100'", "'2'", "'a@b.br'", "'2018-03-05'", "'1'", "''");
    // A NULL CPF is reported under the id "VÁZIO".
    agente(7, "NULL", "'2'", "'a@b.br'", "'2018-03-06'");
    agente(8, "'12345678A09'", "'2'", "'a@b.br'", "'2018-03-07'");
    // Not sent: another month, no date.
    agente(9, "'12345678909'", "'1'", "'a@b.br'", "'2018-04-01'");
    agente(10, "'12345678909'", "'1'", "'a@b.br'", "NULL");

    m->AgentePolitico(erros);
    // Status "0" follows any logged error, yet the faulty agents are still written: agents 1 to 8,
    // eight records in all.
    EXPECT_EQ(m->STATUS_TXT, "0");
    const QList<QByteArray> r = registros("AgentePolitico.txt");
    ASSERT_EQ(r.size(), 8);
    // The record widths are 6 + CPF 11 + RG 11 + issuer 10 + name 60 + municipality 60 + UF 2 +
    // e-mail 50 + type 1 + 6 = 217.
    for (const QByteArray& l : r) EXPECT_EQ(l.size(), 217);
    // The query has no order: the record is found by its CPF.
    const auto primeiro = std::find_if(
        r.begin(), r.end(), [](const QByteArray& l) { return l.mid(6, 11) == "12345678909"; });
    // Agents 9 and 10 share this CPF but are not sent, so it matches agent 1 alone.
    ASSERT_NE(primeiro, r.end());
    // The CPF loses its dots and dash, and RG '7654321' is zero-padded to 11. 'SDS-PE' loses its
    // hyphen, and the e-mail keeps its case and symbols.
    EXPECT_EQ(*primeiro,
              "000000"
              "12345678909"
              "00007654321" +
                  Campo("SDSPE", 10) + Campo("MARIA DAS GRACAS", 60) +
                  Campo("SAO BENTO DO AGRESTE", 60) + "PE" +
                  Campo("Joao.Silva-Neto_2/x@Prefeitura.pe.gov.br", 50) + "1" + "000000");
    auto linha = [](const char* id, const char* erro) {
        return LinhaErro{36, "AGENTE POLITICO", U(id), U(erro), kSolucaoAgente};
    };
    const std::vector<LinhaErro> esperado{
        linha("52998224725", "TIPO INVÁLIDO OU NÃO INFORMADO"),
        linha("11144477735", "EMAIL NO CADASTRO INVALIDA"),
        linha("11111111111", "TIPO INVÁLIDO OU NÃO INFORMADO"),
        linha("39053344705", "RG NO CADASTRO INVALIDA"),
        linha("98765432100", "ORGAO EXPEDITOR NO CADASTRO INVALIDA"),
        linha("VÁZIO", "CPF AGENTE POLITICO INVALIDO"),
        linha("12345678A09", "CPF AGENTE POLITICO INVALIDO"),
    };
    std::vector<LinhaErro> obtido = linhasErro();
    // Both lists are sorted by id, so the comparison ignores the order in which the rows were
    // logged.
    std::sort(obtido.begin(), obtido.end(),
              [](const LinhaErro& a, const LinhaErro& b) { return a.id < b.id; });
    std::vector<LinhaErro> ordenado = esperado;
    std::sort(ordenado.begin(), ordenado.end(),
              [](const LinhaErro& a, const LinhaErro& b) { return a.id < b.id; });
    EXPECT_EQ(obtido, ordenado);
}

TEST_F(Responsaveis, AgentePoliticoInvalidoPeloCpf) {
    periodo(3);
    agente(1, "'11111111111'", "'1'", "'a@b.br'", "'2018-03-01'");
    m->AgentePolitico(erros);
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro(),
              (std::vector<LinhaErro>{{36, "AGENTE POLITICO", "11111111111",
                                       "CPF AGENTE POLITICO INVALIDO", kSolucaoAgente}}));
    EXPECT_EQ(registros("AgentePolitico.txt").size(), 1);
}

TEST_F(Responsaveis, SemAgenteNoMes) {
    // January: the row "VÁZIO" and status "3"; another month: an empty file with status "1".
    m->AgentePolitico(erros);
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_EQ(linhasErro(),
              (std::vector<LinhaErro>{{36, "AGENTE POLITICO", U("VÁZIO"),
                                       U("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO "
                                         "INFORMADA!"),
                                       kSolucaoAgente}}));
    EXPECT_EQ(conteudo("AgentePolitico.txt"), "");

    // A fresh log for the second run, which must add no rows.
    sagres::CriaLogErros(erros);
    periodo(2);
    m->AgentePolitico(erros);
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(linhasErro().empty());
    EXPECT_EQ(conteudo("AgentePolitico.txt"), "");
}

// ------------------------------------------------------------------- 37 Ordenador, 38 Gestor

TEST_F(Responsaveis, OrdenadorEGestorPeloMesDoPeriodo) {
    agente(1, "'123.456.789-09'", "'1'", "'a@b.br'", "'2018-01-01'");
    agente(2, "'52998224725'", "'1'", "'a@b.br'", "'2018-01-01'");
    agente(3, "'11144477735'", "'1'", "'a@b.br'", "'2018-01-01'");
    // Both tables get the same three terms, so the order file and the manager file must agree
    // record for record.
    for (const char* tabela : {"MALDO_ORDENADOR", "MALDO_GESTOR"}) {
        responsavel(tabela, 1, "0200201", "'2018-04-03'", "'2018-09-30'");
        responsavel(tabela, 2, "0200201", "'2018-05-02'", "'2018-05-31'");
        responsavel(tabela, 3, "0200201", "'2016-04-01'", "NULL");
    }
    struct Caso {
        int mes;
        std::vector<QByteArray> ordenador;  // CPF, unit, date, movement
    };
    // A term starting in the month gives movement 1, judged by month only, as with agent 3's April
    // 2016 start. A term ending in the month gives movement 2 and keeps the start date, as with
    // agent 1 in September. Agent 2 starts and ends in May and yields only the movement-1 row, and
    // June has none. For example, "11144477735"+"0000200201"+"01042016"+"1" is CPF, unit, start
    // date and movement.
    const std::vector<Caso> casos{
        {4,
         {"11144477735000020020101042016"
          "1",
          "12345678909000020020103042018"
          "1"}},
        {5,
         {"52998224725000020020102052018"
          "1"}},
        {9,
         {"12345678909000020020103042018"
          "2"}},
        {6, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        periodo(c.mes);
        m->Ordenador();
        m->Gestor();
        // STATUS_TXT is read after Gestor, so it is the manager run's status. The size checks tie
        // the order file to it.
        EXPECT_EQ(m->STATUS_TXT, c.ordenador.empty() ? "3" : "1");
        QList<QByteArray> o = registros("Ordenador.txt");
        QList<QByteArray> g = registros("Gestor.txt");
        // The CPFs differ, so after sorting both files pair the same people index by index.
        std::sort(o.begin(), o.end());
        std::sort(g.begin(), g.end());
        ASSERT_EQ(o.size(), qsizetype(c.ordenador.size()));
        ASSERT_EQ(g.size(), o.size());
        for (size_t i = 0; i < c.ordenador.size(); ++i) {
            const QByteArray& e = c.ordenador[i];
            // From the order record e, the CPF is at offset 0 (11 characters), the unit at 11
            // (10), the date at 21 (8) and the movement at 29 (1). The manager file reorders them.
            EXPECT_EQ(o[qsizetype(i)], "000000" + e + "000000");
            // The manager's file: CPF, date, movement, unit.
            EXPECT_EQ(g[qsizetype(i)], "000000" + e.left(11) + e.mid(21, 8) + e.mid(29, 1) +
                                           e.mid(11, 10) + "000000");
            // The record is 6 + 11 + 10 + 8 + 1 + 6 = 42 bytes.
            EXPECT_EQ(o[qsizetype(i)].size(), 42);
        }
    }
}

TEST_F(Responsaveis, OrdenadorSoDasUnidadesDaEntidade) {
    // The chamber's unit, run for the city hall alone: nothing.
    agente(1, "'123.456.789-09'", "'1'", "'a@b.br'", "'2018-01-01'");
    responsavel("MALDO_ORDENADOR", 1, "0100101", "'2018-04-03'", "NULL");
    // entidade takes company, type and unit, as in the transfer cases, and periodo is set again
    // after each call before running.
    entidade("1", "2", "1101");
    periodo(4);
    m->Ordenador();
    EXPECT_EQ(m->STATUS_TXT, "3");
    entidade("2", "2", "1102");
    periodo(4);
    m->Ordenador();
    // Entity 2 with unit 1102 finds the term on unit 0100101 and writes its record.
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_EQ(registros("Ordenador.txt").size(), 1);
}

// ------------------------------------------------------------------ 39 TecnicoResponsavel

TEST_F(Responsaveis, TecnicoResponsavelAtivosComErrosPorPessoa) {
    periodo(7);
    tecnico("'12345678909'", "'1'", "'Contab-Agreste_1@Mail.com'", "NULL");
    // ATIVO NULL and 'S' are both sent and only 'N' is left out, which gives five records from six
    // rows.
    tecnico("'52998224725'", "'6'", "'a@b.br'", "'S'");
    tecnico("'11111111111'", "'6'", "'a@b.br'", "NULL");
    tecnico("'11144477735'", "NULL", "'a@b.br'", "NULL");
    tecnico("'39053344705'", "'2'", "NULL", "NULL");
    tecnico("'98765432100'", "'1'", "'a@b.br'", "'N'");  // deactivated: not sent

    m->TecnicoResponsavel(erros);
    EXPECT_EQ(m->STATUS_TXT, "0");
    QList<QByteArray> r = registros("TecnicoResponsavel.txt");
    ASSERT_EQ(r.size(), 5);
    // Sorted by CPF, index 2 is 12345678909.
    std::sort(r.begin(), r.end());
    // The record widths are 6 + CPF 11 + name 60 + company 70 + a fixed 70-character text not
    // taken from the row + e-mail 50 + street 50 + number 4 + complement 50 + district 30 +
    // municipality 60 + UF 2 + CEP 8 + DDD 2 + phone 8 + mobile 9 + CNPJ 14 + CRC 10 + type 1 + 6
    // = 521.
    for (const QByteArray& l : r) EXPECT_EQ(l.size(), 521);
    // The mobile '99871234' is zero-padded to 9. CRC 'PE-012345' loses its hyphen and is
    // zero-padded to 10, and the number '45' is space-padded to 4.
    EXPECT_EQ(r[2],
              "000000"
              "12345678909" +
                  Campo("JOSE ANTONIO", 60) + Campo("CONTABIL AGRESTE LTDA.", 70) +
                  Campo("QUENDRAL SOC. CIVIL LTDA. - SOFTWARE", 70) +
                  Campo("Contab-Agreste_1@Mail.com", 50) + Campo("RUA DO COMERCIO", 50) + "45  " +
                  Campo("SALA 2", 50) + Campo("CENTRO", 30) + Campo("SAO BENTO DO AGRESTE", 60) +
                  "PE"
                  "56300000"
                  "87"
                  "38761234"
                  "099871234"
                  "11222333000181"
                  "00PE012345"
                  "1"
                  "000000");
    auto linha = [](const char* id, const char* erro) {
        return LinhaErro{39, U("TÉCNICO RESPONSÁVEL"), U(id), U(erro), kSolucaoTecnico};
    };
    std::vector<LinhaErro> obtido = linhasErro();
    std::sort(obtido.begin(), obtido.end(),
              [](const LinhaErro& a, const LinhaErro& b) { return a.id < b.id; });
    // Each faulty technician gets one row. 11111111111 has type '6', which fails for 52998224725,
    // yet it reports its CPF, so for technicians the CPF is checked before the type.
    EXPECT_EQ(obtido, (std::vector<LinhaErro>{
                          linha("11111111111", "CPF DO TÉCNICO INVALIDO"),
                          linha("11144477735", "TIPO INVÁLIDO OU NÃO INFORMADO"),
                          linha("39053344705", "EMAIL NO CADASTRO INVALIDA"),
                          linha("52998224725", "TIPO INVÁLIDO OU NÃO INFORMADO"),
                      }));
}

TEST_F(Responsaveis, SemTecnicoAtivo) {
    tecnico("'12345678909'", "'1'", "'a@b.br'", "'N'");
    m->TecnicoResponsavel(erros);
    // A deactivated technician counts as none. The starting period logs "VÁZIO" with status "3",
    // while period 8 gives status "1", an empty file and no rows.
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_EQ(linhasErro(), (std::vector<LinhaErro>{{39, U("TÉCNICO RESPONSÁVEL"), U("VÁZIO"),
                                                     U("NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!"),
                                                     kSolucaoTecnico}}));
    sagres::CriaLogErros(erros);
    periodo(8);
    m->TecnicoResponsavel(erros);
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(linhasErro().empty());
    EXPECT_EQ(conteudo("TecnicoResponsavel.txt"), "");
}

// ------------------------------------------- 40 TransferenciaRecebida, 41 TransferenciaConcedida

class Transferencias : public leiautes18::Leiautes {
protected:
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"TRANSFENTIDADE"});
        // A second entity of the city hall's unit.
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'FUNDO DE "
            "SAÚDE', 1101, 5)");
        // Entity 4 shares CODAUDESP 1101 with the city hall, so transfers between entities 1 and 4
        // stay within one unit. Account T-n belongs to entity n, and T-3 has no fund link, which
        // gives the zeros of the last case.
        sql("INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('T-1', 1, '002', "
            "'001')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('T-2', 2, '003', "
            "'001')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('T-3', 3, NULL, "
            "NULL)");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('T-4', 4, '001', "
            "'001')");
    }
    void transfere(int origem, int destino, const char* data, const char* valor) {
        // The account names come from the entity numbers, with %1 and %2 each used twice, so each
        // side of a transfer uses its own entity's account and fund link.
        sql(QStringLiteral("INSERT INTO TRANSFENTIDADE (ENTIDADEORIGEM, ENTIDADEDESTINO, "
                           "CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES (%1, %2, 'T-%1', "
                           "'T-%2', '%3', %4)")
                .arg(origem)
                .arg(destino)
                .arg(QString::fromLatin1(data), QString::fromLatin1(valor)));
    }
    QList<QByteArray> ordenados(const QString& arquivo) {
        QList<QByteArray> r = registros(arquivo);
        std::sort(r.begin(), r.end());
        // The record is 6 + unit 6 + other unit 6 + kind 1 + amount 16 + fund link 6 + 6 = 47
        // bytes.
        for (const QByteArray& l : r) EXPECT_EQ(l.size(), 47);
        return r;
    }
};

TEST_F(Transferencias, TiposUmQuatroECincoSemAsDaMesmaUnidade) {
    transfere(1, 2, "2018-03-09", "45000.00");  // to the chamber (type 2): "1", sign lost
    transfere(1, 2, "2018-03-28", "-2500.00");
    transfere(1, 3, "2018-03-05", "1000.00");  // to the fund: "5" and "4"
    transfere(1, 3, "2018-03-06", "500.50");
    transfere(1, 3, "2018-03-07", "-300.00");
    transfere(1, 4, "2018-03-07", "999.00");  // same unit: in neither file
    transfere(4, 1, "2018-03-07", "111.00");
    transfere(3, 1, "2018-03-12", "700.00");   // received from the fund
    transfere(2, 1, "2018-03-20", "-800.00");  // received from the chamber: "1"
    transfere(1, 3, "2018-04-01", "123.00");   // another month

    // Each record: the run's unit and the other, kind, amount, fund link of the run's side.
    struct Caso {
        const char* empresa;
        const char* tipo;
        const char* unidade;
        bool concedida;
        std::vector<const char*> registros;
    };
    // Given to the chamber, 45000.00 and -2500.00 net to one record of 42500,00 of kind 1. Given
    // to the fund, 1000.00 + 500.50 = 1500,50 goes under kind 5 and -300.00 under kind 4. The last
    // six digits of the city hall's records are T-1's link 002001.
    const Caso casos[] = {
        {"1",
         "1",
         "1101",
         true,
         {"001101001102 1 0000000042500,00 002001", "001101001103 4 0000000000300,00 002001",
          "001101001103 5 0000000001500,50 002001"}},
        {"1",
         "1",
         "1101",
         false,
         {"001101001102 1 0000000000800,00 002001", "001101001103 5 0000000000700,00 002001"}},
        // The chamber receives from the city hall (type 1): by the sign.
        {"2",
         "2",
         "1102",
         false,
         {"001102001101 4 0000000002500,00 003001", "001102001101 5 0000000045000,00 003001"}},
        // An account without fund link gives zeros.
        {"3", "8", "1103", true, {"001103001101 5 0000000000700,00 000000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.unidade) + (c.concedida ? " concedida" : " recebida"));
        entidade(c.empresa, c.tipo, c.unidade);
        periodo(3);
        // The flag is cleared before each run so that EXPECT_TRUE checks that this run set it.
        m->ARQUIVOEXPORTAR = false;
        if (c.concedida)
            m->TransferenciaConcedida();
        else
            m->TransferenciaRecebida();
        EXPECT_EQ(m->STATUS_TXT, "1");
        EXPECT_TRUE(m->ARQUIVOEXPORTAR);
        QList<QByteArray> esperados;
        for (const char* r : c.registros)
            esperados << "000000" + QByteArray(r).replace(" ", "") + "000000";
        EXPECT_EQ(
            ordenados(c.concedida ? "TransferenciaConcedida.txt" : "TransferenciaRecebida.txt"),
            esperados);
    }
}

TEST_F(Transferencias, SemTransferenciaNoPeriodo) {
    // The transfer is in March, outside the fixture's starting period of January, so neither file
    // gets a record.
    transfere(1, 2, "2018-03-09", "45000.00");
    m->ARQUIVOEXPORTAR = false;
    m->TransferenciaRecebida();
    EXPECT_EQ(m->STATUS_TXT, "3");
    m->TransferenciaConcedida();
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
    EXPECT_EQ(conteudo("TransferenciaConcedida.txt"), "");
}

// The unit typed on the screen reaches the statement only as a validated number.
TEST_F(Transferencias, UnidadeDigitadaSoComoNumero) {
    transfere(1, 2, "2018-01-09", "45000.00");
    // The text with parentheses is not a number, so converting it throws ConversionError and the
    // file is never created.
    m->camposValidacao.Unidade = "1101) OR (1=1";
    EXPECT_THROW(m->TransferenciaConcedida(), platform::sql::ConversionError);
    EXPECT_FALSE(QFile::exists(caminho("TransferenciaConcedida.txt")));
    // The padded " 1101 " converts to 1101 and finds the January transfer.
    m->camposValidacao.Unidade = " 1101 ";
    m->TransferenciaConcedida();
    EXPECT_EQ(registros("TransferenciaConcedida.txt").size(), 1);
}

// ------------------------------------------------------------- 42 RelacionamentoFonteRecurso

class Fontes : public leiautes18::Leiautes {
protected:
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"VINCODIGO"});
        // The court's fund table is rebuilt in memory with four codes, each appended, filled and
        // posted in turn. The links' court codes are checked against these codes.
        m->cdsXML_FONTE.close();
        m->cdsXML_FONTE.createDataSet();
        for (const char* c : {"01", "02", "ABC", "212"}) {
            m->cdsXML_FONTE.append();
            m->cdsXML_FONTE.fieldByName("CODIGO").setValue(QString::fromLatin1(c));
            m->cdsXML_FONTE.fieldByName("DESCRICAO").setValue(QStringLiteral("FONTE"));
            m->cdsXML_FONTE.post();
        }
    }
    void vinculo(const char* grupo, const char* codigo, const char* nome, const char* tce,
                 const char* inserido = "2018-01-02") {
        // nome and tce are SQL literals. DT_INSERIR defaults to 2 January, inside the starting
        // period.
        sql(U("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, "
              "DT_INSERIR) VALUES ('%1', '%2', %3, %4, '%5')")
                .arg(QString::fromLatin1(grupo), QString::fromLatin1(codigo), U(nome), U(tce),
                     QString::fromLatin1(inserido)));
    }
};

TEST_F(Fontes, RelacionamentoComAsDuasVerificacoes) {
    vinculo("001", "001", "'Recursos Ordinários'", "'01'");
    vinculo("002", "001", "'MDE – ensino'", "'212'");
    vinculo("003", "001", "'Saúde'", "'ABC'");  // no digit
    vinculo("004", "001", "'RPPS - Próprio'", "NULL");
    vinculo("005", "001", "'Convênios'", "'99'");  // not in the table
    vinculo("006", "001", "'S-U-S-x'", "' 02 '");  // four characters once cleaned
    vinculo("007", "001", "'Fevereiro'", "'01'", "2018-02-05");

    m->ARQUIVOEXPORTAR = false;
    m->RelacionamentoFonteRecurso(erros);
    // Status "0" comes with the errors, yet all seven links are written and the export flag is
    // set.
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    const QList<QByteArray> r = registros("RelacionamentoFonteRecurso.txt");
    ASSERT_EQ(r.size(), 7);
    // The record is 6 + group 3 + code 3 + name 80 + court code 3 + 6 = 101 bytes.
    for (const QByteArray& l : r) EXPECT_EQ(l.size(), 101);
    // '01' is left-justified to three characters, and 'MDE – ensino' drops the dash and the
    // doubled spaces. ' 02 ' becomes " 02" and raises no error.
    EXPECT_EQ(r[0], "000000001001" + Campo("RECURSOS ORDINARIOS", 80) + "01 000000");
    EXPECT_EQ(r[1], "000000002001" + Campo("MDE ENSINO", 80) + "212000000");
    EXPECT_EQ(r[5], "000000006001" + Campo("SUSX", 80) + " 02000000");
    const QString tipo = U("RELACIONAMENTO DAS FONTES DE RECURSO");
    const QString erroTce =
        U("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU INVÁLIDO");
    const QString solucaoTce =
        U("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
          "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"");
    // Each faulty link gives one row, in the order of the records: ABC has no digit, NULL is
    // reported as "VÁZIO", 99 is missing from the table, and the name SUSX is shorter than 5
    // characters.
    EXPECT_EQ(linhasErro(),
              (std::vector<LinhaErro>{
                  {42, tipo, "RELACIONAMENTO: ABC", erroTce, solucaoTce},
                  {42, tipo, U("RELACIONAMENTO: VÁZIO"), erroTce, solucaoTce},
                  {42, tipo, "RELACIONAMENTO: 99", erroTce, solucaoTce},
                  {42, tipo, U("DESCRIÇÃO: SUSX"),
                   U("NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES"),
                   U("INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"6- "
                     "VINCULOS(CÓDIGO DE APLICAÇÃO)\"")},
              }));

    // A later month sends the fund links inserted in it.
    sagres::CriaLogErros(erros);
    // The January run sent all seven links, 007 included. February sends only 007, and March, with
    // none inserted, ends in status "3".
    periodo(2);
    m->RelacionamentoFonteRecurso(erros);
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_EQ(registros("RelacionamentoFonteRecurso.txt"),
              (QList<QByteArray>{"000000007001" + Campo("FEVEREIRO", 80) + "01 000000"}));
    periodo(3);
    m->RelacionamentoFonteRecurso(erros);
    EXPECT_EQ(m->STATUS_TXT, "3");
}

TEST_F(Fontes, SemVinculoEmJaneiro) {
    m->ARQUIVOEXPORTAR = false;
    m->RelacionamentoFonteRecurso(erros);
    EXPECT_EQ(m->STATUS_TXT, "3");
    // Unlike the transfers, the flag is set here even though the file stays empty.
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    EXPECT_EQ(conteudo("RelacionamentoFonteRecurso.txt"), "");
}

}  // namespace
