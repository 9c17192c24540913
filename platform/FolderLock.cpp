#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/FileErrors.h"

namespace platform {

FolderLock::FolderLock(const QString& folder, const QString& fileName)
    : path_(QDir(folder).filePath(fileName)) {
    const QByteArray nome = QFile::encodeName(path_);
    // The holder removes the file as it lets go: a lock taken on a file that was removed
    // meanwhile is on no file any other process can see, so it is taken again on the new one.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            reason_ = textoErroSistema(errno);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            ::close(fd);
            if (erro == EWOULDBLOCK) {
                state_ = State::Busy;
            } else {
                reason_ = textoErroSistema(erro);
            }
            return;
        }
        struct stat aberto = {};
        struct stat atual = {};
        if (::fstat(fd, &aberto) == 0 && ::stat(nome.constData(), &atual) == 0 &&
            aberto.st_dev == atual.st_dev && aberto.st_ino == atual.st_ino) {
            fd_ = fd;
            state_ = State::Held;
            return;
        }
        ::close(fd);
    }
    reason_ = QStringLiteral("o arquivo de trava foi trocado repetidamente por outro processo");
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    // Removed while still locked, so no other process takes a lock on the old file.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

}  // namespace platform
