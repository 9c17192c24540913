/*
 * Implements the XP drawing primitives and the engine that puts the XP style on controls. The
 * colour table, frame sets and pixel helpers are free functions that painters call with a
 * QPainter; they cover lines, frames, rounded rectangles, gradients, arrows, check marks,
 * glyph-and-text layout and the radio-button strip. TEvXPStyle watches the whole application: the
 * first time a form is shown or activated while the engine is active, Tematiza walks the form's
 * widgets. Each eligible widget, and each of the form's menus, gets the proxy style and a
 * THookWindowProc. Each hook filters its control's events, keeps the mouse, button and space-bar
 * flags, and asks for a repaint when they matter. Destroying a control drops its hook; destroying
 * the engine restores every hooked control's previous style.
 */
#include "components/EXPStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <array>

#include "components/EXPPainters.h"

namespace xp {

namespace {

// One scheme entry: the exact name ChangeColor matches and the colour currently in use.
struct Entrada {
    const char* nome;
    QColor cor;
};

// Shared by every engine, as the scheme is the program's.
std::array<Entrada, kNumCores>& Tabela() {
    // Entries follow the order of CorXP, because Cor, NomeCor and ChangeColor index the table by
    // the enum value.
    static std::array<Entrada, kNumCores> t{{
        {"clEditBorder", {117, 157, 195}},
        {"clBtnFaceShadow", {227, 227, 219}},
        {"clBtnFaceLight", {244, 244, 238}},
        {"clBtnBorder", {0, 60, 116}},
        {"clBtnGrayText", {161, 161, 146}},
        {"clBtnFaceSilver", {205, 204, 223}},
        {"clCheckBorder", {28, 81, 128}},
        {"clCheckMark", {33, 161, 33}},
        {"clCheckMarkGrayed", {115, 193, 114}},
        {"clGroupBoxBorder", {172, 168, 153}},
        {"clGroupBoxTitle", {40, 77, 166}},
        {"clProgressBorder", {104, 104, 104}},
        {"clProgressBackground", {255, 255, 255}},
        {"clProgressBar", {22, 171, 11}},
        {"clArrowBtnBorder", {165, 185, 231}},
        {"clArrowBtnBorderShadow", {133, 146, 217}},
        {"clArrowBtnBorderDisable", {229, 229, 219}},
        {"clArrowBtnFace", {193, 211, 251}},
        {"clArrowBtnFaceLight", {210, 234, 254}},
        {"clArrowBtnFaceShadow", {147, 172, 242}},
        {"clArrowBtnFaceDisable", {237, 237, 230}},
        {"clArrow", {77, 100, 133}},
        {"clArrowDisable", {201, 201, 194}},
        {"clPageControlBorder", {145, 155, 156}},
        {"clPageControlFace", {248, 247, 246}},
        {"clPageControlTabBorder", {145, 167, 180}},
        {"clStatusBarBorder", {149, 147, 133}},
        {"clGridHeaderFace", {231, 229, 217}},
        {"clGridHeaderBorder", {179, 177, 167}},
        {"clGridHeaderSelected", {229, 151, 0}},
    }};
    return t;
}

// fillRect ignores the pen and antialiasing, so exactly one pixel gets exactly this colour.
void Ponto(QPainter& p, int x, int y, const QColor& cor) { p.fillRect(x, y, 1, 1, cor); }

}  // namespace

// No range check: id must be a real colour below kNumCores.
QColor Cor(CorXP id) { return Tabela()[size_t(id)].cor; }
const char* NomeCor(CorXP id) { return Tabela()[size_t(id)].nome; }

const FrameSet fsFocus{{188, 212, 246}, {188, 212, 246}, {105, 130, 238}, {157, 187, 235}};
const FrameSet fsHot{{254, 221, 149}, {253, 216, 137}, {229, 151, 0}, {249, 183, 59}};
const FrameSet fsInactiveTab{{255, 255, 255}, {245, 245, 234}, {213, 208, 196}, {226, 223, 214}};
const FrameSet fsFlatButton{{255, 255, 255}, {245, 245, 234}, {228, 225, 214}, {240, 240, 232}};
const FrameSet fsSunken{{226, 223, 214}, {240, 240, 234}, {245, 245, 234}, {245, 245, 234}};
// The four arrow sets match the four face and border colour choices in PaintArrowButton: disabled,
// pressed, hot, normal.
const FrameSet fsArrowNormal{{201, 216, 252}, {201, 216, 252}, {178, 205, 251}, {182, 209, 251}};
const FrameSet fsArrowHot{{221, 240, 254}, {220, 237, 253}, {194, 226, 252}, {196, 232, 254}};
const FrameSet fsArrowPressed{{124, 164, 240}, {131, 166, 244}, {162, 178, 238}, {151, 167, 238}};
const FrameSet fsArrowDisabled{{241, 241, 236}, {240, 240, 234}, {235, 235, 227}, {236, 236, 228}};

// p is the percentage of c2 mixed into c1, applied per channel. For example, (0, 60, 116) and
// white at 50 give (127, 157, 185); 255 towards 0 at 50 gives 255 + (-127) = 128.
QColor BlendColor(const QColor& c1, const QColor& c2, int p) {
    // Integer division truncates toward zero, as the arithmetic the scheme was made with.
    const auto canal = [p](int a, int b) { return a + (b - a) * p / 100; };
    return QColor(canal(c1.red(), c2.red()), canal(c1.green(), c2.green()),
                  canal(c1.blue(), c2.blue()));
}

// Spreads 256 colour steps from inicio (step 0) to fim (step 255) across r; an empty rectangle
// draws nothing.
void GradientFill(QPainter& p, const QRect& r, int direction, const QColor& inicio,
                  const QColor& fim) {
    if (r.isEmpty()) return;
    const auto passo = [&](int i) {
        const auto canal = [i](int a, int b) { return a + (b - a) * i / 255; };
        return QColor(canal(inicio.red(), fim.red()), canal(inicio.green(), fim.green()),
                      canal(inicio.blue(), fim.blue()));
    };
    const int w = r.width();
    const int h = r.height();
    // Step i covers rows (or columns) n*i/255 up to n*(i+1)/255. For a strip 10 high, row 0 takes
    // step 25 and row 9 takes step 254.
    if (direction == 1 || direction == 3) {
        const int n = direction == 1 ? h : w;
        for (int i = 0; i < 256; ++i) {
            const int de = n * i / 255;
            const int ate = n * (i + 1) / 255;
            // When n is below 255, most steps map to an empty band and are skipped, so each row is
            // painted once.
            if (ate <= de) continue;
            if (direction == 1)
                p.fillRect(r.left(), r.top() + de, w, std::min(ate, n) - de, passo(i));
            else
                p.fillRect(r.left() + de, r.top(), std::min(ate, n) - de, h, passo(i));
        }
        return;
    }
    // Diagonal: bands at right angles to the diagonal, composed off screen and copied at the
    // rectangle's corner, from the top-left corner (start) to the bottom-right one (end).
    QImage img(w, h, QImage::Format_RGB32);
    // Pixels that no band polygon reaches keep the end colour.
    img.fill(fim);
    {
        QPainter q(&img);
        q.setPen(Qt::NoPen);
        for (int i = 0; i < 256; ++i) {
            QPolygon poli;
            // Steps 0 to 127 cut the top-left triangle into 128 bands between lines parallel to
            // the anti-diagonal; steps 128 to 255 do the same for the bottom-right triangle.
            if (i <= 127)
                poli << QPoint(0, h * i / 128) << QPoint(0, h * (i + 1) / 128)
                     << QPoint(w * (i + 1) / 128, 0) << QPoint(w * i / 128, 0);
            else
                poli << QPoint(w * (i - 128) / 128, h) << QPoint(w * (i - 127) / 128, h)
                     << QPoint(w, h * (i - 127) / 128) << QPoint(w, h * (i - 128) / 128);
            q.setBrush(passo(i));
            q.drawPolygon(poli);
        }
    }
    // The image is exactly w by h, so it lands only on r.
    p.drawImage(r.topLeft(), img);
}

// Colours the three pixels just inside each corner (the diagonal neighbour and the two side
// neighbours) with the half-way mix of border and background, leaving the corner pixel itself
// alone.
void BlendCorners(QPainter& p, const QRect& r, const QColor& borda, const QColor& fundo) {
    const QColor c = BlendColor(borda, fundo, 50);
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    for (auto [x, y, dx, dy] : {std::array{l, t, 1, 1}, std::array{rr, t, -1, 1},
                                std::array{l, b, 1, -1}, std::array{rr, b, -1, -1}}) {
        Ponto(p, x, y + dy, c);
        Ponto(p, x + dx, y + dy, c);
        Ponto(p, x + dx, y, c);
    }
}

// Colours only the four corner pixels of r with the half-way mix, softening a square outline.
void BlendCornerPixels(QPainter& p, const QRect& r, const QColor& borda, const QColor& fundo) {
    const QColor c = BlendColor(borda, fundo, 50);
    Ponto(p, r.left(), r.top(), c);
    Ponto(p, r.right(), r.top(), c);
    Ponto(p, r.left(), r.bottom(), c);
    Ponto(p, r.right(), r.bottom(), c);
}

// Draws the one-pixel border of r inclusive of right() and bottom(). The top row stops one pixel
// short and the left column stops one pixel short, so the top-right and bottom-left corners take
// baixo. A rectangle with no width or height draws nothing.
void Moldura3D(QPainter& p, const QRect& r, const QColor& cima, const QColor& baixo) {
    if (r.width() < 1 || r.height() < 1) return;
    p.fillRect(r.left(), r.top(), r.width() - 1, 1, cima);
    p.fillRect(r.left(), r.top(), 1, r.height() - 1, cima);
    p.fillRect(r.right(), r.top(), 1, r.height(), baixo);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, baixo);
}

