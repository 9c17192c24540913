// What every annex module shares: the period as the screen hands it over, read the same on
// any machine, and its form in the reports' heading.
#include <QLocale>

#include "anexos_support.h"
#include "platform/sql/Errors.h"
#include "reports/TdmAnexo.h"
#include "reports/uDm_Anexo_III.h"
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

namespace {

// The frame's label filler, reached as a module reaches it.
class ModuloDeTeste : public TdmAnexo {
public:
    using TdmAnexo::PreencheRotulos;
    using TdmAnexo::TdmAnexo;
};

}  // namespace

TEST_F(TelaAnexos, RotulosComTresOuDuasAssinaturas) {
    platform::report::Report r;
    QString elementos;
    for (const char* nome : {"Nome", "MesRef", "nome1", "cargo1", "nome2", "cargo2", "nome3",
                             "cargo3", "cidade", "nomedata"})
        elementos += QStringLiteral(R"({"type": "label", "name": "%1", "width": 50, "height": 4},)")
                         .arg(QLatin1String(nome));
    elementos.chop(1);
    r.loadLayoutFromJson(
        QStringLiteral(R"({"title": {"name": "t", "height": 10, "elements": [%1]}})")
            .arg(elementos)
            .toUtf8());
    Sql("UPDATE CADCLI SET TESN = NULL, TES = NULL");
    shell::dm->qrCliente.close();  // the settings as they are now

    ModuloDeTeste::PreencheRotulos(r, "Janeiro/2018", TdmAnexo::Assinaturas::Tres);
    EXPECT_EQ(r.label("Nome").caption(), U8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_EQ(r.label("MesRef").caption(), "Janeiro/2018");
    EXPECT_EQ(r.label("nome1").caption(), U8("JOSÉ ANTÔNIO DE ARAÚJO"));
    EXPECT_EQ(r.label("cargo2").caption(), "PREFEITA");
    // No third signatory: its lines print empty.
    EXPECT_EQ(r.label("nome3").caption(), "");
    EXPECT_EQ(r.label("cargo3").caption(), "");
    EXPECT_EQ(r.label("cidade").caption(), "");

    ModuloDeTeste::PreencheRotulos(r, "Janeiro/2018", TdmAnexo::Assinaturas::Duas);
    EXPECT_EQ(r.label("cidade").caption(), U8("SÃO BENTO DO AGRESTE"));
    EXPECT_FALSE(r.label("nomedata").caption().isEmpty());
}

// A key without a row in a measure reads 0.
TEST_F(TelaAnexos, MedidaSemChaveLeZero) {
    auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
    platform::sql::Query q(c.get());
    q.setSql("SELECT CODRE, TOTAL, VJANEIRO FROM PREREC");
    q.open();
    Medidas m;
    m.Carrega(q, "CODRE", {"TOTAL", "VJANEIRO"});
    EXPECT_EQ(m.Valor("1100.00.00.00", "TOTAL"),
              Soma("SELECT TOTAL FROM PREREC WHERE CODRE = '1100.00.00.00'"));
    EXPECT_TRUE(m.Valor("8888.00.00.00", "TOTAL").isZero());
    EXPECT_TRUE(m.Valor("1100.00.00.00", "VFEVEREIRO").isZero());
}

// TC-03 exists for a bimester: without one it stops with a message saying so.
TEST_F(TelaAnexos, AnexoIIISemBimestre) {
    tela->DefineExecutor(2, [](const TfrmPE_ANEXOS::Pedido&, QWidget* dono) {
        TdmAnexo_III m(dono);
        m.FormTag = 0;
        m.imprime();
    });
    Mes(3);
    EXPECT_TRUE(ImprimeTexto(2).isEmpty());
    EXPECT_TRUE(Contem(U8("Bimestre 0 inválido"))) << Todas();
    EXPECT_FALSE(tela->Marcada(2));
}
