// The balance files of the demo through the export screen: March and the yearly closing of the
// city hall end with both files, and the stored subsidiary-account balances hold one set of
// rows per unit and month, equal in number to the records of the file.
#include "screen_support.h"

using namespace telatest;

namespace {

class SaldosNaTela : public TelaExportacao {
protected:
    int Registros(const QString& arquivo) {
        QFile f(Pasta() + modulo().PREFIXO + arquivo);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        return int(f.readAll().count("\r\n"));
    }
};

TEST_F(SaldosNaTela, MarchAndTheYearEndWithBothBalanceFiles) {
    struct Caso {
        int referencia;
        const char* mes;
    };
    for (const Caso c : {Caso{2, "03"}, Caso{13, "14"}}) {
        SCOPED_TRACE(c.mes);
        Sql("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
        for (int vez = 0; vez < 2; ++vez) {  // a rerun replaces the stored rows
            Escolhe(c.referencia);
            Gera();
            EXPECT_FALSE(Contem("rro")) << Todas();
            EXPECT_GT(Registros("SaldosContasContabeis.txt"), 0);
            const int registros = Registros("SaldosContasCorrentes.txt");
            EXPECT_GT(registros, 0);
            EXPECT_EQ(Valor(QString("SELECT COUNT(*) FROM ORVIK_SALDO_CC WHERE EMPRESA = 1101 "
                                    "AND EXERCICIO = '2018' AND MES = '%1'")
                                .arg(c.mes)),
                      QString::number(registros));
        }
    }
    // The city hall's March holds the demo's accounts of each subsidiary-account type.
    EXPECT_EQ(Valor("SELECT LIST(DISTINCT BALCO) FROM ORVIK_SALDO_CC WHERE MES = '03' AND "
                    "BALCO IN ('111110300', '218810101', '111110601', '531100000', '631100000')"),
              "111110300,111110601,218810101");
}

}  // namespace
