/*
 * Paints TEvGradient with one full-length line per pixel along the chosen direction. EntryOfLine
 * maps each line's position to a ramp step, and Entry turns the step into a colour between the two
 * end colours. Setters schedule a repaint only when the value changes.
 */
#include "components/EGrad.h"

#include <QPainter>
#include <cmath>

namespace {

// Nearest integer, halves to the even neighbour.
int Arredonda(double x) { return int(std::nearbyint(x)); }

}  // namespace

TEvGradient::TEvGradient(QWidget* parent) : QWidget(parent) { resize(100, 100); }

void TEvGradient::setBeginColor(const QColor& cor) {
    if (cor == begin_) return;
    begin_ = cor;
    update();
}

void TEvGradient::setEndColor(const QColor& cor) {
    if (cor == end_) return;
    end_ = cor;
    update();
}

void TEvGradient::setDirection(TEvFillDirection direcao) {
    if (direcao == direction_) return;
    direction_ = direcao;
    update();
}

QColor TEvGradient::Entry(int i) const {
    // From blue (0,0,255) to black, step 64 gives blue 255 + 64 * -255 / 255 = 191; steps 0 and
    // 255 give the end colours exactly.
    const auto canal = [i](int a, int b) { return Arredonda(a + i * double(b - a) / 255); };
    return QColor(canal(begin_.red(), end_.red()), canal(begin_.green(), end_.green()),
                  canal(begin_.blue(), end_.blue()));
}

int TEvGradient::EntryOfLine(int passo, int extensao) {
    // A zero or negative length would divide by zero; it gets step 1 instead.
    if (extensao <= 0) return 1;
    return Arredonda(253.0 / extensao * passo + 1);
}

void TEvGradient::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = width();
    const int h = height();
    const bool vertical = direction_ == fdTopToBottom || direction_ == fdBottomToTop;
    const int extensao = vertical ? h : w;
    // passo runs up to extensao inclusive, so extensao + 1 lines are drawn; the reversed
    // directions count down from h or w.
    for (int passo = 0; passo <= extensao; ++passo) {
        p.setPen(QPen(Entry(EntryOfLine(passo, extensao)), 1));
        switch (direction_) {
            case fdTopToBottom:
                p.drawLine(0, passo, w, passo);
                break;
            case fdBottomToTop:
                p.drawLine(0, h - passo, w, h - passo);
                break;
            case fdLeftToRight:
                p.drawLine(passo, 0, passo, h);
                break;
            case fdRightToLeft:
                p.drawLine(w - passo, 0, w - passo, h);
                break;
        }
    }
}
