/*
 * Resolves where the program's files live: the executable's folder or a test override, with the
 * user's data folder as the fallback when the program folder cannot be written.
 * writableProgramFile tests the program folder by actually opening a file there.
 * readableProgramFile only checks which copy exists, and prefers the program folder's.
 * findFileIgnoringCase lets a Windows-style name find a file whose letter case differs.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
// A function-local static, so the override stays empty until setProgramFolder fills it;
// programFolder uses the real folder whenever it is empty.
QString& overrideFolder() {
    static QString folder;
    return folder;
}

QString withSlash(QString folder) {
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}
}  // namespace

QString programFolder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    return withSlash(QCoreApplication::applicationDirPath());
}

QString programName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString userDataFolder() {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (pasta.isEmpty()) pasta = QDir::homePath() + QStringLiteral("/.local/share/orvik");
    return withSlash(pasta);
}

namespace {
// Whether `caminho` can be written: tried for real, since permission bits say little to the
// administrator and nothing about a folder or a read-only mount in the way.
bool gravavel(const QString& caminho) {
    const bool existia = QFileInfo::exists(caminho);
    QFile f(caminho);
    // Append mode leaves an existing file's contents untouched; a file that the probe itself
    // created is removed again below.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    f.close();
    if (!existia) QFile::remove(caminho);
    return true;
}
}  // namespace

QString writableProgramFile(const QString& name) {
    if (gravavel(programFolder() + name)) return programFolder() + name;
    const QString pasta = userDataFolder();
    QDir().mkpath(pasta);
    return pasta + name;
}

QString readableProgramFile(const QString& name) {
    const QString aoLado = programFolder() + name;
    if (QFileInfo(aoLado).isFile()) return aoLado;
    const QString dados = userDataFolder() + name;
    // When neither copy exists, the program-folder path is returned, so callers still get a name
    // to report or to create.
    return QFileInfo(dados).isFile() ? dados : aoLado;
}

void setProgramFolder(const QString& folder) {
    overrideFolder() = folder.isEmpty() ? QString() : withSlash(folder);
}

QString findFileIgnoringCase(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return path;
    const QDir dir = info.dir();
    if (!dir.exists()) return path;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return path;
}

}  // namespace platform
