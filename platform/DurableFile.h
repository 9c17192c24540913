#pragma once

#include <QString>

namespace platform {

// Gives the file `written` (every byte written, the file closed) the name `finalName` in one
// step, so that after a power loss `finalName` holds either what it held before or the whole
// new file: the file's bytes reach the disk before the rename and the folder's entry after
// it. An older file of that name is replaced. Returns empty text when done; otherwise what
// failed and why, the system's own reason in a Portuguese sentence (the file keeps its
// written name when the rename itself failed).
QString replaceDurably(const QString& written, const QString& finalName);

}  // namespace platform
