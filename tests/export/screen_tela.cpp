// The export screen: showing it, the reference and its period, the entity typed or picked,
// the status rows and the run with fake writers (order, cancel, result and journal lock).
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QSplitter>
#include <QThread>

#include "export/ReferenciaSagres.h"
#include "shell/UHelp.h"
#include "platform/IniFile.h"
#include "screen_support.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/UOpenDiretorio.h"

using namespace telatest;

namespace {

const QString kGeradoOk = "Resultado...|Arquivos Gerados Com Sucesso!";

TEST_F(TelaExportacao, ShowingTheScreenReadsTheYearTheLastChoicesAndTodaysMonth) {
    tela.reset();
    platform::IniFile ini(inst.dataDir() + "ARQ2018/ORVIKPARAM.INI");
    ini.writeString("ORVIK_2014", "CAMINHO", Pasta());
    ini.writeString("ORVIK_2014", "UNIDADE", "1101");
    tela = std::make_unique<TfrmGeraArquivoTXT>();
    tela->setHoje([] { return QDate(2026, 5, 20); });
    tela->show();
    QApplication::processEvents();

    EXPECT_EQ(w<QLabel>("lblTitulo")->text(), "S A G R E S  -  2018");
    EXPECT_EQ(ed("edCaminho")->text(), Pasta());
    EXPECT_EQ(ed("edUnidade")->text(), "1101");
    EXPECT_EQ(tela->PercentualSuperior(), 100);
    const int mes = 5;
    EXPECT_EQ(cbo()->currentIndex(), mes - 1);
    const auto p = sagres::PeriodoDaReferencia(QString("%1").arg(mes, 2, 10, QChar('0')), "2018");
    EXPECT_EQ(modulo().sDtIni, p->sDtIni);
    EXPECT_EQ(modulo().sDtFim, p->sDtFim);
    EXPECT_FALSE(w<QCheckBox>("rzChEmpresa")->isVisible());
    EXPECT_FALSE(bt("btnVisualizar")->isVisible());
    EXPECT_TRUE(caixas.boxes().empty());
}

// Every item of the combo sets the period and the two options; the separator keeps the period
// of the previous choice; a typed code that is no reference goes to the error handler and the
// period stays.
TEST_F(TelaExportacao, EveryReferenceSetsItsPeriod) {
    for (int i = 0; i < 12; ++i) {
        cbo()->setCurrentIndex(i);
        const auto p = sagres::PeriodoDaReferencia(cbo()->currentText().left(2), "2018");
        SCOPED_TRACE(cbo()->currentText().toStdString());
        EXPECT_EQ(modulo().sDtIni, p->sDtIni);
        EXPECT_EQ(modulo().sDtFim, p->sDtFim);
        EXPECT_EQ(modulo().DtFim, p->DtFim);
        EXPECT_EQ(modulo().vMES, p->vMES);
        EXPECT_EQ(w<QCheckBox>("chINICIAL")->isChecked(), i != 0);
        EXPECT_EQ(w<QCheckBox>("chElenco")->isChecked(), i == 0);
    }
    cbo()->setCurrentIndex(2);
    cbo()->setCurrentIndex(12);  // "========================="
    EXPECT_EQ(modulo().sDtIni, "'01.03.2018'");
    EXPECT_EQ(modulo().sDtFim, "'31.03.2018'");
    cbo()->setCurrentIndex(13);
    EXPECT_EQ(modulo().sDtIni, "'31.12.2018'");
    EXPECT_EQ(modulo().sDtFim, "'31.12.2018'");
    EXPECT_EQ(modulo().DtFim, QDate(2018, 12, 31));
    EXPECT_TRUE(w<QCheckBox>("chINICIAL")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("chElenco")->isChecked());

    cbo()->setCurrentIndex(0);
    cbo()->setEditText("xx - Qualquer");
    emit cbo()->lineEdit()->editingFinished();
    EXPECT_TRUE(Contem(U8("não é um mês de referência válido"))) << Todas();
    EXPECT_EQ(modulo().sDtIni, "'01.01.2018'");
}

TEST_F(TelaExportacao, TypedEntityFillsNameUnitAndTheCityHallOption) {
    DigitaEntidade("1");
    EXPECT_EQ(w<QLabel>("lblNome")->text(), U8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_EQ(ed("edUnidade")->text(), "1101");
    EXPECT_TRUE(w<QCheckBox>("rzChEmpresa")->isVisible());
    w<QCheckBox>("rzChEmpresa")->setChecked(true);
    DigitaEntidade("2");
    EXPECT_EQ(ed("edUnidade")->text(), "1102");
    EXPECT_FALSE(w<QCheckBox>("rzChEmpresa")->isVisible());
    EXPECT_TRUE(w<QCheckBox>("rzChEmpresa")->isChecked());  // the mark stays
    DigitaEntidade("  ");
    EXPECT_EQ(w<QLabel>("lblNome")->text(), "");
    EXPECT_TRUE(caixas.boxes().empty());

    // Without unit code: the warning, and the unit keeps what it had.
    Sql("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3");
    DigitaEntidade("3");
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_EQ(caixas.boxes()[0].caption, U8("Atenção"));
    EXPECT_TRUE(caixas.boxes()[0].text.startsWith(
        U8("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos")));
    EXPECT_EQ(ed("edUnidade")->text(), "1102");

    // Without type: the interrupted-entry box; the option keeps its visibility.
    caixas.clear();
    DigitaEntidade("1");
    Sql("UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 2");
    DigitaEntidade("2");
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_EQ(caixas.boxes()[0].caption, U8("Lançamento interrompido!!!"));
    EXPECT_TRUE(caixas.boxes()[0].text.startsWith(U8("Tipo da Entidade Não Definido!")));
    EXPECT_TRUE(w<QCheckBox>("rzChEmpresa")->isVisible());
}

// A code that names no entity, or that is not a number at all, opens the picker; the text
// typed never reaches SQL.
TEST_F(TelaExportacao, UnknownOrNonNumericEntityOpensThePicker) {
    for (const char* codigo : {"99", "1 OR 1=1", "1'"}) {
        SCOPED_TRACE(codigo);
        caixas.clear();
        Vigia<TFrmPesquisaEmpresa> volta([](TFrmPesquisaEmpresa& p) { p.reject(); });
        DigitaEntidade(codigo);
        EXPECT_EQ(volta.vezes(), 1);
        ASSERT_EQ(caixas.boxes().size(), 1u) << Todas();
        EXPECT_EQ(caixas.boxes()[0].caption, U8("Atenção!"));
        EXPECT_TRUE(caixas.boxes()[0].text.startsWith(U8("Ficam obrigados ao envio")));
        EXPECT_EQ(ed("edEmpresa")->text(), codigo);
    }
}

TEST_F(TelaExportacao, PickerChoiceFillsTheEntity) {
    Vigia<TFrmPesquisaEmpresa> escolhe([](TFrmPesquisaEmpresa& p) {
        p.cdsLocEmpresa.locate("EMPRESA", 2);
        p.done(TFrmPesquisaEmpresa::mrOk);
    });
    bt("btnEntidade")->click();
    EXPECT_EQ(escolhe.vezes(), 1);
    EXPECT_EQ(ed("edEmpresa")->text(), "2");
    EXPECT_EQ(ed("edUnidade")->text(), "1102");
    EXPECT_EQ(w<QLabel>("lblNome")->text(), U8("CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_FALSE(w<QCheckBox>("rzChEmpresa")->isVisible());
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_EQ(caixas.boxes()[0].caption, U8("Atenção!"));
}

// Status rows: "2" adds a row being filled; "3" marks it empty; "1"/"0" fill lines, date,
// size and path, unless the file has no line (then state 3 and nothing else).
// Date and size in Brazilian forms whatever the machine's locale.
TEST_F(TelaExportacao, StatusRows) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tela->setHoje([] { return QDate(2018, 3, 5); });
    ed("edCaminho")->setText(Pasta());
    auto escreve = [this](const QString& nome, const QByteArray& conteudo) {
        QFile f(Pasta() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    escreve("A.txt", QByteArray(1536 - 3, 'x') + "\r\n" + "y");
    escreve("B.txt", "");
    escreve("C.txt", "a\r\nb\r\n");
    tela->ESCREVE_ESTATUS("A.txt", "2");
    EXPECT_EQ(Estado(0), 2);
    tela->ESCREVE_ESTATUS("A.txt", "1");
    tela->ESCREVE_ESTATUS("B.txt", "2");
    tela->ESCREVE_ESTATUS("B.txt", "1");
    tela->ESCREVE_ESTATUS("C.txt", "2");
    tela->ESCREVE_ESTATUS("C.txt", "0");
    tela->ESCREVE_ESTATUS("D.txt", "2");
    tela->ESCREVE_ESTATUS("D.txt", "3");

    auto* a = lista()->topLevelItem(0);
    EXPECT_EQ(Estado(0), 1);
    EXPECT_EQ(a->text(1), "2");
    EXPECT_EQ(a->text(2), "05/03/2018");
    EXPECT_EQ(a->text(3), "1,5 Kb");
    QLocale::setDefault(antes);
    EXPECT_EQ(a->text(4), Pasta() + "A.txt");
    EXPECT_EQ(Estado(1), 3);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(lista()->topLevelItem(1)->text(c), "");
    EXPECT_EQ(Estado(2), 0);
    EXPECT_EQ(lista()->topLevelItem(2)->text(1), "2");
    EXPECT_EQ(Estado(3), 3);
    EXPECT_EQ(lista()->topLevelItem(3)->text(4), "");
}

// A month: the writers run in the fixed order with their captions, one status row per file,
// every file in the folder, the success box, the journal lock and its note.
TEST_F(TelaExportacao, MonthRunWritesEveryFileInOrderAndLocksTheJournal) {
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos());
    Escolhe(2);
    Gera();

    const auto seq = sagres::SequenciaDaReferencia(false);
    ASSERT_EQ(falsos.legendas.size(), seq.size()) << Todas();
    std::vector<QString> esperadas, linhas;
    for (const auto& a : seq) {
        esperadas.push_back(a.Legenda());
        linhas.push_back("001101032018" + a.NomeArquivo());
    }
    EXPECT_EQ(falsos.legendas, esperadas);
    EXPECT_EQ(Linhas(), linhas);
    for (int i = 0; i < int(seq.size()); ++i) {
        EXPECT_EQ(Estado(i), 1);
        EXPECT_TRUE(QFile::exists(Pasta() + linhas[i])) << linhas[i].toStdString();
        EXPECT_EQ(lista()->topLevelItem(i)->text(1), "2");
    }
    EXPECT_TRUE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!"));
    EXPECT_TRUE(
        Mostrou(U8("Informação"), U8("Trava Diário adicionada com sucesso! Data('31/03/2018').")));
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "2018-03-31");
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 2"), "NULL");
    EXPECT_FALSE(bt("btnVisualizar")->isVisible());
    // The screen is idle again.
    EXPECT_EQ(w<QLabel>("lblStatus")->text(), "");
    EXPECT_EQ(w<QProgressBar>("GTodos")->value(), 0);
    EXPECT_EQ(w<QProgressBar>("GTodos")->maximum(), 43);
    EXPECT_TRUE(bt("btnGeraArq")->isEnabled());
    EXPECT_TRUE(ed("edEmpresa")->isEnabled());
    EXPECT_FALSE(tela->Executando());
    // The folder and the unit are remembered.
    platform::IniFile ini(inst.dataDir() + "ARQ2018/ORVIKPARAM.INI");
    EXPECT_EQ(ini.readString("ORVIK_2014", "CAMINHO"), Pasta());
    EXPECT_EQ(ini.readString("ORVIK_2014", "UNIDADE"), "1101");
}

// A file of the reference without a writer is listed as not produced, with no file of its
// name; the run is not a success and the journal stays unlocked, with or without error rows.
TEST_F(TelaExportacao, LayoutWithoutWriterIsListedAsNotProducedAndNothingIsLocked) {
    const auto seq = sagres::SequenciaDaReferencia(false);
    const std::vector<QString> faltam{"Liquidacao", "SaldosContasCorrentes"};
    for (bool comErro : {false, true}) {
        SCOPED_TRACE(comErro);
        EscritoresFalsos falsos;
        falsos.extra = [comErro](const sagres::ArquivoSagres& a, TdmGeraArquivoTxt& m,
                                 const sagres::Controles& ctl) {
            if (comErro && a.numero == 1) {
                m.AdicionaErro(*ctl.cdsXML_Erros, a.numero, "PPA/LDO", "", "DATA INVALIDA",
                               "INFORME A DATA");
                m.STATUS_TXT = "0";
            }
        };
        sagres::Escritores escritores = falsos.todos();
        for (const QString& nome : faltam) escritores.erase(nome);
        tela->setEscritores(escritores);
        Escolhe(2);
        Gera();

        ASSERT_EQ(Linhas().size(), seq.size()) << Todas();
        for (size_t i = 0; i < seq.size(); ++i) {
            const QString arquivo = "001101032018" + seq[i].NomeArquivo();
            EXPECT_EQ(Linhas()[i], arquivo);
            const bool falta =
                std::find(faltam.begin(), faltam.end(), seq[i].Nome()) != faltam.end();
            EXPECT_EQ(Estado(int(i)), falta ? 4 : (comErro && i == 0 ? 0 : 1))
                << arquivo.toStdString();
            if (falta) {
                EXPECT_FALSE(QFile::exists(Pasta() + arquivo)) << arquivo.toStdString();
                EXPECT_EQ(lista()->topLevelItem(int(i))->text(4), "");
            }
        }
        QString esperado = comErro ? QStringLiteral(
                                         "Arquivos Gerados Com Erro, Clique em "
                                         "Visualizar Erros para Conferir!\r\r")
                                   : QString();
        esperado +=
            U8("Remessa Incompleta: 2 arquivo(s) desta referência não foram produzidos "
               "por esta versão do sistema:\r\rLiquidacao.txt, "
               "SaldosContasCorrentes.txt\r\rOs arquivos não podem ser enviados ao "
               "SAGRES e o Diário não foi travado.");
        EXPECT_TRUE(Mostrou("Resultado...", esperado)) << Todas();
        EXPECT_FALSE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!"));
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
        EXPECT_EQ(bt("btnVisualizar")->isVisible(), comErro);
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
    }
}

// The yearly closing: the five files 45, 46, 47, 49, 50 in that order.
TEST_F(TelaExportacao, YearlyClosingRunsItsFiveFiles) {
    Sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) "
        "VALUES (1, '111110100', '2018-12-31', 33, 0, 0)");
    Sql("INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL) "
        "VALUES (1, '12', '111110100', 0, 0, 0, 0)");
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos());
    Escolhe(13);
    Gera();
    EXPECT_EQ(falsos.nomes, (std::vector<QString>{"SaldosContasContabeis", "SaldosContasCorrentes",
                                                  "RemuneracaoAgentesEletivos", "DividaFundada",
                                                  "DividaFundadaOutraOperacao"}));
    EXPECT_EQ(falsos.legendas,
              (std::vector<QString>{
                  U8("45. SALDOS DAS CONTAS CONTÁBEIS"), U8("46. SALDOS DAS CONTAS CORRENTES"),
                  U8("47. REMUNERAÇÃO AGENTES ELETIVOS"), U8("49. DÍVIDA FUNDADA"),
                  U8("50. DÍVIDA FUNDADA OUTRAS OPERAÇÕES")}));
    ASSERT_EQ(Linhas().size(), 5u);
    EXPECT_EQ(Linhas()[0], "001101132018SaldosContasContabeis.txt");
    EXPECT_EQ(w<QProgressBar>("GTodos")->maximum(), 2);
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "2018-12-31");
}

