// The supplier staging (GRAVA_Fornecedores) and the suppliers file (Fornecedores.txt) on a
// copy of the demo database emptied of commitments, suppliers and journal lines.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <chrono>
#include <string>
#include <vector>

#include "export/EscritorSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export/TravaEtapa.h"
#include "export_fixture.h"
#include "platform/sql/Query.h"
#include "platform/sql/ScriptRunner.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const std::string kCorrigeFornecedor =
    "INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES";

// The chamber (entity 2) alone; every entity carries the chamber's CNPJ, which supplier 800
// (the chamber itself, with no movement) holds, so no entity lacks its supplier. Budget line
// 501 of the chamber; no commitment of a personnel element, so every supplier kind counts.
class Fornecedores : public exporttest::ExportFixture {
protected:
    void SetUp() override {
        abreModulos();
        m->Mexer = m->ANO = "2018";
        m->TIPOENTIDADE = "2";
        m->camposValidacao.Empresa = "2";
        m->DefineFiltroEmpresa();
        m->CaminhoTXT = saida.path() + "/001102";
        sql("DELETE FROM DESPES");
        sql("DELETE FROM CONDIA_TCE");
        sql("DELETE FROM DESFOR");
        sql("DELETE FROM SAGRES_FORNECEDOR");
        sql("UPDATE TABEMPRESA SET CGC = '11.238.945/0001-62'");
        sql("INSERT INTO DESFOR (CODIF, INSMF, NOME, CEPCI, UF, CODTIP, AUDESP_NUMERO) VALUES "
            "(800, '11.238.945/0001-62', 'CÂMARA MUNICIPAL', 'SÃO BENTO DO AGRESTE', 'PE', "
            "'02', '11238945000162')");
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) "
            "VALUES (501, 2, '0100101', 'N') MATCHING (FICHA)");
    }

    // The run's period and its file-name prefix.
    void mes(int n) {
        periodo(n);
        m->CaminhoTXT = saida.path() + "/001102" + m->vMES + "2018";
    }
    // A supplier; `insmf` and `cidade` may be null (a null pointer).
    void fornecedor(int codif, const char* insmf, const char* nome = "FORNECEDOR DE TESTE",
                    const char* cidade = "CARUARU", const char* uf = "PE") {
        auto texto = [](const char* v) { return v ? "'" + U(v) + "'" : QStringLiteral("NULL"); };
        sql(QStringLiteral("INSERT INTO DESFOR (CODIF, INSMF, NOME, CEPCI, UF, CODTIP) "
                           "VALUES (%1, %2, %3, %4, %5, '02')")
                .arg(codif)
                .arg(texto(insmf), texto(nome), texto(cidade), texto(uf)));
    }
    // A commitment of the chamber for supplier `codif` on `data`.
    void empenho(int codif, const char* data) {
        static int pkemp = 6000;
        ++pkemp;
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, "
                           "ELEMENTO, DATAE, VADEM) VALUES (%1, %1, 501, %2, '3', '3', '30', "
                           "'%3', 100)")
                .arg(pkemp)
                .arg(codif)
                .arg(QString::fromLatin1(data)));
    }

    // The staged rows as "REF|CPFCNPJ|TIPO|NOME|UF|CIDADE", by key.
    std::vector<std::string> staged() {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql("SELECT * FROM SAGRES_FORNECEDOR ORDER BY CPFCNPJ");
        std::vector<std::string> r;
        for (q.open(); !q.eof(); q.next()) {
            QString l;
            for (const char* c : {"REF", "CPFCNPJ", "TIPO", "NOME", "UF", "CIDADE"})
                l += (l.isEmpty() ? "" : "|") + q.fieldByName(c).asString().trimmed();
            r.push_back(l.toStdString());
        }
        return r;
    }
    void novoLog() {
        sagres::CriaLogErros(erros);
        m->STATUS_TXT_FORNECEDOR = "1";
        m->ComErro = m->ARQUIVOEXPORTAR = false;
    }

    // The first column of every row of `consulta`, as text.
    std::vector<std::string> coluna(const QString& consulta) {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(consulta);
        std::vector<std::string> r;
        for (q.open(); !q.eof(); q.next())
            r.push_back(platform::sql::valueToString(q.fieldValue(0)).trimmed().toStdString());
        return r;
    }
    // The columns (name, type, length, character set, nullability, position) and the keys of
    // the step tables, as the database describes them; nothing for a table that is not there.
    std::vector<std::string> estruturaDasTravas() {
        const QString daTrava = "IN ('ORVIK_TRAVA', 'ORVIK_TRAVA_DONO')";
        std::vector<std::string> r = coluna(
            "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ' ' || "
            "F.RDB$FIELD_TYPE || ' ' || COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) || "
            "' ' || COALESCE(F.RDB$CHARACTER_SET_ID, -1) || ' ' || COALESCE(RF.RDB$NULL_FLAG, 0) "
            "|| ' ' || RF.RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
            "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME " +
            daTrava + " ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION");
        for (const std::string& k :
             coluna("SELECT TRIM(C.RDB$RELATION_NAME) || ' ' || TRIM(C.RDB$CONSTRAINT_NAME) || ' ' "
                    "|| TRIM(C.RDB$CONSTRAINT_TYPE) || ' ' || TRIM(S.RDB$FIELD_NAME) FROM "
                    "RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                    "C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME " +
                    daTrava + " ORDER BY 1"))
            r.push_back(k);
        return r;
    }
    // What a run of the suppliers file leaves: the staged rows, the file, the error rows and
    // the file's status.
    std::vector<std::string> deixado() {
        std::vector<std::string> r = staged();
        r.push_back("arquivo: " + conteudo("Fornecedores.txt").toStdString());
        for (const std::string& l : LinhasErro()) r.push_back("erro: " + l);
        r.push_back("status: " + m->STATUS_TXT_FORNECEDOR.toStdString());
        return r;
    }
    // January again from an empty table and no file.
    void janeiroDeNovo() {
        sql("DELETE FROM SAGRES_FORNECEDOR");
        QFile::remove(caminho("Fornecedores.txt"));
        mes(1);
        novoLog();
    }
};

