#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace platform {

// A write to an INI file failed (folder missing, no permission...).
class IniError : public std::runtime_error {
public:
    explicit IniError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// An INI file with the semantics of Windows' private profile files:
// - sections and keys are found without regard to letter case; the first
//   section of a name wins;
// - values are trimmed, and one pair of enclosing quotes is removed;
// - a missing file, section or key reads as the default;
// - every read reads the file anew, every write rewrites it at once, keeping
//   its other lines (comments, blank lines, order) and line ends untouched;
//   a write creates the file and the section when they are missing.
// The file's text is Windows-1252; a file that is valid UTF-8 is read as
// UTF-8. Writing always produces Windows-1252.
// The file name itself is matched without regard to case when the exact name
// does not exist ("Zenp.ini" finds "ZENP.INI").
class IniFile {
public:
    explicit IniFile(const QString& path);

    const QString& fileName() const { return path_; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // Decimal, or hexadecimal with "0x"; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);  // "1" / "0"

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSections() const;
    QStringList readSection(const QString& section) const;  // key names in file order
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

private:
    QString path_;
};

}  // namespace platform
