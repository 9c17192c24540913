#pragma once

#include <QByteArray>
#include <QString>

namespace platform::text {

// Windows-1252 ("ANSI" of Western Windows), the encoding of the family's INI
// files and of the audit court's text files. A character the code page cannot
// hold is written as '?'; the five bytes the code page leaves undefined read
// as the C1 control of the same value, as Windows does.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);

// True when `text` can be written in Windows-1252 without loss.
bool fitsWindows1252(const QString& text);

// Strict UTF-8 validity (no overlong forms, no surrogates).
bool isValidUtf8(const QByteArray& bytes);

// Decodes a text file's bytes: UTF-8 when they are valid UTF-8 (a leading
// byte-order mark is dropped), Windows-1252 otherwise.
QString decodeText(const QByteArray& bytes);

}  // namespace platform::text
