// The XP look: the drawing primitives on images, each painter on real controls in each state
// (over Fusion, checking only pixels the engine paints itself), and the engine's rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

#include "components/EDBDate.h"
#include "components/EGauge.h"
#include "components/EXPPainters.h"
#include "components/EXPStyle.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/DataLink.h"
#include "platform/sql/GridModel.h"
#include "platform/ui/ExceptionHook.h"

using namespace xp;

namespace {

// Every test image starts filled with (1, 2, 3), which the checks compare against to tell
// untouched pixels: EveryFrameSet expects the centre to keep it, and BlendCorners expects the very
// corner pixel to keep it.
QImage Tela(int w = 40, int h = 40) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(1, 2, 3));
    return img;
}

QColor Px(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// Scans the rectangle with its bottom and right edges included and stops at the first matching
// pixel. Points outside the image are skipped by valid(), so an area may run past the edges; an
// empty rectangle gives false.
bool Tem(const QImage& img, const QRect& area, const QColor& cor) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.valid(x, y) && img.pixelColor(x, y) == cor) return true;
    return false;
}

// Every pixel of `cor` in the image, as points.
std::set<std::pair<int, int>> Pontos(const QImage& img, const QColor& cor) {
    // The set orders the points by x and then y and holds each point once, so callers can count
    // the points that fall in a column range without duplicates.
    std::set<std::pair<int, int>> r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == cor) r.insert({x, y});
    return r;
}

}  // namespace

// ---- Primitives -----------------------------------------------------------------------------

TEST(XPPrimitivas, BlendColorTruncates) {
    // The expected values fit a step of (second - first) * percent / 100 that truncates toward
    // zero before it is added to the first colour. For white to black at 50: 255 + (-255 * 50 /
    // 100 = -127) = 128, not 127.
    EXPECT_EQ(BlendColor(Qt::white, Qt::black, 50), QColor(128, 128, 128));
    // The ends of the range: 0 keeps the first colour and 100 gives the second.
    EXPECT_EQ(BlendColor(Qt::white, Qt::black, 0), QColor(Qt::white));
    EXPECT_EQ(BlendColor(Qt::white, Qt::black, 100), QColor(Qt::black));
    // Traced per channel: 0 + 3*33/100 = 0; 10 + (-10*33/100 = -3) = 7; 200 + (-100*33/100 = -33)
    // = 167.
    EXPECT_EQ(BlendColor(QColor(0, 10, 200), QColor(3, 0, 100), 33), QColor(0, 7, 167));
}

// Step i of 256 fills the band from h*i/255 to h*(i+1)/255: the red channel carries i.
TEST(XPPrimitivas, GradientFillBands) {
    // altura is the image's extent along the gradient, linha the row or column sampled, and passo
    // the red value expected there.
    struct Caso {
        int altura, linha, passo;
    };
    // Later steps paint over earlier ones, so the last band that starts at or before a row wins.
    // For height 10, steps 0..25 all start at row 0 (10*25/255 = 0) and step 26 starts at row 1,
    // so row 0 shows 25. For height 300, step 128 starts at 150 and step 129 at 151. Step 255
    // starts at h*255/255 = h, past the image, so red 255 is never seen and the last row shows
    // 254.
    const Caso casos[] = {{10, 0, 25},     {10, 9, 254}, {255, 0, 0},     {255, 128, 128},
                          {255, 254, 254}, {300, 0, 0},  {300, 150, 128}, {300, 299, 254}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("altura %1 linha %2").arg(c.altura).arg(c.linha).toStdString());
        // A 3-pixel-wide strip sampled down its middle column checks direction 1, which runs top
        // to bottom.
        QImage v = Tela(3, c.altura);
        {
            // The painter is scoped so that it finishes on the image before any pixel is read
            // back.
            QPainter p(&v);
            GradientFill(p, v.rect(), 1, QColor(0, 0, 0), QColor(255, 0, 0));
        }
        EXPECT_EQ(Px(v, 1, c.linha), QColor(c.passo, 0, 0));
        // The same cases are run transposed: direction 3 runs left to right across a strip 3
        // pixels high.
        QImage h = Tela(c.altura, 3);
        {
            QPainter p(&h);
            GradientFill(p, h.rect(), 3, QColor(0, 0, 0), QColor(255, 0, 0));
        }
        EXPECT_EQ(Px(h, c.linha, 1), QColor(c.passo, 0, 0));
    }
}

TEST(XPPrimitivas, DiagonalGradientGoesCornerToCorner) {
    QImage img = Tela(256, 256);
    {
        QPainter p(&img);
        // Direction 2 blends from the top-left corner to the bottom-right corner.
        GradientFill(p, img.rect(), 2, QColor(0, 0, 0), QColor(255, 0, 0));
    }
    EXPECT_EQ(Px(img, 0, 0), QColor(0, 0, 0));
    EXPECT_EQ(Px(img, 255, 255), QColor(255, 0, 0));
    // The two other corners lie equally far along the diagonal, so they must match, at about half
    // of 255.
    EXPECT_EQ(Px(img, 255, 0), Px(img, 0, 255));
    EXPECT_NEAR(Px(img, 255, 0).red(), 128, 1);
}

// Points written from the arrow's polylines (each line without its end point), around the
// centre (10, 10) of a 20 x 20 rectangle.
TEST(XPPrimitivas, DrawArrowPoints) {
    struct Caso {
        Direcao direcao;
        int tamanho;
        std::vector<std::pair<int, int>> dentro;
        std::vector<std::pair<int, int>> fora;
    };
    // dentro lists pixels that must carry the pen and fora pixels that must not. Most fora points
    // are the end points the polylines leave out, or one step past the apex: for down at size 0,
    // (14,8) ends the last line and (10,13) lies below its apex (10,12). (11,9) lies on the line
    // from (10,10) to (12,8).
    const Caso casos[] = {
        // down, b = 1: (9,9)-(10,10)-(12,8), (8,9)-(10,11)-(13,8), (7,9)-(10,12)-(14,8)
        {adDown,
         0,
         {{9, 9}, {10, 10}, {8, 9}, {10, 11}, {7, 9}, {10, 12}, {11, 9}},
         {{10, 13}, {14, 8}}},
        // down, b = 2: (8,9)-(10,11)-(13,8) ... (6,9)-(10,13)-(15,8)
        {adDown, 1, {{8, 9}, {10, 11}, {6, 9}, {10, 13}}, {{10, 14}, {15, 8}}},
        // up, b = 1: (9,11)-(10,10)-(12,12), ..., (7,11)-(10,8)-(14,12)
        {adUp, 0, {{9, 11}, {10, 10}, {7, 11}, {10, 8}}, {{10, 7}, {14, 12}}},
        {adUp, 1, {{8, 11}, {10, 9}, {6, 11}, {10, 7}}, {{10, 6}}},
        // right, b = 1, 2, 3: (9,9)-(10,10)-(8,12), (9,8)-(11,10)-(8,13), (9,7)-(12,10)-(8,14)
        {adRight, 0, {{9, 9}, {10, 10}, {9, 8}, {11, 10}, {9, 7}, {12, 10}}, {{13, 10}, {8, 14}}},
        {adRight, 1, {{9, 8}, {11, 10}, {9, 6}, {13, 10}}, {{14, 10}}},
        // left, b = 1: (11,9)-(10,10)-(12,12), ..., (11,7)-(8,10)-(12,14)
        {adLeft, 0, {{11, 9}, {10, 10}, {11, 7}, {8, 10}}, {{7, 10}, {12, 14}}},
        {adLeft, 1, {{11, 8}, {9, 10}, {11, 6}, {7, 10}}, {{6, 10}}},
    };
    // An arbitrary pen colour, distinct from the (1, 2, 3) background.
    const QColor caneta(77, 100, 133);
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("direcao %1 tamanho %2").arg(c.direcao).arg(c.tamanho).toStdString());
        QImage img = Tela(20, 20);
        {
            QPainter p(&img);
            DrawArrow(p, QRect(0, 0, 20, 20), c.direcao, c.tamanho, caneta);
        }
        for (auto [x, y] : c.dentro) EXPECT_EQ(Px(img, x, y), caneta) << x << "," << y;
        for (auto [x, y] : c.fora) EXPECT_NE(Px(img, x, y), caneta) << x << "," << y;
    }
}

