#pragma once

// Expected answers of the PCASP service's SQL fragments, and the comparison
// the fragment tests share: texts with blanks normalised, and the three kinds
// of answer (nothing, a text, an array) kept apart.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <sstream>
#include <string>

#include "platform/sql/Errors.h"

namespace pcasp::teste {

// What a call must give.
struct Esperado {
    enum Tipo { Nada, Texto, Arranjo, ErroAno } tipo = Nada;
    QString texto;
    QStringList nomes;
};
inline Esperado Nada() { return {}; }
inline Esperado Texto(const QString& t) { return {Esperado::Texto, t, {}}; }
inline Esperado Arranjo(const QStringList& n) { return {Esperado::Arranjo, {}, n}; }
inline Esperado ErroAno() { return {Esperado::ErroAno, {}, {}}; }

// Runs of blanks become one; blanks next to a comma or at the ends go.
inline QString Normaliza(const QString& s) {
    QString r = s.simplified();
    r.replace(QRegularExpression(QStringLiteral(" ?, ?")), QStringLiteral(","));
    return r;
}

inline void Confere(const std::function<QVariant()>& chamada, const Esperado& e,
                    const std::string& caso) {
    SCOPED_TRACE(caso);
    if (e.tipo == Esperado::ErroAno) {
        EXPECT_THROW(chamada(), platform::sql::ConversionError);
        return;
    }
    const QVariant v = chamada();
    switch (e.tipo) {
        case Esperado::Nada:
            EXPECT_FALSE(v.isValid()) << v.toString().toStdString();
            break;
        case Esperado::Texto:
            ASSERT_EQ(v.typeId(), QMetaType::QString);
            EXPECT_EQ(Normaliza(v.toString()), Normaliza(e.texto));
            break;
        case Esperado::Arranjo:
            ASSERT_EQ(v.typeId(), QMetaType::QStringList);
            EXPECT_EQ(v.toStringList(), e.nomes);
            break;
        case Esperado::ErroAno:
            break;
    }
}

// One call of the subsidiary-account fragments and what it must give.
struct CasoConta {
    const char* chave;
    const char* ano;
    int tipo;
    const char* parte;
    Esperado esperado;
};

inline void PrintTo(const CasoConta& c, std::ostream* os) {
    *os << "'" << c.chave << "' " << c.ano << " tipo " << c.tipo << " parte '" << c.parte << "'";
}

inline std::string Descreve(const CasoConta& c) {
    std::ostringstream os;
    PrintTo(c, &os);
    return os.str();
}

}  // namespace pcasp::teste
