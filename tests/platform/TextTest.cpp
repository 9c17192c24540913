/*
 * Checks the Windows-1252 conversions in both directions. It covers accented capitals, the
 * 0x80–0x9F range of quotes, dashes and symbols, and characters outside the code page, which
 * become '?'. Every byte must survive a round trip. decodeText must choose UTF-8 when the bytes
 * validate as it and fall back to Windows-1252 otherwise.
 */
#include <gtest/gtest.h>

#include "platform/text/Windows1252.h"

using namespace platform::text;

TEST(Windows1252, EncodesAccentedCapitals) {
    EXPECT_EQ(toWindows1252(QString::fromUtf8("ÇÃÉ")), QByteArray("\xC7\xC3\xC9"));
    EXPECT_EQ(fromWindows1252(QByteArray("\xC7\xC3\xC9")), QString::fromUtf8("ÇÃÉ"));
}

TEST(Windows1252, HighRangeAndCharactersOutsideTheCodePage) {
    struct Case {
        const char* utf8;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"€", "\x80"},
        {"“aspas”",
         "\x93"
         "aspas\x94"},
        {"–", "\x96"},
        {"Ÿ", "\x9F"},
        {"ação", "a\xE7\xE3o"},
        {"Ω", "?"},
        {"a😀b", "a?b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toWindows1252(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
    }
    EXPECT_FALSE(fitsWindows1252(QString::fromUtf8("Ω")));
    EXPECT_TRUE(fitsWindows1252(QString::fromUtf8("São Lourenço €")));
}

TEST(Windows1252, RoundTripOfEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    // Each of the 256 bytes, even those the code page leaves without a character, must decode to
    // something that encodes back to the same byte.
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(Windows1252, DecodeTextPrefersValidUtf8) {
    EXPECT_EQ(decodeText("Jo\xC3\xA3o"), QString::fromUtf8("João"));
    // A leading UTF-8 byte order mark is dropped, not decoded as text.
    EXPECT_EQ(decodeText("\xEF\xBB\xBFJo\xC3\xA3o"), QString::fromUtf8("João"));
    // A lone 0xE3 is not valid UTF-8, so the bytes are read as Windows-1252.
    EXPECT_EQ(decodeText("Jo\xE3o"), QString::fromUtf8("João"));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(isValidUtf8("\xC3"));          // cut short
    EXPECT_TRUE(isValidUtf8("\xF0\x9F\x98\x80"));
}
