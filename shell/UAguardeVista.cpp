#include "shell/UAguardeVista.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "shell/f_Aguarde.h"
#include "ui_UAguardeVista.h"

namespace {

constexpr int kAlpha = 220;  // of 255

// Dark glass panel; the picture is larger than the window and placed so that
// the panel fills the window, its margin left transparent.
QPixmap painelEscuro(QSize size, QRect painel) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradiente(0, painel.top(), 0, painel.bottom());
    gradiente.setColorAt(0, QColor(78, 78, 78));
    gradiente.setColorAt(0.5, QColor(36, 36, 36));
    gradiente.setColorAt(1, QColor(12, 12, 12));
    QPainterPath forma;
    forma.addRoundedRect(QRectF(painel), 5, 5);
    p.fillPath(forma, gradiente);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawLine(painel.left() + 4, painel.top() + 1, painel.right() - 4, painel.top() + 1);
    return pixmap;
}

}  // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    Ui::TfrmAguardeVista ui;
    ui.setupUi(this);
    Img = ui.Img;
    lblCaption = ui.lblCaption;
    PROGRESS = ui.PROGRESS;
    Lmens1 = ui.Lmens1;
    setFixedSize(187, 45);
    // Qt keeps the opacity as a whole alpha, truncating: aim at the middle of the step.
    setWindowOpacity((kAlpha + 0.5) / 255.0);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    Img->setPixmap(painelEscuro(Img->size(), QRect(-Img->x(), -Img->y(), width(), height())));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setBold(true);
    fonte.setPixelSize(13);
    lblCaption->setFont(fonte);
    centerOnScreen(*this);
}

void TfrmAguardeVista::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A maximum of 1 means the caller counts nothing: no gauge. A maximum set
    // after the window is shown does not bring the gauge up.
    PROGRESS->setVisible(PROGRESS->MaxValue() != 1);
    lblCaption->setText(QStringLiteral("Aguarde..."));
}
