/*
 * Draws hooked widgets in a custom look through QProxyStyle. Each drawing, size and metric call
 * first asks the engine for the widget's hook record. A painter from the anonymous namespace draws
 * the element only when a record exists and the element is one handled here; anything else goes to
 * the base style. The record's FMouseOver, FLButtonDown and FPressed flags choose the hot and
 * pressed looks. In the xp namespace, EstadoOrdenacao reads a grid column's sort order from the
 * ClientDataset under its model, PintaPorCima picks out status bars and TEvGauge, and
 * PaintHookedControl paints such controls over their whole rectangle.
 */
#include "components/EXPPainters.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "components/EXPStyle.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/GridModel.h"

using namespace xp;

namespace {

// The colour of a control's own background (an edit's base, a button's face...), which
// carries the focus colour and the grey of browse mode.
QColor CorDoControle(const QWidget* w) {
    // A null widget gives clWindow; otherwise the result is the palette colour of whichever role
    // the widget uses for its background.
    return w ? w->palette().color(w->backgroundRole()) : clWindow;
}

// A widget without a parent falls back to its own colour, and a null widget to clWindow.
QColor CorDoPai(const QWidget* w) {
    const QWidget* pai = w ? w->parentWidget() : nullptr;
    return pai ? pai->palette().color(pai->backgroundRole()) : CorDoControle(w);
}

// Reads the live cursor position at paint time, not an event's position; a null widget gives
// false.
bool CursorEm(const QWidget* w, const QRect& r) {
    return w && r.contains(w->mapFromGlobal(QCursor::pos()));
}

// The focus rectangle: a dotted outline one pixel wide.
void RetanguloFoco(QPainter& p, const QRect& r, const QColor& cor) {
    // A dot on every second pixel from the corner. For a rectangle from x 0 to 9, the top and
    // bottom rows get dots at 0, 2, 4, 6 and 8; the second loop dots the right column.
    for (int x = r.left(); x <= r.right(); x += 2) {
        p.fillRect(x, r.top(), 1, 1, cor);
        p.fillRect(x, r.bottom(), 1, 1, cor);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        p.fillRect(r.left(), y, 1, 1, cor);
        p.fillRect(r.right(), y, 1, 1, cor);
    }
}

// Text drawn without smoothing, so its strokes carry exactly the colour asked for.
QFont FonteNitida(QFont f) {
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// The flat one-pixel outline that stands for the sunken border of edits, lists, trees and
// grids; one pixel inside it the control's own colour.
void PaintEditBorder(QPainter& p, const QRect& r, const QColor& corControle) {
    // Two rings with no fill: the outer one in clEditBorder, the next one in the control's own
    // colour.
    Retangulo(p, r, Cor(clEditBorder), nullptr);
    Retangulo(p, r.adjusted(1, 1, -1, -1), corControle, nullptr);
}

// The look of push buttons, shared by the bitmap buttons (steps 1 to 7).
void FundoBotao(QPainter& p, const QRect& R, const QWidget* w, const THookWindowProc* h,
                bool padraoAtivo) {
    // FLButtonDown and FPressed count as pressed, and FMouseOver as hot; with no hook the button
    // is drawn idle.
    const bool baixo = h && h->FLButtonDown;
    const bool espaco = h && h->FPressed;
    const bool quente = h && h->FMouseOver;
    const QColor pai = CorDoPai(w);
    Retangulo(p, R, pai, nullptr);
    QRect G = R;
    // The gradient starts half way down while the button is hot and not pressed, otherwise a
    // quarter down: on a 24-pixel face, at row 12 or row 6.
    G.setTop(R.top() + ((quente && !baixo && !espaco) ? R.height() / 2 : R.height() / 4));
    const QRect dentro = R.adjusted(1, 1, -1, -1);
    // The pressed face needs the button held with the mouse still over it, or FPressed alone;
    // dragging off while holding brings the raised face back.
    if ((baixo && quente) || espaco) {
        p.fillRect(dentro, Cor(clBtnFaceSilver));
        GradientFill(p, G.intersected(dentro), 1, Cor(clBtnFaceSilver), Qt::white);
    } else {
        p.fillRect(dentro, Qt::white);
        GradientFill(p, G.intersected(dentro), 1, Cor(clBtnFaceLight), Cor(clBtnFaceSilver));
    }
    RetanguloArredondado(p, R, 4, Cor(clBtnBorder), nullptr);
    // A hot frame takes precedence over the focus or default frame, and no frame is drawn while
    // pressed.
    if (!baixo && !espaco) {
        if (quente)
            DrawFrameSet(p, R.adjusted(1, 1, -1, -1), fsHot);
        else if ((w && w->hasFocus()) || padraoAtivo)
            DrawFrameSet(p, R.adjusted(1, 1, -1, -1), fsFocus);
    }
    // The corners are blended after the rounded border, so they sit over the parent's colour.
    BlendCorners(p, R, Cor(clBtnBorder), pai);
    // The dotted focus rectangle sits three pixels in and shows on a focused button even while it
    // is pressed or hot.
    if (w && w->hasFocus()) RetanguloFoco(p, R.adjusted(3, 3, -3, -3), Qt::black);
}

// A default button shows the focus frame unless another push button has the focus.
bool PadraoSemOutroFoco(const QPushButton* b) {
    // True only for a default button while the focus is on a widget that is not a push button.
    // With the focus in an edit, the default button shows the frame; with the focus on another
    // push button, it does not.
    if (!b || !b->isDefault()) return false;
    return !qobject_cast<const QPushButton*>(QApplication::focusWidget());
}

void PaintButton(QPainter& p, const QStyleOptionButton& opt, const QPushButton* b,
                 const THookWindowProc* h) {
    const QRect R = opt.rect;
    FundoBotao(p, R, b, h, PadraoSemOutroFoco(b));
    p.setFont(b ? b->font() : p.font());
    // Disabled captions use clBtnGrayText, not the palette's disabled colour.
    p.setPen(opt.state & QStyle::State_Enabled ? opt.palette.color(QPalette::ButtonText)
                                               : Cor(clBtnGrayText));
    // Three pixels are kept clear at each side; a caption wider than that space is shortened with
    // an ellipsis.
    const QRect tr = R.adjusted(3, 0, -3, 0);
    // The mnemonic's "&" takes no room on the face: the caption is measured as it is drawn.
    p.drawText(
        tr, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
        p.fontMetrics().elidedText(opt.text, Qt::ElideRight, tr.width(), Qt::TextShowMnemonic));
}

void PaintBitBtn(QPainter& p, const QStyleOptionButton& opt, const QPushButton* b,
                 const THookWindowProc* h) {
    const QRect R = opt.rect;
    FundoBotao(p, R, b, h, PadraoSemOutroFoco(b));
    const bool habilitado = opt.state & QStyle::State_Enabled;
    // The icon is taken at the painter device's pixel ratio, in its disabled mode when the button
    // is disabled.
    const QPixmap glyph = opt.icon.pixmap(opt.iconSize, p.device()->devicePixelRatio(),
                                          habilitado ? QIcon::Normal : QIcon::Disabled);
    if (b) p.setFont(b->font());
    // The glyph offset follows FLButtonDown or FPressed alone, without the mouse-over test that
    // the face uses. Ampersands are removed, so no mnemonic underline is drawn.
    DrawGlyphAndText(p, R, glyph, true, h && (h->FLButtonDown || h->FPressed), glLeft, 4,
                     QString(opt.text).remove(QLatin1Char('&')),
                     habilitado ? opt.palette.color(QPalette::ButtonText) : Cor(clBtnGrayText));
}

// Everything PaintFlatButton needs, so tool-bar buttons and speed buttons share one painter.
// PlanoDe fills in what the style option gives, and each caller sets hot, pressed, flat and the
// background colour.
struct Plano {
    QRect rect;
    QString texto;
    bool centrado = true, quente = false, pressionado = false, abaixado = false, habilitado = true,
         plano = true, menu = false;
    int espaco = 4;
    QColor fundo;
    LayoutGlyph layout = glLeft;
    QPixmap imagem;
    QColor corTexto;
};

void PaintFlatButton(QPainter& p, const Plano& b) {
    // The brush is picked in priority order: a disabled flat button keeps the background; then
    // pressed; then checked; then hot or raised. An idle flat button keeps the background.
    const QColor pincel = (b.plano && !b.habilitado) ? b.fundo
                          : b.pressionado
                              ? BlendColor(Cor(clBtnFaceShadow), Cor(clBtnFaceLight), 50)
                          : b.abaixado             ? Cor(clBtnFaceShadow)
                          : (b.quente || !b.plano) ? Cor(clBtnFaceLight)
                                                   : b.fundo;
    const QColor caneta = !b.plano        ? Cor(clBtnBorder)
                          : !b.habilitado ? b.fundo
                          : b.quente      ? Cor(clBtnBorder)
                          : b.abaixado    ? Cor(clBtnGrayText)
                                          : b.fundo;
    // The plate is drawn only when its brush differs from the background by colour value, so an
    // idle flat button leaves what lies under it.
    if (pincel != b.fundo) RetanguloArredondado(p, b.rect, 4, caneta, &pincel);
    QRect conteudo = b.rect;
    // A split button reserves 15 pixels at the right. The arrow spans right - 11 to right - 4, and
    // a two-pixel separator at right - 13 appears only while hot; glyph and caption get the rest.
    if (b.menu) {
        if (b.quente)
            Moldura3D(p,
                      QRect(QPoint(b.rect.right() - 13, b.rect.top() + 3),
                            QPoint(b.rect.right() - 12, b.rect.bottom() - 2)),
                      Cor(clBtnGrayText), clWindow);
        DrawArrow(p,
                  QRect(QPoint(b.rect.right() - 11, b.rect.top() + 3),
                        QPoint(b.rect.right() - 4, b.rect.bottom() - 3)),
                  adDown, 0, Cor(clArrow));
        conteudo.setRight(conteudo.right() - 15);
    }
    // Glyph and caption shift when the button is checked, or when it is hot and pressed together.
    DrawGlyphAndText(p, conteudo, b.imagem, b.centrado, b.abaixado || (b.quente && b.pressionado),
                     b.layout, b.espaco, b.texto, b.habilitado ? b.corTexto : Cor(clBtnGrayText));
    // This applies only to enabled buttons that are neither pressed nor checked. A hot flat button
    // or an idle raised one gets the flat-button frame, and a hot raised one the hot frame; an
    // idle flat button gets none.
    if (b.habilitado && !b.pressionado && !b.abaixado) {
        if ((b.quente && b.plano) || (!b.quente && !b.plano))
            DrawFrameSet(p, b.rect.adjusted(1, 1, -1, -1), fsFlatButton);
        else if (b.quente && !b.plano)
            DrawFrameSet(p, b.rect.adjusted(1, 1, -1, -1), fsHot);
    }
    // Corners are blended in the border colour for raised buttons and for hot enabled flat ones,
    // and in the grey text colour for checked enabled flat ones.
    if (!b.plano || (b.quente && b.habilitado))
        BlendCorners(p, b.rect, Cor(clBtnBorder), b.fundo);
    else if (b.abaixado && b.plano && b.habilitado)
        BlendCorners(p, b.rect, Cor(clBtnGrayText), b.fundo);
}

Plano PlanoDe(const QStyleOptionToolButton& opt, const QToolButton* b) {
    Plano r;
    r.rect = opt.rect;
    // Icon-only buttons get no caption, a checked button is drawn down, and only MenuButtonPopup
    // gets the split arrow.
    r.texto = opt.toolButtonStyle == Qt::ToolButtonIconOnly ? QString() : opt.text;
    r.habilitado = opt.state & QStyle::State_Enabled;
    r.abaixado = b && b->isChecked();
    r.corTexto = opt.palette.color(QPalette::ButtonText);
    r.menu = b && b->popupMode() == QToolButton::MenuButtonPopup;
    // The icon's Active mode is used while the style option reports the mouse over the button; the
    // pixmap is taken at ratio 1.
    r.imagem = opt.icon.pixmap(opt.iconSize, 1.0,
                               !r.habilitado                           ? QIcon::Disabled
                               : (opt.state & QStyle::State_MouseOver) ? QIcon::Active
                                                                       : QIcon::Normal);
    return r;
}

// A tool button on a tool bar: the bar's colour, captions when the bar shows them.
void PaintToolButton(QPainter& p, const QStyleOptionToolButton& opt, const QToolButton* b,
                     const THookWindowProc* h) {
    const auto* barra = b ? qobject_cast<const QToolBar*>(b->parentWidget()) : nullptr;
    // On a tool bar the background is the bar's own colour; otherwise it is the parent's, and a
    // null button gets clWindow.
    const QColor corBarra = barra ? CorDoControle(barra) : CorDoPai(b);
    Plano f = PlanoDe(opt, b);
    const bool plano = b ? b->autoRaise() : true;
    // The rectangle is cleared to the bar colour only when the button is hovered, checked or
    // raised; an idle flat button paints no background of its own.
    if ((h && h->FMouseOver) || f.abaixado || !plano) Retangulo(p, opt.rect, corBarra, nullptr);
    // Hot needs both the hook's flag and the cursor actually inside the button's rectangle at
    // paint time.
    f.quente = CursorEm(b, opt.rect) && (h && h->FMouseOver);
    f.pressionado = f.quente && h && h->FLButtonDown;
    f.plano = plano;
    f.fundo = corBarra;
    // Text beside the icon puts glyph and caption side by side, left-aligned, two pixels apart;
    // every other style puts the glyph above, centred, one pixel apart.
    const bool lista = opt.toolButtonStyle == Qt::ToolButtonTextBesideIcon;
    f.layout = lista ? glLeft : glTop;
    f.centrado = !lista;
    f.espaco = lista ? 2 : 1;
    PaintFlatButton(p, f);
}

// A tool button anywhere else is a speed button: flat when it raises under the mouse.
void PaintSpeedButton(QPainter& p, const QStyleOptionToolButton& opt, const QToolButton* b,
                      const THookWindowProc* h) {
    Plano f = PlanoDe(opt, b);
    if (b) p.setFont(b->font());
    // Unlike a tool-bar button, hot here relies on the hook's flag alone, and FPressed counts as
    // pressed without the mouse.
    f.quente = h && h->FMouseOver;
    f.pressionado = (h && h->FMouseOver && h->FLButtonDown) || (h && h->FPressed);
    f.plano = b ? b->autoRaise() : true;
    f.fundo = CorDoPai(b);
    // Only TextUnderIcon puts the glyph on top; the remaining Plano defaults leave it centred with
    // a four-pixel gap.
    f.layout = opt.toolButtonStyle == Qt::ToolButtonTextUnderIcon ? glTop : glLeft;
    PaintFlatButton(p, f);
}

void PaintCheckBox(QPainter& p, const QStyleOption& opt, const QWidget* w,
                   const THookWindowProc* h) {
    // 13 x 13, vertically one pixel above the middle of the control.
    const int altura = w ? w->height() : opt.rect.height();
    // The box follows the widget's height, not opt.rect's top: in a widget 21 pixels high it
    // starts at row (21 - 13) / 2 - 1 = 3, which matches subElementRect.
    const QRect box(opt.rect.left(), (altura - 13) / 2 - 1, 13, 13);
    const bool habilitado = opt.state & QStyle::State_Enabled;
    const bool baixo = h && (h->FLButtonDown || h->FPressed);
    const bool quente = h && h->FMouseOver;
    // A 13-pixel strip of the full widget height is first cleared to the control's colour, so
    // nothing from the previous state shows around the box.
    p.fillRect(QRect(box.left(), 0, 13, w ? w->height() : box.height()), CorDoControle(w));
    // A disabled box uses clWindow and a clBtnShadow border; a pressed box gets the shadow face.
    const QColor face = !habilitado ? clWindow : baixo ? Cor(clBtnFaceShadow) : Cor(clBtnFaceLight);
    Retangulo(p, box, habilitado ? Cor(clCheckBorder) : clBtnShadow, &face);
    // Hot gets the hot frame, otherwise the sunken one; a pressed box gets neither.
    if (habilitado) {
        if (quente)
            DrawFrameSet(p, box.adjusted(1, 1, -1, -1), fsHot);
        else if (!baixo)
            DrawFrameSet(p, box.adjusted(1, 1, -1, -1), fsSunken);
    }
    // The partial state of a tri-state box is a 7 x 7 square three pixels in, in another colour
    // while hovered. A checked box draws the mark in a fixed colour, or in clBtnShadow when
    // disabled.
    if (opt.state & QStyle::State_NoChange)
        p.fillRect(box.adjusted(3, 3, -3, -3), quente ? Cor(clCheckMark) : Cor(clCheckMarkGrayed));
    else if (opt.state & QStyle::State_On)
        DrawCheckMark(p, box.adjusted(1, 1, -1, -1),
                      habilitado ? QColor(33, 161, 33) : clBtnShadow);
}

void PaintRadioButton(QPainter& p, const QStyleOption& opt, const QWidget* w,
                      const THookWindowProc* h) {
    const int altura = w ? w->height() : opt.rect.height();
    // 14 x 14 and vertically centred in the widget: a height of 20 puts it at row 3.
    const QRect alvo(opt.rect.left(), (altura - 14) / 2, 14, 14);
    const QColor corControle = CorDoControle(w);
    p.fillRect(QRect(alvo.left(), 0, 14, w ? w->height() : alvo.height()), corControle);
    const bool quente = h && h->FMouseOver;
    const bool marcado = opt.state & QStyle::State_On;
    // The strip's 14-pixel cells lie 15 pixels apart and are chosen by hot and checked: x 1 idle,
    // 16 idle checked, 31 hot, 46 hot checked.
    const int x0 = (quente ? 31 : 1) + (marcado ? 15 : 0);
    const QImage& faixa = XP_BMP_RADIOBUTTON();
    QImage img = faixa.copy(x0, 1, 14, 14).convertToFormat(QImage::Format_ARGB32);
    // The ring's edge pixels take a blend of the control's colour and a fixed colour, so they vary
    // with the background behind the button.
    const QColor aro = BlendColor(corControle, QColor(33, 84, 129), 50);
    // Each offset pair is applied in all four quadrants around (6, 6): (2, 6) recolours (4, 0),
    // (8, 0), (4, 12) and (8, 12). All sixteen pixels fall inside the image.
    for (auto [dx, dy] : {std::pair{2, 6}, {4, 5}, {5, 4}, {6, 2}})
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                const int x = 6 + sx * dx, y = 6 + sy * dy;
                if (x >= 0 && x < 14 && y >= 0 && y < 14) img.setPixelColor(x, y, aro);
            }
    // The strip's top-left pixel serves as the key: every pixel with the same RGB, whatever its
    // alpha, becomes fully transparent.
    const QRgb transparente = faixa.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (transparente & 0xFFFFFF))
                img.setPixel(x, y, qRgba(0, 0, 0, 0));
    p.drawImage(alvo.topLeft(), img);
}

