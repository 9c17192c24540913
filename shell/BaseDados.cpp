#include "shell/BaseDados.h"

#include <QDate>
#include <QFileInfo>

#include "pcasp/TPCASPDataZENP.h"
#include "platform/IniFile.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/AppException.h"
#include "shell/Configuracao.h"

namespace shell {

Tdm* dm = nullptr;
TransacaoRegistro TransacaoGlobal;
QString NomeSistema;

namespace {

using platform::sql::ClientDataset;
using platform::sql::Connection;
using platform::sql::FieldDef;
using platform::sql::FieldType;
using platform::sql::Query;
using platform::sql::UpdateKind;
using platform::sql::UpdateMode;
namespace dlg = platform::dialogs;

const QString kMascaraValor = QStringLiteral("#,0.00;-#,0.00");

FieldDef Inteiro(const QString& nome, bool obrigatorio = false, bool chave = false) {
    FieldDef f;
    f.name = nome;
    f.type = FieldType::Integer;
    f.required = obrigatorio;
    f.key = chave;
    return f;
}
FieldDef Texto(const QString& nome, int tamanho, bool obrigatorio = false) {
    FieldDef f;
    f.name = nome;
    f.type = FieldType::String;
    f.size = tamanho;
    f.required = obrigatorio;
    return f;
}
FieldDef Juncao(const QString& nome, int tamanho) {
    FieldDef f = Texto(nome, tamanho);
    f.excludeFromUpdate = true;
    return f;
}
FieldDef Data(const QString& nome) {
    FieldDef f;
    f.name = nome;
    f.type = FieldType::Date;
    return f;
}
FieldDef Valor(const QString& nome) {
    FieldDef f;
    f.name = nome;
    f.type = FieldType::Float;
    f.displayFormat = kMascaraValor;
    return f;
}

// SQL of the register of authorizers or managers. The unit's name is joined on
// the whole CODLO, the code the registers store, as the list and the export join it.
QString SqlCargo(const QString& tabela, const QString& a) {
    return "SELECT\r\n    " + a + ".CODIGO,\r\n    " + a + ".CODIGO_AG, A.CPF, A.NOME,\r\n    " +
           a + ".UNIDADE, T.NOME AS \"NOME_UNIDADE\",\r\n    " + a + ".DTINI,\r\n    " + a +
           ".DTFIM\r\nFROM " + tabela + " " + a +
           "\r\nINNER JOIN MALDO_AGENTEPOLITICO A ON A.CODIGO = " + a +
           ".CODIGO_AG\r\nLEFT JOIN  TABUNIDADE T ON T.CODLO = " + a + ".UNIDADE\r\nWHERE " + a +
           ".CODIGO =:CODIGO";
}

// Client dataset reading through `sql` on `con` with the given text.
void Liga(ClientDataset& cds, Query& sql, Connection& con, const QString& texto = {}) {
    sql.setConnection(&con);
    if (!texto.isEmpty()) sql.setSql(texto);
    cds.setProvider(&sql);
}

// Post error: the translator explains it; the post still fails.
void PostError(ClientDataset&, const platform::sql::Error& e) { TrataErroGravacao(e); }

// A deletion that failed is dropped; an insertion or modification keeps the
// values the row now holds.
platform::sql::ReconcileAction Reconcile(ClientDataset&, const platform::sql::Error&,
                                         UpdateKind kind) {
    return kind == UpdateKind::Delete ? platform::sql::ReconcileAction::Cancel
                                      : platform::sql::ReconcileAction::Correct;
}

void CodigoZero(ClientDataset& cds) { cds.fieldByName("CODIGO").setValue(0); }

struct ZenpIni {
    QString ano;
    QString dll;
};
ZenpIni LeZenpIni() {
    const platform::IniFile ini(LocalArquivoIni("ZENP.INI", false) + "Zenp.ini");
    return {ini.readString("ZENP", "ano"), ini.readString("ZENP", "DLL")};
}

// The year before the configuration file's, as text.
QString AnoAnterior(const ZenpIni& ini) {
    bool ok = false;
    const int ano = ini.ano.trimmed().toInt(&ok);
    if (!ok)
        throw platform::sql::ConversionError(platform::sql::ErrorKind::InvalidInteger, ini.ano);
    return QString::number(ano - 1);
}

void ParametrosComuns(Connection& c) {
    auto& p = c.params();
    p.userName = UsuarioBanco;
    p.password = SenhaBanco;
    p.sqlDialect = 3;
    p.lockTimeout = EsperaRegistroBloqueado;
}

// A message after which the program ends, as it says; nothing else may follow it. The end is
// requested before the pending work is abandoned, so it happens whoever meets the abort on its
// way (the reconnection after a lost connection runs inside an export run or a screen's action).
// Once the program is ending, work that still tries the connection before control returns to the
// event loop is abandoned the same way without telling it again.
[[noreturn]] void FinalizaCom(const QString& texto) {
    if (!platform::terminationRequested())
        dlg::show("Erro na Base de Dados", texto, dlg::Icon::Error, dlg::Buttons::Ok,
                  dlg::Owner::application());
    platform::abortProgram(1);
}

}  // namespace

Tdm::Tdm() {
    dm = this;
    Conexao.beforeConnect = [this](Connection& c) { ConexaoBeforeConnect(c); };
    ConexaoAnt.beforeConnect = [this](Connection& c) { ConexaoAntBeforeConnect(c); };
    ConexaoPCASP.beforeConnect = [this](Connection& c) { ConexaoPCASPBeforeConnect(c); };
    for (Connection* c : {&Conexao, &ConexaoAnt, &ConexaoPCASP}) ParametrosComuns(*c);

    qrAux.setConnection(&Conexao);
    qrAtualiza.setConnection(&Conexao);
    Liga(cdsAux, sqlAux, Conexao);
    Liga(qrCliente, sqlCliente, Conexao, "SELECT * FROM CADCLI");
    Liga(CdsEntidade, sqlEntidade, Conexao, "select * from tabempresa order by empresa ascending");
    CdsEntidade.providerOptions().updateMode = UpdateMode::AllValues;

    Liga(cdsAGENTE, sqlAGENTE, Conexao,
         "SELECT * FROM MALDO_AGENTEPOLITICO AG\r\nWHERE CODIGO =:CODIGO");
    cdsAGENTE.fieldDefs() = {Inteiro("CODIGO", true, true),
                             Texto("CPF", 15),
                             Texto("RG", 10),
                             Texto("ORGAO", 10),
                             Texto("NOME", 60),
                             Texto("MUNICIPIO", 60),
                             Texto("UF", 2),
                             Texto("EMAIL", 50),
                             Texto("TIPO", 1),
                             Data("DATA")};
    Liga(cdsORDENADOR, sqlORDENADOR, Conexao, SqlCargo("MALDO_ORDENADOR", "O"));
    cdsORDENADOR.fieldDefs() = {Inteiro("CODIGO", true, true),
                                Inteiro("CODIGO_AG"),
                                Juncao("CPF", 15),
                                Juncao("NOME", 60),
                                Texto("UNIDADE", 10),
                                Juncao("NOME_UNIDADE", 60),
                                Data("DTINI"),
                                Data("DTFIM")};
    Liga(cdsGESTOR, sqlGESTOR, Conexao, SqlCargo("MALDO_GESTOR", "G"));
    cdsGESTOR.fieldDefs() = {Inteiro("CODIGO", true, true),
                             Inteiro("CODIGO_AG"),
                             Juncao("CPF", 15),
                             Juncao("NOME", 60),
                             Data("DTINI"),
                             Data("DTFIM"),
                             Texto("UNIDADE", 10),
                             Juncao("NOME_UNIDADE", 60)};
    Liga(cdsRESPO, sqlRESPO, Conexao, "SELECT * FROM MALDO_RESPOSANVEL\r\nWHERE CODIGO =:CODIGO");
    cdsRESPO.fieldDefs() = {Inteiro("CODIGO", true, true),
                            Texto("CPF", 11),
                            Texto("CRC", 10),
                            Texto("NOME", 60),
                            Texto("TIPO", 1),
                            Texto("RAZAO", 70),
                            Texto("CNPJ", 14),
                            Texto("DDDFONE", 2),
                            Texto("FONE", 8),
                            Texto("CELULAR", 8),
                            Texto("EMAIL", 50),
                            Texto("ENDERECO", 50),
                            Texto("NUMERO", 4),
                            Texto("COMPLEMENTO", 50),
                            Texto("BAIRRO", 30),
                            Texto("MUNICIPIO", 60),
                            Texto("ESTADO", 2),
                            Texto("CEP", 8),
                            Texto("ATIVO", 1)};
    for (ClientDataset* c : {&cdsAGENTE, &cdsORDENADOR, &cdsGESTOR, &cdsRESPO}) {
        c->providerOptions().quoteIdentifiers = true;
        // The insert trigger numbers a new row; the record takes that number.
        c->providerOptions().returnKeys = true;
        c->setParam("CODIGO", platform::sql::Value(qlonglong(0)));
        c->onNewRecord = CodigoZero;
        c->onPostError = PostError;
        c->onReconcileError = Reconcile;
    }
    // Update errors of the agents' provider reach the translator before the
    // row is settled.
    cdsAGENTE.onReconcileError = [](ClientDataset& cds, const platform::sql::Error& e,
                                    UpdateKind kind) {
        TrataErroGravacao(e);
        return Reconcile(cds, e, kind);
    };

    Liga(cdsORVIK_CPP, sqlORVIK_CPP, Conexao, "select * from ORVIK_CPP");
    cdsORVIK_CPP.fieldDefs() = {Inteiro("TPREGIME", true), Texto("DESCREGIME", 50, true),
                                Inteiro("TPFOLHA", true),  Texto("DESCFOLHA", 50, true),
                                Valor("VLBASECALC"),       Valor("VLREMUN"),
                                Valor("VLDEVIDO"),         Valor("VLCONTAB"),
                                Valor("VLBENEFICIO"),      Valor("VLRECOLHIDO"),
                                Texto("MES", 2, true),     Valor("VLRECOLHIDO_MULTAS"),
                                Inteiro("EMPRESA")};
    Liga(cdsORVIK_CPS, sqlORVIK_CPS, Conexao, "select * from ORVIK_CPS");
    cdsORVIK_CPS.fieldDefs() = {Inteiro("TPREGIME", true), Texto("DESCREGIME", 50, true),
                                Inteiro("TPFOLHA", true),  Texto("DESCFOLHA", 50, true),
                                Valor("VLBASECALC"),       Valor("VLRETIDO"),
                                Valor("VLCONTAB"),         Valor("VLRECOPRIN"),
                                Valor("VLRECOMTJUROS"),    Texto("MES", 2, true),
                                Inteiro("EMPRESA")};
    // No key: a row is found by every value it was read with, the entity and
    // the month among them, so a save never reaches another entity's or
    // another month's rows that hold the same figures.
    for (ClientDataset* c : {&cdsORVIK_CPP, &cdsORVIK_CPS})
        c->providerOptions().updateMode = UpdateMode::AllValues;

    Liga(cdsPCASP, sqlPCASP, ConexaoPCASP);
    QrPcasp.setConnection(&ConexaoPCASP);

    Liga(cdsAux2, sqlAux2, Conexao);
    Liga(cdsAuxAnt, sqlAuxAnt, ConexaoAnt);
    Liga(cdsCadCli, sqlCadCli, Conexao, "select * from cadcli");
    Liga(cdsESTAT, sqlESTAT, Conexao,
         "SELECT * FROM MALDO_ESTATISTICA\r\nWHERE REFERENCIA =:REFERENCIA");
    {
        FieldDef ref = Texto("REFERENCIA", 10);
        ref.key = true;
        cdsESTAT.fieldDefs().push_back(ref);
        for (int i = 1; i <= 21; ++i)
            cdsESTAT.fieldDefs().push_back(
                Inteiro(QStringLiteral("CAMPO_%1").arg(i, 2, 10, QChar('0'))));
    }
    Liga(cdsLANC, sqlLANC, Conexao, "SELECT * FROM TCE_LANC_CONTABIL L WHERE L.CHAVE IS NULL;");
    cdsLANC.onPostError = PostError;
    cdsLANC.onReconcileError = Reconcile;
    qrLANC.setConnection(&Conexao);
    qrLANC.setSql(
        "SELECT COALESCE(MAX(L.SEQ), 0)+1 AS COD FROM TCE_LANC_CONTABIL L WHERE "
        "L.EMPRESA=:EMPRESA AND L.MES=:MES;");
    qrDEL_LANC.setConnection(&Conexao);
    qrDEL_LANC.setSql("DELETE FROM TCE_LANC_CONTABIL L WHERE L.EMPRESA=:EMPRESA AND L.MES=:MES;");
    Liga(cdsPLANO, sqlPLANO, Conexao);
    Liga(cdsCC, sqlCC, Conexao, "select * from ORVIK_SALDO_CC where empresa is null");
    Liga(cdsFORNECEDOR, sqlFORNECEDOR, Conexao, "SELECT * FROM SAGRES_FORNECEDOR");

    try {
        DataModuleCreate();
    } catch (const platform::ProgramAbort&) {
        dm = nullptr;
        throw;
    } catch (const std::exception& e) {
        platform::handleException(e);
    }
}

Tdm::~Tdm() {
    if (dm == this) dm = nullptr;
}

void Tdm::DataModuleCreate() {
    qrCliente.open();
    const QString exercicio = qrCliente.fieldByName("mexer").asString();
    const QString estado = qrCliente.fieldByName("est").asString();
    CriaServicoPCASP(estado, exercicio);
}

void Tdm::CriaServicoPCASP(const QString& Estado, const QString& Exercicio) {
    // The MG customer whose charts up to 2017 key the source of funds by fund group and
    // code is named by its CNPJ in the module's settings (empty: no entity is).
    const QString cnpjFonteAntigaMG = platform::IniFile(ArquivoParametrosModulo())
                                          .readString(QString::fromLatin1(SecaoParametrosModulo),
                                                      QStringLiteral("CNPJ_FONTE_ANTIGA_MG"))
                                          .trimmed();
    PCASP_OBJ = pcasp::CriaPCASP(Estado, Exercicio, Conexao, ConexaoPCASP, cnpjFonteAntigaMG);
}

void Tdm::ConexaoBeforeConnect(Connection& c) {
    const ZenpIni ini = LeZenpIni();
    if (!ExisteBaseDados("ZENP" + ini.ano + ".FDB", "D"))
        FinalizaCom("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
    BibConexao = {"dbexpida.dll", ini.dll.isEmpty() ? QStringLiteral("gds32.DLL") : ini.dll};
    c.params().clientLibrary = BibliotecaClienteFirebird(ini.dll);
    c.params().database = RetornaCaminho("B") + "ZENP" + ini.ano + ".FDB";
}

void Tdm::ConexaoAntBeforeConnect(Connection& c) {
    const ZenpIni ini = LeZenpIni();
    const QString anterior = AnoAnterior(ini);
    if (!ExisteBaseDados("ZENP" + anterior + ".FDB", "DA"))
        dlg::show("Atençao",
                  "Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios "
                  "ficarão incompletos sem essas informações!",
                  dlg::Icon::Warning, dlg::Buttons::Ok, dlg::Owner::application());
    BibConexaoAnt = {"dbexpida30.dll", ini.dll.isEmpty() ? QStringLiteral("gds32.DLL") : ini.dll};
    c.params().database = RetornaCaminho("BA") + "ZENP" + anterior + ".FDB";
    c.params().clientLibrary = BibliotecaClienteFirebird(ini.dll);
}

ExercicioAnterior Tdm::AbreExercicioAnterior() {
    if (ConexaoAnt.connected()) return {true, true, {}};
    const QString arquivo = "ZENP" + AnoAnterior(LeZenpIni()) + ".FDB";
    const QString caminho = RetornaCaminho("DA") + arquivo;
    if (!QFileInfo::exists(caminho))
        return {false, false, QStringLiteral("a base de dados %1 não foi encontrada").arg(caminho)};
    // Tested first, so that the connection's own warning about a database it cannot open
    // never shows beside the caller's message; the engine's reason is in the log.
    if (!ExisteBaseDados(arquivo, "DA"))
        return {false, true, QStringLiteral("a base de dados %1 não pôde ser aberta").arg(caminho)};
    try {
        ConexaoAnt.open();
    } catch (const platform::sql::Error& e) {
        return {false, true,
                QStringLiteral("a base de dados %1 não pôde ser aberta (%2)")
                    .arg(caminho, e.message())};
    }
    return {true, true, {}};
}

void Tdm::ConexaoPCASPBeforeConnect(Connection& c) {
    // The driver-file check of the Windows build has no counterpart here:
    // the Firebird client is the only library involved.
    const platform::IniFile ini(LocalArquivoIni("ZENP.INI", false) + "Zenp.ini");
    QString dll = ini.readString("ZENP", "DLL", "FBCLIENT.DLL");
    if (dll.isEmpty()) dll = "FBCLIENT.DLL";
    if (!ExisteBaseDados("TCE_PCASP.FDB", "TD"))
        FinalizaCom(
            "Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será "
            "finalizado.");
    BibConexaoPCASP = {"dbxfb.dll", dll};
    c.params().database = RetornaCaminho("TB") + "TCE_PCASP.FDB";
    c.params().clientLibrary = BibliotecaClienteFirebird(dll);
    c.params().serverCharSet = "WIN1252";
}

void TransacaoRegistro::Inicia(Connection& c) {
    c.startTransaction();
    conexao_ = &c;
}

void TransacaoRegistro::Confirma() {
    if (!conexao_) return;
    Connection* c = conexao_;
    conexao_ = nullptr;
    c->commit();
}

void TransacaoRegistro::Desfaz() {
    if (!conexao_) return;
    Connection* c = conexao_;
    conexao_ = nullptr;
    c->rollback();
}

bool VerificaVersaoBanco(bool Mostrar) {
    Query& q = dm->qrAux;
    q.close();
    q.clearSql();
    q.setSql("SELECT NROSCRIPT FROM VERSAO");
    bool ok = false;
    try {
        q.open();
        QString atual;
        qlonglong numero = 0;
        if (!q.isEmpty()) {
            const auto campo = q.fieldByName("NROSCRIPT");
            if (!campo.isNull()) {
                numero = campo.asInteger();
                atual = QString::number(numero);
            }
        }
        ok = numero > 10352;
        if (!ok && Mostrar)
            dlg::show(
                "Atenção",
                "Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TABDEF no "
                "mínimo para o script " +
                    QStringLiteral("10353") + " !" + "\r" +
                    "O script atual do seu banco de dados é " + atual + "." + "\r" +
                    "O módulo será finalizado!",
                dlg::Icon::Information, dlg::Buttons::Ok, dlg::Owner::application());
    } catch (...) {
        q.close();
        throw;
    }
    q.close();
    return ok;
}

quint16 UltimoDiaMes(quint16 Mes, quint16 Ano) {
    int mes = int(Mes) + 1;
    int ano = Ano;
    if (mes > 12) {
        mes = 1;
        ++ano;
    }
    // The first day of the month after, and the day before it, are days of the calendar
    // (years 1 to 9999); a day outside it is a date that does not exist, named (dd/mm/yyyy)
    // as the handler tells any invalid date, by its kind.
    const auto invalida = [](int dia, int m, int a) {
        const QLatin1Char zero('0');
        return platform::sql::ConversionError(
            platform::sql::ErrorKind::InvalidDate,
            QStringLiteral("%1/%2/%3").arg(dia, 2, 10, zero).arg(m, 2, 10, zero).arg(a));
    };
    if (ano < 1 || ano > 9999) throw invalida(1, mes, ano);
    if (ano == 1 && mes == 1) throw invalida(31, 12, 0);
    return quint16(QDate(ano, mes, 1).addDays(-1).day());
}

QString FiltroEmpresasGrupo(const QString& Prefixo, const QString& Grupo) {
    bool ok = false;
    const qlonglong grupo = Grupo.trimmed().toLongLong(&ok);
    if (!ok) throw platform::sql::ConversionError(platform::sql::ErrorKind::InvalidInteger, Grupo);
    Query& q = dm->qrAux;
    q.close();
    q.clearSql();
    q.setSql("select EMPRESA from TABEMPREL WHERE GRUPO = :GRUPO");
    q.setParam("GRUPO", platform::sql::Value(grupo));
    q.open();
    QString filtro;
    for (q.first(); !q.eof(); q.next())
        filtro += " OR " + Prefixo + "EMPRESA=" + q.fieldByName("EMPRESA").asString();
    if (filtro.isEmpty()) return {};
    return "(" + filtro.mid(3).trimmed() + ")";
}

bool ExisteEmpresaTipo2(const QString& Filtro) {
    Query& q = dm->qrAux;
    q.close();
    q.clearSql();
    q.setSql("SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2 " + Filtro);
    q.open();
    return !q.isEmpty();
}

Inicio IniciaPrograma() {
    Inicio r;
    try {
        r.modulo = std::make_unique<Tdm>();
        if (!VerificaVersaoBanco(true)) {
            dm->Conexao.close();
            // Refused like the other start-up failures, unless a termination signal ended
            // the gate's message first.
            r.codigoSaida = platform::terminationRequested() ? platform::terminationExitCode() : 1;
            return r;
        }
        r.continua = !platform::terminationRequested();
        r.codigoSaida = platform::terminationExitCode();
    } catch (const platform::ProgramAbort& a) {
        r.codigoSaida = a.exitCode();
    } catch (const std::exception& e) {
        platform::handleException(e);
        r.codigoSaida = 1;
    }
    return r;
}

}  // namespace shell