// Three polylines (left+2, top+i+3), (left+4, top+i+5), (left+9, top+i), i = 1..3.
TEST(XPPrimitivas, DrawCheckMarkIsThreePixelsThick) {
    // The drawn points for i = 1: (2,4) to (4,6) to (9,1), and for i = 3: (2,6) to (4,8) to (9,3).
    // The end points (9,1) and (9,3) are left unpainted.
    QImage img = Tela(13, 13);
    {
        QPainter p(&img);
        DrawCheckMark(p, QRect(0, 0, 13, 13), Qt::black);
    }
    for (auto [x, y] : {std::pair{2, 4},
                        {2, 5},
                        {2, 6},
                        {3, 5},
                        {4, 6},
                        {4, 7},
                        {4, 8},
                        {5, 5},
                        {6, 4},
                        {7, 3},
                        {8, 2},
                        {8, 4}})
        EXPECT_EQ(Px(img, x, y), QColor(Qt::black)) << x << "," << y;
    // Apart from the two skipped end points, these lie just outside the stroke: (2,3) above the
    // first start, (1,4) to its left, and (4,9) under the lowest bend.
    for (auto [x, y] : {std::pair{9, 1}, {9, 3}, {1, 4}, {2, 3}, {4, 9}})
        EXPECT_NE(Px(img, x, y), QColor(Qt::black)) << x << "," << y;
}

// Each frame set: the outer frame's top and left in colour 1, bottom and right in 3; the
// inner frame 2 and 4.
TEST(XPPrimitivas, EveryFrameSet) {
    // fs refers to the painters' shared frame set, so the expected colours are checked against the
    // values the engine uses.
    struct Caso {
        const char* nome;
        const FrameSet& fs;
        QColor c1, c2, c3, c4;
    };
    const Caso casos[] = {
        {"foco", fsFocus, {188, 212, 246}, {188, 212, 246}, {105, 130, 238}, {157, 187, 235}},
        {"quente", fsHot, {254, 221, 149}, {253, 216, 137}, {229, 151, 0}, {249, 183, 59}},
        {"aba", fsInactiveTab, {255, 255, 255}, {245, 245, 234}, {213, 208, 196}, {226, 223, 214}},
        {"plano", fsFlatButton, {255, 255, 255}, {245, 245, 234}, {228, 225, 214}, {240, 240, 232}},
        {"fundo", fsSunken, {226, 223, 214}, {240, 240, 234}, {245, 245, 234}, {245, 245, 234}},
        {"seta", fsArrowNormal, {201, 216, 252}, {201, 216, 252}, {178, 205, 251}, {182, 209, 251}},
        {"seta quente",
         fsArrowHot,
         {221, 240, 254},
         {220, 237, 253},
         {194, 226, 252},
         {196, 232, 254}},
        {"seta baixa",
         fsArrowPressed,
         {124, 164, 240},
         {131, 166, 244},
         {162, 178, 238},
         {151, 167, 238}},
        {"seta inativa",
         fsArrowDisabled,
         {241, 241, 236},
         {240, 240, 234},
         {235, 235, 227},
         {236, 236, 228}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QImage img = Tela(10, 10);
        {
            QPainter p(&img);
            // In a 10 x 10 rectangle the outer frame takes rows and columns 0 and 9 and the inner
            // frame 1 and 8. Each edge is sampled at its midpoint, 5, away from the corners where
            // two edges meet.
            DrawFrameSet(p, QRect(0, 0, 10, 10), c.fs);
        }
        EXPECT_EQ(Px(img, 5, 0), c.c1);
        EXPECT_EQ(Px(img, 0, 5), c.c1);
        EXPECT_EQ(Px(img, 5, 9), c.c3);
        EXPECT_EQ(Px(img, 9, 5), c.c3);
        EXPECT_EQ(Px(img, 5, 1), c.c2);
        EXPECT_EQ(Px(img, 1, 5), c.c2);
        EXPECT_EQ(Px(img, 5, 8), c.c4);
        EXPECT_EQ(Px(img, 8, 5), c.c4);
        EXPECT_EQ(Px(img, 5, 5), QColor(1, 2, 3));  // nothing inside
    }
}

TEST(XPPrimitivas, BlendCornersSoftenTheThreePixelsOfEachCorner) {
    QImage img = Tela(10, 10);
    {
        QPainter p(&img);
        BlendCorners(p, QRect(0, 0, 10, 10), QColor(0, 0, 0), QColor(200, 100, 50));
    }
    // Halfway between the two colours passed in, (0,0,0) and (200,100,50), so each softened pixel
    // is a 50% blend.
    const QColor meio(100, 50, 25);
    // For each corner, the three pixels beside and diagonal to the corner pixel are tested, for
    // example (0,1), (1,1) and (1,0) at the top left.
    for (auto [x, y] : {std::pair{0, 1},
                        {1, 1},
                        {1, 0},
                        {9, 1},
                        {8, 1},
                        {8, 0},
                        {0, 8},
                        {1, 8},
                        {1, 9},
                        {9, 8},
                        {8, 8},
                        {8, 9}})
        EXPECT_EQ(Px(img, x, y), meio) << x << "," << y;
    // The corner pixel itself is left untouched.
    EXPECT_EQ(Px(img, 0, 0), QColor(1, 2, 3));
}

// ---- Painters -------------------------------------------------------------------------------

namespace {

// A form themed by an engine over Fusion; controls are added by each test, then hooked.
class Pintores : public ::testing::Test {
protected:
    // The form owns the layout and, through it, every control a test adds, so the widgets are
    // freed with the fixture.
    QWidget form;
    std::unique_ptr<TEvXPStyle> engine;
    // This works because form is declared above layout, and members are built in declaration
    // order, so the form exists when the layout is given it as parent.
    QVBoxLayout* layout = new QVBoxLayout(&form);

    void SetUp() override {
        // The engine is given its own Fusion instance as the base style. The painters draw over
        // what Fusion draws, so the tests read only the pixels the engine sets.
        engine = std::make_unique<TEvXPStyle>(nullptr, QStyleFactory::create("Fusion"));
        // While inactive, showing the form themes nothing, as
        // AFormCreatedLaterIsThemedWhenShownWithItsMenus checks, so Tematiza hooks the controls
        // explicitly.
        engine->setActive(false);  // the tests hook by hand
        form.resize(320, 400);
    }
    // The engine is released before the form and its widgets, the order that
    // DestroyingTheEngineFirstLeavesWorkingControls shows leaves the controls working.
    void TearDown() override { engine.reset(); }

    template <typename W>
    W* Adiciona(W* w) {
        layout->addWidget(w);
        return w;
    }
    void Tematiza() {
        // The form is shown first and only then are its controls and menus hooked. Pending events
        // are processed before any grab so that showing and layout have taken effect.
        form.show();
        engine->InitControls(&form);
        engine->InitMenus(&form);
        QApplication::processEvents();
    }
    THookWindowProc& H(QWidget* w) {
        // Hook hands back a const pointer. It is cast away so tests can set the hook's state
        // flags, such as FMouseOver and FLButtonDown, and fake hover and press without mouse
        // events.
        auto* h = const_cast<THookWindowProc*>(engine->Hook(w));
        EXPECT_NE(h, nullptr);
        return *h;
    }
    // grab() renders the widget offscreen through its style, so the image holds what the painters
    // draw, whatever the screen shows.
    static QImage Foto(QWidget* w) { return w->grab().toImage(); }
    // Activation arrives asynchronously, so events are pumped in 5 ms slices for up to two seconds
    // until the form is the active window. The result is false if it never becomes active.
    bool Ativa() {
        form.activateWindow();
        QElapsedTimer t;
        t.start();
        while (QApplication::activeWindow() != &form && t.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return QApplication::activeWindow() == &form;
    }
};

}  // namespace

TEST_F(Pintores, Buttons) {
    auto* ok = Adiciona(new QPushButton("OK"));
    auto* outro = Adiciona(new QPushButton("Outro"));
    auto* campo = Adiciona(new QLineEdit);
    ok->setFixedSize(80, 24);
    outro->setFixedSize(80, 24);
    Tematiza();
    // meio is the horizontal centre of the 80 x 24 button. For h = 24, the resting band ends at
    // row 5 (h/4 - 1) and the hot band at row 11 (h/2 - 1).
    const int meio = 40, h = 24;

    QImage img = Foto(ok);
    EXPECT_EQ(Px(img, meio, 0), Cor(clBtnBorder));
    EXPECT_EQ(Px(img, meio, h - 1), Cor(clBtnBorder));
    EXPECT_EQ(Px(img, meio, h / 4 - 1), QColor(Qt::white));  // the band starts at a quarter
    EXPECT_NE(Px(img, meio, h / 4), QColor(Qt::white));

    // Hot: the band starts at half height, inside the hot frame.
    H(ok).FMouseOver = true;
    img = Foto(ok);
    EXPECT_EQ(Px(img, meio, h / 4), QColor(Qt::white));
    EXPECT_EQ(Px(img, meio, h / 2 - 1), QColor(Qt::white));
    EXPECT_NE(Px(img, meio, h / 2), QColor(Qt::white));
    // Row 1 is the top of the inner frame, which takes the hot frame's first colour.
    EXPECT_EQ(Px(img, meio, 1), fsHot.c1);

    // Pressed by the mouse (under it) or by Space: silver face, no inner frame.
    H(ok).FLButtonDown = true;
    img = Foto(ok);
    EXPECT_EQ(Px(img, meio, 1), Cor(clBtnFaceSilver));
    EXPECT_EQ(Px(img, meio, 3), Cor(clBtnFaceSilver));
    // Both mouse flags are cleared so that only the keyboard press below is left to explain the
    // silver face.
    H(ok).FLButtonDown = false;
    H(ok).FMouseOver = false;
    // Space sets the hook's FPressed flag, and releasing the key clears it again.
    QTest::keyPress(ok, Qt::Key_Space);
    EXPECT_TRUE(H(ok).FPressed);
    img = Foto(ok);
    EXPECT_EQ(Px(img, meio, 3), Cor(clBtnFaceSilver));
    QTest::keyRelease(ok, Qt::Key_Space);
    EXPECT_FALSE(H(ok).FPressed);

    // The default button shows the focus frame unless another push button has the focus.
    ok->setDefault(true);
    ASSERT_TRUE(Ativa());
    // The focus goes to a line edit, which is not a push button, so the default button keeps the
    // focus frame.
    campo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), campo);
    img = Foto(ok);
    EXPECT_EQ(Px(img, meio, 1), fsFocus.c1);
    // Once another push button holds the focus, the frame moves to it and the default button's row
    // 1 goes back to the white band.
    outro->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), outro);
    img = Foto(ok);
    EXPECT_EQ(Px(img, meio, 1), QColor(Qt::white));
    EXPECT_EQ(Px(Foto(outro), meio, 1), fsFocus.c1);
}

