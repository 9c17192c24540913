// What every annex module shares: the period as the screen hands it over, read the same on
// any machine, and its form in the reports' heading.
#include <QLocale>

#include "anexos_support.h"
#include "platform/sql/Errors.h"
#include "reports/TdmAnexo.h"
#include "reports/uDm_Anexo_VIII.h"

using namespace anexostest;

TEST(MolduraAnexo, PeriodoLidoComFormatoFixo) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Caso {
        const char* texto;
        QDate data;  // invalid: a conversion error
    };
    const Caso casos[] = {{"02.01.2018", QDate(2018, 1, 2)}, {"31.12.2018", QDate(2018, 12, 31)},
                          {"01/03/2018", QDate()},           {"2018-03-01", QDate()},
                          {"31.02.2018", QDate()},           {"", QDate()}};
    for (const Caso& c : casos) {
        if (c.data.isValid())
            EXPECT_EQ(TdmAnexo::LeData(c.texto), c.data) << c.texto;
        else
            EXPECT_THROW(TdmAnexo::LeData(c.texto), platform::sql::ConversionError) << c.texto;
    }
    QLocale::setDefault(antes);
    EXPECT_EQ(TdmAnexo::MesRefPeriodo("02.01.2018", "31.01.2018"), U8("02/01/2018 até 31/01/2018"));
}

// A period that is not a date stops TC-08 with the conversion error, through the program's
// error handler; the wait window goes and the row stays unmarked.
TEST_F(TelaAnexos, PeriodoInvalidoParaOAnexoVIII) {
    tela->DefineExecutor(7, [](const TfrmPE_ANEXOS::Pedido&, QWidget* dono) {
        TdmAnexo_VIII m(dono);
        m.DTAINICIO = "01/03/2018";
        m.DTAFIM = "31.03.2018";
        m.imprime();
    });
    Mes(3);
    caixas.clear();
    bool preview = false;
    Vigia<platform::report::PreviewDialog> fecha([&](platform::report::PreviewDialog& p) {
        preview = true;
        p.reject();
    });
    Clica(7);
    EXPECT_FALSE(preview);
    EXPECT_EQ(caixas.boxes().size(), 1u) << Todas();
    EXPECT_TRUE(Contem("01/03/2018")) << Todas();
    EXPECT_FALSE(tela->Marcada(7));
    EXPECT_TRUE(Esperas().empty());
}