TEST_F(Fornecedores, KindKeyAndCheckOfEachDocument) {
    struct Caso {
        const char* nome;
        int codif;
        const char* insmf;
        const char* cidade;
        const char* uf;
        std::string staged;  // REF|CPFCNPJ|TIPO|NOME|UF|CIDADE
        std::string erro;    // the error row, empty when none
    } const casos[] = {
        {"CPF with punctuation", 511, "111.444.777-35", "CARUARU", "PE",
         "03.2018|11144477735|1|FORNECEDOR DE TESTE|PE|CARUARU", ""},
        {"CNPJ with punctuation", 512, "11.222.333/0001-81", "CARUARU", "PE",
         "03.2018|11222333000181|2|FORNECEDOR DE TESTE|PE|CARUARU", ""},
        {"CNPJ without punctuation: taken for a CPF", 513, "11222333000181", "CARUARU", "PE",
         "03.2018|11222333000181|1|FORNECEDOR DE TESTE|PE|CARUARU",
         "32|FORNECEDORES|513|CPF/CNPJ DO FORNECEDOR INVALIDO|" + kCorrigeFornecedor},
        {"CPF without punctuation: too short", 514, "11144477735", "CARUARU", "PE",
         "03.2018|00011144477735|2|FORNECEDOR DE TESTE|PE|CARUARU",
         "32|FORNECEDORES|514|CPF/CNPJ DO FORNECEDOR INVALIDO|" + kCorrigeFornecedor},
        {"no document: staged by its code", 515, nullptr, "CARUARU", "PE",
         "03.2018|00000000000515|3|FORNECEDOR DE TESTE|PE|CARUARU",
         "32|FORNECEDORES|515|CPF/CNPJ DO FORNECEDOR INVALIDO|" + kCorrigeFornecedor},
        {"invalid CPF digits", 516, "111.444.777-36", "CARUARU", "PE",
         "03.2018|11144477736|1|FORNECEDOR DE TESTE|PE|CARUARU",
         "32|FORNECEDORES|516|CPF/CNPJ DO FORNECEDOR INVALIDO|" + kCorrigeFornecedor},
        {"letters in place of the digits", 518, "ABC.DEF.GHI-JK", "CARUARU", "PE",
         "03.2018|ABCDEFGHIJK|1|FORNECEDOR DE TESTE|PE|CARUARU",
         "32|FORNECEDORES|518|CPF/CNPJ DO FORNECEDOR INVALIDO|" + kCorrigeFornecedor},
        {"payroll without city or state: one row, the city's", 0, "11.222.333/0001-81", nullptr,
         nullptr, "03.2018|11222333000181|2|FORNECEDOR DE TESTE||",
         "32|FORNECEDORES|FOLHA (INTERNO)|CIDADE DO FORNECEDOR INVALIDO|*INFORME NO MODULO "
         "CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE"},
        {"supplier without state", 517, "11.222.333/0001-81", "CARUARU", nullptr,
         "03.2018|11222333000181|2|FORNECEDOR DE TESTE||CARUARU",
         "32|FORNECEDORES|517|UF DO FORNECEDOR INVALIDO|" + kCorrigeFornecedor},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM DESPES");
        sql("DELETE FROM DESFOR WHERE CODIF <> 800");
        sql("DELETE FROM SAGRES_FORNECEDOR");
        // An empty city or state is taken from the entity's settings, so these go too.
        sql(c.cidade ? "UPDATE CADCLI SET CID = 'SÃO BENTO DO AGRESTE'"
                     : "UPDATE CADCLI SET CID = NULL");
        sql(c.uf ? "UPDATE CADCLI SET EST = 'PE'" : "UPDATE CADCLI SET EST = NULL");
        fornecedor(c.codif, c.insmf, "Fornecedor de teste", c.cidade, c.uf);
        empenho(c.codif, "2018-03-10");
        mes(3);
        novoLog();
        m->GRAVA_Fornecedores(erros, "03.2018");
        EXPECT_EQ(staged(), std::vector<std::string>{c.staged});
        EXPECT_EQ(LinhasErro(),
                  c.erro.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.erro});
        EXPECT_EQ(m->STATUS_TXT_FORNECEDOR, c.erro.empty() ? "1" : "0");
        EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    }
}

