#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "shell/BaseDados.h"
#include "shell/uDm_Log.h"

namespace shell {

// State of the record a module works on.
enum class tCondicao { tIndefinida, tConsultando, tIncluindo, tAlterando, tExcluindo };

// Outcome of _Salvar: success, or the failure with the error that caused it.
struct ResultadoSalvar {
    bool Sucesso = true;
    QString Erro;
    explicit operator bool() const { return Sucesso; }
};

// Base of every data module that produces a report or an export file.
//
// A descendant declares its datasets as members of the kinds below; each one
// joins the module's list when it is constructed and is bound at once to the
// module's connection (dm->Conexao from creation on), and setting Conexao
// later rebinds every dataset of the list:
//
//   class TdmAnexo_II : public TdmBase {
//   public:
//       Consulta sqlContas{this, "sqlContas", "SELECT ... WHERE EMPRESA = :EMPRESA"};
//       Conjunto cdsContas{this, "cdsContas", sqlContas};
//   };
//
// The module reports to its screen through the message and focus texts and
// never shows anything itself.
class TdmBase {
public:
    class Consulta;
    class Conjunto;

private:
    // The module's datasets, in declaration order (declared before the
    // members that join them). Not owned: each member leaves on destruction.
    std::vector<Consulta*> FConsultas;
    std::vector<Conjunto*> FConjuntos;
    platform::sql::Connection* FConexao = nullptr;

public:
    // A query dataset of a module, bound to the module's connection.
    class Consulta : public platform::sql::Query {
    public:
        Consulta(TdmBase* dono, QString nome, const QString& sql = {});
        ~Consulta() override;
        Consulta(const Consulta&) = delete;
        Consulta& operator=(const Consulta&) = delete;
        const QString& Name() const { return FNome; }

    private:
        TdmBase* FDono;
        QString FNome;
    };

    // A client dataset of a module, reading through one of its query datasets
    // and writing back through it; found by name by _Salvar.
    class Conjunto : public platform::sql::ClientDataset {
    public:
        Conjunto(TdmBase* dono, QString nome, Consulta& provedor);
        ~Conjunto() override;
        Conjunto(const Conjunto&) = delete;
        Conjunto& operator=(const Conjunto&) = delete;
        const QString& Name() const { return FNome; }

    private:
        TdmBase* FDono;
        QString FNome;
    };

    // Runs DataModuleCreate: binds the module to dm->Conexao when the central
    // module exists; otherwise it stays unbound until Conexao is set.
    TdmBase();
    virtual ~TdmBase();
    TdmBase(const TdmBase&) = delete;
    TdmBase& operator=(const TdmBase&) = delete;

    // Scratch queries of the module.
    Consulta sqlAux{this, "sqlAux"};
    Consulta sqlValida{this, "sqlValida"};
    Consulta sqlBusca{this, "sqlBusca"};
    Consulta sqlAtualiza{this, "sqlAtualiza"};

    TransacaoRegistro TD;  // the module's own transaction on its connection
    int Erros = 0;         // error counter kept by descendants
    TdmNewLog _Log;        // the module's audit logger, bound to its connection

    platform::sql::Connection* Conexao() const { return FConexao; }
    // Binds the logger and every query dataset of the module to the connection.
    void SetConexao(platform::sql::Connection* conexao);

    // Every query dataset and client dataset the module holds, in declaration order.
    const std::vector<Consulta*>& Consultas() const { return FConsultas; }
    const std::vector<Conjunto*>& Conjuntos() const { return FConjuntos; }
    // The client dataset of that name (letter case ignored), or null.
    Conjunto* FindConjunto(const QString& nome) const;

    // Message and focus texts left for the screen.
    const QString& MsgSucesso() const { return FMsgSucesso; }
    void SetMsgSucesso(const QString& v) { FMsgSucesso = v; }
    const QString& MsgErro() const { return FMsgErro; }
    void SetMsgErro(const QString& v) { FMsgErro = v; }
    const QString& MsgPergunta() const { return FMsgPergunta; }
    void SetMsgPergunta(const QString& v) { FMsgPergunta = v; }
    const QString& ComponenteFocus() const { return FComponenteFocus; }
    void SetComponenteFocus(const QString& v) { FComponenteFocus = v; }
    const QString& TabFocus() const { return FTabFocus; }
    void SetTabFocus(const QString& v) { FTabFocus = v; }
    const QString& TabFocus2() const { return FTabFocus2; }
    void SetTabFocus2(const QString& v) { FTabFocus2 = v; }
    const QString& ComponenteClick() const { return FComponenteClick; }
    void SetComponenteClick(const QString& v) { FComponenteClick = v; }
    // Empties the seven texts above; Condicao, Erros and TD stay as they are.
    void LimparMsgs();

    tCondicao Condicao() const { return FCondicao; }
    void SetCondicao(tCondicao c) { FCondicao = c; }
    bool Incluindo() const { return FCondicao == tCondicao::tIncluindo; }
    bool Alterando() const { return FCondicao == tCondicao::tAlterando; }

    // The central module's texts of the family's session (empty in this program).
    QString Zenp_Empresa() const;
    QString Zenp_Usuario() const;
    QString Zenp_Codigo() const;

    // A number with thousands separators in the program's number format:
    // mask "0.00" formats with "#,0.00;-#,0.00". NULL or an empty value is 0.
    static QString FormataComMascara(const QString& vMascara, const platform::sql::Value& vValor);

    // Applies the pending changes of the named client datasets of the module
    // in one transaction on its connection, all or nothing. On success the
    // first one's data packet goes to `saida`; failure (an update refused, an
    // unknown name, any error) rolls everything back and carries the error.
    // Every named dataset is closed afterwards.
    ResultadoSalvar _Salvar(const QStringList& nomes, QByteArray& saida);

private:
    void DataModuleCreate();

    QString FMsgSucesso;
    QString FMsgErro;
    QString FMsgPergunta;
    QString FComponenteFocus;
    QString FTabFocus;
    QString FTabFocus2;
    QString FComponenteClick;
    tCondicao FCondicao = tCondicao::tIndefinida;
};

// The plain base module created at start-up; null before and after.
extern TdmBase* dmBase;

// The base module and the audit logger the entry creates after the central
// module, living until the program ends (dmBase, dmNewLog).
struct ModulosDeInicio {
    ModulosDeInicio();
    ~ModulosDeInicio();
    ModulosDeInicio(const ModulosDeInicio&) = delete;
    ModulosDeInicio& operator=(const ModulosDeInicio&) = delete;

    TdmBase Base;
    TdmNewLog Log;
};

}  // namespace shell