// Given the width it asks for, a button shows its whole caption, mnemonic or picture
// included: as much ink as with room to spare.
TEST_F(Pintores, ButtonsShowTheirWholeCaptionAtTheirSizeHint) {
    auto* simples = Adiciona(new QPushButton("&Excluir Todos"));
    auto* figura = Adiciona(new QPushButton("&Filtrar / Editar"));
    QPixmap vermelho(16, 16);
    vermelho.fill(Qt::red);
    figura->setIcon(QIcon(vermelho));
    Tematiza();
    // Counts dark pixels (every channel below 128) inside a 4-pixel inset, which keeps the
    // button's border out of the count. The red picture is not counted either, since its red
    // channel is 255, so only the caption's ink is measured.
    const auto tinta = [](QPushButton* b, int largura) {
        b->setFixedSize(largura, b->sizeHint().height());
        const QImage img = b->grab().toImage();
        int n = 0;
        for (int y = 4; y < img.height() - 4; ++y)
            for (int x = 4; x < img.width() - 4; ++x)
                if (std::max({qRed(img.pixel(x, y)), qGreen(img.pixel(x, y)),
                              qBlue(img.pixel(x, y))}) < 128)
                    ++n;
        return n;
    };
    for (QPushButton* b : {simples, figura}) {
        // The ink with 100 spare pixels serves as the reference for the whole caption; it must be
        // above zero or the comparison would mean nothing.
        const int folga = tinta(b, b->sizeHint().width() + 100);
        ASSERT_GT(folga, 0);
        // At its size hint the button must keep at least 97% of that ink, so a reference of 1000
        // pixels needs at least 970.
        EXPECT_GE(tinta(b, b->sizeHint().width()), folga * 97 / 100) << b->text().toStdString();
    }
}