// The outer frame is drawn on r and the inner one on r shrunk by one pixel on each side.
void DrawFrameSet(QPainter& p, const QRect& r, const FrameSet& fs) {
    Moldura3D(p, r, fs.c1, fs.c3);
    Moldura3D(p, r.adjusted(1, 1, -1, -1), fs.c2, fs.c4);
}

// Worked case: from (0,0) towards (3,1), the plotted pixels are (0,0), (1,0) and (2,1).
void Linha(QPainter& p, int x1, int y1, int x2, int y2, const QColor& cor) {
    // Bresenham, without the end point (as the platform's line drawing).
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    // Equal end points make the loop exit at once, so nothing is drawn.
    while (x != x2 || y != y2) {
        Ponto(p, x, y, cor);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

namespace {
// Each segment leaves out its end point, but the next segment starts there, so only the last point
// of the list stays unpainted. The pointers into the list stay valid for the whole call.
void Polilinha(QPainter& p, std::initializer_list<QPoint> pontos, const QColor& cor) {
    const QPoint* anterior = nullptr;
    for (const QPoint& pt : pontos) {
        if (anterior) Linha(p, anterior->x(), anterior->y(), pt.x(), pt.y(), cor);
        anterior = &pt;
    }
}
}  // namespace

// Fills first (when a brush is given), then outlines every edge pixel in the pen colour, so the
// outline covers the fill's border.
void Retangulo(QPainter& p, const QRect& r, const QColor& caneta, const QColor* pincel) {
    if (r.width() < 1 || r.height() < 1) return;
    if (pincel) p.fillRect(r, *pincel);
    Moldura3D(p, r, caneta, caneta);
}

// Example: canto 4 on a rectangle 10 wide gives a top edge of 8 pixels starting at l + 1, so the
// corner pixels stay unpainted.
void RetanguloArredondado(QPainter& p, const QRect& r, int canto, const QColor& caneta,
                          const QColor* pincel) {
    // The outline loses `k` pixels at each corner: none for a corner of 2, the corner pixel for
    // 4, and a two-pixel diagonal for 6.
    const int k = std::max(0, canto / 2 - 1);
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    // A rectangle too small to lose k pixels at both ends of an edge is drawn square.
    if (r.width() <= 2 * k + 1 || r.height() <= 2 * k + 1) {
        Retangulo(p, r, caneta, pincel);
        return;
    }
    if (pincel) {
        // The fill stays one pixel inside the outline, so it never covers the cut-off corners.
        p.fillRect(QRect(QPoint(l + 1, t + 1), QPoint(rr - 1, b - 1)), *pincel);
    }
    p.fillRect(l + k, t, r.width() - 2 * k, 1, caneta);
    p.fillRect(l + k, b, r.width() - 2 * k, 1, caneta);
    p.fillRect(l, t + k, 1, r.height() - 2 * k, caneta);
    p.fillRect(rr, t + k, 1, r.height() - 2 * k, caneta);
    // For a corner of 6 the diagonal gets its middle pixel, one step inside each corner.
    if (k == 2) {
        Ponto(p, l + 1, t + 1, caneta);
        Ponto(p, rr - 1, t + 1, caneta);
        Ponto(p, l + 1, b - 1, caneta);
        Ponto(p, rr - 1, b - 1, caneta);
    }
}

// Draws three V shapes one pixel apart vertically, giving a mark three pixels thick. Each V runs
// from (l+2, t+i+3) down to (l+4, t+i+5) and up towards (l+9, t+i), whose end point is not drawn.
void DrawCheckMark(QPainter& p, const QRect& r, const QColor& caneta) {
    const int l = r.left(), t = r.top();
    for (int i = 1; i <= 3; ++i)
        Polilinha(p, {{l + 2, t + i + 3}, {l + 4, t + i + 5}, {l + 9, t + i}}, caneta);
}

// Draws three nested chevrons around the centre of r, each pass one pixel longer per arm. For
// example, tamanho 2 downwards starts with arms of 3.
void DrawArrow(QPainter& p, const QRect& r, Direcao direcao, int tamanho, const QColor& caneta) {
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    int b = tamanho + 1;
    for (int i = 0; i < 3; ++i) {
        switch (direcao) {
            case adDown:
                Polilinha(p, {{cx - b - i, cy - 1}, {cx, cy + b + i - 1}, {cx + b + i + 1, cy - 2}},
                          caneta);
                break;
            case adUp:
                Polilinha(p, {{cx - b - i, cy + 1}, {cx, cy - b - i + 1}, {cx + b + i + 1, cy + 2}},
                          caneta);
                break;
            case adRight:
                Polilinha(p, {{cx - 1, cy - b}, {cx + b - 1, cy}, {cx - 2, cy + b + 1}}, caneta);
                // For adRight the arm length grows through b instead of i, giving the same lengths
                // b, b + 1 and b + 2.
                ++b;
                break;
            case adLeft:
                Polilinha(p, {{cx + 1, cy - b - i}, {cx - b - i + 1, cy}, {cx + 2, cy + b + i + 1}},
                          caneta);
                break;
        }
    }
}

// State precedence is disabled, then pressed, then hot under the mouse, then normal; it picks the
// face, the border, the inner frame set and the arrow colour.
void PaintArrowButton(QPainter& p, const QRect& r, bool habilitado, int tamanho, Direcao direcao,
                      bool pressionado, bool quente) {
    const QColor pincel = !habilitado   ? Cor(clArrowBtnFaceDisable)
                          : pressionado ? Cor(clArrowBtnFaceShadow)
                          : quente      ? Cor(clArrowBtnFaceLight)
                                        : Cor(clArrowBtnFace);
    const QColor caneta = !habilitado   ? Cor(clArrowBtnBorderDisable)
                          : pressionado ? Cor(clArrowBtnBorderShadow)
                                        : Cor(clArrowBtnBorder);
    // A corner of 2 gives k = 0, so the outline is square and BlendCornerPixels softens its
    // corners against the white window colour.
    RetanguloArredondado(p, r, 2, caneta, &pincel);
    BlendCornerPixels(p, r, caneta, clWindow);
    DrawFrameSet(p, r.adjusted(1, 1, -1, -1),
                 !habilitado   ? fsArrowDisabled
                 : pressionado ? fsArrowPressed
                 : quente      ? fsArrowHot
                               : fsArrowNormal);
    DrawArrow(p, r, direcao, tamanho, habilitado ? Cor(clArrow) : Cor(clArrowDisable));
}

// Places an optional picture and an optional text side by side or stacked, and centres the pair in
// r; either one may be missing.
void DrawGlyphAndText(QPainter& p, const QRect& r, const QPixmap& glyph, bool centrado,
                      bool pressionado, LayoutGlyph layout, int espaco, const QString& texto,
                      const QColor& corTexto) {
    const QFontMetrics fm = p.fontMetrics();
    // Sizes are in device-independent pixels, so a high-DPI pixmap takes its logical size.
    const int W = glyph.isNull() ? 0 : int(glyph.width() / glyph.devicePixelRatio());
    const int H = glyph.isNull() ? 0 : int(glyph.height() / glyph.devicePixelRatio());
    // The extra pixel gives the text rectangle room for the last glyph.
    const int tw = texto.isEmpty() ? 0 : fm.horizontalAdvance(texto) + 1;
    const int th = texto.isEmpty() ? 0 : fm.height();
    // The gap between picture and text counts only when both are present.
    const int sp = (tw > 0 && W > 0) ? espaco : 0;
    const int rl = r.left(), rt = r.top(), rw = r.width(), rh = r.height();
    QPoint g, t;
    switch (layout) {
        case glTop:
            g = {rl + (rw - W) / 2, rt + (rh - H - sp - th) / 2};
            t = {rl + (rw - tw) / 2, g.y() + H + sp};
            break;
        case glBottom:
            t = {rl + (rw - tw) / 2, rt + (rh - H - sp - th) / 2};
            g = {rl + (rw - W) / 2, t.y() + th + sp};
            break;
        case glRight:
            t = {rl + (rw - tw - sp - W) / 2, rt + (rh - th) / 2};
            g = {t.x() + tw + sp, rt + (rh - H) / 2};
            break;
        case glLeft:
            // Example of the centred case: with rw 100, W 16, sp 4 and tw 41, the picture starts
            // at rl + 19 and the text at rl + 39. Uncentred, the picture sits 5 pixels from the
            // left.
            g = {centrado ? rl + (rw - W - sp - tw) / 2 : rl + 5, rt + (rh - H) / 2};
            t = {g.x() + W + sp, rt + (rh - th) / 2};
            break;
    }
    // A pressed button shows its contents one pixel down and to the right.
    if (pressionado) {
        g += QPoint(1, 1);
        t += QPoint(1, 1);
    }
    if (W > 0) p.drawPixmap(g, glyph);
    if (tw > 0) {
        QRect tr(t, QSize(tw, th));
        // The text is kept 3 pixels inside r on both sides and elided with an ellipsis to fit that
        // width.
        tr.setLeft(std::max(tr.left(), rl + 3));
        tr.setRight(std::min(tr.right(), r.right() - 3));
        p.setPen(corTexto);
        p.drawText(tr, Qt::AlignCenter | Qt::TextSingleLine,
                   fm.elidedText(texto, Qt::ElideRight, tr.width()));
    }
}

// Built once, on the first call, and then shared by every caller.
const QImage& XP_BMP_RADIOBUTTON() {
    static const QImage strip = [] {
        // Magenta marks the transparent pixels; each image is a round face with a dark rim,
        // a green dot when checked and an orange ring under the mouse.
        QImage img(60, 15, QImage::Format_RGB32);
        img.fill(QColor(255, 0, 255));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int n = 0; n < 4; ++n) {
            // The images start at x = 1, 16, 31 and 46. Odd n are checked and n of 2 or more are
            // hot, which gives the order the header lists.
            const int x0 = 1 + 15 * n;
            const bool marcado = n % 2 == 1;
            const bool quente = n >= 2;
            p.setPen(QColor(33, 84, 129));
            p.setBrush(QColor(244, 244, 238));
            p.drawEllipse(QRect(x0, 1, 13, 13));
            if (quente) {
                p.setPen(QColor(248, 179, 48));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRect(x0 + 1, 2, 11, 11));
                p.setPen(QColor(253, 216, 137));
                p.drawEllipse(QRect(x0 + 2, 3, 9, 9));
            }
            if (marcado) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(33, 161, 33));
                p.drawEllipse(QRect(x0 + 4, 5, 6, 6));
            }
        }
        return img;
    }();
    return strip;
}

}  // namespace xp

