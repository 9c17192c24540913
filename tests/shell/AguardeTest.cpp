/*
 * Checks the two waiting windows: TFrmAguarde's fixed layout and that it paints when paintNow is
 * called, and TfrmAguardeVista's layout, its gauge settings and when that gauge is shown. The
 * gauge stays hidden when its maximum is still one at show time, and is shown when the maximum was
 * raised before show. Paint events are counted by ContaPinturas, an event filter installed on the
 * widget under test. No event loop runs between a call and the read of the counter, so each
 * counted paint happened inside that call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "shell/UAguardeVista.h"
#include "shell/f_Aguarde.h"

namespace {

// Counts the paint events a widget receives.
class ContaPinturas : public QObject {
public:
    // Public so that a test can reset it between phases.
    int pinturas = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++pinturas;
        // Returning false lets the paint reach the widget; the filter only counts.
        return false;
    }
};

// Both windows are expected to be centred on the primary screen.
QPoint centroDaTela() { return QApplication::primaryScreen()->geometry().center(); }

TEST(AguardeTest, WaitWindowLayout) {
    auto aguarde = std::make_unique<TFrmAguarde>();
    EXPECT_TRUE(aguarde->isWindow());
    EXPECT_TRUE(aguarde->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(aguarde->size(), QSize(400, 98));
    EXPECT_EQ(aguarde->geometry().center(), centroDaTela());
    EXPECT_EQ(aguarde->lblCaption->text(), "Aguarde...");
    EXPECT_EQ(aguarde->lblCaption->geometry(), QRect(86, 28, 283, 45));
    EXPECT_TRUE(aguarde->lblCaption->font().bold());
    EXPECT_EQ(aguarde->lblCaption->font().pixelSize(), 16);
    EXPECT_EQ(aguarde->Image1->geometry(), QRect(4, 4, 76, 77));
    EXPECT_FALSE(aguarde->Image1->pixmap().isNull());
    EXPECT_FALSE(aguarde->Image2->pixmap().isNull());
}

TEST(AguardeTest, WaitWindowPaintsWhenTold) {
    QWidget chamador;
    auto aguarde = std::make_unique<TFrmAguarde>(&chamador);  // freed here, before the caller
    // Although it is given a parent, the wait window stays a top-level window.
    EXPECT_TRUE(aguarde->isWindow());
    ContaPinturas contador;
    aguarde->lblCaption->installEventFilter(&contador);
    aguarde->show();
    // The window must be exposed for the label to receive a paint event at all, hence the check on
    // the next line.
    paintNow(*aguarde);
    EXPECT_TRUE(aguarde->windowHandle()->isExposed());
    EXPECT_GT(contador.pinturas, 0);
}

TEST(AguardeVistaTest, LayoutAndGaugeSettings) {
    auto vista = std::make_unique<TfrmAguardeVista>();
    EXPECT_TRUE(vista->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(vista->size(), QSize(187, 45));
    EXPECT_EQ(vista->geometry().center(), centroDaTela());
    EXPECT_EQ(vista->windowOpacity(), 220 / 255.0);
    // The negative origin places the image 9 pixels past the window's left edge and 5 past its
    // top.
    EXPECT_EQ(vista->Img->geometry(), QRect(-9, -5, 200, 60));
    EXPECT_EQ(vista->lblCaption->geometry(), QRect(41, 13, 144, 26));
    EXPECT_EQ(vista->lblCaption->font().pixelSize(), 13);
    EXPECT_EQ(vista->Lmens1->pos(), QPoint(41, 28));
    EXPECT_TRUE(vista->Lmens1->text().isEmpty());

    const TEvGauge& gauge = *vista->PROGRESS;
    EXPECT_EQ(gauge.geometry(), QRect(2, 40, 183, 2));
    EXPECT_EQ(gauge.GaugeStyle(), TEvGauge::gsBar);
    // The inner rectangle is the gauge's whole 183 × 2 area, so a full bar later measures 183.
    EXPECT_EQ(gauge.InnerRect(), QRect(0, 0, 183, 2));  // no bevel, border or margin
    EXPECT_EQ(gauge.BoxColor(), QColor(128, 255, 0));
    EXPECT_EQ(gauge.Color(), QColor(0, 0, 0));
    EXPECT_EQ(gauge.MinValue(), 0);
    EXPECT_EQ(gauge.MaxValue(), 1);
    EXPECT_EQ(gauge.Progress(), 0);
    EXPECT_FALSE(gauge.ShowPercent());
}

TEST(AguardeVistaTest, GaugeHiddenWhileTheMaximumIsOne) {
    auto vista = std::make_unique<TfrmAguardeVista>();
    vista->show();
    EXPECT_FALSE(vista->PROGRESS->isVisible());
    // Visibility is decided when the window is shown, so raising the maximum afterwards does not
    // reveal the gauge.
    vista->PROGRESS->setMaxValue(50);  // after showing: stays hidden
    EXPECT_FALSE(vista->PROGRESS->isVisible());
}

TEST(AguardeVistaTest, ShowResetsTheCaptionAndShowsTheGauge) {
    auto vista = std::make_unique<TfrmAguardeVista>();
    // Both are set before show; show replaces the caption with "Aguarde..." and, because the
    // maximum is 40 rather than 1, shows the gauge.
    vista->lblCaption->setText("Gerando arquivo...");
    vista->PROGRESS->setMaxValue(40);
    vista->show();
    EXPECT_TRUE(vista->PROGRESS->isVisible());
    EXPECT_EQ(vista->lblCaption->text(), "Aguarde...");
}

TEST(AguardeVistaTest, GaugePaintsEachRecordAtOnce) {
    auto vista = std::make_unique<TfrmAguardeVista>();
    vista->PROGRESS->setMaxValue(4);
    vista->show();
    paintNow(*vista);
    ASSERT_TRUE(vista->windowHandle()->isExposed());

    ContaPinturas contador;
    // Installed after the first paint, so only the repaints caused by Add are counted.
    vista->PROGRESS->installEventFilter(&contador);
    for (int registro = 1; registro <= 4; ++registro) {
        const int antes = contador.pinturas;
        // Each Add(1) advances one of four steps; after the fourth, progress 4 of 4 fills the
        // inner width, so BarWidth is 183.
        vista->PROGRESS->Add(1);  // no event loop between records
        EXPECT_GT(contador.pinturas, antes) << registro;
    }
    EXPECT_EQ(vista->PROGRESS->BarWidth(), 183);

    // Repainting only the caption must not repaint the gauge, so its counter has to stay at zero.
    contador.pinturas = 0;
    vista->lblCaption->setText("Gravando...");
    paintNow(*vista->lblCaption);
    EXPECT_EQ(contador.pinturas, 0);  // only the caption was painted
}

}  // namespace