void PaintGroupBox(QPainter& p, const QStyleOptionGroupBox& opt, const QGroupBox* g) {
    const QColor corControle = CorDoControle(g);
    QFont fonte = FonteNitida(g ? g->font() : p.font());
    p.setFont(fonte);
    const QFontMetrics fm(fonte);
    QRect R = opt.rect;
    // The frame starts half a line below the title's top, less one: a 16-pixel font puts it seven
    // rows down, so the title sits across the border.
    R.setTop(R.top() + fm.height() / 2 - 1);
    Retangulo(p, R, corControle, nullptr);
    // Two rings in the control's colour clear the outer edge, and the rounded border goes one
    // pixel in.
    Retangulo(p, R.adjusted(1, 1, -1, -1), corControle, nullptr);
    RetanguloArredondado(p, R.adjusted(1, 1, -1, -1), 6, Cor(clGroupBoxBorder), nullptr);
    if (!opt.text.isEmpty()) {
        const QString texto = QString(opt.text).remove(QLatin1Char('&'));
        // The title is placed at x 8, y 0 of the painter, not relative to opt.rect. Its background
        // is filled first, which breaks the border line under it.
        const QRect tr(8, 0, fm.horizontalAdvance(texto), fm.height());
        p.fillRect(tr, corControle);
        const bool fontePropria = g && g->testAttribute(Qt::WA_SetFont);
        // A group box given its own font keeps the palette's text colour; otherwise the title
        // takes clGroupBoxTitle.
        p.setPen(fontePropria ? opt.palette.color(QPalette::WindowText) : Cor(clGroupBoxTitle));
        p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
    }
}