// ---------------------------------------------------------------------------------------------

THookWindowProc::THookWindowProc(TEvXPStyle& engine, QWidget* controle, QStyle* estiloAnterior)
    : QObject(&engine), engine_(engine), controle_(controle), estiloAnterior_(estiloAnterior) {
    // Hover is switched on so that HoverEnter, HoverLeave and HoverMove reach the filter; the old
    // setting is kept so Desfaz can restore it.
    tinhaHover_ = controle->testAttribute(Qt::WA_Hover);
    controle->setAttribute(Qt::WA_Hover, true);
    controle->installEventFilter(this);
}

THookWindowProc::~THookWindowProc() { Desfaz(); }

void THookWindowProc::Desfaz() {
    QWidget* c = controle_;
    // Clearing the pointer first makes a second call, such as the destructor after an explicit
    // Desfaz, do nothing. The QPointer also reads null once the control has been destroyed.
    controle_ = nullptr;
    if (!c) return;
    c->removeEventFilter(this);
    c->setAttribute(Qt::WA_Hover, tinhaHover_);
    // Passing nullptr hands the control back to the application style. That is also what happens
    // when the saved style has since been destroyed.
    c->setStyle(estiloAnterior_);  // nullptr: the application's style again
    c->update();
}

// Only events of the hooked control are looked at. Apart from one paint case, every event is
// passed on, so the control behaves as usual and only its flags and repaints change.
bool THookWindowProc::eventFilter(QObject* alvo, QEvent* evento) {
    QWidget* c = controle_;
    if (alvo != c) return false;
    // Errors of the control's own handling are not caught here: they reach the application's
    // handler like those of any other control.
    bool repinta = false;
    switch (evento->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
            // A control that is enabled or disabled loses its hover state until the mouse enters
            // again.
            if (evento->type() == QEvent::EnabledChange) FMouseOver = false;
            repinta = true;
            break;
        case QEvent::KeyPress:
            // Auto-repeat and an already-held space are ignored, so holding the key sets the flag
            // once.
            if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space &&
                !static_cast<QKeyEvent*>(evento)->isAutoRepeat() && !FPressed) {
                FPressed = true;
                repinta = true;
            }
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space &&
                !static_cast<QKeyEvent*>(evento)->isAutoRepeat()) {
                FPressed = false;
                repinta = true;
            }
            break;
        // Press and double-click set the flag and release clears it; the button is not checked.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            FLButtonDown = true;
            repinta = true;
            break;
        case QEvent::MouseButtonRelease:
            FLButtonDown = false;
            repinta = true;
            break;
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            // Parts of these controls light up under the mouse.
            repinta =
                c->isEnabled() && (qobject_cast<QAbstractSpinBox*>(c) ||
                                   qobject_cast<QComboBox*>(c) || qobject_cast<QTabBar*>(c) ||
                                   qstrcmp(c->metaObject()->className(), "TEvInternalUpDown") == 0);
            break;
        case QEvent::Enter:
        case QEvent::HoverEnter:
            if (c->isEnabled()) {
                FMouseOver = true;
                repinta = true;
            }
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
            if (c->isEnabled()) {
                FMouseOver = false;
                repinta = true;
            }
            break;
        case QEvent::Paint:
            FMsg = QEvent::Paint;
            // Controls that paint themselves without the style (the status bar's frame, the
            // gauge) get the engine's drawing over their own.
            if (xp::PintaPorCima(c)) {
                // Calling event() directly does not pass through the filter again, so there is no
                // recursion. The control paints first, the engine's drawing goes on top, and
                // returning true stops a second delivery.
                static_cast<QObject*>(c)->event(evento);
                xp::PaintHookedControl(*c, *this);
                return true;
            }
            return false;
        default:
            return false;
    }
    // Reached only by the event types handled above; other events leave FMsg as it was.
    FMsg = evento->type();
    if (repinta) c->update();
    return false;
}