TEST_F(Pintores, CheckBoxesAndRadioButtons) {
    auto* marca = Adiciona(new QCheckBox("Ativo"));
    auto* inativa = Adiciona(new QCheckBox("Inativo"));
    auto* radio = Adiciona(new QRadioButton("Opção"));
    for (QWidget* w : {static_cast<QWidget*>(marca), static_cast<QWidget*>(inativa),
                       static_cast<QWidget*>(radio)})
        w->setFixedSize(120, 21);
    inativa->setEnabled(false);
    Tematiza();
    // A 13-pixel box centred in the 21-pixel height starts at (21 - 13) / 2 = 4. The expected
    // frame sits one row above that, at row 3.
    const int topo = (21 - 13) / 2 - 1;

    QImage img = Foto(inativa);
    // A disabled box gets a shadow-coloured outline and is filled with the window colour.
    EXPECT_EQ(Px(img, 6, topo), clBtnShadow);
    EXPECT_EQ(Px(img, 6, topo + 6), clWindow);
    EXPECT_EQ(Px(img, 2, topo + 2), clWindow);  // no inner frame

    img = Foto(marca);
    // An enabled box has the check border outside and the sunken frame's first colour just inside
    // it.
    EXPECT_EQ(Px(img, 6, topo), Cor(clCheckBorder));
    EXPECT_EQ(Px(img, 1, topo + 1), fsSunken.c1);
    marca->setChecked(true);
    img = Foto(marca);
    // The mark's green may land anywhere in the 11 x 11 interior, so only its presence is checked.
    EXPECT_TRUE(Tem(img, QRect(1, topo + 1, 11, 11), QColor(33, 161, 33)));
    H(marca).FMouseOver = true;
    // Hover swaps the inner frame for the hot colour.
    EXPECT_EQ(Px(Foto(marca), 1, topo + 1), fsHot.c1);

    // The radio button's four pictures: the green dot when checked, the orange ring when hot.
    const int ry = (21 - 14) / 2;
    // Each of the four checked and hot combinations must choose its own picture: the centre pixel
    // is green exactly when checked, and the orange appears exactly when hot.
    for (bool marcado : {false, true})
        for (bool quente : {false, true}) {
            SCOPED_TRACE(QString("marcado %1 quente %2").arg(marcado).arg(quente).toStdString());
            radio->setChecked(marcado);
            H(radio).FMouseOver = quente;
            img = Foto(radio);
            EXPECT_EQ(Px(img, 6, ry + 6) == QColor(33, 161, 33), marcado);
            EXPECT_EQ(Tem(img, QRect(0, ry, 14, 14), QColor(248, 179, 48)), quente);
        }
}

TEST(XPRadioStrip, FourImagesOnATransparentStrip) {
    const QImage& faixa = XP_BMP_RADIOBUTTON();
    // At least four 15-pixel cells side by side and one cell high.
    EXPECT_GE(faixa.width(), 60);
    EXPECT_GE(faixa.height(), 15);
    // The strip's top-left pixel is taken as its transparent colour.
    const QColor transparente = faixa.pixelColor(0, 0);
    // Cells start 15 pixels apart. Each must show a face at its centre, 6 pixels in, and the
    // transparent colour in the column just before it.
    for (int x0 : {1, 16, 31, 46}) {
        EXPECT_NE(faixa.pixelColor(x0 + 6, 1 + 6), transparente) << x0;  // a face
        EXPECT_EQ(faixa.pixelColor(x0 - 1, 1), transparente) << x0;      // the gap
    }
}

TEST_F(Pintores, GroupBoxProgressBarAndGauge) {
    auto* grupo = Adiciona(new QGroupBox("Periodo"));
    grupo->setFixedSize(200, 60);
    auto* barra = Adiciona(new QProgressBar);
    barra->setFixedSize(200, 20);
    barra->setRange(0, 100);
    barra->setValue(50);
    barra->setTextVisible(false);
    auto* medidor = Adiciona(new TEvGauge);
    medidor->setFixedSize(200, 20);
    Tematiza();

    QImage img = Foto(grupo);
    // The outline runs through the vertical middle of the caption's line, at half the font's
    // height.
    const int linha = QFontMetrics(grupo->font()).height() / 2;
    EXPECT_EQ(Px(img, 7, linha), Cor(clGroupBoxBorder));
    // The outline stops at x = 8, where the caption starts, and resumes no more than 4 pixels past
    // the caption's width.
    EXPECT_NE(Px(img, 8, linha), Cor(clGroupBoxBorder));  // the caption breaks the outline
    const int largura = QFontMetrics(grupo->font()).horizontalAdvance("Periodo");
    EXPECT_TRUE(
        Tem(img, QRect(8, 0, largura, QFontMetrics(grupo->font()).height()), QColor(40, 77, 166)));
    EXPECT_EQ(Px(img, 8 + largura + 4, linha), Cor(clGroupBoxBorder));

    img = Foto(barra);
    // The frame's top and bottom rows are (104,104,104), sampled at the middle column.
    EXPECT_EQ(Px(img, 100, 0), QColor(104, 104, 104));
    EXPECT_EQ(Px(img, 100, 19), QColor(104, 104, 104));
    EXPECT_EQ(Px(img, 1, 10), fsSunken.c1);
    // At value 50 of 100 the left half is filled green, so x = 10 is filled and x = 180 is still
    // white.
    EXPECT_EQ(Px(img, 10, 10), QColor(22, 171, 11));
    EXPECT_EQ(Px(img, 180, 10), QColor(255, 255, 255));

    // A running bar repaints often: its frame stays on every paint, and nothing is counted in
    // the Tag the skip rule reads.
    barra->setProperty("Tag", 7);
    for (int v : {60, 70, 80}) {
        // Each new value repaints the bar, and the frame is checked again after every one of them.
        barra->setValue(v);
        img = Foto(barra);
        EXPECT_EQ(Px(img, 100, 0), QColor(104, 104, 104)) << v;
        EXPECT_EQ(Px(img, 1, 10), fsSunken.c1) << v;
    }
    EXPECT_EQ(barra->property("Tag").toInt(), 7);

    // The gauge is expected to get the same frame as the progress bar.
    img = Foto(medidor);
    EXPECT_EQ(Px(img, 100, 0), QColor(104, 104, 104));
    EXPECT_EQ(Px(img, 1, 10), fsSunken.c1);
}

TEST_F(Pintores, ComboArrowEditsAndSpinBox) {
    auto* combo = Adiciona(new QComboBox);
    combo->addItems({"Janeiro", "Fevereiro"});
    combo->setFixedSize(150, 22);
    auto* campo = Adiciona(new QLineEdit("texto"));
    campo->setFixedSize(150, 22);
    auto* numero = Adiciona(new QSpinBox);
    numero->setFixedSize(80, 22);
    Tematiza();

    // The arrow button: 16 pixels wide inside the border, its face in three states.
    const QPoint face(150 - 2 - 16 + 3, 2 + 3);
    struct Caso {
        bool quente, baixo;
        QColor cor;
    };
    // The three states are resting, hot, and hot with the button held down. Each has its own face
    // colour, while the arrow and the edit border stay the same.
    for (const Caso& c :
         {Caso{false, false, Cor(clArrowBtnFace)}, Caso{true, false, Cor(clArrowBtnFaceLight)},
          Caso{true, true, Cor(clArrowBtnFaceShadow)}}) {
        H(combo).FMouseOver = c.quente;
        H(combo).FLButtonDown = c.baixo;
        QImage img = Foto(combo);
        EXPECT_EQ(Px(img, face.x(), face.y()), c.cor);
        EXPECT_TRUE(Tem(img, QRect(150 - 18, 2, 16, 18), Cor(clArrow)));
        EXPECT_EQ(Px(img, 20, 0), Cor(clEditBorder));
    }

    // The edit: a flat outline, and its own colour (the focus colour, say) inside it.
    QPalette p = campo->palette();
    // A custom Base colour shows that the painter fills the inside from the widget's palette, with
    // row 1 right under the outline.
    p.setColor(QPalette::Base, QColor(192, 220, 192));
    campo->setPalette(p);
    QImage img = Foto(campo);
    EXPECT_EQ(Px(img, 75, 0), Cor(clEditBorder));
    EXPECT_EQ(Px(img, 0, 11), Cor(clEditBorder));
    EXPECT_EQ(Px(img, 75, 1), QColor(192, 220, 192));

    img = Foto(numero);
    EXPECT_EQ(Px(img, 40, 0), Cor(clEditBorder));
    // The spin box's right half must hold both the arrow buttons' face and their arrows.
    EXPECT_TRUE(Tem(img, QRect(40, 0, 40, 22), Cor(clArrowBtnFace)));
    EXPECT_TRUE(Tem(img, QRect(40, 0, 40, 22), Cor(clArrow)));
}