// "Cancelar" while file N is written: N is finished and listed, N+1 is neither written nor
// listed, the cancel box and no result, no lock.
TEST_F(TelaExportacao, CancelStopsAfterTheCurrentFile) {
    const auto seq = sagres::SequenciaDaReferencia(false);
    for (int n : {1, 12, 46}) {
        SCOPED_TRACE(n);
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        EscritoresFalsos falsos;
        falsos.extra = [&, n](const sagres::ArquivoSagres& a, TdmGeraArquivoTxt&,
                              const sagres::Controles&) {
            if (a.lugarMes == n) bt("BitParar")->click();
        };
        tela->setEscritores(falsos.todos());
        Escolhe(2);
        Gera();
        ASSERT_EQ(Linhas().size(), size_t(n));
        EXPECT_EQ(Estado(n - 1), 1);
        EXPECT_TRUE(QFile::exists(Pasta() + "001101032018" + seq[n - 1].NomeArquivo()));
        if (n < 46) {
            EXPECT_FALSE(QFile::exists(Pasta() + "001101032018" + seq[n].NomeArquivo()));
        }
        EXPECT_TRUE(Mostrou("Gerando Arquivo", U8("Operação Cancelada pelo Usuário!")));
        for (const auto& b : caixas.boxes()) EXPECT_NE(b.caption, "Resultado...");
        EXPECT_EQ(caixas.boxes().back().icon, platform::dialogs::Icon::Error);
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
        EXPECT_TRUE(bt("btnGeraArq")->isEnabled());
        EXPECT_TRUE(cbo()->isEnabled());
    }
}

