#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace platform::text {

namespace detail {
// Characters of the bytes 0x80..0x9F; every other byte of the code page is its Latin-1
// character. The five bytes the code page leaves undefined hold the C1 control of the same
// value, as Windows reads them.
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};
}  // namespace detail

// The character of one Windows-1252 byte (an undefined byte reads as its C1 control).
constexpr char16_t windows1252Char(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? detail::kWindows1252High[byte - 0x80] : char16_t(byte);
}

// The Windows-1252 byte of one UTF-16 unit, or -1 when the code page has none.
constexpr int windows1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (detail::kWindows1252High[i] == c) return 0x80 + i;
    return -1;
}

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