TEST_F(Fornecedores, EntityWithoutSupplierAndDuplicatedDocuments) {
    sql("UPDATE TABEMPRESA SET CGC = '09.876.543/0001-41' WHERE EMPRESA = 3");
    fornecedor(521, "11.222.333/0001-81");
    fornecedor(522, "11.222.333/0001-81");
    fornecedor(523, "00.000.000/0000-00");
    fornecedor(524, "00.000.000/0000-00");
    mes(3);
    novoLog();
    m->GRAVA_Fornecedores(erros, "03.2018");
    EXPECT_EQ(LinhasErro(),
              (std::vector<std::string>{
                  "32|FORNECEDORES|09.876.543/0001-41|FORNECEDOR NÃO CADASTRADO [FUNDO MUNICIPAL "
                  "DE PREVIDÊNCIA SOCIAL DE SÃO BENTO DO AGRESTE]|FAÇA O CADASTRO NO MODULO "
                  "CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES",
                  "32|FORNECEDORES|11.222.333/0001-81|FORNECEDOR EM DUPLICIDADE|INFORME NESSE "
                  "MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS",
              }));
    EXPECT_EQ(m->STATUS_TXT_FORNECEDOR, "0");
    // No supplier has movement in the period: nothing is staged.
    EXPECT_TRUE(staged().empty());
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
}