// The result of a run: error rows × files found × the journal lock before the run.
TEST_F(TelaExportacao, ResultAndJournalLockMatrix) {
    struct Caso {
        bool erro;
        bool arquivos;
        const char* trava;  // TRAVADIARIO before the run
        const char* mensagem;
        const char* depois;  // TRAVADIARIO after the run
        bool nota;
    };
    const char* comErro = "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!";
    const char* nenhum = "Nenhum Arquivo para Ser Exportado!";
    const char* sucesso = "Arquivos Gerados Com Sucesso!";
    const Caso casos[] = {
        {true, true, "NULL", comErro, "NULL", false},
        {true, true, "'2018-02-28'", comErro, "2018-02-28", false},
        {true, true, "'2018-03-31'", comErro, "2018-03-31", false},
        {true, true, "'2018-05-31'", comErro, "2018-05-31", false},
        {true, false, "NULL", comErro, "NULL", false},
        {true, false, "'2018-02-28'", comErro, "2018-02-28", false},
        {true, false, "'2018-03-31'", comErro, "2018-03-31", false},
        {true, false, "'2018-05-31'", comErro, "2018-05-31", false},
        {false, true, "NULL", sucesso, "2018-03-31", true},
        {false, true, "'2018-02-28'", sucesso, "2018-03-31", true},
        {false, true, "'2018-03-31'", sucesso, "2018-03-31", true},
        {false, true, "'2018-05-31'", sucesso, "2018-05-31", false},
        {false, false, "NULL", nenhum, "NULL", false},
        {false, false, "'2018-02-28'", nenhum, "2018-02-28", false},
        {false, false, "'2018-03-31'", nenhum, "2018-03-31", false},
        {false, false, "'2018-05-31'", nenhum, "2018-05-31", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.erro ? "erro " : "") + (c.arquivos ? "arquivos " : "") +
                     c.trava);
        Sql(QString("UPDATE TABEMPRESA SET TRAVADIARIO = %1 WHERE EMPRESA = 1").arg(c.trava));
        EscritoresFalsos falsos;
        falsos.linhas = c.arquivos ? 1 : 0;
        falsos.extra = [&c](const sagres::ArquivoSagres& a, TdmGeraArquivoTxt& m,
                            const sagres::Controles& ctl) {
            if (!c.arquivos) m.STATUS_TXT = "3";
            if (c.erro)
                m.AdicionaErro(*ctl.cdsXML_Erros, a.numero, "PPA/LDO", "", "DATA INVALIDA",
                               "INFORME A DATA");
        };
        tela->setEscritores(falsos.todos({"Orcamento", "UnidadeOrcamentaria"}));
        Escolhe(2);
        Gera();
        EXPECT_EQ(Linhas().size(), sagres::SequenciaDaReferencia(false).size());
        EXPECT_TRUE(Mostrou("Resultado...", c.mensagem)) << Todas();
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), c.depois);
        EXPECT_EQ(Mostrou(U8("Informação"),
                          U8("Trava Diário adicionada com sucesso! Data('31/03/2018').")),
                  c.nota);
        EXPECT_EQ(bt("btnVisualizar")->isVisible(), c.erro);
        EXPECT_EQ(tela->cdsXML_Erros.recordCount(), c.erro ? 1 : 0);
    }
}

