#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "platform/FileErrors.h"

namespace platform {

namespace {

// fsync of a file or folder by name; 0, or the errno of the step that failed. A file system
// that cannot sync that kind of file (EINVAL) has nothing to make durable.
int sincroniza(const QString& caminho, int flags) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), flags | O_CLOEXEC);
    if (fd < 0) return errno;
    int erro = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) erro = errno;
    ::close(fd);
    return erro;
}

}  // namespace

QString replaceDurably(const QString& written, const QString& finalName) {
    if (const int e = sincroniza(written, O_RDONLY))
        return QStringLiteral("a gravação em disco de \"%1\" falhou: %2")
            .arg(written, textoErroSistema(e));
    if (::rename(QFile::encodeName(written).constData(),
                 QFile::encodeName(finalName).constData()) != 0) {
        const int e = errno;
        return QStringLiteral("não foi possível renomear \"%1\" para \"%2\": %3")
            .arg(written, finalName, textoErroSistema(e));
    }
    const QString pasta = QFileInfo(finalName).absolutePath();
    if (const int e = sincroniza(pasta, O_RDONLY | O_DIRECTORY))
        return QStringLiteral("a gravação em disco da pasta \"%1\" falhou: %2")
            .arg(pasta, textoErroSistema(e));
    return {};
}

}  // namespace platform