// Shared by hooked progress bars and PaintHookedControl. The area is cleared to the parent's
// colour and outlined with rounded corners; the sunken frame goes one pixel in, and the corners
// are blended toward the parent.
void PaintProgressBar(QPainter& p, const QRect& R, const QColor& pai) {
    Retangulo(p, R, pai, nullptr);
    RetanguloArredondado(p, R, 4, Cor(clProgressBorder), nullptr);
    const QRect dentro = R.adjusted(1, 1, -1, -1);
    DrawFrameSet(p, dentro, fsSunken);
    BlendCorners(p, dentro, Cor(clProgressBorder), pai);
}

void PaintPageControl(QPainter& p, const QStyleOption& opt) {
    const QColor face = Cor(clPageControlFace);
    Retangulo(p, opt.rect, Cor(clPageControlBorder), &face);
}

void PaintTab(QPainter& p, const QStyleOptionTab& opt, const QTabBar* barra) {
    const bool ativo = opt.state & QStyle::State_Selected;
    const bool quente = opt.state & QStyle::State_MouseOver;
    // The right edge is pulled in one pixel; the selected tab grows two pixels each way and covers
    // its neighbours' edges.
    QRect B = opt.rect.adjusted(0, 0, -1, 0);
    if (ativo) B.adjust(-2, 0, 2, 0);
    // The tab bar's parent gives the active tab's colour, and that parent's own parent gives the
    // colour around the tabs.
    const QWidget* paginas = barra ? barra->parentWidget() : nullptr;
    const QColor corP = paginas ? CorDoControle(paginas) : Cor(clPageControlFace);
    const QColor corPaiP = paginas ? CorDoPai(paginas) : CorDoPai(barra);
    p.fillRect(opt.rect, corPaiP);
    const QColor face = ativo ? Cor(clPageControlFace) : Cor(clBtnFaceLight);
    RetanguloArredondado(p, B, 4, Cor(clPageControlTabBorder), &face);
    // Inactive tabs get an inner frame that stops two pixels above their bottom.
    if (!ativo)
        DrawFrameSet(
            p, QRect(QPoint(B.left() + 1, B.top() + 1), QPoint(B.right() - 1, B.bottom() - 2)),
            fsInactiveTab);
    // The active tab and a hovered one get a coloured strip along the top, with corners blended
    // toward the page colour; other tabs blend toward the colour around them.
    if (ativo || quente) {
        const QRect faixa(QPoint(B.left() + 1, B.top()), QPoint(B.right() - 1, B.top() + 2));
        p.fillRect(faixa, QColor(249, 183, 59));
        Moldura3D(p, faixa, QColor(229, 151, 0), QColor(253, 216, 137));
        BlendCorners(p, B, QColor(229, 151, 0), corP);
    } else {
        BlendCorners(p, B, Cor(clPageControlTabBorder), corPaiP);
    }
    // The dotted focus rectangle appears only on the active tab of a focused bar.
    if (ativo && barra && barra->hasFocus()) RetanguloFoco(p, B.adjusted(3, 3, -3, -3), Qt::black);
}