// The folder must end with the separator and exist; the entity code must be a number.
TEST_F(TelaExportacao, RefusedInputsStopBeforeAnyFile) {
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos());
    Escolhe(2);
    ed("edCaminho")->setText(QDir(destino.path()).absolutePath());
    Gera();
    EXPECT_EQ(
        Caixas(),
        (std::vector<QString>{U8("Atenção|Caminho Onde Serão Salvos o Arquivos Não Existe ou Está "
                                 "Inacessível!")}));
    ed("edCaminho")->setText(Pasta() + "falta/");
    caixas.clear();
    Gera();
    EXPECT_EQ(caixas.boxes().size(), 1u);
    EXPECT_TRUE(falsos.nomes.empty());

    ed("edCaminho")->setText(Pasta());
    ed("edEmpresa")->setText("1 OR 1=1");
    caixas.clear();
    Gera();
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_EQ(caixas.boxes()[0].caption, U8("Atenção"));
    EXPECT_TRUE(falsos.nomes.empty());
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
}

// A missing code table stops the run with the download message, owned by the screen.
TEST_F(TelaExportacao, MissingCodeTableStops) {
    QFile::remove(inst.dataDir() + "TABDEF/ORVIK_FONTE_RECURSO_2018.XML");
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos());
    Escolhe(2);
    Gera();
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_EQ(caixas.boxes()[0].caption, U8("ATENÇÃO"));
    EXPECT_EQ(caixas.boxes()[0].text,
              U8("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares "
                 "(Tabdef)\r\rInstale a Atualização "));
    EXPECT_EQ(caixas.boxes()[0].owner, platform::dialogs::Owner::Kind::Window);
    EXPECT_TRUE(falsos.nomes.empty());
}

