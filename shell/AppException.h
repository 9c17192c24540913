#pragma once

#include <QString>
#include <exception>

namespace platform::sql {
class DatabaseError;
class Error;
}  // namespace platform::sql

namespace shell {

// Hosts the global handler of errors that no operation caught; never shown.
class TfrmAppException {
public:
    // Shows the fixed Portuguese message the error's kind and text call for;
    // after a lost connection closes and reopens dm->Conexao.
    void AppException(const std::exception& E);
};

// Creates frmAppException on the first call and makes its AppException the
// program's handler of uncaught errors (platform::handleException).
void AtivaTratamentoExcecao();
// The handler's host; null until AtivaTratamentoExcecao first runs.
TfrmAppException* frmAppException();

// Shows the message of a Firebird status code that has one; returns whether
// the code has one (nothing is shown otherwise).
bool TrataErroIB(const platform::sql::DatabaseError& E);

// Translates a database error text raised while posting or applying updates
// into one or more messages; always returns true. A deadlock also asks the
// program to end.
bool TrataErroBanco(const QString& Mensagem);
// The same for the error itself: a row another workstation holds (Firebird reports a lock
// wait that timed out as "deadlock" too, with an update-conflict code) shows the
// update-conflict text and the program goes on; everything else goes to TrataErroBanco.
bool TrataErroGravacao(const platform::sql::Error& E);

// Text of an error as the user sees it.
QString TextoDoErro(const std::exception& E);

}  // namespace shell