// The three nested frames around the bar and the grooves between its panels.
void PaintStatusBar(QPainter& p, const QStatusBar& barra) {
    const QColor cor = CorDoControle(&barra);
    const int largura = barra.width(), altura = barra.height();
    // Three nested outlines whose left and right edges lie beyond the bar's sides (x from -3 + i
    // to largura + 2 - i), so only their horizontal lines fall inside it. They are blended toward
    // the bar colour with weights 0, 38 and 76.
    for (int i = 0; i < 3; ++i) {
        const QColor c = BlendColor(Cor(clStatusBarBorder), cor, i * 38);
        Retangulo(p, QRect(QPoint(-3 + i, i), QPoint(largura + 2 - i, altura - i)), c, nullptr);
    }
    // With a border width of 0, this clears column 0 from row 3 to altura - 3 in the bar colour.
    const int w = 0;  // the bar's border width
    p.fillRect(QRect(QPoint(w, 3), QPoint(w, altura - 3)), cor);
    // The panels are the bar's own widgets, in order.
    QList<QWidget*> paineis;
    // Only visible direct children other than the size grip count; sorting by x puts the grooves
    // in screen order, not creation order.
    for (QWidget* filho : barra.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (filho->isVisible() && !filho->inherits("QSizeGrip")) paineis << filho;
    std::sort(paineis.begin(), paineis.end(),
              [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    // A groove follows every panel but the last. The strip from x - 1 to x + 3 is cleared but kept
    // within rows 3 to altura - 3, then a two-pixel 3D line runs from row 4 to altura - 4.
    for (int i = 0; i + 1 < paineis.size(); ++i) {
        const int x = paineis[i]->geometry().right() + 1;
        p.fillRect(QRect(QPoint(x - 1, 0), QPoint(x + 3, altura - 1))
                       .intersected(QRect(0, 3, largura, altura - 5)),
                   cor);
        Moldura3D(p, QRect(QPoint(x, w + 4), QPoint(x + 1, altura - w - 4)),
                  BlendColor(Cor(clStatusBarBorder), cor, 50), clWindow);
    }
}

// One header section: a soft vertical gradient, three bottom lines (blending toward the
// selection colour on the current column), side lines, an optional picture and the caption.
void PaintHeaderSection(QPainter& p, const QRect& r, const QPixmap& figura, const QColor& face,
                        bool selecionado, bool pressionado, bool linhaDireita, bool linhaEsquerda,
                        Qt::Alignment alinhamento, const QString& texto, int posicaoFigura,
                        const QColor& corTexto) {
    const int w = r.width(), h = r.height();
    // A pressed section blends its face with the header border colour at 50. The gradient covers
    // all but the bottom three rows, which the lines below use.
    const QColor f2 = pressionado ? BlendColor(face, Cor(clGridHeaderBorder), 50) : face;
    p.fillRect(r, f2);
    GradientFill(p, QRect(r.left(), r.top(), w, std::max(0, h - 3)), 1,
                 BlendColor(f2, clWindow, 40), f2);
    const QFontMetrics fm = p.fontMetrics();
    const int tw = fm.horizontalAdvance(texto);
    const int fw = figura.isNull() ? 0 : figura.width();
    const int fh = figura.isNull() ? 0 : figura.height();
    // Centred text ignores the picture. Right-aligned text starts at the given free space, but
    // never less than three pixels from the left; other text starts at the given left edge.
    auto pos = [&](int esquerda, int direitaLivre) {
        if (alinhamento & Qt::AlignHCenter) return std::max(3, (w - tw) / 2);
        if (alinhamento & Qt::AlignRight) return std::max(3, direitaLivre);
        return esquerda;
    };
    int x1 = 3, x2 = w - 3;
    // Position 1 puts the picture at the left, with the caption after it; 2 puts it at the right
    // and ends the caption before it. With width 80, caption 30 and a 12-pixel picture,
    // right-aligned text with the picture at the left starts at max(18, 46) = 46; left-aligned
    // text with the picture at the right runs from 3 to 65.
    if (posicaoFigura == 1) {
        if (fw) p.drawPixmap(r.left() + 3, r.top() + (h - fh - 3) / 2, figura);
        x1 = std::max(fw + 6, pos(fw + 6, w - tw - 4));
    } else if (posicaoFigura == 2) {
        if (fw) p.drawPixmap(r.left() + w - fw - 3, r.top() + (h - fh - 3) / 2, figura);
        x1 = pos(3, w - fw - tw - 4);
        x2 = w - fw - 3;
    } else {
        x1 = pos(3, w - tw - 4);
    }
    p.setPen(corTexto);
    const QRect tr(r.left() + x1, r.top(), std::max(0, x2 - x1), h - 3);
    // A caption too long for its space is elided at the right.
    p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(texto, Qt::ElideRight, tr.width()));
    const QColor base = selecionado ? Cor(clGridHeaderSelected) : Cor(clGridHeaderBorder);
    // Rows h - 4, h - 3 and h - 2 blend the face toward the base colour with weights 33, 66 and
    // 99; the last row keeps the face.
    for (int i = 1; i <= 3; ++i)
        p.fillRect(r.left(), r.top() + h - 5 + i, w, 1, BlendColor(face, base, 33 * i));
    // The left line starts two rows down and stops above the bottom lines; the right line is one
    // pixel in from the section's right edge.
    if (linhaEsquerda)
        p.fillRect(r.left(), r.top() + 2, 1, std::max(0, h - 7),
                   BlendColor(Cor(clGridHeaderBorder), clWindow, 90));
    if (linhaDireita)
        p.fillRect(r.left() + w - 2, r.top() + 2, 1, std::max(0, h - 7), Cor(clGridHeaderBorder));
}

// The sort triangle of a grid title: 12 pixels wide, as high as the section.
QPixmap Triangulo(int estado, int altura) {
    // At least one pixel high, so a section of height 0 still yields a pixmap.
    QPixmap pm(12, std::max(altura, 1));
    pm.fill(Qt::transparent);
    QPainter q(&pm);
    const int cx = 6, cy = altura / 2;
    const int linhas[] = {3, 5, 7};
    // Rows of 7, 5 and 3 pixels plus the apex. At height 20 (cy 10), ascending draws 7 pixels on
    // row 9, 5 on row 10, 3 on row 11 and the apex on row 12; descending mirrors this about row
    // 10.
    if (estado == 1) {  // ascending: points down, the apex below
        q.fillRect(cx, cy + 2, 1, 1, clSortArrow);
        for (int i = 0; i < 3; ++i)
            q.fillRect(cx - linhas[i] / 2, cy + 1 - i, linhas[i], 1, clSortArrow);
    } else {  // descending: points up
        q.fillRect(cx, cy - 2, 1, 1, clSortArrow);
        for (int i = 0; i < 3; ++i)
            q.fillRect(cx - linhas[i] / 2, cy - 1 + i, linhas[i], 1, clSortArrow);
    }
    return pm;
}

void PaintHeader(QPainter& p, const QStyleOptionHeader& opt, const QHeaderView* cab,
                 const THookWindowProc* h) {
    const auto* grade = cab ? qobject_cast<const QTableView*>(cab->parentWidget()) : nullptr;
    const QRect r = opt.rect;
    const QColor face = Cor(clGridHeaderFace);
    // A vertical header is the grid's row indicator; only the current row gets the lighter
    // gradient and the right-pointing arrow.
    if (cab && cab->orientation() == Qt::Vertical) {
        // The indicator column of a grid: the current row has its arrow.
        const bool atual = grade && grade->currentIndex().row() == opt.section;
        GradientFill(p, r, 2, atual ? clWindow : BlendColor(face, clWindow, 50),
                     atual ? BlendColor(face, clWindow, 50) : face);
        Moldura3D(p, r, face, Cor(clGridHeaderBorder));
        if (atual) DrawArrow(p, r.adjusted(0, 0, -2, 0), adRight, 1, Cor(clArrow));
        return;
    }
    const QRect dentro = r.adjusted(4, 0, -4, 0);
    // A press counts only while the cursor is inside the section less four pixels at each side.
    const bool pressionado = h && h->FLButtonDown && cab && CursorEm(cab, dentro);
    bool selecionado = false;
    int estado = 0;
    if (grade) {
        // The current column's title is marked only when the grid does not select whole rows.
        selecionado = grade->currentIndex().isValid() &&
                      grade->currentIndex().column() == opt.section &&
                      grade->selectionBehavior() != QAbstractItemView::SelectRows;
        estado = EstadoOrdenacao(*grade, opt.section);
    }
    const bool direita = opt.textAlignment & Qt::AlignRight;
    // The sort triangle goes on the side away from the caption's alignment: at the left for
    // right-aligned captions, at the right for all others.
    const QPixmap figura = estado ? Triangulo(estado, r.height()) : QPixmap();
    // Every section gets its right line; the first or only section gets no left line.
    PaintHeaderSection(p, r, figura, face, selecionado, pressionado, true,
                       opt.position != QStyleOptionHeader::Beginning &&
                           opt.position != QStyleOptionHeader::OnlyOneSection,
                       opt.textAlignment, opt.text, estado ? (direita ? 1 : 2) : 0,
                       opt.palette.color(QPalette::ButtonText));
}

// Width of the column for check marks and icons in popup menus; menu-bar items have this column
// only when they carry an icon.
const int kColunaFigura = 24;

void DrawMenuItem(QPainter& p, const QStyleOptionMenuItem& opt, const QWidget* w,
                  bool barraDeMenu) {
    const QRect A = opt.rect;
    const bool selecionado = opt.state & QStyle::State_Selected;
    const bool aberto = opt.state & QStyle::State_Sunken;
    const bool habilitado = opt.state & QStyle::State_Enabled;
    const int coluna = (barraDeMenu && opt.icon.isNull()) ? 0 : kColunaFigura;
    p.fillRect(A, clWindow);
    const QRect figura(A.left(), A.top(), coluna, A.height());
    // The picture column's gradient is drawn on popup menus only.
    if (!barraDeMenu) GradientFill(p, figura, 3, clWindow, QColor(135, 173, 228));
    // Selected or open items get an outline in a fixed colour and a fill. Menu-bar items get a
    // gradient, one for an open menu and another for a hovered title; popup items get a flat
    // colour.
    if (selecionado || aberto) {
        Retangulo(p, A, QColor(0, 0, 128), nullptr);
        const QRect dentro = A.adjusted(1, 1, -1, -1);
        if (barraDeMenu && aberto)
            GradientFill(p, dentro, 1, BlendColor(clWindow, QColor(135, 173, 228), 25),
                         QColor(135, 173, 228));
        else if (barraDeMenu)
            GradientFill(p, dentro, 1, BlendColor(clWindow, QColor(255, 212, 151), 25),
                         QColor(255, 212, 151));
        else
            p.fillRect(dentro, QColor(255, 238, 194));
    }
    // Check marks are drawn only in popup menus, in a box three pixels inside the picture column;
    // the box's face colour changes while the item is selected.
    if (!barraDeMenu && opt.checked && opt.checkType != QStyleOptionMenuItem::NotCheckable) {
        const QRect caixa = figura.adjusted(3, 3, -3, -3);
        const QColor face = selecionado ? QColor(254, 128, 62) : QColor(255, 192, 111);
        Retangulo(p, caixa, QColor(0, 0, 128), &face);
        // The 11 x 12 mark is placed about the box's centre, one pixel up and to the left.
        const QRect marca(caixa.left() + (caixa.width() - 9) / 2 - 1,
                          caixa.top() + (caixa.height() - 10) / 2 - 1, 11, 12);
        DrawCheckMark(p, marca, Qt::black);
    }
    if (!opt.icon.isNull() && coluna > 0) {
        // Icons are taken at 16 x 16 and centred in the column.
        const QPixmap pm =
            opt.icon.pixmap(QSize(16, 16), 1.0, habilitado ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(figura.left() + (coluna - pm.width()) / 2,
                     figura.top() + (figura.height() - pm.height()) / 2, pm);
    }
    const QRect texto(A.left() + coluna, A.top(), A.width() - coluna, A.height());
    // A separator is a one-pixel line at mid height, starting six pixels into the text area;
    // nothing else of the item is drawn.
    if (opt.menuItemType == QStyleOptionMenuItem::Separator) {
        p.fillRect(texto.left() + 6, texto.top() + texto.height() / 2, texto.width() - 6, 1,
                   QColor(106, 140, 203));
        return;
    }
    QFont f = opt.font;
    if (opt.menuItemType == QStyleOptionMenuItem::DefaultItem) f.setBold(true);
    p.setFont(f);
    p.setPen(habilitado ? clMenuText : clGrayText);
    QString rotulo = opt.text;
    QString atalho;
    // Text after the first tab is the shortcut, drawn right-aligned in popup menus; the label
    // keeps what comes before the tab.
    if (const int tab = rotulo.indexOf(QLatin1Char('\t')); tab >= 0) {
        atalho = rotulo.mid(tab + 1);
        rotulo.truncate(tab);
    }
    const QRect tr = texto.adjusted(6, 0, -6, 0);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    // Menu-bar labels are centred and popup labels left-aligned, six pixels in from each side.
    p.drawText(tr, flags | (barraDeMenu ? Qt::AlignHCenter : Qt::AlignLeft), rotulo);
    if (!barraDeMenu && !atalho.isEmpty()) p.drawText(tr, flags | Qt::AlignRight, atalho);
    (void)w;
}

}  // namespace

namespace xp {

// Returns 0 for no sort triangle, 1 for ascending and 2 for descending, as Triangulo draws them.
int EstadoOrdenacao(const QTableView& grade, int coluna) {
    // The grid may show the dataset's model through proxies (titles of its own, say): the
    // column is followed down to the dataset's field.
    const QAbstractItemModel* m = grade.model();
    // Identity proxies keep column numbers and are passed through. Any other proxy maps the column
    // through row 0, so a proxy with no rows gives an invalid index and the answer 0.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m)) {
        if (!qobject_cast<const QIdentityProxyModel*>(proxy)) {
            const QModelIndex fonte = proxy->mapToSource(proxy->index(0, coluna));
            if (!fonte.isValid()) return 0;
            coluna = fonte.column();
        }
        m = proxy->sourceModel();
    }
    const auto* modelo = qobject_cast<const platform::sql::GridModel*>(m);
    // Only a GridModel with a dataset, and a column within its field count, can report an order.
    if (!modelo || !modelo->dataset() || coluna < 0 || coluna >= modelo->dataset()->fieldCount())
        return 0;
    const platform::sql::ClientDataset& ds = *modelo->dataset();
    const QString campo = ds.fieldDef(coluna).name;
    // An IndexFieldNames equal to this field's name counts as ascending. A list of several fields
    // does not match, and an empty field name never matches.
    if (ds.indexFieldNames().compare(campo, Qt::CaseInsensitive) == 0 && !campo.isEmpty()) return 1;
    const QString ativo = ds.indexName();
    if (ativo.isEmpty()) return 0;
    // Otherwise the active named index decides. The first definition with that name counts only if
    // it covers exactly this one field, and its descending list selects 2.
    for (const auto& def : ds.indexDefs()) {
        if (def.name.compare(ativo, Qt::CaseInsensitive) != 0) continue;
        if (def.fields.size() != 1 || def.fields[0].compare(campo, Qt::CaseInsensitive) != 0)
            return 0;
        return def.descending.contains(def.fields[0], Qt::CaseInsensitive) ? 2 : 1;
    }
    return 0;
}

// Matched by class name, and className gives the most-derived class, so a subclass of TEvGauge
// does not match. c must not be null.
bool PintaPorCima(const QWidget* c) {
    return qobject_cast<const QStatusBar*>(c) ||
           qstrcmp(c->metaObject()->className(), "TEvGauge") == 0;
}

void PaintHookedControl(QWidget& c, const THookWindowProc& /*hook*/) {
    // The hook record is not read. Anything that is not a status bar gets the progress-bar frame
    // over its whole rectangle, in its parent's colour.
    QPainter p(&c);
    if (const auto* barra = qobject_cast<const QStatusBar*>(&c))
        PaintStatusBar(p, *barra);
    else
        PaintProgressBar(p, c.rect(), CorDoPai(&c));
}

}  // namespace xp

// ---------------------------------------------------------------------------------------------

TEvXPProxy::TEvXPProxy(TEvXPStyle& engine, QStyle* base) : QProxyStyle(base), engine_(engine) {}

const THookWindowProc* TEvXPProxy::Hook(const QWidget* w) const {
    // Calls made without a widget never get a hook, so they go to the base style.
    return w ? engine_.Hook(w) : nullptr;
}

void TEvXPProxy::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                               const QWidget* w) const {
    const THookWindowProc* h = Hook(w);
    if (h) {
        switch (pe) {
            // Both paths fill with the control's colour. Only a standalone edit whose frame option
            // has a line width gets the border, so a frameless edit stays borderless.
            case PE_PanelLineEdit:
                // An edit inside a spin box or combo is drawn by its owner.
                if (qobject_cast<const QLineEdit*>(w) &&
                    (qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
                     qobject_cast<const QComboBox*>(w->parentWidget()))) {
                    p->fillRect(opt->rect, CorDoControle(w));
                    return;
                }
                p->fillRect(opt->rect, CorDoControle(w));
                if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(opt);
                    f && f->lineWidth > 0)
                    PaintEditBorder(*p, opt->rect, CorDoControle(w));
                return;
            case PE_FrameLineEdit:
                PaintEditBorder(*p, opt->rect, CorDoControle(w));
                return;
            // These indicators are drawn here only for real check boxes and radio buttons; one
            // requested for any other widget, such as an item view, goes to the base style.
            case PE_IndicatorCheckBox:
                if (qobject_cast<const QCheckBox*>(w)) {
                    PaintCheckBox(*p, *opt, w, h);
                    return;
                }
                break;
            case PE_IndicatorRadioButton:
                if (qobject_cast<const QRadioButton*>(w)) {
                    PaintRadioButton(*p, *opt, w, h);
                    return;
                }
                break;
            case PE_FrameTabWidget:
                PaintPageControl(*p, *opt);
                return;
            default:
                break;
        }
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void TEvXPProxy::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                             const QWidget* w) const {
    const THookWindowProc* h = Hook(w);
    if (h) {
        switch (ce) {
            // Buttons with an icon take the bitmap layout; save and restore keep the font and pen
            // the helpers set out of later drawing.
            case CE_PushButton:
                if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(opt)) {
                    const auto* botao = qobject_cast<const QPushButton*>(w);
                    p->save();
                    if (!b->icon.isNull())
                        PaintBitBtn(*p, *b, botao, h);
                    else
                        PaintButton(*p, *b, botao, h);
                    p->restore();
                    return;
                }
                break;
            case CE_ShapedFrame:
                // Any frame with a shape and a line width gets the flat edit border; NoFrame goes
                // to the base style.
                if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(opt);
                    f && f->frameShape != QFrame::NoFrame && f->lineWidth > 0) {
                    PaintEditBorder(*p, opt->rect, CorDoControle(w));
                    return;
                }
                break;
            case CE_ProgressBar:
                if (const auto* b = qstyleoption_cast<const QStyleOptionProgressBar*>(opt)) {
                    const QRect R = opt->rect;
                    const QRect dentro = R.adjusted(3, 3, -3, -3);
                    p->fillRect(R.adjusted(1, 1, -1, -1), b->palette.color(QPalette::Base));
                    // The range is computed in 64 bits, so a range from -2e9 to 2e9 cannot
                    // overflow. A range of 0, or progress at the minimum, draws no fill. Inner
                    // width 100 with progress 50 of 0..200 fills 100 * 50 / 200 = 25 pixels.
                    const qint64 total = qint64(b->maximum) - b->minimum;
                    if (total > 0 && b->progress > b->minimum) {
                        const int largura =
                            int(dentro.width() * (qint64(b->progress) - b->minimum) / total);
                        p->fillRect(QRect(dentro.left(), dentro.top(), largura, dentro.height()),
                                    b->palette.color(QPalette::Highlight));
                    }
                    // The frame is drawn over the fill, and the label comes from the base style.
                    PaintProgressBar(*p, R, CorDoPai(w));
                    if (b->textVisible) QProxyStyle::drawControl(CE_ProgressBarLabel, opt, p, w);
                    return;
                }
                break;
            case CE_TabBarTabShape:
                if (const auto* t = qstyleoption_cast<const QStyleOptionTab*>(opt)) {
                    PaintTab(*p, *t, qobject_cast<const QTabBar*>(w));
                    return;
                }
                break;
            case CE_Header:
                if (const auto* hd = qstyleoption_cast<const QStyleOptionHeader*>(opt)) {
                    p->save();
                    PaintHeader(*p, *hd, qobject_cast<const QHeaderView*>(w), h);
                    p->restore();
                    return;
                }
                break;
            case CE_HeaderEmptyArea:
                if (const auto* cab = qobject_cast<const QHeaderView*>(w);
                    cab && cab->orientation() == Qt::Horizontal) {
                    // The area past the last horizontal section looks like an empty section with
                    // no right line, and with a left line only when sections exist; a strip two
                    // pixels wide or narrower is filled flat.
                    if (opt->rect.width() > 2)
                        PaintHeaderSection(*p, opt->rect, {}, Cor(clGridHeaderFace), false, false,
                                           false, cab->count() > 0, Qt::AlignLeft, {}, 0,
                                           Qt::black);
                    else
                        p->fillRect(opt->rect, Cor(clGridHeaderFace));
                    return;
                }
                // Any other header's empty area takes its parent's colour; a widget that is not a
                // header gets clWindow.
                p->fillRect(opt->rect, qobject_cast<const QHeaderView*>(w)
                                           ? CorDoControle(w->parentWidget())
                                           : clWindow);
                return;
            case CE_MenuItem:
                if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(opt)) {
                    p->save();
                    DrawMenuItem(*p, *m, w, false);
                    p->restore();
                    return;
                }
                break;
            case CE_MenuBarItem:
                if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(opt)) {
                    p->save();
                    DrawMenuItem(*p, *m, w, true);
                    p->restore();
                    return;
                }
                break;
            case CE_MenuBarEmptyArea:
                // The unused part of a hooked menu bar is plain white.
                p->fillRect(opt->rect, Qt::white);
                return;
            default:
                break;
        }
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