// A supplier the database refuses is reported with its code and the database's reason, and
// the file's status says so; the other suppliers are staged.
TEST_F(Fornecedores, RefusedInsertIsReported) {
    sql("CREATE EXCEPTION E_FORNECEDOR_RECUSADO 'fornecedor recusado pelo teste'");
    sql("CREATE TRIGGER T_RECUSA FOR SAGRES_FORNECEDOR BEFORE INSERT AS BEGIN "
        "IF (NEW.NOME = 'RECUSADO') THEN EXCEPTION E_FORNECEDOR_RECUSADO; END");
    fornecedor(531, "111.444.777-35", "Recusado");
    fornecedor(532, "11.222.333/0001-81", "Aceito");
    empenho(531, "2018-01-05");
    empenho(532, "2018-01-06");
    mes(1);
    novoLog();
    m->Fornecedores(erros);
    const auto l = LinhasErro();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].rfind("32|FORNECEDORES|GRAVAÇÃO DO FORNECEDOR 531|", 0), 0u) << l[0];
    EXPECT_NE(l[0].find("fornecedor recusado pelo teste"), std::string::npos) << l[0];
    EXPECT_EQ(m->STATUS_TXT_FORNECEDOR, "0");
    EXPECT_EQ(staged(), (std::vector<std::string>{"01.2018|11222333000181|2|ACEITO|PE|CARUARU"}));
    EXPECT_EQ(conteudo("Fornecedores.txt").size(), 171);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
}

TEST_F(Fornecedores, JanuaryFebruaryAgainAndMarchWithoutJanuary) {
    fornecedor(541, "111.444.777-35", "Ana Clara Souza");
    fornecedor(542, "11.222.333/0001-81", "Comercial Norte Ltda");
    fornecedor(543, "529.982.247-25", "Bruno Lima");
    empenho(541, "2018-01-10");
    empenho(542, "2018-02-10");
    empenho(543, "2018-03-10");
    sql("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('99', '07.2017', 'ANTIGO')");

    // 1. January empties the table and stages its suppliers, telling so on the status label.
    mes(1);
    novoLog();
    QLabel situacao;
    m->Fornecedores(erros, nullptr, &situacao);
    EXPECT_EQ(situacao.text(), "10. GRAVANDO ... FORNECEDORES");
    EXPECT_EQ(staged(),
              (std::vector<std::string>{"01.2018|11144477735|1|ANA CLARA SOUZA|PE|CARUARU"}));
    EXPECT_EQ(m->STATUS_TXT_FORNECEDOR, "1");
    const std::string anaClara = std::string("000000") + "00011144477735" +
                                 std::string("ANA CLARA SOUZA").append(65, ' ') + "1" + "PE" +
                                 std::string("CARUARU").append(53, ' ') + "000000";
    ASSERT_EQ(anaClara.size(), 169u);
    EXPECT_EQ(conteudo("Fornecedores.txt").toStdString(), anaClara + "\r\n");

    // 2. February stages only the supplier January did not.
    mes(2);
    novoLog();
    m->Fornecedores(erros);
    EXPECT_EQ(staged(), (std::vector<std::string>{
                            "01.2018|11144477735|1|ANA CLARA SOUZA|PE|CARUARU",
                            "02.2018|11222333000181|2|COMERCIAL NORTE LTDA|PE|CARUARU",
                        }));
    const QByteArray fevereiro = conteudo("Fornecedores.txt");
    EXPECT_EQ(fevereiro.toStdString(), std::string("000000") + "11222333000181" +
                                           std::string("COMERCIAL NORTE LTDA").append(60, ' ') +
                                           "2" + "PE" + std::string("CARUARU").append(53, ' ') +
                                           "000000\r\n");

    // 3. February again: the same file.
    novoLog();
    m->Fornecedores(erros);
    EXPECT_EQ(conteudo("Fornecedores.txt"), fevereiro);
    EXPECT_EQ(m->STATUS_TXT_FORNECEDOR, "1");

    // 4. March with nothing staged under January: everything goes there, March gets nothing.
    sql("DELETE FROM SAGRES_FORNECEDOR");
    mes(3);
    novoLog();
    m->Fornecedores(erros);
    EXPECT_EQ(staged(), (std::vector<std::string>{
                            "01.2018|11144477735|1|ANA CLARA SOUZA|PE|CARUARU",
                            "01.2018|11222333000181|2|COMERCIAL NORTE LTDA|PE|CARUARU",
                            "01.2018|52998224725|1|BRUNO LIMA|PE|CARUARU",
                        }));
    EXPECT_EQ(conteudo("Fornecedores.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT_FORNECEDOR, "3");
    EXPECT_TRUE(LinhasErro().empty());
}

// A supplier named by the period's journal is staged; one named by a journal line of
// another month or of another entity is not.
TEST_F(Fornecedores, SuppliersNamedByTheJournal) {
    fornecedor(551, "111.444.777-35", "Ana Clara Souza");
    fornecedor(552, "529.982.247-25", "Bruno Lima");
    sql("UPDATE DESFOR SET AUDESP_NUMERO = '11144477735' WHERE CODIF = 551");
    sql("UPDATE DESFOR SET AUDESP_NUMERO = '52998224725' WHERE CODIF = 552");
    sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FORN_IDENT) "
        "VALUES (2, '311110100', '2018-03-12', 4, 10, 0, '11144477735')");
    sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FORN_IDENT) "
        "VALUES (1, '311110100', '2018-03-12', 4, 10, 0, '52998224725')");
    sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FORN_IDENT) "
        "VALUES (2, '311110100', '2018-04-02', 4, 10, 0, '52998224725')");
    mes(3);
    novoLog();
    m->GRAVA_Fornecedores(erros, "03.2018");
    EXPECT_EQ(staged(),
              (std::vector<std::string>{"03.2018|11144477735|1|ANA CLARA SOUZA|PE|CARUARU"}));
    EXPECT_TRUE(LinhasErro().empty());
}