// ---------------------------------------------------------------------------------------------

TEvXPStyle::TEvXPStyle(QWidget* owner, QStyle* estiloBase)
    : QObject(owner), estilo_(std::make_unique<TEvXPProxy>(*this, estiloBase)) {
    // The application-wide filter sees Show and WindowActivate for every widget, which is how new
    // forms are found.
    qApp->installEventFilter(this);
}

TEvXPStyle::~TEvXPStyle() {
    qApp->removeEventFilter(this);
    // Every control still alive gets its own look back before the style goes.
    const auto hooks = hooks_;
    hooks_.clear();
    for (auto& [controle, hook] : hooks) delete hook;
}

// Turning the engine on themes the forms that already exist. Turning it off only stops new forms
// from being themed; hooked controls keep the style.
void TEvXPStyle::setActive(bool valor) {
    if (valor == active_) return;
    active_ = valor;
    if (active_) InitAll();
}

// The comparison is exact and case-sensitive, and it stops at the first match. The table is
// shared, so the new colour shows in every later paint, but nothing is repainted here.
void TEvXPStyle::ChangeColor(const QString& id, const QColor& cor) {
    for (int i = 0; i < xp::kNumCores; ++i)
        if (id == QLatin1String(xp::NomeCor(xp::CorXP(i)))) {
            xp::Tabela()[size_t(i)].cor = cor;
            return;
        }
}

