/*
 * Builds a small frameless wait window and offers two helpers: one centres a top-level window, the
 * other forces a paint while the GUI thread is busy. The constructor lets setupUi size the labels
 * first, then draws a gradient panel and a vector hourglass into pixmaps of exactly those sizes.
 * It then fixes the window size and centres it, in that order.
 */
#include "shell/f_Aguarde.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "ui_f_Aguarde.h"

namespace {

// Light panel behind the text.
QPixmap fundo(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient gradiente(0, 0, 0, size.height());
    gradiente.setColorAt(0, QColor(255, 255, 255));
    gradiente.setColorAt(1, QColor(214, 219, 228));
    // The gradient covers every pixel, so the unfilled QPixmap leaves no stray contents.
    p.fillRect(pixmap.rect(), gradiente);
    // The picture is one pixel taller than the window on each side: frame the
    // part that shows.
    p.setPen(QColor(140, 150, 165));
    // With a one-pixel pen, a 400×100 picture gets its frame on columns 0 and 399 and rows 1 and
    // 98.
    p.drawRect(pixmap.rect().adjusted(0, 1, -1, -2));
    return pixmap;
}

// Hourglass icon.
QPixmap ampulheta(QSize size) {
    QPixmap pixmap(size);
    // The hourglass leaves most of the picture unpainted, so the label's background shows through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is drawn in a 76×77 design space stretched to the label, so a 38×38 label halves
    // both axes.
    p.scale(size.width() / 76.0, size.height() / 77.0);
    const QColor madeira(120, 72, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(madeira);
    p.drawRoundedRect(QRectF(14, 6, 48, 7), 2, 2);
    p.drawRoundedRect(QRectF(14, 64, 48, 7), 2, 2);
    p.drawRect(QRectF(17, 13, 4, 51));
    p.drawRect(QRectF(55, 13, 4, 51));

    QPainterPath vidro;
    vidro.moveTo(23, 13);
    vidro.cubicTo(23, 32, 35, 34, 35, 38.5);
    vidro.cubicTo(35, 43, 23, 45, 23, 64);
    vidro.lineTo(53, 64);
    vidro.cubicTo(53, 45, 41, 43, 41, 38.5);
    vidro.cubicTo(41, 34, 53, 32, 53, 13);
    vidro.closeSubpath();
    p.setBrush(QColor(225, 238, 250, 220));
    p.setPen(QPen(QColor(90, 110, 140), 1.2));
    p.drawPath(vidro);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 170, 60));
    QPainterPath areiaCima;
    areiaCima.moveTo(27, 24);
    areiaCima.lineTo(49, 24);
    areiaCima.cubicTo(47, 31, 39, 34, 38, 38);
    areiaCima.cubicTo(37, 34, 29, 31, 27, 24);
    p.drawPath(areiaCima);
    // This draws the thin stream of sand through the neck.
    p.drawRect(QRectF(37.4, 38, 1.2, 16));
    QPainterPath areiaBaixo;
    areiaBaixo.moveTo(25, 63);
    areiaBaixo.cubicTo(28, 55, 34, 52, 38, 52);
    areiaBaixo.cubicTo(42, 52, 48, 55, 51, 63);
    areiaBaixo.closeSubpath();
    p.drawPath(areiaBaixo);
    return pixmap;
}

}  // namespace

TFrmAguarde::TFrmAguarde(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    Ui::TFrmAguarde ui;
    ui.setupUi(this);
    Image2 = ui.Image2;
    Image1 = ui.Image1;
    lblCaption = ui.lblCaption;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    // The size is fixed before centring, so the centring below places the final geometry.
    setFixedSize(400, 98);

    // The pixmaps are drawn once at the labels' current size; resizing the labels later does not
    // redraw them.
    Image2->setPixmap(fundo(Image2->size()));
    Image1->setPixmap(ampulheta(Image1->size()));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setBold(true);
    fonte.setPixelSize(16);
    lblCaption->setFont(fonte);
    centerOnScreen(*this);
}

void centerOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, the window stays where it is.
    if (!screen) return;
    QRect area = window.geometry();
    // A 400×98 window on a 1920×1080 screen ends with its top-left at about (760, 491).
    area.moveCenter(screen->geometry().center());
    window.move(area.topLeft());
}

void paintNow(QWidget& widget) {
    QWidget* janela = widget.window();
    if (!janela->isVisible()) return;
    QWindow* handle = janela->windowHandle();
    QElapsedTimer relogio;
    relogio.start();
    // Bounded: a window the window system never exposes (minimised, another
    // desktop) must not stall the work it is meant to report on.
    while (handle && !handle->isExposed() && relogio.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
        // The short sleep stops the wait from spinning at full speed while exposure is pending.
        if (!handle->isExposed()) QThread::msleep(2);
    }
    // This paints even when the one-second wait ran out unexposed.
    widget.repaint();
}