// What the database does not take while a supplier is staged. A key another run committed in
// the meantime (here a trigger stages it first, in a transaction of its own) is that run's:
// no error row, its row stays. Any other refusal is an error row in Portuguese, with the
// reason a trigger of the family gives; the other suppliers are staged either way.
TEST_F(Fornecedores, StagedMeanwhileIsNoErrorOtherRefusalsAreReportedInPortuguese) {
    sql("CREATE EXCEPTION E_FORNECEDOR_RECUSADO 'fornecedor recusado pelo teste'");
    struct Caso {
        const char* nome;
        const char* acao;  // what the trigger does for the supplier named CONCORRIDO
        std::vector<std::string> erros;
        std::vector<std::string> gravados;
    };
    const std::string aceito = "01.2018|11222333000181|2|ACEITO|PE|CARUARU";
    const std::vector<Caso> casos = {
        {"gravado por outra execucao",
         "IN AUTONOMOUS TRANSACTION DO INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) "
         "VALUES (NEW.CPFCNPJ, '01.2018', 'DA OUTRA EXECUCAO');",
         {},
         {"01.2018|11144477735||DA OUTRA EXECUCAO||", aceito}},
        {"recusado pelo banco",
         "EXCEPTION E_FORNECEDOR_RECUSADO;",
         {"32|FORNECEDORES|GRAVAÇÃO DO FORNECEDOR 531|O BANCO DE DADOS RECUSOU O FORNECEDOR: "
          "fornecedor recusado pelo teste|" +
          kCorrigeFornecedor},
         {aceito}},
    };
    fornecedor(531, "111.444.777-35", "Concorrido");
    fornecedor(532, "11.222.333/0001-81", "Aceito");
    empenho(531, "2018-01-05");
    empenho(532, "2018-01-06");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM SAGRES_FORNECEDOR");
        sql(QStringLiteral("CREATE OR ALTER TRIGGER T_CONCORRE FOR SAGRES_FORNECEDOR BEFORE "
                           "INSERT AS BEGIN IF (NEW.NOME = 'CONCORRIDO') THEN %1 END")
                .arg(QString::fromLatin1(c.acao)));
        mes(1);
        novoLog();
        m->Fornecedores(erros);
        EXPECT_EQ(LinhasErro(), c.erros);
        EXPECT_EQ(m->STATUS_TXT_FORNECEDOR, c.erros.empty() ? "1" : "0");
        EXPECT_EQ(staged(), c.gravados);
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    }
}