QStyle* TEvXPStyle::Estilo() const { return estilo_.get(); }

const THookWindowProc* TEvXPStyle::Hook(const QWidget* controle) const {
    const auto it = hooks_.find(controle);
    return it == hooks_.end() ? nullptr : it->second;
}

// A skip tag of 0 turns skipping off. A widget without a Tag property reads as 0, so it is never
// skipped.
bool TEvXPStyle::Pulado(const QWidget* w) const {
    return skipTag_ != 0 && w->property("Tag").toInt() == skipTag_;
}

void TEvXPStyle::InitControls(QWidget* controle) {
    if (!controle) return;
    for (QWidget* c : controle->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Separate windows are themed when they are shown themselves. Menus are still walked here.
        if (c->isWindow() && !qobject_cast<QMenu*>(c)) continue;  // forms of their own
        // A skipped widget is not descended into, so its whole subtree keeps its look.
        if (Pulado(c)) continue;
        // Controls already hooked, or not eligible, are still descended into, so their children
        // are reached.
        if (!hooks_.count(c)) HookControl(c);
        InitControls(c);
    }
}

namespace {

// The controls the engine draws; anything else keeps its look.
bool Elegivel(const QWidget* c) {
    // These two are matched by class name.
    const char* classe = c->metaObject()->className();
    if (qstrcmp(classe, "TEvInternalUpDown") == 0 || qstrcmp(classe, "TEvGauge") == 0) return true;
    // Only headers that belong to an item view, the grids' headers, are drawn.
    if (qobject_cast<const QHeaderView*>(c))
        return qobject_cast<const QAbstractItemView*>(c->parentWidget()) != nullptr;
    return qobject_cast<const QLineEdit*>(c) || qobject_cast<const QTextEdit*>(c) ||
           qobject_cast<const QPlainTextEdit*>(c) || qobject_cast<const QAbstractSpinBox*>(c) ||
           qobject_cast<const QPushButton*>(c) || qobject_cast<const QToolButton*>(c) ||
           qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c) ||
           qobject_cast<const QGroupBox*>(c) || qobject_cast<const QListView*>(c) ||
           qobject_cast<const QTreeView*>(c) || qobject_cast<const QTableView*>(c) ||
           qobject_cast<const QProgressBar*>(c) || qobject_cast<const QTabWidget*>(c) ||
           qobject_cast<const QTabBar*>(c) || qobject_cast<const QComboBox*>(c) ||
           qobject_cast<const QStatusBar*>(c);
}

}  // namespace