TEST_F(Pintores, TabsAndStatusBar) {
    auto* paginas = Adiciona(new QTabWidget);
    paginas->addTab(new QWidget, "Geral");
    paginas->addTab(new QWidget, "Outros");
    paginas->setFixedSize(250, 120);
    auto* status = Adiciona(new QStatusBar);
    status->setSizeGripEnabled(false);
    auto* p1 = new QLabel("Um");
    p1->setMinimumWidth(60);
    auto* p2 = new QLabel("Dois");
    status->addWidget(p1);
    status->addWidget(p2, 1);
    status->setFixedSize(250, 22);
    Tematiza();

    auto* abas = paginas->findChild<QTabBar*>();
    ASSERT_NE(abas, nullptr);
    // The tab bar sits inside the tab widget and has to be hooked in its own right.
    ASSERT_NE(engine->Hook(abas), nullptr);
    QImage img = Foto(abas);
    const QRect ativa = abas->tabRect(0);
    const QRect outra = abas->tabRect(1);
    // The current tab, index 0, has a top row of (229,151,0) and a row under it of (249,183,59),
    // the same values as the hot frame set's colours 3 and 4. The other tab keeps the plain tab
    // border.
    EXPECT_EQ(Px(img, ativa.center().x(), ativa.top() + 1), QColor(249, 183, 59));
    EXPECT_EQ(Px(img, ativa.center().x(), ativa.top()), QColor(229, 151, 0));
    EXPECT_NE(Px(img, outra.center().x(), outra.top() + 1), QColor(249, 183, 59));
    EXPECT_EQ(Px(img, outra.center().x(), outra.top()), Cor(clPageControlTabBorder));

    img = Foto(status);
    // The blends are computed against the status bar's own background colour.
    const QColor cor = status->palette().color(status->backgroundRole());
    // Top to bottom at the middle column: the border, then 38% and 76% toward the background. The
    // bottom row is at 38%.
    EXPECT_EQ(Px(img, 125, 0), Cor(clStatusBarBorder));
    EXPECT_EQ(Px(img, 125, 1), BlendColor(Cor(clStatusBarBorder), cor, 38));
    EXPECT_EQ(Px(img, 125, 2), BlendColor(Cor(clStatusBarBorder), cor, 76));
    EXPECT_EQ(Px(img, 125, 21), BlendColor(Cor(clStatusBarBorder), cor, 38));
    // The column just right of the first panel holds a 50% divider, with the window colour right
    // after it.
    const int x = p1->geometry().right() + 1;
    EXPECT_EQ(Px(img, x, 11), BlendColor(Cor(clStatusBarBorder), cor, 50));
    EXPECT_EQ(Px(img, x + 1, 11), clWindow);
}

TEST_F(Pintores, GridHeadersAndIndicator) {
    platform::sql::ClientDataset cds;
    cds.addField({"A", platform::sql::FieldType::String, 10});
    cds.addField({"B", platform::sql::FieldType::String, 10});
    cds.createDataSet();
    // Three rows, the same value in both fields, and no index at first.
    for (const char* v : {"x", "y", "z"}) {
        cds.append();
        cds.fieldByName("A").setValue(QString::fromLatin1(v));
        cds.fieldByName("B").setValue(QString::fromLatin1(v));
        cds.post();
    }
    platform::sql::GridModel modelo(&cds);
    auto* grade = Adiciona(new QTableView);
    grade->setModel(&modelo);
    grade->setFixedSize(300, 150);
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    Tematiza();
    auto* titulos = grade->horizontalHeader();
    auto* indicador = grade->verticalHeader();
    ASSERT_NE(engine->Hook(titulos), nullptr);
    ASSERT_NE(engine->Hook(indicador), nullptr);

    // The rows of the triangle in a section: (row, width) of the sort pen's pixels.
    const auto triangulo = [&](int coluna) {
        const QImage img = Foto(titulos);
        const int x0 = titulos->sectionViewportPosition(coluna);
        std::map<int, int> linhas;
        for (auto [x, y] : Pontos(img, clSortArrow))
            if (x >= x0 && x < x0 + titulos->sectionSize(coluna)) ++linhas[y];
        return linhas;
    };
    EXPECT_TRUE(triangulo(0).empty());
    // Indexing on field A sorts column 0 ascending. This gives four rows with 7 pixels on top and
    // 1 at the bottom, while column 1 stays unmarked.
    cds.setIndexFieldNames("A");
    titulos->viewport()->update();
    auto t = triangulo(0);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t.begin()->second, 7);   // widest on top
    EXPECT_EQ(t.rbegin()->second, 1);  // the apex below: points down
    EXPECT_TRUE(triangulo(1).empty());
    // Listing B again in the third argument turns this index descending, so the mark moves to
    // column 1 and points up, and column 0 loses its mark.
    cds.addIndex("idxBDec", {"B"}, {"B"});
    cds.setIndexName("idxBDec");
    t = triangulo(1);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t.begin()->second, 1);  // the apex on top: points up
    EXPECT_EQ(t.rbegin()->second, 7);
    EXPECT_TRUE(triangulo(0).empty());

    // The current column's bottom lines blend toward the selection colour.
    grade->setCurrentIndex(modelo.index(1, 1));
    QImage img = Foto(titulos);
    const int h = titulos->height();
    const int x1 = titulos->sectionViewportPosition(1) + 5;
    const int x0 = titulos->sectionViewportPosition(0) + 5;
    EXPECT_EQ(Px(img, x1, h - 2), BlendColor(Cor(clGridHeaderFace), Cor(clGridHeaderSelected), 99));
    EXPECT_EQ(Px(img, x0, h - 2), BlendColor(Cor(clGridHeaderFace), Cor(clGridHeaderBorder), 99));

    // The indicator column: the current row has its arrow.
    img = Foto(indicador);
    // The rectangle of row r in the vertical header, spanning its full width.
    const auto linha = [&](int r) {
        return QRect(0, indicador->sectionViewportPosition(r), indicador->width(),
                     indicador->sectionSize(r));
    };
    EXPECT_TRUE(Tem(img, linha(1), Cor(clArrow)));
    EXPECT_FALSE(Tem(img, linha(0), Cor(clArrow)));
    EXPECT_FALSE(Tem(img, linha(2), Cor(clArrow)));
}