// The staging of a database runs for one run at a time. A run that finds another holding it
// waits, for a bounded time, and then ends with a Portuguese message naming the other run's
// entity and month (when that run recorded itself, in a table the database has); nothing of it
// is staged or written. Once the other lets go, the same run goes through.
TEST_F(Fornecedores, StagingHeldByAnotherRunEndsTheRunNamingIt) {
    struct Caso {
        const char* nome;
        const char* dono;  // what the other run recorded about itself; null: nothing
        QString mensagem;
        bool semTabelaDeDonos = false;
    };
    const QString aguarde = U("\r\rAguarde o término dela e gere os arquivos novamente.");
    const std::vector<Caso> casos = {
        {"dono registrado", "'3', '06.2018'",
         U("Outra estação está gravando os fornecedores desta base de dados na geração dos "
           "arquivos da entidade 3, mês 06/2018.") +
             aguarde},
        {"sem registro", nullptr,
         U("Outra estação está gravando os fornecedores desta base de dados.") + aguarde},
        {"sem a tabela dos donos", nullptr,
         U("Outra estação está gravando os fornecedores desta base de dados.") + aguarde, true},
    };
    fornecedor(541, "111.444.777-35", "Ana Clara Souza");
    empenho(541, "2018-01-10");
    const std::string anaClara = "01.2018|11144477735|1|ANA CLARA SOUZA|PE|CARUARU";
    m->EsperaVez = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM SAGRES_FORNECEDOR");
        sql(c.semTabelaDeDonos ? "DROP TABLE ORVIK_TRAVA_DONO" : "DELETE FROM ORVIK_TRAVA_DONO");
        if (c.dono)
            sql(QStringLiteral("INSERT INTO ORVIK_TRAVA_DONO (ETAPA, EMPRESA, REFERENCIA) "
                               "VALUES ('SAGRES_FORNECEDOR', %1)")
                    .arg(QString::fromLatin1(c.dono)));
        QFile::remove(caminho("Fornecedores.txt"));
        auto outra =
            testsupport::TempInstallation::connectionTo(shell::dm->Conexao.params().database);
        outra->open();
        outra->startTransaction();
        outra->execute("UPDATE ORVIK_TRAVA SET ETAPA = ETAPA WHERE ETAPA = 'SAGRES_FORNECEDOR'");

        mes(2);
        novoLog();
        try {
            m->Fornecedores(erros);
            ADD_FAILURE() << "the run went on while the staging was held";
        } catch (const sagres::EtapaOcupada& e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
        EXPECT_TRUE(staged().empty());
        EXPECT_FALSE(QFile::exists(caminho("Fornecedores.txt")));
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());

        outra->rollback();
        novoLog();
        m->Fornecedores(erros);
        EXPECT_EQ(staged(), std::vector<std::string>{anaClara});
        EXPECT_TRUE(LinhasErro().empty());
    }
}

// The staging is let go however its run ends: after a run that staged, and after one whose
// staging failed, another workstation takes it at once (its wait would fail otherwise), and
// the last run is recorded as the one that held it.
TEST_F(Fornecedores, StagingIsLetGoHoweverTheRunEnds) {
    struct Caso {
        const char* nome;
        std::vector<const char*> prepara;
        bool falha;
    };
    sql("CREATE EXCEPTION E_FALHA_TESTE 'falha de teste'");
    const std::vector<Caso> casos = {
        {"execucao completa", {}, false},
        // The month's own rows cannot be deleted: the staging fails at its first step.
        {"falha no meio",
         {"CREATE OR ALTER TRIGGER T_FALHA FOR SAGRES_FORNECEDOR BEFORE DELETE AS BEGIN "
          "EXCEPTION E_FALHA_TESTE; END",
          "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('1', '04.2018', 'X')"},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* p : c.prepara) sql(QString::fromLatin1(p));
        mes(4);
        novoLog();
        if (c.falha)
            EXPECT_THROW(m->Fornecedores(erros), platform::sql::DatabaseError);
        else
            m->Fornecedores(erros);
        auto outra =
            testsupport::TempInstallation::connectionTo(shell::dm->Conexao.params().database);
        outra->params().lockTimeout = 1;
        outra->open();
        outra->startTransaction();
        EXPECT_EQ(outra->execute("UPDATE ORVIK_TRAVA SET ETAPA = ETAPA WHERE ETAPA = "
                                 "'SAGRES_FORNECEDOR'"),
                  1);
        outra->rollback();
        platform::sql::Query q(outra.get());
        q.setSql("SELECT EMPRESA || '|' || REFERENCIA FROM ORVIK_TRAVA_DONO");
        q.open();
        EXPECT_EQ(platform::sql::valueToString(q.fieldValue(0)), "2|04.2018");
    }
}

