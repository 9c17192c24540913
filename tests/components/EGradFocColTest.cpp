#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "components/EFocCol.h"
#include "components/EGrad.h"

namespace {

const QColor kTeal(0, 128, 128);
const QColor kFim(100, 179, 179);

struct CasoGradiente {
    TEvGradient::TEvFillDirection direcao;
    bool horizontal;  // lines run across the height (vertical lines)
    int posicao;      // row or column of the image
    int entrada;      // entry of the ramp expected there
};

}  // namespace

TEST(EvGradient, RampAndLineEntries) {
    TEvGradient g;
    g.setBeginColor(kTeal);
    g.setEndColor(kFim);
    EXPECT_EQ(g.Entry(0), kTeal);
    EXPECT_EQ(g.Entry(1), QColor(0, 128, 128));
    EXPECT_EQ(g.Entry(4), QColor(2, 129, 129));
    EXPECT_EQ(g.Entry(251), QColor(98, 178, 178));
    EXPECT_EQ(g.Entry(255), kFim);
    // k = round(2.53 * y + 1) over 100 pixels: 1, 4, 6, ... 254.
    EXPECT_EQ(TEvGradient::EntryOfLine(0, 100), 1);
    EXPECT_EQ(TEvGradient::EntryOfLine(1, 100), 4);
    EXPECT_EQ(TEvGradient::EntryOfLine(2, 100), 6);
    EXPECT_EQ(TEvGradient::EntryOfLine(99, 100), 251);
    EXPECT_EQ(TEvGradient::EntryOfLine(100, 100), 254);

    TEvGradient padrao;
    EXPECT_EQ(padrao.BeginColor(), QColor(0, 0, 255));
    EXPECT_EQ(padrao.EndColor(), QColor(0, 0, 0));
    EXPECT_EQ(padrao.Direction(), TEvGradient::fdTopToBottom);
    EXPECT_EQ(padrao.size(), QSize(100, 100));
}

// The painted lines in each direction, on a 100 x 100 control.
TEST(EvGradient, PaintsEachDirection) {
    const CasoGradiente casos[] = {
        {TEvGradient::fdTopToBottom, false, 0, 1},    {TEvGradient::fdTopToBottom, false, 1, 4},
        {TEvGradient::fdTopToBottom, false, 99, 251}, {TEvGradient::fdBottomToTop, false, 99, 4},
        {TEvGradient::fdBottomToTop, false, 98, 6},   {TEvGradient::fdBottomToTop, false, 0, 254},
        {TEvGradient::fdLeftToRight, true, 0, 1},     {TEvGradient::fdLeftToRight, true, 99, 251},
        {TEvGradient::fdRightToLeft, true, 99, 4},    {TEvGradient::fdRightToLeft, true, 0, 254},
    };
    for (const CasoGradiente& c : casos) {
        TEvGradient g;
        g.setBeginColor(kTeal);
        g.setEndColor(kFim);
        g.setDirection(c.direcao);
        const QImage img = g.grab().toImage();
        ASSERT_EQ(img.size(), QSize(100, 100));
        const QColor esperado = g.Entry(c.entrada);
        // The whole line has the colour.
        for (int t : {0, 37, 99}) {
            const QPoint p = c.horizontal ? QPoint(c.posicao, t) : QPoint(t, c.posicao);
            EXPECT_EQ(img.pixelColor(p), esperado) << int(c.direcao) << " " << c.posicao;
        }
    }
}

namespace {

bool ativa(QWidget& w) {
    w.show();
    w.activateWindow();
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != &w && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return QApplication::activeWindow() == &w;
}

void foca(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

QColor base(const QWidget* w) { return w->palette().color(QPalette::Base); }

const QColor kVerde(192, 220, 192);

// A form with plain edits, a combo box, a button, an edit tagged 99 and an
// edit inside a panel tagged 99; colour money green, skip tag 99.
class FocusColor : public ::testing::Test {
protected:
    QWidget form;
    QLineEdit* e1 = new QLineEdit(&form);
    QLineEdit* e2 = new QLineEdit(&form);
    QComboBox* combo = new QComboBox(&form);
    QPushButton* botao = new QPushButton("Ok", &form);
    QLineEdit* marcado = new QLineEdit(&form);
    QFrame* painel = new QFrame(&form);
    QLineEdit* noPainel = new QLineEdit(painel);
    std::unique_ptr<TEvFocusColor> foco;
    QColor original;
    QFont fonteOriginal;

    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : {static_cast<QWidget*>(e1), static_cast<QWidget*>(e2),
                           static_cast<QWidget*>(combo), static_cast<QWidget*>(botao),
                           static_cast<QWidget*>(marcado), static_cast<QWidget*>(painel)})
            layout->addWidget(w);
        (new QVBoxLayout(painel))->addWidget(noPainel);
        combo->setEditable(true);
        marcado->setProperty("Tag", 99);
        painel->setProperty("Tag", 99);
        original = base(e1);
        fonteOriginal = e1->font();
        foco = std::make_unique<TEvFocusColor>(nullptr, form.font());
        foco->setColor(kVerde);
        foco->setChangeFont(false);
        foco->setSkipTag(99);
        ASSERT_TRUE(ativa(form));
    }
};

}  // namespace