// A grid often shows its dataset through a proxy of its own (titles given by the screen,
// rows filtered): the sort mark still follows the column's field, and moves with a click-made
// index like the one of the titles of a search grid.
TEST_F(Pintores, SortMarkThroughTheGridsProxy) {
    platform::sql::ClientDataset cds;
    cds.addField({"CODIGO", platform::sql::FieldType::String, 10});
    cds.addField({"NOME", platform::sql::FieldType::String, 10});
    cds.createDataSet();
    for (const char* v : {"b", "a", "c"}) {
        cds.append();
        cds.fieldByName("CODIGO").setValue(QString::fromLatin1(v));
        cds.fieldByName("NOME").setValue(QString::fromLatin1(v));
        cds.post();
    }
    platform::sql::GridModel modelo(&cds);
    QIdentityProxyModel identidade;
    identidade.setSourceModel(&modelo);
    QSortFilterProxyModel filtro;
    filtro.setSourceModel(&modelo);
    QIdentityProxyModel sobreFiltro;
    sobreFiltro.setSourceModel(&filtro);
    struct Caso {
        const char* nome;
        QAbstractItemModel* modelo;
    };
    const Caso casos[] = {
        {"identity", &identidade}, {"filter", &filtro}, {"identity over filter", &sobreFiltro}};
    auto* grade = Adiciona(new QTableView);
    grade->setFixedSize(300, 150);
    Tematiza();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with no index definitions and no field index, so the column starts
        // unmarked.
        cds.clearIndexDefs();
        cds.setIndexFieldNames(QString());
        grade->setModel(c.modelo);
        // The results fit 0 for no mark, 1 for ascending and 2 for descending, read through
        // whichever proxy chain the view holds.
        EXPECT_EQ(xp::EstadoOrdenacao(*grade, 1), 0);
        cds.addIndex("idxNOMEAsc", {"NOME"});
        cds.addIndex("idxNOMEDec", {"NOME"}, {"NOME"});
        cds.setIndexName("idxNOMEAsc");
        EXPECT_EQ(xp::EstadoOrdenacao(*grade, 0), 0);
        EXPECT_EQ(xp::EstadoOrdenacao(*grade, 1), 1);  // ascending: points down
        const QImage img = Foto(grade->horizontalHeader());
        const int x0 = grade->horizontalHeader()->sectionViewportPosition(1);
        int pontos = 0;
        for (auto [x, y] : Pontos(img, clSortArrow))
            if (x >= x0 && x < x0 + grade->horizontalHeader()->sectionSize(1)) ++pontos;
        // An ascending mark has rows of 1, 3, 5 and 7 pixels, so 16 pen pixels in all.
        EXPECT_EQ(pontos, 1 + 3 + 5 + 7);
        cds.setIndexName("idxNOMEDec");
        EXPECT_EQ(xp::EstadoOrdenacao(*grade, 1), 2);
    }
    // The view lives on with the fixture's form, while the models here are destroyed at the end of
    // the body, so the view is detached first.
    grade->setModel(nullptr);
}

TEST_F(Pintores, MenuItems) {
    // The menu is a child of the form, so InitMenus on the form reaches it.
    QMenu menu(&form);
    QAction* marcado = menu.addAction("Marcado");
    marcado->setCheckable(true);
    marcado->setChecked(true);
    menu.addSeparator();
    QAction* comum = menu.addAction("Comum");
    Tematiza();
    ASSERT_NE(engine->Hook(&menu), nullptr);
    // Hooking a menu gives it the engine's style.
    EXPECT_EQ(menu.style(), engine->Estilo());

    // 74 wider and 5 taller than the base style measures them.
    QStyleOptionMenuItem opt;
    opt.initFrom(&menu);
    opt.text = "Comum";
    opt.menuItemType = QStyleOptionMenuItem::Normal;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    // A fresh Fusion measures the same item as the reference size.
    const QSize base = fusion->sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(40, 16), &menu);
    EXPECT_EQ(engine->Estilo()->sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(40, 16), &menu),
              base + QSize(74, 5));

    // adjustSize lays the menu out so that actionGeometry holds real rectangles before the grab.
    menu.adjustSize();
    const QImage img = Foto(&menu);
    const QRect a = menu.actionGeometry(marcado);
    // In the checked item, the navy pixel sits 3 in at mid-height and the (255,192,111) background
    // starts 4 in, with a black mark inside the 16-wide box.
    EXPECT_EQ(Px(img, a.left() + 3, a.top() + a.height() / 2), QColor(0, 0, 128));
    EXPECT_EQ(Px(img, a.left() + 4, a.top() + 4), QColor(255, 192, 111));
    EXPECT_TRUE(Tem(img, QRect(a.left() + 4, a.top() + 4, 16, a.height() - 8), QColor(0, 0, 0)));
    const QRect c = menu.actionGeometry(comum);
    // A plain item gets no such background.
    EXPECT_FALSE(
        Tem(img, QRect(c.left() + 4, c.top() + 4, 16, c.height() - 8), QColor(255, 192, 111)));
    const QRect s = menu.actionGeometry(menu.actions().at(1));
    // The separator's line colour is sampled 34 pixels in, at its mid-height.
    EXPECT_EQ(Px(img, s.left() + 24 + 10, s.top() + s.height() / 2), QColor(106, 140, 203));
}

// ---- Engine ---------------------------------------------------------------------------------

TEST(XPEngine, SkipTagSparesATaggedPanelAndEverythingInIt) {
    // With tag 99 the tagged panel and all it holds are skipped, even a child that carries a Tag
    // of its own. With 0 the same panel is hooked like the rest.
    for (int tag : {99, 0}) {
        SCOPED_TRACE(tag);
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* painel = new QFrame;
        painel->setProperty("Tag", 99);
        auto* dentro = new QPushButton("Dentro", painel);
        auto* marcadoOutro = new QLineEdit(painel);
        marcadoOutro->setProperty("Tag", 5);
        auto* fora = new QPushButton("Fora");
        layout->addWidget(painel);
        layout->addWidget(fora);
        // The engine is built after the widgets and hooks them through InitControls, without
        // showing the form.
        TEvXPStyle engine(nullptr, QStyleFactory::create("Fusion"));
        engine.setSkipTag(tag);
        engine.InitControls(&form);
        EXPECT_NE(engine.Hook(fora), nullptr);
        EXPECT_EQ(engine.Hook(dentro) != nullptr, tag == 0);
        EXPECT_EQ(engine.Hook(marcadoOutro) != nullptr, tag == 0);
        // A skipped widget also keeps its own style.
        EXPECT_EQ(dentro->style() == engine.Estilo(), tag == 0);
    }
}

TEST(XPEngine, AFormCreatedLaterIsThemedWhenShownWithItsMenus) {
    QWidget principal;
    // The engine is built before the dialog, which is hooked only once it is shown.
    TEvXPStyle engine(&principal, QStyleFactory::create("Fusion"));
    engine.setSkipTag(99);
    QDialog dialogo;
    auto* botao = new QPushButton("Ok", &dialogo);
    auto* menu = new QMenu(&dialogo);
    auto* menuMarcado = new QMenu(&dialogo);
    menuMarcado->setProperty("Tag", 99);
    EXPECT_EQ(engine.Hook(botao), nullptr);
    dialogo.show();
    QApplication::processEvents();
    EXPECT_NE(engine.Hook(botao), nullptr);
    EXPECT_EQ(botao->style(), engine.Estilo());
    EXPECT_NE(engine.Hook(menu), nullptr);
    // Menus under the skip tag are spared too.
    EXPECT_EQ(engine.Hook(menuMarcado), nullptr);

    // Inactive: no new form is themed, and nothing already hooked is let go.
    engine.setActive(false);
    QDialog outro;
    auto* outroBotao = new QPushButton("Ok", &outro);
    outro.show();
    QApplication::processEvents();
    EXPECT_EQ(engine.Hook(outroBotao), nullptr);
    EXPECT_NE(engine.Hook(botao), nullptr);
    // Active again: the forms that exist are themed.
    engine.setActive(true);
    EXPECT_NE(engine.Hook(outroBotao), nullptr);
}