// A database another program of the family made before the step tables has none of them (or
// one of them): the first run of the suppliers file creates what is missing, the same as the
// schema's own, and goes exactly as a run with them; the next run takes them as they are.
TEST_F(Fornecedores, DatabaseWithoutTheStepTablesGetsThemAndTheRunGoesAsWithThem) {
    struct Caso {
        const char* nome;
        std::vector<const char*> ausentes;
    };
    const std::vector<Caso> casos = {
        {"sem as duas tabelas", {"ORVIK_TRAVA_DONO", "ORVIK_TRAVA"}},
        {"sem a tabela dos donos", {"ORVIK_TRAVA_DONO"}},
        {"sem a tabela das travas", {"ORVIK_TRAVA"}},
    };
    fornecedor(541, "111.444.777-35", "Ana Clara Souza");
    fornecedor(542, "11.222.333/0001-81", "Comercial Norte Ltda");
    fornecedor(543, "111.444.777-36", "Documento Errado");
    empenho(541, "2018-01-10");
    empenho(542, "2018-01-20");
    empenho(543, "2018-01-25");
    const std::vector<std::string> doEsquema = estruturaDasTravas();
    ASSERT_EQ(doEsquema.size(), 6u);
    janeiroDeNovo();
    m->Fornecedores(erros);
    const std::vector<std::string> comTabelas = deixado();
    ASSERT_EQ(comTabelas.size(), 6u);  // three staged, the file, one error row, the status

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : c.ausentes) sql(QStringLiteral("DROP TABLE %1").arg(t));
        ASSERT_NE(estruturaDasTravas(), doEsquema);
        std::vector<std::string> criadas;  // the tables' ids: a table made anew has another
        for (const char* vez : {"primeira execucao", "segunda execucao"}) {
            SCOPED_TRACE(vez);
            janeiroDeNovo();
            m->Fornecedores(erros);
            EXPECT_EQ(deixado(), comTabelas);
            EXPECT_EQ(estruturaDasTravas(), doEsquema);
            // The steps' rows are committed (the run's own change of its step was undone).
            EXPECT_EQ(coluna("SELECT ETAPA FROM ORVIK_TRAVA ORDER BY ETAPA"),
                      (std::vector<std::string>{"CADASTROS_REFERENCIA", "ORVIK_SALDO_CC",
                                                "SAGRES_FORNECEDOR", "TRAVADIARIO"}));
            EXPECT_EQ(coluna("SELECT EMPRESA || '|' || REFERENCIA FROM ORVIK_TRAVA_DONO"),
                      std::vector<std::string>{"2|01.2018"});
            EXPECT_FALSE(shell::dm->Conexao.inTransaction());
            const std::vector<std::string> ids = coluna(
                "SELECT RDB$RELATION_ID FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                "('ORVIK_TRAVA', 'ORVIK_TRAVA_DONO') ORDER BY RDB$RELATION_NAME");
            if (!criadas.empty()) {
                EXPECT_EQ(ids, criadas);
            }
            criadas = ids;
        }
    }
}