void TEvXPProxy::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                    const QWidget* w) const {
    const THookWindowProc* h = Hook(w);
    if (h) {
        switch (cc) {
            case CC_ToolButton:
                if (const auto* t = qstyleoption_cast<const QStyleOptionToolButton*>(opt)) {
                    const auto* b = qobject_cast<const QToolButton*>(w);
                    p->save();
                    // A tool button directly on a tool bar gets the tool-bar look, and any other
                    // tool button the speed-button look.
                    if (b && qobject_cast<const QToolBar*>(b->parentWidget()))
                        PaintToolButton(*p, *t, b, h);
                    else
                        PaintSpeedButton(*p, *t, b, h);
                    p->restore();
                    return;
                }
                break;
            case CC_GroupBox:
                if (const auto* g = qstyleoption_cast<const QStyleOptionGroupBox*>(opt)) {
                    p->save();
                    PaintGroupBox(*p, *g, qobject_cast<const QGroupBox*>(w));
                    p->restore();
                    return;
                }
                break;
            case CC_ComboBox:
                if (const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(opt)) {
                    const QColor corControle = c->palette.color(QPalette::Base);
                    p->fillRect(opt->rect, corControle);
                    PaintEditBorder(*p, opt->rect, corControle);
                    // The arrow button takes the 16 pixels at the right, inside the two-pixel edit
                    // border.
                    const int polegar = 16;  // the scroll bar thumb's width
                    QRect area = opt->rect.adjusted(2, 2, -2, -2);
                    area.setLeft(area.right() + 1 - polegar);
                    // A non-editable combo lights its arrow whenever the hook reports the mouse
                    // over it; an editable one only while the cursor is on the arrow. The pressed
                    // flag is passed wherever the cursor is.
                    const bool quente = h->FMouseOver && (CursorEm(w, area) || !c->editable);
                    PaintArrowButton(*p, area, opt->state & State_Enabled, 1, adDown,
                                     h->FLButtonDown, quente);
                    return;
                }
                break;
            case CC_SpinBox:
                if (const auto* s = qstyleoption_cast<const QStyleOptionSpinBox*>(opt)) {
                    const QColor corControle = s->palette.color(QPalette::Base);
                    p->fillRect(opt->rect, corControle);
                    if (s->frame) PaintEditBorder(*p, opt->rect, corControle);
                    // The base style's up and down rectangles are united into one area, which is
                    // then split in two below.
                    QRect botoes =
                        QProxyStyle::subControlRect(cc, opt, SC_SpinBoxUp, w)
                            .united(QProxyStyle::subControlRect(cc, opt, SC_SpinBoxDown, w));
                    // With NoButtons, only the background and border are drawn.
                    if (s->buttonSymbols == QAbstractSpinBox::NoButtons) return;
                    Retangulo(*p, botoes, clWindow, nullptr);
                    botoes.adjust(1, 1, -1, -1);
                    // The lower half takes any odd row: 19 rows give 9 for up and 10 for down.
                    // Each half is hot or pressed only while the cursor is inside it.
                    const int meio = botoes.height() / 2;
                    const QRect cima(botoes.left(), botoes.top(), botoes.width(), meio);
                    const QRect baixo(botoes.left(), botoes.top() + meio, botoes.width(),
                                      botoes.height() - meio);
                    const bool habilitado = opt->state & State_Enabled;
                    PaintArrowButton(*p, cima, habilitado, 0, adUp,
                                     h->FLButtonDown && CursorEm(w, cima),
                                     h->FMouseOver && CursorEm(w, cima));
                    PaintArrowButton(*p, baixo, habilitado, 0, adDown,
                                     h->FLButtonDown && CursorEm(w, baixo),
                                     h->FMouseOver && CursorEm(w, baixo));
                    return;
                }
                break;
            default:
                break;
        }
    }
    QProxyStyle::drawComplexControl(cc, opt, p, w);
}