void TEvXPStyle::HookControl(QWidget* c) {
    if (!Elegivel(c)) return;
    // A control with a style sheet of its own keeps the look it asks for.
    if (!c->styleSheet().isEmpty()) return;
    // This must be read before Prende calls setStyle, which sets WA_SetStyle itself. A style
    // inherited from the application is recorded as nullptr.
    QStyle* anterior = c->testAttribute(Qt::WA_SetStyle) ? c->style() : nullptr;
    if (auto* barra = qobject_cast<QProgressBar*>(c)) {
        QPalette p = barra->palette();
        p.setColor(QPalette::Base, xp::Cor(xp::clProgressBackground));
        p.setColor(QPalette::Highlight, xp::Cor(xp::clProgressBar));
        barra->setPalette(p);
    } else if (auto* paginas = qobject_cast<QTabWidget*>(c)) {
        QPalette p = paginas->palette();
        p.setColor(QPalette::Window, xp::Cor(xp::clPageControlFace));
        paginas->setPalette(p);
    }
    Prende(c, anterior);
}

// Callers check hooks_ first; a second Prende on the same control would replace the map entry.
void TEvXPStyle::Prende(QWidget* c, QStyle* anterior) {
    hooks_[c] = new THookWindowProc(*this, c, anterior);
    // With the engine as context, the connection goes away with the engine.
    connect(c, &QObject::destroyed, this, [this, c] { Solta(c); });
    c->setStyle(estilo_.get());
    c->update();
}

