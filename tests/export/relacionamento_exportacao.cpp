// What the relationship screen of extra-budgetary lines (TFM9) changes in the export: a line
// related there and marked for export sends its February movement with the chosen code.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>

#include "registers/TFLista.h"
#include "registers/TFM9.h"
#include "screen_support.h"
#include "shell/AcertosPrincipal.h"
#include "shell/UHelp.h"

using namespace telatest;

namespace {

// An extra-budgetary revenue line and an extra-budgetary expense line of the city hall, not
// marked for export, each with its court account (in EXTRA) and a code the screen replaces,
// with a receipt and a payment in February.
const char* const kFixture[] = {
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('E010', 'DEPÓSITOS JUDICIAIS', 'S')",
    "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (41, 1, '218810141')",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, "
    "FICHA_EXTRA) VALUES (3601, 'E010', 1, 'S', '211884', '218810141', '10000054', 'N', 41)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, "
    "FICHA_EXTRA) VALUES (3601, 1, '0200201', 'S', '211884', '218810141', '20000054', 'N', 41)",
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3601, 700.00, '2018-02-15')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, DTLIQ, TPEM, "
    "PRODU) VALUES (3601, 3601, 3601, 0, '2018-02-20', 700.00, 700.00, '2018-02-20', "
    "'2018-02-20', 'OR', 'DEVOLUÇÃO DE DEPÓSITO JUDICIAL')",
};

QByteArray Extra(const char* conta, const char* valor, const char* codigo) {
    return QByteArray("000000") + QByteArray(conta).leftJustified(20, '0') + "1" + valor +
           "001101" + codigo + "000000";
}

class RelacionamentoExportacao : public TelaExportacao {
protected:
    void SetUp() override {
        TelaExportacao::SetUp();
        // The program's start-up fixes first, as every start applies them: they give the demo's
        // extra-budgetary lines their court codes (the fixture's lines, which have theirs, would
        // keep them from moving).
        shell::AplicaAcertosIniciais(shell::dm->qrAux, shell::dm->qrAtualiza);
        for (const char* f : kFixture) Sql(QString::fromUtf8(f));
    }

    // February's extra-budgetary receipts and payments of the city hall.
    std::pair<QByteArray, QByteArray> Exporta() {
        ExportaFevereiro();
        return {Arquivo("ReceitaExtra.txt"), Arquivo("DespesaExtra.txt")};
    }

    // The city hall's February export, with no check questioning the run and nothing wrong
    // found by the extra-budgetary files.
    void ExportaFevereiro() {
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        Escolhe(1, "1");
        Gera();
        // No check questioned the run, and the extra-budgetary files found nothing wrong.
        for (const QString& caixa : Caixas())
            EXPECT_FALSE(caixa.contains("Deseja")) << caixa.toStdString();
        SemErrosDos({22, 23, 24});
    }

    // A file of the last export.
    QByteArray Arquivo(const char* nome) {
        QFile f(Pasta() + "001101022018" + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll();
    }

    // The screen with one tab shown, as the main window shows it; `passo` works it.
    void Relaciona(QWidget* TFM9::*aba, const std::function<void(TFM9&)>& passo) {
        TFM9 form;
        for (int i = 0; i < form.PAGE->count(); ++i)
            form.PAGE->setTabVisible(i, form.PAGE->widget(i) == form.*aba);
        form.show();
        QApplication::processEvents();
        ASSERT_TRUE(form.isVisible());
        passo(form);
        form.btncancelar->click();
    }

    // F2 on the line `ficha` of a tab's grid, choosing `codigo`.
    static void Escolhe(QTableView* grade, platform::sql::ClientDataset& cds, int ficha,
                        const char* codigo) {
        ASSERT_TRUE(cds.locate("FICHA", ficha));
        Vigia<TFLista> lista([codigo](TFLista& l) {
            auto& d = l.cdsDados;
            for (d.first(); !d.eof(); d.next())
                if (d.fieldByName("CODIGO").asString().trimmed() == QString::fromLatin1(codigo))
                    break;
            EXPECT_FALSE(d.eof()) << codigo;
            l.btnOK->click();
        });
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(grade, &f2);
        EXPECT_EQ(lista.vezes(), 1);
    }
    using TelaExportacao::Escolhe;
};

}  // namespace

TEST_F(RelacionamentoExportacao, LinhasRelacionadasEMarcadasExportadas) {
    const QByteArray receita = Extra("218810141", "0000000000700,00", "10000057");
    const QByteArray despesa = Extra("218810141", "0000000000700,00", "20000057");
    const auto antes = Exporta();
    EXPECT_FALSE(antes.first.contains("218810141")) << antes.first.toStdString();
    EXPECT_FALSE(antes.second.contains("218810141")) << antes.second.toStdString();

    Relaciona(&TFM9::tReceita, [](TFM9& t) {
        Escolhe(t.wwDBGrid1, t.QRRECDIS, 3601, "10000057");
        t.BitMarcarREC->click();
        t.btnOK->click();
    });
    Relaciona(&TFM9::tDespesa, [](TFM9& t) {
        Escolhe(t.wwDBGrid2, t.QRDESDIS, 3601, "20000057");
        t.BitMarcarDESP->click();
        t.btnOK->click();
    });
    EXPECT_EQ(Valor("SELECT COD_TCE || EXP_TCE FROM RECDIS WHERE FICHA = 3601"), "10000057S");
    EXPECT_EQ(Valor("SELECT COD_TCE || EXP_TCE FROM DESDIS WHERE FICHA = 3601"), "20000057S");

    const auto depois = Exporta();
    EXPECT_TRUE(depois.first.contains(receita)) << depois.first.toStdString() << Todas();
    EXPECT_TRUE(depois.second.contains(despesa)) << depois.second.toStdString() << Todas();
}

// The demo's deduction line (revenue 1718.01.2.1, sent as 9718.01.2.1) carries its court code
// in the budget-revenue relationship file; a new code given on the deduction tab replaces it
// there and changes nothing else of the record.
TEST_F(RelacionamentoExportacao, NovoCodigoDaDeducaoMudaSeuRegistro) {
    // The deduction's record: its code, its name, then the court code (11 wide).
    const auto registro = [this] {
        ExportaFevereiro();
        QList<QByteArray> achados;
        for (const QByteArray& linha : Arquivo("RelacionamentoReceitaOrcamentaria.txt").split('\n'))
            if (linha.startsWith("000000"
                                 "97180121000"))
                achados << linha.trimmed();
        EXPECT_EQ(achados.size(), 1) << Todas();
        return achados.value(0);
    };
    const QByteArray antes = registro();
    ASSERT_EQ(antes.size(), 134) << antes.toStdString();
    EXPECT_EQ(antes.mid(97, 11), "95171801   ");

    Relaciona(&TFM9::tabDeducao, [](TFM9& t) {
        Escolhe(t.wwDBGrid5, t.QRDEDUS, 103, "97180121");
        t.btnOK->click();
    });
    EXPECT_EQ(Valor("SELECT COD_TCE FROM RECORC_DEDUCOES WHERE FICHA = 103"), "97180121");

    const QByteArray depois = registro();
    QByteArray esperado = antes;
    esperado.replace(97, 11, "97180121   ");
    EXPECT_EQ(depois, esperado);
}
