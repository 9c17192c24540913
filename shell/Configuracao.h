#pragma once

#include <QString>

namespace shell {

// Folder, ending with a separator, that holds the configuration file callers
// open: the program folder, or the per-user folder when the key
// TERMINAL_SERVICES of [ZENP] is "S" (the file is copied there once).
// Also installs the global error handler on every call, unless the program
// is "kesh_servidor".
QString LocalArquivoIni(const QString& NomeArquivo, bool ForcaCopia = false);

// Full name of the family configuration file ZENP.INI as LocalArquivoIni finds it.
QString ArquivoZenpIni();

// Full name of the module's own settings file ORVIKPARAM.INI, in the exercise's
// data folder (code "D"); its keys are in the section SecaoParametrosModulo.
QString ArquivoParametrosModulo();
inline constexpr const char* SecaoParametrosModulo = "ORVIK_2014";

// Maps a path code ("B", "BA", "D", "TD", "TB", "RTM"...; case does not
// matter) to a folder ending with a separator, a database path or empty text,
// from ZENP.INI read anew. Creates the folders some codes name; throws
// std::runtime_error "Não é possível criar o diretório: <folder>" when that
// fails, and platform::sql::ConversionError when the year is not a number.
QString RetornaCaminho(const QString& Codigo);

// True when the database NomeArquivo in the folder of Codigo (its first "D"
// read as "B") can be opened. Never throws for a missing or unreachable database.
bool ExisteBaseDados(const QString& NomeArquivo, const QString& Codigo);

// Value of an environment variable; empty text when unset or empty.
QString LeVariavelAmbiente(const QString& Nome);

// Database user and password of the family's databases.
inline constexpr const char* UsuarioBanco = "NQPMTVH3";
inline constexpr const char* SenhaBanco = "quab";

// The Firebird client library the key DLL of [ZENP] names, for the platform
// loader: empty (the system's libfbclient) when the key is empty or names a
// Windows library (".dll").
QString BibliotecaClienteFirebird(const QString& valorDll);

}  // namespace shell
