/*
 * Turns a failed file read or write into a Portuguese reason by looking at the path after the
 * failure, testing the specific causes first and ending on a generic one. textoErroSistema hands
 * an errno value to Qt's system error text.
 */
#include "platform/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace platform {

QString motivoFalhaLeitura(const QString& path) {
    const QFileInfo info(path);
    // Checks run in order: missing, folder, unreadable; anything else gets the generic refusal.
    if (!info.exists()) return QStringLiteral("o arquivo não existe");
    if (info.isDir()) return QStringLiteral("o caminho é de uma pasta, não de um arquivo");
    if (!info.isReadable()) return QStringLiteral("sem permissão de leitura");
    return QStringLiteral("o sistema recusou a leitura");
}

QString motivoFalhaGravacao(const QString& path) {
    const QFileInfo info(path);
    // The path is checked first, then its parent folder. An existing file that cannot be written
    // counts as missing permission, like a read-only folder.
    if (info.isDir()) return QStringLiteral("o caminho é de uma pasta, não de um arquivo");
    const QFileInfo pasta(info.absolutePath());
    if (!pasta.exists()) return QStringLiteral("a pasta não existe");
    if (!pasta.isDir()) return QStringLiteral("a pasta indicada é um arquivo");
    if (!pasta.isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("sem permissão de gravação");
    return QStringLiteral("o sistema recusou a gravação (disco cheio ou protegido?)");
}

QString textoErroSistema(int errnum) { return qt_error_string(errnum); }

}  // namespace platform