TEST(XPEngine, ChangeColorTakesTheExactName) {
    const QColor original = Cor(clArrow);
    // Restores the shared colour when the test leaves, so a failure cannot leave a changed arrow
    // colour for later tests.
    struct Volta {
        QColor cor;
        ~Volta() { TEvXPStyle::ChangeColor("clArrow", cor); }
    } volta{original};
    // A name that differs only in case changes nothing.
    TEvXPStyle::ChangeColor("clarrow", QColor(255, 0, 0));
    EXPECT_EQ(Cor(clArrow), original);
    TEvXPStyle::ChangeColor("clArrow", QColor(255, 0, 0));
    EXPECT_EQ(Cor(clArrow), QColor(255, 0, 0));
    QImage img = Tela(20, 20);
    {
        QPainter p(&img);
        // The arrow button reads the colour table when it paints, so the new red must show up in
        // it.
        PaintArrowButton(p, QRect(0, 0, 20, 20), true, 1, adDown, false, false);
    }
    EXPECT_TRUE(Tem(img, img.rect(), QColor(255, 0, 0)));
}

TEST(XPEngine, DestroyingTheEngineFirstLeavesWorkingControls) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* botao = new QPushButton("Ok");
    auto* proprio = new QPushButton("Próprio");
    std::unique_ptr<QStyle> estiloProprio(QStyleFactory::create("Fusion"));
    // A widget with its own style, set before hooking, must get that same style back.
    proprio->setStyle(estiloProprio.get());
    layout->addWidget(botao);
    layout->addWidget(proprio);
    form.show();
    auto engine = std::make_unique<TEvXPStyle>(nullptr, QStyleFactory::create("Fusion"));
    engine->InitControls(&form);
    ASSERT_EQ(botao->style(), engine->Estilo());
    // Destroying the engine returns each hooked widget to the application style or to the style it
    // had before.
    engine.reset();
    EXPECT_EQ(botao->style(), QApplication::style());
    EXPECT_EQ(proprio->style(), estiloProprio.get());
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    // The click still reaches the button once the hook is gone, and grab still paints it.
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(cliques, 1);
    EXPECT_FALSE(botao->grab().isNull());
    // The widget is pointed away from its style before the style is deleted, since the style dies
    // before the form, which is declared earlier.
    proprio->setStyle(nullptr);
    estiloProprio.reset();
}

// A hooked data-aware date edit whose exit fails shows the failure through the program's
// handler: the hook swallows nothing.
TEST(XPEngine, AFailedExitOfAHookedDateEditReachesTheHandler) {
    platform::sql::ClientDataset cds;
    cds.addField({"DATA", platform::sql::FieldType::Date});
    cds.createDataSet();
    cds.append();
    cds.post();
    // Every field change throws, which stands for the date edit's write failing when it loses the
    // focus.
    const int id = cds.addObserver([](platform::sql::ClientDataset::Change c, int) {
        if (c == platform::sql::ClientDataset::Change::Field)
            throw std::runtime_error("Data fora do exercício");
    });
    platform::sql::DataSource fonte(&cds);
    QDialog janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* data = new TEvDBDateEdit(&janela);
    data->setDataSource(&fonte);
    data->setDataField("DATA");
    auto* outro = new QLineEdit(&janela);
    layout->addWidget(data);
    layout->addWidget(outro);
    TEvXPStyle engine(nullptr, QStyleFactory::create("Fusion"));
    QStringList mensagens;
    // The handler collects each message, so the test can tell one report from none or from two.
    platform::setExceptionHandler([&](const std::exception& e) { mensagens << e.what(); });
    janela.show();
    janela.activateWindow();
    // The window is made active so the focus moves below are really delivered.
    QApplication::setActiveWindow(&janela);
    QApplication::processEvents();
    ASSERT_NE(engine.Hook(data), nullptr);
    data->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Typing the digits into the date edit edits the field.
    QTest::keyClicks(data, "01022018");
    // Moving the focus out is the exit: it writes the field, the observer throws, and the error
    // must reach the handler through the hook.
    outro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The handler and the observer are cleared before the dataset and the window are destroyed.
    platform::setExceptionHandler(nullptr);
    cds.removeObserver(id);
    // Exactly one message means it was reported once, and not swallowed.
    EXPECT_EQ(mensagens, QStringList{QString::fromUtf8("Data fora do exercício")});
}

namespace {

// A page that keeps only the texts handed to it, in the order drawn: what a widget writes,
// whatever the fonts and the style would make of it in pixels.
class TextosDesenhados : public QPaintDevice {
public:
    const QStringList& Textos() const { return motor_.textos; }
    const std::vector<std::pair<double, double>>& Extensoes() const { return motor_.extensoes; }
    const std::vector<QFont>& Fontes() const { return motor_.fontes; }
    // paintEngine() is const, which is why motor_ is mutable: it still records what is drawn.
    QPaintEngine* paintEngine() const override { return &motor_; }

protected:
    // 400 x 100 pixels at 96 dpi. The millimetre sizes follow: 400 / 96 * 25.4 = 105.8, so 106,
    // and 100 / 96 * 25.4 = 26.5, so 26.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return 400;
            case PdmHeight:
                return 100;
            case PdmWidthMM:
                return 106;
            case PdmHeightMM:
                return 26;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // At a pixel ratio of 1 this is just the scale factor.
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    struct Motor : QPaintEngine {
        // Claiming every feature leaves QPainter nothing to emulate, so it calls this engine
        // directly.
        Motor() : QPaintEngine(AllFeatures) {}
        // Every draw call but text is dropped, so shapes and pictures leave no trace.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawRects(const QRect*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        // The position arrives in painter coordinates; the current transform maps it to the
        // device. The right end adds the text's advance in the item's own font.
        void drawTextItem(const QPointF& p, const QTextItem& t) override {
            textos << t.text();
            fontes.push_back(t.font());
            const double esquerda = state->transform().map(p).x();
            extensoes.emplace_back(esquerda,
                                   esquerda + QFontMetricsF(t.font()).horizontalAdvance(t.text()));
        }
        Type type() const override { return User; }
        QStringList textos;
        std::vector<std::pair<double, double>> extensoes;  // left and right of each text
        std::vector<QFont> fontes;
    };
    mutable Motor motor_;
};

}  // namespace

