// Dialogs kept within the desktop's available area as they are shown: one that fits is left
// alone, one larger than the area shrinks, one whose layout needs more than the area scrolls
// its content, one placed off the area is moved into it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ScreenFit.h"
#include "support/Vigia.h"

namespace {

// A dialog with a field of a given minimum width and an OK button on one row (a nested
// layout), and a check box hidden on purpose.
struct Dialogo {
    explicit Dialogo(int larguraCampo) {
        auto* layout = new QVBoxLayout(&janela);
        auto* linha = new QHBoxLayout;
        campo = new QLineEdit(&janela);
        campo->setMinimumWidth(larguraCampo);
        ok = new QPushButton(QStringLiteral("OK"), &janela);
        linha->addWidget(campo);
        linha->addWidget(ok);
        layout->addLayout(linha);
        escondida = new QCheckBox(QStringLiteral("Oculta"), &janela);
        escondida->hide();
        layout->addWidget(escondida);
        QWidget::setTabOrder(ok, campo);  // not the order they were made in
    }
    QDialog janela;
    QLineEdit* campo;
    QPushButton* ok;
    QCheckBox* escondida;
};

// The part of `w` the user sees in the dialog's scroll area (or the dialog) once scrolled to
// it, in the dialog's coordinates, and where `w` lies.
std::pair<QRect, QRect> vistoERetangulo(QDialog& janela, QWidget& w) {
    QRect visivel = janela.rect();
    if (auto* area = janela.findChild<QScrollArea*>()) {
        const QRect r(w.mapTo(area->widget(), QPoint(0, 0)), w.size());
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
        QApplication::processEvents();
        visivel &= QRect(area->viewport()->mapTo(&janela, QPoint(0, 0)), area->viewport()->size());
    }
    return {visivel, QRect(w.mapTo(&janela, QPoint(0, 0)), w.size())};
}

}  // namespace

TEST(ScreenFit, DialogsShownKeepWithinTheAvailableArea) {
    // The machine's screen, whatever its size: every case is measured against it.
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const QSize metade = area.size() / 2;
    struct Caso {
        const char* nome;
        int larguraCampo;
        QSize tamanho;   // the dialog's own size before it is shown
        QPoint posicao;  // where it was placed by hand; (-1, -1) when never placed
        bool rola;       // its content scrolls
        bool mantemTamanho;
    };
    const Caso casos[] = {
        {"fits", 100, metade, {-1, -1}, false, true},
        {"larger than the area, its layout fits",
         100,
         area.size() + QSize(100, 50),
         {-1, -1},
         false,
         false},
        {"layout wider than the area", area.width() + 200, metade, {-1, -1}, true, false},
        {"placed partly off the area", 100, metade,
         area.bottomRight() - QPoint(metade.width() / 2, metade.height() / 2), false, true},
    };
    platform::ui::DialogFit ajuste(*qApp);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Dialogo d(c.larguraCampo);
        d.janela.resize(c.tamanho);
        if (c.posicao.x() >= 0) d.janela.move(c.posicao);
        d.janela.show();
        QApplication::processEvents();

        EXPECT_TRUE(area.contains(d.janela.frameGeometry()));
        EXPECT_EQ(d.janela.findChild<QScrollArea*>() != nullptr, c.rola);
        if (c.mantemTamanho) {
            EXPECT_EQ(d.janela.size(), c.tamanho);
        }
        EXPECT_TRUE(d.escondida->isHidden());
        for (QWidget* w : {static_cast<QWidget*>(d.campo), static_cast<QWidget*>(d.ok)}) {
            EXPECT_TRUE(w->isVisible());
            const auto [visto, r] = vistoERetangulo(d.janela, *w);
            const QRect parte = visto & r;
            // Whole in view; a control wider than the view fills it.
            EXPECT_GE(parte.width(), std::min(r.width(), visto.width()));
            EXPECT_EQ(parte.height(), r.height());
        }
        // Tab goes through the same controls in the same order.
        QList<QWidget*> paradas;
        for (QWidget* w = d.ok->nextInFocusChain(); w != d.ok; w = w->nextInFocusChain())
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) paradas << w;
        EXPECT_EQ(paradas, QList<QWidget*>({d.campo}));
        EXPECT_EQ(d.ok->nextInFocusChain(), d.campo);
        // Shown again, it keeps its one scroll area.
        d.janela.hide();
        d.janela.show();
        EXPECT_LE(d.janela.findChildren<QScrollArea*>().size(), 1);
    }
}

// A warning taller than the area, shown as the program shows its messages: the box fits the
// area, its text scrolls at the text's own width with most of the area to show it, and its
// button stays in view, outside the scrolling, and answers.
TEST(ScreenFit, AMessageBoxTallerThanTheAreaKeepsItsButtonInView) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const int quantas = 2 * area.height() / QFontMetrics(QApplication::font()).lineSpacing() + 10;
    QStringList linhas;
    for (int i = 1; i <= quantas; ++i)
        linhas << QStringLiteral("Linha %1 de um aviso comprido").arg(i);
    platform::ui::DialogFit ajuste(*qApp);
    testsupport::Vigia<QMessageBox> vigia([&](QMessageBox& m) {
        QMessageBox* caixa = &m;
        EXPECT_TRUE(area.contains(caixa->frameGeometry()));
        QAbstractButton* ok = caixa->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(caixa->rect().contains(QRect(ok->mapTo(caixa, QPoint(0, 0)), ok->size())));
        for (QWidget* p = ok->parentWidget(); p != caixa; p = p->parentWidget())
            EXPECT_EQ(qobject_cast<QScrollArea*>(p), nullptr);
        auto* rolagem = caixa->findChild<QScrollArea*>();
        ASSERT_NE(rolagem, nullptr);
        auto* texto = qobject_cast<QLabel*>(rolagem->widget());
        ASSERT_NE(texto, nullptr);
        EXPECT_GT(texto->height(), rolagem->viewport()->height());
        EXPECT_GE(rolagem->viewport()->height(), area.height() / 2);
        EXPECT_LE(QFontMetrics(texto->font()).horizontalAdvance(linhas.last()),
                  texto->contentsRect().width());
        ok->click();
    });
    const auto resposta = platform::dialogs::show(QStringLiteral("Atenção"), linhas.join(u'\r'),
                                                  platform::dialogs::Icon::Warning);
    EXPECT_EQ(vigia.vezes(), 1);
    EXPECT_EQ(resposta, platform::dialogs::Result::Ok);
}
