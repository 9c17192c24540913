#pragma once

#include <QString>

namespace platform {

// Why a file could not be read or written, in Portuguese, from what the file system shows
// about `path` now (the operating system's own text depends on the machine's language).
QString motivoFalhaLeitura(const QString& path);
QString motivoFalhaGravacao(const QString& path);

// The operating system's own text for an errno value (in the machine's language), for
// messages that say why a step on a file failed.
QString textoErroSistema(int errnum);

}  // namespace platform
