/*
 * Reads and writes INI files line by line. Every call loads the whole file again, decoding it with
 * text::decodeText, and finds sections and keys by trimmed, case-insensitive names. Each change
 * rewrites the whole file through QSaveFile in Windows-1252, keeping the file's own line ending.
 * Comments, blank lines and the order of untouched lines are kept. Nothing is cached between
 * calls; only the path is fixed, found once at construction while ignoring case.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "platform/ProgramFolder.h"
#include "platform/text/Windows1252.h"

namespace platform {

namespace {

struct Lines {
    QStringList lines;
    // CRLF is the default for a new or unreadable file.
    QString eol = QStringLiteral("\r\n");
};

Lines load(const QString& path) {
    Lines out;
    QFile f(path);
    // A missing or unreadable file reads as no lines.
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray bytes = f.readAll();
    // LF is chosen only when the file has no CRLF at all; a file that mixes both keeps CRLF.
    if (bytes.contains('\n') && !bytes.contains("\r\n")) out.eol = QStringLiteral("\n");
    QString text = text::decodeText(bytes);
    // Dropping one final newline avoids an empty last line after the split; save adds the ending
    // back after every line.
    if (text.endsWith('\n')) text.chop(1);
    // Only a truly empty file gives zero lines; a file holding just "\n" gives one empty line.
    if (text.isEmpty() && bytes.isEmpty()) return out;
    out.lines = text.split('\n');
    for (QString& l : out.lines)
        if (l.endsWith('\r')) l.chop(1);
    return out;
}

void save(const QString& path, const Lines& in) {
    // QSaveFile replaces the file only on commit, so a failed write leaves the old content in
    // place.
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        QString text;
        for (const QString& l : in.lines) text += l + in.eol;
        f.write(text::toWindows1252(text));
        ok = f.commit();
    }
    if (!ok) throw IniError(QStringLiteral("Não foi possível gravar o arquivo ") + path);
}

bool isComment(const QString& trimmed) { return trimmed.startsWith(';'); }

// Name of the section a line opens, if it opens one.
std::optional<QString> sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype close = t.indexOf(']');
    // Takes the text between [ and the first ], trimmed; without a ] the rest of the line is used,
    // e.g. "[Geral" gives Geral.
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// Key of a "key=value" line, if it is one.
std::optional<QString> keyOf(const QString& line) {
    const QString t = line.trimmed();
    // Blank lines, ; comments, headers and lines without = are never keys.
    if (t.isEmpty() || isComment(t) || t.startsWith('[')) return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) return std::nullopt;
    return t.left(eq).trimmed();
}

QString valueOf(const QString& line) {
    // The value is everything after the first =, trimmed. One pair of matching quotes is stripped,
    // e.g. name = "a b" gives a b, while mismatched quotes stay.
    QString v = line.mid(line.indexOf('=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

bool same(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// [begin, end) line range of the first section of that name; begin is the
// header line. {-1, -1} when absent.
std::pair<int, int> findSection(const QStringList& lines, const QString& section) {
    int begin = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const auto s = sectionOf(lines[i]);
        if (!s) continue;
        // The range ends at the next header. A later section with the same name is never searched.
        if (begin >= 0) return {begin, i};
        if (same(*s, section)) begin = i;
    }
    // The last section runs to the end of the file.
    return {begin, begin < 0 ? -1 : int(lines.size())};
}

int findKey(const QStringList& lines, std::pair<int, int> range, const QString& key) {
    if (range.first < 0) return -1;
    for (int i = range.first + 1; i < range.second; ++i) {
        const auto k = keyOf(lines[i]);
        if (k && same(*k, key)) return i;
    }
    return -1;
}

}  // namespace

IniFile::IniFile(const QString& path) : path_(findFileIgnoringCase(path)) {}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const Lines f = load(path_);
    const int i = findKey(f.lines, findSection(f.lines, section), key);
    return i < 0 ? defaultValue : valueOf(f.lines[i]);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const QString v = readString(section, key);
    bool ok = false;
    int n = 0;
    // A 0x prefix selects hex, e.g. "0x1F" gives 31. An empty or non-numeric value gives the
    // default.
    if (v.startsWith("0x", Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    else
        n = v.toInt(&ok, 10);
    return ok ? n : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any non-zero number is true, e.g. "2"; text such as "yes" falls back to the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Lines f = load(path_);
    const auto range = findSection(f.lines, section);
    const int i = findKey(f.lines, range, key);
    if (i >= 0) {
        // Keeps the key's existing spelling but drops the spaces around =. The value is written
        // raw, so surrounding quotes in it would be stripped when it is read back.
        f.lines[i] = *keyOf(f.lines[i]) + '=' + value;
    } else if (range.first >= 0) {
        // After the section's last non-blank line, so blank separators stay below it.
        int at = range.second;
        while (at > range.first + 1 && f.lines[at - 1].trimmed().isEmpty()) --at;
        // The key is written trimmed.
        f.lines.insert(at, key.trimmed() + '=' + value);
    } else {
        // A new section is appended at the end of the file.
        f.lines.append('[' + section.trimmed() + ']');
        f.lines.append(key.trimmed() + '=' + value);
    }
    // Every write rewrites the file, even when the value is unchanged, and creates the file when
    // it does not exist.
    save(path_, f);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const {
    const Lines f = load(path_);
    return findSection(f.lines, section).first >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    const Lines f = load(path_);
    return findKey(f.lines, findSection(f.lines, section), key) >= 0;
}

QStringList IniFile::readSections() const {
    QStringList out;
    for (const QString& l : load(path_).lines) {
        if (const auto s = sectionOf(l)) out.append(*s);
    }
    return out;
}

QStringList IniFile::readSection(const QString& section) const {
    const Lines f = load(path_);
    const auto range = findSection(f.lines, section);
    QStringList out;
    // The range check keeps the loop from running when the section is absent.
    for (int i = range.first + 1; range.first >= 0 && i < range.second; ++i) {
        if (const auto k = keyOf(f.lines[i])) out.append(*k);
    }
    return out;
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    // Unlike the write methods, a missing file is left uncreated.
    if (!QFileInfo::exists(path_)) return;
    Lines f = load(path_);
    const int i = findKey(f.lines, findSection(f.lines, section), key);
    if (i < 0) return;
    f.lines.removeAt(i);
    save(path_, f);
}

void IniFile::eraseSection(const QString& section) {
    if (!QFileInfo::exists(path_)) return;
    Lines f = load(path_);
    const auto range = findSection(f.lines, section);
    if (range.first < 0) return;
    // Removes the header and every line up to the next header, including that section's comments
    // and blank lines.
    f.lines.remove(range.first, range.second - range.first);
    save(path_, f);
}

}  // namespace platform
