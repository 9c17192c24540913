#pragma once

#include <QString>

namespace platform {

// Folder of the running program, ending with "/": where the installation keeps
// its configuration file and the files that live beside the executable.
// Tests point it at a temporary installation with setProgramFolder.
QString programFolder();
// Name of the running program without folder and extension ("orvik").
QString programName();

// A file the program keeps beside its executable: in the program folder when that folder can
// be written, otherwise in the user's data folder for the program (created when missing),
// since an installed program's folder is read-only.
QString writableProgramFile(const QString& name);
// Where such a file is read from: the program folder's copy when there is one, else the user's
// data folder's.
QString readableProgramFile(const QString& name);
// The user's data folder for the program, ending with "/".
QString userDataFolder();

// Replaces the folder programFolder() answers; empty text restores the real one.
void setProgramFolder(const QString& folder);

// Scoped replacement of the program folder (tests).
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(const QString& folder) { setProgramFolder(folder); }
    ~ProgramFolderOverride() { setProgramFolder({}); }
    ProgramFolderOverride(const ProgramFolderOverride&) = delete;
    ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;
};

// A file named as on Windows, where letter case does not matter: when `path`
// does not exist but its folder holds one file whose name differs only in
// case, that file's path; otherwise `path` unchanged.
QString findFileIgnoringCase(const QString& path);

}  // namespace platform
