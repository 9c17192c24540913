/*
 * Turns a database error met during an export run into a user-facing message chosen by the error's
 * kind, each built from its cause, the shared notice that the run stopped, and the next step.
 */
#include "export/ErroBancoGeracao.h"

namespace sagres {

namespace {

// Shared middle of every message; its two leading carriage returns set it apart from the cause.
const QString kInterrompida = QStringLiteral(
    "\r\rA geração dos arquivos foi interrompida: os arquivos desta geração não podem ser "
    "enviados e o diário não foi travado.");

}  // namespace

std::optional<QString> ErroBancoGeracao(const platform::sql::DatabaseError& erro) {
    // Checked in this order, so an error reporting several kinds gets the first match.
    if (erro.lostConnection())
        return QStringLiteral(
                   "A conexão com o banco de dados foi perdida (a rede falhou ou o "
                   "servidor foi desligado).") +
               kInterrompida + QStringLiteral(" Verifique a conexão e gere os arquivos novamente.");
    if (erro.deadlock())
        return QStringLiteral(
                   "Um registro que a geração dos arquivos precisa alterar está em "
                   "uso por outra estação.") +
               kInterrompida +
               QStringLiteral(" Aguarde o término da outra estação e gere os arquivos novamente.");
    if (erro.duplicateKey())
        return QStringLiteral(
                   "Outra estação gravou ao mesmo tempo os dados que a geração dos "
                   "arquivos grava.") +
               kInterrompida + QStringLiteral(" Gere os arquivos novamente.");
    // Other kinds get no text here and are left to the caller's handler.
    return std::nullopt;
}

}  // namespace sagres