// A database user that may not create tables meets, in place of the server's English, a
// message naming the tables that are missing; nothing is created, staged or written, and the
// step is not kept.
TEST_F(Fornecedores, MissingStepTablesTheUserMayNotCreateAreNamedInPortuguese) {
    struct Caso {
        const char* nome;
        const char* remove;  // dropped before the run, on top of the earlier cases' drops
        QString mensagem;
    };
    const QString peca =
        U("\r\rPeça ao responsável pela base de dados que %1 crie ou que "
          "permita a esse usuário criar tabelas.");
    const std::vector<Caso> casos = {
        {"sem a tabela dos donos", "ORVIK_TRAVA_DONO",
         U("Falta nesta base de dados a tabela ORVIK_TRAVA_DONO, que a geração dos arquivos "
           "usa, e o usuário OUTRO não tem permissão para criá-la.") +
             peca.arg("a")},
        {"sem as duas tabelas", "ORVIK_TRAVA",
         U("Faltam nesta base de dados as tabelas ORVIK_TRAVA e ORVIK_TRAVA_DONO, que a "
           "geração dos arquivos usa, e o usuário OUTRO não tem permissão para criá-las.") +
             peca.arg("as")},
    };
    fornecedor(541, "111.444.777-35", "Ana Clara Souza");
    empenho(541, "2018-01-10");
    // The run works as a user the database's owner granted its tables, no more.
    platform::sql::Connection& conexao = shell::dm->Conexao;
    auto proprietario = testsupport::TempInstallation::connectionTo(conexao.params().database);
    conexao.close();
    conexao.params().userName = "OUTRO";
    conexao.open();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        proprietario->open();
        proprietario->execute(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(c.remove)));
        proprietario->close();
        const std::vector<std::string> antes = estruturaDasTravas();
        janeiroDeNovo();
        try {
            m->Fornecedores(erros);
            ADD_FAILURE() << "the run went on without the step tables";
        } catch (const sagres::EtapaOcupada&) {
            ADD_FAILURE() << "the missing tables were told as a step held by another run";
        } catch (const sagres::EtapaIndisponivel& e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
        EXPECT_EQ(estruturaDasTravas(), antes);
        EXPECT_TRUE(staged().empty());
        EXPECT_FALSE(QFile::exists(caminho("Fornecedores.txt")));
        EXPECT_FALSE(conexao.inTransaction());
    }
    // The owner's run makes them and goes through.
    conexao.close();
    conexao.params().userName = "NQPMTVH3";
    janeiroDeNovo();
    m->Fornecedores(erros);
    EXPECT_EQ(staged(),
              std::vector<std::string>{"01.2018|11144477735|1|ANA CLARA SOUZA|PE|CARUARU"});
    EXPECT_EQ(estruturaDasTravas().size(), 6u);
}

// Two workstations reach a database without the step tables at the same moment: the other one
// creates the lock table while this run is creating it too. This run's creation waits for the
// other's and, once the other commits, leaves the table to it, makes what is still missing and
// takes the step: the run goes as it would alone.
TEST_F(Fornecedores, StepTablesCreatedByAnotherWorkstationAtTheSameMoment) {
    fornecedor(541, "111.444.777-35", "Ana Clara Souza");
    empenho(541, "2018-01-10");
    const std::vector<std::string> doEsquema = estruturaDasTravas();
    sql("DROP TABLE ORVIK_TRAVA_DONO");
    sql("DROP TABLE ORVIK_TRAVA");

    // The other workstation runs the same script; its lock table is created and not committed.
    QFile arquivo(QString::fromLatin1(sagres::TravaEtapa::kScriptTabelas));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QList<platform::sql::ScriptStatement> script =
        platform::sql::splitScript(QString::fromUtf8(arquivo.readAll()));
    ASSERT_FALSE(script.empty());
    ASSERT_TRUE(script[0].text.startsWith("CREATE TABLE ORVIK_TRAVA ("));
    const QString banco = shell::dm->Conexao.params().database;
    auto outra = testsupport::TempInstallation::connectionTo(banco);
    outra->open();
    outra->startTransaction();
    outra->execute(script[0].text);

    // The run's creation waits on the other's, in vain for a slice of its wait; the run tells
    // that it waits, and then the other workstation commits.
    bool viuEspera = false;
    m->aoEsperarVez = [&](const QString& aviso) {
        if (aviso.isEmpty() || viuEspera) return;
        viuEspera = true;
        outra->commit();
    };
    janeiroDeNovo();
    m->EsperaVez = 57;
    try {
        m->Fornecedores(erros);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    m->aoEsperarVez = nullptr;
    EXPECT_TRUE(viuEspera);
    EXPECT_EQ(staged(),
              std::vector<std::string>{"01.2018|11144477735|1|ANA CLARA SOUZA|PE|CARUARU"});
    EXPECT_TRUE(LinhasErro().empty());
    EXPECT_EQ(estruturaDasTravas(), doEsquema);
    EXPECT_EQ(coluna("SELECT EMPRESA || '|' || REFERENCIA FROM ORVIK_TRAVA_DONO"),
              std::vector<std::string>{"2|01.2018"});
}

}  // namespace