TEST_F(FocusColor, FollowsTheFocusAndRestores) {
    foca(e1);
    EXPECT_EQ(base(e1), kVerde);
    EXPECT_EQ(foco->Destacado(), e1);

    foca(e2);
    EXPECT_EQ(base(e1), original);
    EXPECT_EQ(base(e2), kVerde);

    foca(combo);
    EXPECT_EQ(base(e2), original);
    EXPECT_EQ(foco->Destacado(), combo);

    // A button is not coloured, and the edit before it gets its colour back.
    foca(e1);
    foca(botao);
    EXPECT_EQ(base(e1), original);
    EXPECT_EQ(foco->Destacado(), nullptr);
    EXPECT_NE(base(botao), kVerde);

    // Tag 99 on the control, or on a panel around it.
    foca(e2);
    foca(marcado);
    EXPECT_EQ(base(e2), original);
    EXPECT_EQ(base(marcado), original);
    EXPECT_EQ(foco->Destacado(), nullptr);
    foca(noPainel);
    EXPECT_EQ(base(noPainel), original);
    EXPECT_EQ(foco->Destacado(), nullptr);

    // The font is left alone throughout.
    for (QLineEdit* e : {e1, e2, marcado, noPainel}) EXPECT_EQ(e->font(), fonteOriginal);
}

TEST_F(FocusColor, HighlightFontWhenAsked) {
    QFont grande = fonteOriginal;
    grande.setBold(true);
    grande.setPointSize(fonteOriginal.pointSize() + 5);
    foco->setFont(grande);
    foco->setChangeFont(true);
    foca(e1);
    EXPECT_EQ(e1->font(), grande);
    EXPECT_EQ(base(e1), kVerde);
    foca(e2);
    EXPECT_EQ(e1->font(), fonteOriginal);
    EXPECT_EQ(e2->font(), grande);
    foco->setChangeColor(false);  // re-runs on the focused control
    EXPECT_EQ(base(e2), original);
    EXPECT_EQ(e2->font(), grande);
}

TEST_F(FocusColor, HandlerCanVeto) {
    foco->OnChangeControl = [this](TEvFocusColor& quem, QWidget* controle, bool& muda) {
        EXPECT_EQ(&quem, foco.get());
        if (controle == e2) muda = false;
    };
    foca(e1);
    EXPECT_EQ(base(e1), kVerde);
    foca(e2);
    EXPECT_EQ(base(e1), original);
    EXPECT_EQ(base(e2), original);
    EXPECT_EQ(foco->Destacado(), nullptr);
}

// A colour given to the control while it was highlighted (browse mode's grey)
// is newer than the saved one and stays.
TEST_F(FocusColor, KeepsAColourSetMeanwhile) {
    foca(e1);
    ASSERT_EQ(base(e1), kVerde);
    QPalette p = e1->palette();
    p.setColor(QPalette::Base, QColor(232, 232, 232));
    e1->setPalette(p);
    foca(e2);
    EXPECT_EQ(base(e1), QColor(232, 232, 232));
}

TEST_F(FocusColor, ForgetsADestroyedControl) {
    foca(e1);
    ASSERT_EQ(foco->Destacado(), e1);
    delete e1;
    e1 = nullptr;
    EXPECT_EQ(foco->Destacado(), nullptr);
    foca(e2);
    EXPECT_EQ(base(e2), kVerde);
    // Destroying the component restores the control and stops following.
    foco.reset();
    EXPECT_EQ(base(e2), original);
    foca(combo);
    EXPECT_NE(base(combo), kVerde);
}