// The calendars, plain and data-aware, draw their own day-name row under the XP look: each
// short name whole and inside its 25-pixel cell with room to spare on both sides, so that no two
// names touch, in the calendar's own font and in one far too wide for the cell (the look's
// header painter would shorten it with an ellipsis); the seven names in one font.
TEST(XPEngine, TheCalendarsDrawTheirDayNamesWhole) {
    QWidget principal;
    TEvXPStyle engine(&principal, QStyleFactory::create("Fusion"));
    // Both calendars are shared instances, so each is put back as it was at the end.
    TFrmDateEdCal* calendarios[] = {TFrmDateEdCal::Compartilhado(),
                                    TFrmDBDateEdCal::Compartilhado()};
    for (TFrmDateEdCal* cal : calendarios) {
        cal->FActiveDate = QDate(2024, 3, 30);
        // FillCalendar fills the grid for the active date before the calendar is shown and hooked.
        cal->FillCalendar();
        cal->show();
        QApplication::processEvents();
        QHeaderView* dias = cal->StrGrid->horizontalHeader();
        EXPECT_NE(engine.Hook(cal->StrGrid), nullptr);
        EXPECT_NE(engine.Hook(dias), nullptr);
        const QFont antes = dias->font();
        // 0 keeps the calendar's own font. 14 and 40 set pixel sizes, and 40 is far too wide for a
        // 25-pixel cell.
        for (int pixels : {0, 14, 40}) {  // 0: the calendar's own font
            SCOPED_TRACE(cal->objectName().toStdString() + " " + std::to_string(pixels));
            QFont fonte = antes;
            if (pixels) fonte.setPixelSize(pixels);
            dias->setFont(fonte);
            TextosDesenhados pagina;
            // Rendering into the recording page collects each name, its horizontal extent and its
            // font.
            dias->render(&pagina);
            // The seven short names, in order, starting with Sunday, each drawn whole as one text.
            EXPECT_EQ(pagina.Textos(), QStringList({"Dom", "Seg", "Ter", "Qua", "Qui", "Sex",
                                                    QString::fromUtf8("Sáb")}));
            ASSERT_EQ(pagina.Extensoes().size(), 7u);
            for (int c = 0; c < 7; ++c) {
                const double celula = dias->sectionViewportPosition(c);
                // Each name must start at least 2 pixels inside its cell's left edge and end at
                // least 2 pixels before its right edge, so neighbours never touch.
                EXPECT_GE(pagina.Extensoes()[size_t(c)].first, celula + 2) << c;
                EXPECT_LE(pagina.Extensoes()[size_t(c)].second, celula + dias->sectionSize(c) - 2)
                    << c;
                EXPECT_EQ(pagina.Fontes()[size_t(c)], pagina.Fontes()[0]) << c;
            }
        }
        // The header's font is restored and the calendar hidden, so the shared instance is left as
        // found.
        dias->setFont(antes);
        cal->hide();
    }
}

// Pictures for the record (ORVIK_SHOTS): a form with every class of control in its states, and
// an open menu.
TEST(XPEngine, Pictures) {
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    // Nothing is drawn unless the variable names a folder.
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    QWidget principal;
    // Here the engine uses its default base style, not Fusion.
    TEvXPStyle engine(&principal);
    QDialog form;
    form.setWindowTitle("Aparência");
    auto* grade = new QGridLayout(&form);
    auto* normal = new QPushButton("Normal");
    auto* quente = new QPushButton("Sob o mouse");
    auto* baixo = new QPushButton("Pressionado");
    auto* padrao = new QPushButton("Padrão");
    padrao->setDefault(true);
    auto* inativo = new QPushButton("Desabilitado");
    inativo->setEnabled(false);
    auto* icone = new QPushButton(form.style()->standardIcon(QStyle::SP_DialogOkButton), "Ok");
    auto* rapido = new QToolButton;
    rapido->setText("Rápido");
    rapido->setAutoRaise(true);
    auto* c1 = new QCheckBox("Marcado");
    c1->setChecked(true);
    auto* c2 = new QCheckBox("Desmarcado");
    auto* c3 = new QCheckBox("Desabilitado");
    c3->setEnabled(false);
    c3->setChecked(true);
    auto* c4 = new QCheckBox("Indeterminado");
    c4->setTristate(true);
    c4->setCheckState(Qt::PartiallyChecked);
    auto* r1 = new QRadioButton("Opção 1");
    r1->setChecked(true);
    auto* r2 = new QRadioButton("Opção 2");
    auto* grupo = new QGroupBox("Período");
    (new QVBoxLayout(grupo))->addWidget(new QLineEdit("01/03/2018"));
    auto* combo = new QComboBox;
    combo->addItems({"03 - Março", "04 - Abril"});
    auto* numero = new QSpinBox;
    auto* barra = new QProgressBar;
    barra->setValue(60);
    auto* medidor = new TEvGauge;
    auto* abas = new QTabWidget;
    abas->addTab(new QWidget, "Geral");
    abas->addTab(new QWidget, "Outros");
    platform::sql::ClientDataset cds;
    cds.addField({"CODIGO", platform::sql::FieldType::String, 6});
    cds.addField({"NOME", platform::sql::FieldType::String, 30});
    cds.createDataSet();
    // Three rows sorted by NOME through the index below, so the grid header shows a sort mark.
    for (auto [c, n] : {std::pair{"1", "PREFEITURA"}, {"2", "CÂMARA"}, {"3", "FUNDO"}}) {
        cds.append();
        cds.fieldByName("CODIGO").setValue(QString::fromUtf8(c));
        cds.fieldByName("NOME").setValue(QString::fromUtf8(n));
        cds.post();
    }
    cds.setIndexFieldNames("NOME");
    platform::sql::GridModel modelo(&cds);
    auto* tabela = new QTableView;
    tabela->setModel(&modelo);
    tabela->setSelectionBehavior(QAbstractItemView::SelectItems);
    auto* status = new QStatusBar;
    status->addWidget(new QLabel("Exercício 2018"));
    status->addWidget(new QLabel("MARIA"), 1);
    int linha = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{normal, quente, baixo, padrao, inativo, icone, rapido})
        grade->addWidget(w, linha, 0), ++linha;
    linha = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{c1, c2, c3, c4, r1, r2, combo, numero})
        grade->addWidget(w, linha, 1), ++linha;
    grade->addWidget(grupo, 0, 2, 2, 1);
    grade->addWidget(barra, 2, 2);
    grade->addWidget(medidor, 3, 2);
    grade->addWidget(abas, 4, 2, 3, 1);
    grade->addWidget(tabela, 8, 0, 1, 3);
    grade->addWidget(status, 9, 0, 1, 3);
    form.resize(620, 560);
    form.show();
    QApplication::processEvents();
    // Hover and press are faked through the hooks' flags, as in the painter tests, so the picture
    // shows those states.
    const_cast<THookWindowProc*>(engine.Hook(quente))->FMouseOver = true;
    auto* b = const_cast<THookWindowProc*>(engine.Hook(baixo));
    b->FMouseOver = b->FLButtonDown = true;
    // A current cell makes the header show its current-column lines and the indicator its arrow.
    tabela->setCurrentIndex(modelo.index(1, 1));
    form.grab().save(pasta + "/xp_controles.png");

    QMenu menu(&form);
    auto* a = menu.addAction("Marcado");
    a->setCheckable(true);
    a->setChecked(true);
    menu.addAction("Comum");
    menu.addSeparator();
    menu.addAction("Desabilitado")->setEnabled(false);
    // The menu was created after the form was shown, so it is hooked here explicitly.
    engine.InitMenus(&form);
    menu.popup(form.mapToGlobal(QPoint(40, 40)));
    // The second item is made active so the picture shows a highlighted item.
    menu.setActiveAction(menu.actions().at(1));
    QApplication::processEvents();
    menu.grab().save(pasta + "/xp_menu.png");
    menu.hide();
}
