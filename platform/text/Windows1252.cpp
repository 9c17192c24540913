/*
 * Converts between QString and Windows-1252 bytes through the header's per-character mapping,
 * checks whether text fits the code page, and chooses a file's encoding. decodeText runs the
 * strict UTF-8 check first and falls back to the code page only when that check fails, so valid
 * UTF-8 is never read as code-page text.
 */
#include "platform/text/Windows1252.h"

namespace platform::text {

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside the code page: one '?'
            out.append('?');
            continue;
        }
        const int b = windows1252Byte(ch.unicode());
        // Any unit with no byte in the code page, a lone surrogate included, becomes '?'.
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) out.append(QChar(windows1252Char(static_cast<unsigned char>(c))));
    return out;
}

bool fitsWindows1252(const QString& text) {
    for (const QChar ch : text)
        if (windows1252Byte(ch.unicode()) < 0) return false;
    return true;
}

bool isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its `extra` continuation bytes must all lie inside the buffer, so a
        // sequence cut off at the end is invalid.
        if (i + extra >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // A code point smaller than its sequence length requires is an overlong form. Values
        // beyond 0x10FFFF and surrogate values are refused as well.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

QString decodeText(const QByteArray& bytes) {
    if (isValidUtf8(bytes)) {
        QByteArray b = bytes;
        // The byte-order mark is cut before decoding, so the text does not start with an invisible
        // character.
        if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
        return QString::fromUtf8(b);
    }
    // Every byte maps to some character, so this fallback never fails.
    return fromWindows1252(bytes);
}

}  // namespace platform::text