// While files are written every input is disabled but "Cancelar" and the screen does not
// close; all comes back after the run, also when a writer fails.
TEST_F(TelaExportacao, InputsAreDisabledWhileWriting) {
    EscritoresFalsos falsos;
    bool visto = false;
    falsos.extra = [&](const sagres::ArquivoSagres& a, TdmGeraArquivoTxt&,
                       const sagres::Controles&) {
        if (a.numero != 2) return;
        visto = true;
        EXPECT_TRUE(tela->Executando());
        for (const char* nome : {"cboMesSAGRES", "edEmpresa", "btnEntidade", "edUnidade",
                                 "edCaminho", "btnAbrir", "chINICIAL", "chElenco", "rzChEmpresa",
                                 "BitVerificacao", "btnGeraArq", "btnVisualizar"})
            EXPECT_FALSE(w(nome)->isEnabled()) << nome;
        EXPECT_TRUE(bt("BitParar")->isEnabled());
        EXPECT_FALSE(tela->close());
        EXPECT_TRUE(tela->isVisible());
        throw std::runtime_error("falha de escrita");
    };
    tela->setEscritores(falsos.todos({"Orcamento", "UnidadeOrcamentaria", "Programas"}));
    Escolhe(2);
    Gera();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(Contem("falha de escrita")) << Todas();
    EXPECT_EQ(falsos.nomes, (std::vector<QString>{"Orcamento", "UnidadeOrcamentaria"}));
    for (const char* nome : {"cboMesSAGRES", "edEmpresa", "btnEntidade", "edUnidade", "edCaminho",
                             "btnAbrir", "chINICIAL", "BitVerificacao", "btnGeraArq", "BitParar"})
        EXPECT_TRUE(w(nome)->isEnabled()) << nome;
    EXPECT_FALSE(tela->Executando());
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
    EXPECT_TRUE(tela->close());
}