void TEvXPStyle::Solta(const QWidget* c) {
    const auto it = hooks_.find(c);
    if (it == hooks_.end()) return;
    THookWindowProc* hook = it->second;
    hooks_.erase(it);
    // Deletion is deferred out of the control's destroyed signal. When it runs, the control is
    // gone, so Desfaz finds nothing to undo.
    hook->deleteLater();
}

// Menu bars and menus at any depth of the form are hooked. They skip the eligibility and
// style-sheet checks, and the skip tag is tested only on each menu itself.
void TEvXPStyle::InitMenus(QWidget* form) {
    if (!form) return;
    const auto tematiza = [this](QWidget* menu) {
        if (Pulado(menu) || hooks_.count(menu)) return;
        Prende(menu, menu->testAttribute(Qt::WA_SetStyle) ? menu->style() : nullptr);
    };
    for (QMenuBar* barra : form->findChildren<QMenuBar*>()) tematiza(barra);
    for (QMenu* menu : form->findChildren<QMenu*>()) tematiza(menu);
}

void TEvXPStyle::InitAll() {
    for (QWidget* form : QApplication::topLevelWidgets()) {
        // Top-level popup menus are not forms; they are reached through their form's InitMenus.
        if (qobject_cast<QMenu*>(form)) continue;
        Tematiza(form);
    }
}

void TEvXPStyle::Tematiza(QWidget* form) {
    // A form counts as done when its entry holds the same pointer. The entry is a QPointer, so a
    // destroyed form's entry reads null, and a new widget at the same address is themed again.
    auto& feito = formsFeitos_[form];
    // A form is walked only once, so controls added after its first theming are not hooked by this
    // path.
    if (feito == form) return;
    feito = form;
    InitControls(form);
    InitMenus(form);
}

bool TEvXPStyle::eventFilter(QObject* alvo, QEvent* evento) {
    // A form is themed the first time it is shown or activated while the engine is active.
    if (active_ && (evento->type() == QEvent::Show || evento->type() == QEvent::WindowActivate) &&
        alvo->isWidgetType()) {
        auto* w = static_cast<QWidget*>(alvo);
        // An MDI sub-window is not a window of its own but is treated as a form.
        if ((w->isWindow() && !qobject_cast<QMenu*>(w)) || qobject_cast<QMdiSubWindow*>(w)) {
            if (!Pulado(w)) Tematiza(w);
        }
    }
    return false;
}
