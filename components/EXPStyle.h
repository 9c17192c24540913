#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <map>
#include <memory>

class QPainter;
class QStyle;
class QWidget;

// The flat, light "XP" look of the program's forms. One TEvXPStyle on the main window themes
// every form the first time it is shown or activated: each eligible control gets the engine's
// style (the painters of EXPPainters.cpp) and a hook that follows the mouse and the keyboard
// for it, and the form's menus are drawn by the same style. Controls whose "Tag" property
// equals SkipTag keep their look, together with everything inside them.
namespace xp {

// The colour scheme: thirty named colours shared by every engine of the program, changed only
// through TEvXPStyle::ChangeColor (by exact name).
enum CorXP {
    clEditBorder,
    clBtnFaceShadow,
    clBtnFaceLight,
    clBtnBorder,
    clBtnGrayText,
    clBtnFaceSilver,
    clCheckBorder,
    clCheckMark,
    clCheckMarkGrayed,
    clGroupBoxBorder,
    clGroupBoxTitle,
    clProgressBorder,
    clProgressBackground,
    clProgressBar,
    clArrowBtnBorder,
    clArrowBtnBorderShadow,
    clArrowBtnBorderDisable,
    clArrowBtnFace,
    clArrowBtnFaceLight,
    clArrowBtnFaceShadow,
    clArrowBtnFaceDisable,
    clArrow,
    clArrowDisable,
    clPageControlBorder,
    clPageControlFace,
    clPageControlTabBorder,
    clStatusBarBorder,
    clGridHeaderFace,
    clGridHeaderBorder,
    clGridHeaderSelected,
    kNumCores
};

QColor Cor(CorXP id);
// The name ChangeColor accepts for a colour ("clArrow", ...).
const char* NomeCor(CorXP id);

// The system colours the painters name, as the XP scheme has them: fixed, so the look does
// not depend on the desktop's palette.
inline const QColor clWindow{255, 255, 255};
inline const QColor clBtnShadow{172, 168, 153};
inline const QColor clMenuText{0, 0, 0};
inline const QColor clGrayText{172, 168, 153};
// The pen of the grid headers' sort triangles; ChangeColor cannot reach it.
inline const QColor clSortArrow{100, 161, 201};

// Two nested one-pixel frames: the outer one takes c1 on its top and left edges and c3 on its
// bottom and right edges, the inner one c2 and c4.
struct FrameSet {
    QColor c1, c2, c3, c4;
};
extern const FrameSet fsFocus, fsHot, fsInactiveTab, fsFlatButton, fsSunken, fsArrowNormal,
    fsArrowHot, fsArrowPressed, fsArrowDisabled;

// Arrow directions of DrawArrow and PaintArrowButton.
enum Direcao { adDown = 0, adUp = 1, adRight = 2, adLeft = 3 };
// Where DrawGlyphAndText puts the picture.
enum LayoutGlyph { glLeft = 0, glRight = 1, glTop = 2, glBottom = 3 };

// Drawing primitives. Rectangles are the platform's: left and top inside, right and bottom
// one past the last pixel (QRect's right() and bottom() are the last pixels, so a QRect r
// stands for (r.left(), r.top(), r.right() + 1, r.bottom() + 1)).
QColor BlendColor(const QColor& c1, const QColor& c2, int p);
// direction 1: vertical (start at the top); 3: horizontal (start at the left); 2: diagonal
// (start at the top-left corner).
void GradientFill(QPainter& p, const QRect& r, int direction, const QColor& inicio,
                  const QColor& fim);
void BlendCorners(QPainter& p, const QRect& r, const QColor& borda, const QColor& fundo);
void BlendCornerPixels(QPainter& p, const QRect& r, const QColor& borda, const QColor& fundo);
void DrawFrameSet(QPainter& p, const QRect& r, const FrameSet& fs);
void DrawCheckMark(QPainter& p, const QRect& r, const QColor& caneta);
void DrawArrow(QPainter& p, const QRect& r, Direcao direcao, int tamanho, const QColor& caneta);
void PaintArrowButton(QPainter& p, const QRect& r, bool habilitado, int tamanho, Direcao direcao,
                      bool pressionado, bool quente);
void DrawGlyphAndText(QPainter& p, const QRect& r, const QPixmap& glyph, bool centrado,
                      bool pressionado, LayoutGlyph layout, int espaco, const QString& texto,
                      const QColor& corTexto);

// Helpers the painters share: a one-pixel line from (x1, y1) towards (x2, y2) without the end
// point, a rectangle outline/fill the way the platform draws it, and a rounded rectangle with
// the given corner size (2, 4 or 6).
void Linha(QPainter& p, int x1, int y1, int x2, int y2, const QColor& cor);
void Retangulo(QPainter& p, const QRect& r, const QColor& caneta, const QColor* pincel);
void RetanguloArredondado(QPainter& p, const QRect& r, int canto, const QColor& caneta,
                          const QColor* pincel);
void Moldura3D(QPainter& p, const QRect& r, const QColor& cima, const QColor& baixo);

// The radio-button pictures: a 60 x 15 strip with four 14 x 14 images at x = 1, 16, 31 and
// 46, y = 1 (unchecked, checked, unchecked under the mouse, checked under the mouse); its
// pixel (0, 0) is the transparent colour.
const QImage& XP_BMP_RADIOBUTTON();

}  // namespace xp

class TEvXPStyle;
class TEvXPProxy;

// The state the engine follows for one hooked control.
class THookWindowProc : public QObject {
    Q_OBJECT
public:
    THookWindowProc(TEvXPStyle& engine, QWidget* controle, QStyle* estiloAnterior);
    ~THookWindowProc() override;

    QWidget* FControl() const { return controle_; }
    bool FLButtonDown = false;  // left button went down on the control and has not come up
    bool FMouseOver = false;    // the mouse is over the control
    bool FPressed = false;      // the space bar is held down on the control
    int FMsg = 0;               // the last event handled (QEvent::Type)

    // Gives the control its look from before hooking and stops following it.
    void Desfaz();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    TEvXPStyle& engine_;
    QPointer<QWidget> controle_;
    QPointer<QStyle> estiloAnterior_;
    bool tinhaHover_ = false;
};

class TEvXPStyle : public QObject {
    Q_OBJECT
public:
    // `owner`: the form that holds the engine (the main window). Themes every form shown or
    // activated from now on; InitAll themes the ones that exist.
    explicit TEvXPStyle(QWidget* owner, QStyle* estiloBase = nullptr);
    ~TEvXPStyle() override;

    bool Active() const { return active_; }
    void setActive(bool valor);
    int SkipTag() const { return skipTag_; }
    void setSkipTag(int tag) { skipTag_ = tag; }

    // Sets a colour of the scheme by its exact name; another name changes nothing.
    static void ChangeColor(const QString& id, const QColor& cor);

    void InitControls(QWidget* controle);
    void InitMenus(QWidget* form);
    void InitAll();

    // The hook of a control, or nullptr when it is not hooked.
    const THookWindowProc* Hook(const QWidget* controle) const;
    QStyle* Estilo() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    friend class THookWindowProc;
    bool Pulado(const QWidget* w) const;
    void HookControl(QWidget* c);
    void Prende(QWidget* c, QStyle* anterior);
    void Solta(const QWidget* c);
    void Tematiza(QWidget* form);

    bool active_ = true;
    int skipTag_ = 0;
    std::unique_ptr<TEvXPProxy> estilo_;
    std::map<const QWidget*, THookWindowProc*> hooks_;  // owned by this object (Qt parent)
    std::map<const QWidget*, QPointer<QWidget>> formsFeitos_;
};