// January stamps the five registers' export dates in one transaction, ends with the
// instructions and the cash-account picture; February stamps nothing.
TEST_F(TelaExportacao, JanuaryStampsTheRegistersAndShowsTheCashAccountPicture) {
    Sql("INSERT INTO DESCON (CONTA, EMPRESA, CLASSPI, DT_INSERIR) "
        "VALUES ('90017-3', 2, NULL, '2018-03-10')");
    const char* contagem =
        "SELECT (SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR <> '2018-01-01') + "
        "(SELECT COUNT(*) FROM RECDIS WHERE DT_INSERIR <> '2018-01-01') + "
        "(SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR <> '2018-01-01') + "
        "(SELECT COUNT(*) FROM VINCODIGO WHERE DT_INSERIR IS DISTINCT FROM '2018-01-01') + "
        "(SELECT COUNT(*) FROM CONPLA_ZENP WHERE DT_INSERIR <> '2018-01-01') FROM RDB$DATABASE";
    ASSERT_NE(Valor(contagem), "0");
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos({"Orcamento"}));

    Escolhe(1);
    Gera();
    EXPECT_NE(Valor(contagem), "0");
    EXPECT_EQ(Valor("SELECT CLASSPI FROM DESCON WHERE CONTA = '90017-3'"), "1");

    Vigia<TFrmHelp> figura([](TFrmHelp& f) { f.accept(); });
    Escolhe(0);
    Gera();
    EXPECT_EQ(Valor(contagem), "0");
    EXPECT_EQ(figura.vezes(), 1);
    EXPECT_EQ(Caixas().back(), U8("Instruções|Não Esqueça de Relacionar a Conta Caixa no Sagres "
                                  "\r\ncomo Mostra a Figura a Seguir!"));
}

