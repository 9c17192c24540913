#include <gtest/gtest.h>

#include <QString>

#include "export/EmpenhoComum.h"

namespace {

// The commitment number by the entity's numbering format, one case per row.
TEST(DevolveNempg, Formatos) {
    struct Caso {
        const char* tipo;
        const char* empenho;
        const char* esperado;
    } const casos[] = {
        // fewer than six characters: unchanged whatever the format
        {"P", "12345", "12345"},
        {"D", "12345", "12345"},
        {"M", "12345", "12345"},
        {"X", "12345", "12345"},
        // plain and unknown formats: unchanged
        {"P", "20190123", "20190123"},
        {"", "20190123", "20190123"},
        {"Q", "123456", "123456"},
        // format D
        {"D", "123456", "123456"},
        {"D", "1230456", "0123456"},    // the "0" in position 4 moves to the front
        {"D", "1231456", "1231456"},    // no "0" in position 4: unchanged
        {"D", "20190123", "2019123"},   // positions 1-4 and 6-8
        {"D", "201900123", "2019012"},  // everything after position 8 dropped
        {"D", "2019X12345", "2019123"},
        // format M
        {"M", "120034", "0120034"},
        {"M", "1200345", "1200345"},
        {"M", "20190123", "20190123"},
        // the format is compared exactly: lower case or blanks are "any other format"
        {"d", "20190123", "20190123"},
        {"m", "120034", "120034"},
        {"D ", "20190123", "20190123"},
        // empty number
        {"D", "", ""},
        {"M", "", ""},
        {"P", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.empenho);
        EXPECT_EQ(
            sagres::DEVOLVE_NEMPG(QString::fromLatin1(c.empenho), QString::fromLatin1(c.tipo)),
            QString::fromLatin1(c.esperado));
    }
}

TEST(DevolveNempg, TipoContabil) {
    EXPECT_EQ(sagres::TipoContabil(QStringLiteral("ANALITICA")), QStringLiteral("A"));
    EXPECT_EQ(sagres::TipoContabil(QStringLiteral("S")), QStringLiteral("S"));
    EXPECT_EQ(sagres::TipoContabil(QString()), QString());
    EXPECT_EQ(sagres::TipoContabil(QStringLiteral(" X")), QStringLiteral(" "));
}

}  // namespace
