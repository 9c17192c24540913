// Shared by the register tests: a demo installation with the central data module open, the
// fixture rows the registers are tried on, and reading rows back on a connection of its own.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include "registers/TFrmCadastro.h"
#include "shell/pickers_support.h"
#include "support/Caixas.h"

namespace cadastros {

using pickers::U8;

// The demo with, besides its four agents (codes 1 to 4): agents of types 5 and 6 and one named
// D'ÁVILA (codes 5 to 7); a budget unit of power 99 with an allocation, a commitment and an
// amount still payable at the start of the exercise; and a payable whose unit is missing from
// TABUNIDADE.
class CadastroTest : public pickers::PickerTest {
protected:
    void SetUp() override {
        const char* fixture[] = {
            "INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, "
            "EMAIL, TIPO, DATA) VALUES (0, '56789123400', '5678912', 'SDS-PE', "
            "'PEDRO ALVES SECRETÁRIO', 'SÃO BENTO DO AGRESTE', 'PE', 'sec@saobento.pe.gov.br', "
            "'5', '2018-02-01')",
            "INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, "
            "EMAIL, TIPO, DATA) VALUES (0, '67891234500', '6789123', 'SDS-PE', "
            "'CARLA OUTRA FUNÇÃO', 'SÃO BENTO DO AGRESTE', 'PE', 'outra@saobento.pe.gov.br', "
            "'6', '2018-02-01')",
            "INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, "
            "EMAIL, TIPO, DATA) VALUES (0, '78912345600', '7891234', 'SDS-PE', "
            "'JOSÉ D''ÁVILA NETO', 'SÃO BENTO DO AGRESTE', 'PE', 'davila@saobento.pe.gov.br', "
            "'3', '2018-03-01')",
            "INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE) VALUES "
            "('9900101', 'UNIDADE DE TESTE DO PODER 99', '99', '001', '01')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, EXTRA, BALCO) "
            "VALUES (9901, 1, '9900101', '99', '001', '01', 'N', '321101')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT, DATAE, VADEM) VALUES "
            "(990001, 9901, '9900101', '2017-12-01', 100)",
            "INSERT INTO DESPES (PKEMP, FICHA, CODLO_ANT, DATAE, VADEM) VALUES "
            "(990002, 9901, '9800101', '2017-12-01', 50)",
        };
        for (const char* f : fixture) Executa(QString::fromUtf8(f));
        pickers::PickerTest::SetUp();
    }

    // A statement on the database, committed, on a connection of its own.
    void Executa(const QString& texto) {
        testsupport::ExecutaSql(inst.entityDatabase(2018), texto);
    }
    // The first column of every row, read on a connection of its own ("NULL" for a null).
    QStringList Le(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(2018));
        c->open();
        platform::sql::Query q(c.get());
        q.setSql(texto);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) {
            const platform::sql::Field f = q.fieldByName(q.fieldDef(0).name);
            r << (f.isNull() ? QStringLiteral("NULL") : f.asString());
        }
        q.close();
        c->close();
        return r;
    }
    QString Um(const QString& texto) {
        const QStringList r = Le(texto);
        return r.isEmpty() ? QString() : r.first();
    }
};

// Column `coluna` of every row of a grid, trimmed.
inline QStringList ColunaGrade(QTableView& grade, int coluna) {
    QStringList r;
    auto* m = grade.model();
    for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, coluna).data().toString().trimmed();
    return r;
}

// The register is editing: Ok works and Inserir waits.
inline bool EmEdicao(const TFrmCadastro& f) {
    return f.BitOk->isEnabled() && !f.BitInsirir->isEnabled();
}

// A screen of the registers shown on an active window, as the main window shows it, over the
// fixture and the rows `Prepara` adds; `log` counts the audit log before the screen opened.
template <class Tela>
class TelaTest : public CadastroTest {
protected:
    std::unique_ptr<Tela> form;
    QString log;

    virtual void Prepara() {}
    void SetUp() override {
        Prepara();
        CadastroTest::SetUp();
        log = Um("SELECT COUNT(*) FROM LOG_DB");
        form = std::make_unique<Tela>();
        ASSERT_TRUE(pickers::mostraAtiva(*form));
    }
    void TearDown() override {
        form.reset();
        CadastroTest::TearDown();
    }
    bool Editando() const { return EmEdicao(*form); }
    QStringList Lista(int coluna = 0) { return ColunaGrade(*form->DBGrid1, coluna); }
};

// Types a text into a control as a user would.
inline void Digita(QWidget* w, const QString& texto) {
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    QTest::keyClicks(w, texto);
}

// Types a text into cell (linha, coluna) of a grid and leaves the cell with Enter (unless `sai`
// is false, when the text stays in the cell's editor), as the user does.
inline void DigitaNaCelula(QTableView& g, int linha, int coluna, const QString& texto,
                           bool sai = true) {
    const QModelIndex celula = g.model()->index(linha, coluna);
    g.setFocus();
    g.setCurrentIndex(celula);
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) g.edit(celula);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    if (!sai) return;
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the grid takes the edit back once the key is handled
}

// The background the grid's delegate paints for cell (linha, coluna) drawn in `estado`: painted
// into an image of its own, so no screen or style of the machine is read.
inline QColor CorPintada(QTableView& grade, int linha, QStyle::State estado, int coluna = 0) {
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem o;
    o.rect = QRect(0, 0, 40, 20);
    o.state = QStyle::State_Enabled | estado;
    grade.itemDelegate()->paint(&p, o, grade.model()->index(linha, coluna));
    p.end();
    return img.pixelColor(1, 1);
}

}  // namespace cadastros