// The five January updates and the classification of the bank accounts are one transaction:
// a failure in any of them leaves all undone, and the run stops before any file.
TEST_F(TelaExportacao, JanuaryStampingAndClassificationAreAllOrNothing) {
    Sql("INSERT INTO DESCON (CONTA, EMPRESA, CLASSPI, DT_INSERIR) "
        "VALUES ('90017-3', 2, NULL, '2018-03-10')");
    Sql("CREATE EXCEPTION E_TESTE_BLOQUEIO 'tabela bloqueada'");
    const QString antes = Valor("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR = '2018-01-01'");
    struct Caso {
        const char* gatilho;
        const char* condicao;  // of the trigger: which update fails
    };
    for (const Caso& c : {Caso{"CONPLA_ZENP", "1 = 1"},
                          Caso{"DESCON", "NEW.CLASSPI IS DISTINCT FROM OLD.CLASSPI"}}) {
        SCOPED_TRACE(c.gatilho);
        Sql(QString("CREATE OR ALTER TRIGGER T_TESTE_BLOQUEIO FOR %1 BEFORE UPDATE AS "
                    "BEGIN IF (%2) THEN EXCEPTION E_TESTE_BLOQUEIO; END")
                .arg(c.gatilho, c.condicao));
        EscritoresFalsos falsos;
        tela->setEscritores(falsos.todos({"Orcamento"}));
        Escolhe(0);
        Gera();
        EXPECT_TRUE(Contem("E_TESTE_BLOQUEIO") || Contem("tabela bloqueada")) << Todas();
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR = '2018-01-01'"), antes);
        EXPECT_EQ(Valor("SELECT CLASSPI FROM DESCON WHERE CONTA = '90017-3'"), "NULL");
        EXPECT_TRUE(falsos.nomes.empty());
        EXPECT_TRUE(bt("btnGeraArq")->isEnabled());
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());
        Sql("DROP TRIGGER T_TESTE_BLOQUEIO");
    }
}

}  // namespace

namespace {

// A reference typed by hand that is not an item, and the separator row, are refused by the run.
TEST_F(TelaExportacao, ReferenceMustBeAnItemOfTheList) {
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos());
    Escolhe(2);
    cbo()->setEditText(U8("03 - Marco"));
    Gera();
    EXPECT_EQ(Caixas(), (std::vector<QString>{U8("Atenção|Escolha o Mês de Referência !")}));
    caixas.clear();
    cbo()->setCurrentIndex(12);
    Gera();
    EXPECT_EQ(Caixas(), (std::vector<QString>{U8("Atenção|Selecione uma Referência Válida!")}));
    EXPECT_TRUE(falsos.nomes.empty());
}

// "Cancelar" clicked before the first file: the run stops with "Operação Cancelada!!".
TEST_F(TelaExportacao, CancelBeforeTheFirstFile) {
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos());
    Escolhe(2);
    QMetaObject::invokeMethod(bt("BitParar"), "click", Qt::QueuedConnection);
    Gera();
    EXPECT_TRUE(falsos.nomes.empty());
    EXPECT_EQ(Caixas().back(), U8("Atenção|Operação Cancelada!!"));
    EXPECT_TRUE(bt("btnGeraArq")->isEnabled());
}

// A folder whose name the configuration's code page cannot hold is refused before anything
// is remembered or written.
TEST_F(TelaExportacao, FolderNameOutsideTheConfigurationsCodePageIsRefused) {
    const QString pasta = Pasta() + QString::fromUtf8("remessa-\u6587\u4ef6/");
    ASSERT_TRUE(QDir().mkpath(pasta));
    EscritoresFalsos falsos;
    tela->setEscritores(falsos.todos());
    Escolhe(2);
    ed("edCaminho")->setText(pasta);
    Gera();
    EXPECT_TRUE(falsos.nomes.empty());
    EXPECT_TRUE(Contem(U8("Contém Caracteres que Não Podem Ser Gravados na Configuração!")))
        << Todas();
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
    platform::IniFile ini(inst.dataDir() + "ARQ2018/ORVIKPARAM.INI");
    EXPECT_NE(ini.readString("ORVIK_2014", "CAMINHO"), pasta);
    EXPECT_FALSE(ini.readString("ORVIK_2014", "CAMINHO").contains('?'));
}