QSize TEvXPProxy::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& tamanho,
                                   const QWidget* w) const {
    // For push buttons, contents 60 pixels wide ask for at least 68, or for the base style's width
    // if that is larger.
    QSize s = QProxyStyle::sizeFromContents(ct, opt, tamanho, w);
    // Menu items leave room for the picture column and a wider, taller row; the items of a
    // menu bar keep their size.
    if (ct == CT_MenuItem && Hook(w)) s += QSize(74, 5);
    // A push button's face keeps three pixels clear on each side of its picture and caption,
    // and a bitmap button one more between them: the size asked for leaves that room, so a
    // caption is shortened only when the layout gives the button less than it asked for.
    if (ct == CT_PushButton && Hook(w)) s.setWidth(std::max(s.width(), tamanho.width() + 8));
    return s;
}

int TEvXPProxy::pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const {
    if (Hook(w)) {
        switch (pm) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
                // These sizes match the 13-pixel box and the 14-pixel radio image drawn above;
                // other widgets keep the base metrics.
                if (qobject_cast<const QCheckBox*>(w)) return 13;
                break;
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
                if (qobject_cast<const QRadioButton*>(w)) return 14;
                break;
            default:
                break;
        }
    }
    return QProxyStyle::pixelMetric(pm, opt, w);
}

QRect TEvXPProxy::subElementRect(SubElement se, const QStyleOption* opt, const QWidget* w) const {
    // Matches where the painters draw: a check box one pixel above centre, a radio button centred.
    // In a 21-pixel-high option at top 0 the box is at row 3, and right-to-left layouts move it to
    // the right edge.
    if (Hook(w) && (se == SE_CheckBoxIndicator || se == SE_RadioButtonIndicator)) {
        const int lado = se == SE_CheckBoxIndicator ? 13 : 14;
        const QRect c = opt->rect;
        const int y = c.top() + (c.height() - lado) / 2 - (se == SE_CheckBoxIndicator ? 1 : 0);
        const int x = opt->direction == Qt::RightToLeft ? c.right() + 1 - lado : c.left();
        return QRect(x, y, lado, lado);
    }
    return QProxyStyle::subElementRect(se, opt, w);
}