// A writer that fails leaves its row in the failed state, never "being filled"; the run stops
// there without a result and without a lock.
TEST_F(TelaExportacao, FailedWriterEndsItsRowFailed) {
    EscritoresFalsos falsos;
    falsos.extra = [](const sagres::ArquivoSagres& a, TdmGeraArquivoTxt&,
                      const sagres::Controles&) {
        if (a.numero == 2) throw std::runtime_error("disco cheio");
    };
    tela->setEscritores(falsos.todos());
    Escolhe(2);
    Gera();
    ASSERT_EQ(Linhas().size(), 2u) << Todas();
    EXPECT_EQ(Estado(0), 1);
    EXPECT_EQ(Estado(1), 0);
    EXPECT_TRUE(Contem("disco cheio")) << Todas();
    EXPECT_FALSE(Contem("Arquivos Gerados Com Sucesso!"));
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
    EXPECT_FALSE(tela->Executando());
}

// The folder chooser fills the folder only with a folder that exists.
TEST_F(TelaExportacao, FolderChooser) {
    const QString outra = Pasta() + "remessa/";
    QDir().mkpath(outra);
    for (const QString& escolhida : {Pasta() + "falta/", QString(), outra}) {
        Vigia<TfrmOpenDiretorio> escolhe([&](TfrmOpenDiretorio& d) {
            d.DiretorioSelecionado = escolhida;
            d.done(TfrmOpenDiretorio::mrCancel);
        });
        ed("edCaminho")->setText("/antes/");
        bt("btnAbrir")->click();
        EXPECT_EQ(escolhe.vezes(), 1);
        EXPECT_EQ(ed("edCaminho")->text(), escolhida == outra ? outra : QString("/antes/"));
    }

    // The chooser opens on the folder of the edit.
    QString aberta;
    Vigia<TfrmOpenDiretorio> abre([&aberta](TfrmOpenDiretorio& d) {
        aberta = d.Caminho();
        d.done(TfrmOpenDiretorio::mrCancel);
    });
    ed("edCaminho")->setText(outra);
    bt("btnAbrir")->click();
    EXPECT_EQ(aberta, outra);
}

// Double-clicking a written file opens it with the program of BLOCO_NOTAS; a row in state 3
// opens nothing.
TEST_F(TelaExportacao, DoubleClickOpensTheFileWithTheConfiguredEditor) {
    const QString marca = Pasta() + "aberto.txt";
    const QString editor = Pasta() + "editor.sh";
    {
        // The editor writes its argument under another name and renames it: the marker is
        // there whole or not at all.
        QFile f(editor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            QString("#!/bin/sh\necho \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(marca).toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    platform::IniFile(inst.iniPath()).writeString("ORVIK_2014", "BLOCO_NOTAS", editor);
    EscritoresFalsos falsos;
    falsos.extra = [](const sagres::ArquivoSagres& a, TdmGeraArquivoTxt& m,
                      const sagres::Controles&) {
        if (a.numero == 2) m.STATUS_TXT = "3";
    };
    tela->setEscritores(falsos.todos({"Orcamento", "UnidadeOrcamentaria"}));
    Escolhe(2);
    Gera();
    ASSERT_EQ(Estado(0), 1);
    ASSERT_EQ(Estado(1), 3);

    auto duploClique = [this](int linha) {
        lista()->setCurrentItem(lista()->topLevelItem(linha));
        emit lista()->itemDoubleClicked(lista()->topLevelItem(linha), 0);
    };
    const QString arquivo = Pasta() + "001101032018Orcamento.txt";

    // The screen's own road starts the configured editor as a process of its own.
    duploClique(0);
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(marca) && relogio.elapsed() < 60000) QThread::msleep(20);
    QFile aberto(marca);
    ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(aberto.readAll()).trimmed(), arquivo);

    // Which file goes to which editor, recorded: a row with nothing to send opens nothing.
    std::vector<std::pair<QString, QString>> abertos;
    tela->setAbreEditor(
        [&abertos](const QString& e, const QString& a) { abertos.emplace_back(e, a); });
    duploClique(1);
    EXPECT_TRUE(abertos.empty());
    duploClique(0);
    EXPECT_EQ(abertos, (std::vector<std::pair<QString, QString>>{{editor, arquivo}}));
}

// "Verificar Unidade Orçamentária" on the demo data: nothing inconsistent, said in a message.
TEST_F(TelaExportacao, BudgetUnitCheckOnDemand) {
    Escolhe(2);
    bt("BitVerificacao")->click();
    EXPECT_EQ(Caixas(), (std::vector<QString>{QApplication::applicationName() + "|" +
                                              U8("Nenhuma Inconsistência Referente as Unidades "
                                                 "Orçamentárias Encontrada!")}))
        << Todas();
}

}  // namespace
