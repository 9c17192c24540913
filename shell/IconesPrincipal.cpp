/*
 * Paints the program's pictures with QPainter instead of loading image files. Each menu icon takes
 * a base colour from corDe, gets a rounded, graded background in that colour, and then a symbol
 * drawn over it in white or in the base colour. All shapes are laid out on a 32 x 32 unit grid.
 * iconePrincipal renders that grid at device pixel ratios 1 and 2. iconePrograma scales the grid
 * to five pixel sizes, and bannerPrincipal paints the title band at whatever size the caller asks
 * for.
 */
#include "shell/IconesPrincipal.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace shell {

namespace {

// One colour per enum value; the final return is reached only by a value outside the listed ones,
// such as an integer cast to Icone.
QColor corDe(Icone icone) {
    switch (icone) {
        case Icone::Arquivos:
            return QColor(0, 128, 128);
        case Icone::Relacionamento:
            return QColor(41, 98, 168);
        case Icone::Pessoa:
            return QColor(196, 112, 30);
        case Icone::Unidade:
            return QColor(120, 72, 160);
        case Icone::Previdencia:
            return QColor(40, 140, 70);
        case Icone::Utilitario:
            return QColor(96, 104, 112);
        case Icone::Relatorio:
            return QColor(176, 48, 48);
        case Icone::Planilha:
            return QColor(30, 120, 60);
        case Icone::Sair:
            return QColor(190, 40, 40);
    }
    return Qt::darkGray;
}

// The gradient runs from top to bottom over the 32 units. A 1-unit pen centred on 1.5 fills whole
// pixels, and the 29-unit square leaves a margin so the pen is not clipped.
void desenhaFundo(QPainter& p, const QColor& cor) {
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, cor.lighter(140));
    g.setColorAt(1, cor.darker(130));
    p.setPen(QPen(cor.darker(160), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
}

// The page outline has its top-right corner cut diagonally by 4 units; the caller's pen and brush
// stroke and fill it.
void desenhaFolha(QPainter& p, QRectF r) {
    QPainterPath folha;
    folha.moveTo(r.left(), r.top());
    folha.lineTo(r.right() - 4, r.top());
    folha.lineTo(r.right(), r.top() + 4);
    folha.lineTo(r.right(), r.bottom());
    folha.lineTo(r.left(), r.bottom());
    folha.closeSubpath();
    p.drawPath(folha);
}

// Starts with a 2-unit white round-capped pen and no fill; cases that fill their shapes set their
// own brush and pen.
void desenhaSimbolo(QPainter& p, Icone icone, const QColor& cor) {
    const QPen traco(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    switch (icone) {
        case Icone::Arquivos: {
            p.setBrush(Qt::white);
            p.setPen(QPen(cor.darker(150), 1));
            desenhaFolha(p, QRectF(7, 6, 13, 17));
            // The second sheet sits 4 units right and 3 units down, so the first shows behind it;
            // the lines at y 14, 18 and 22 fall on the front sheet.
            desenhaFolha(p, QRectF(11, 9, 13, 17));
            p.setPen(QPen(cor, 1.5));
            for (int y = 14; y <= 22; y += 4) p.drawLine(QPointF(14, y), QPointF(21, y));
            break;
        }
        case Icone::Relacionamento:
            // Circles spanning x 6 to 18 and 14 to 26 overlap by 4 units, making the linked rings.
            p.drawEllipse(QRectF(6, 10, 12, 12));
            p.drawEllipse(QRectF(14, 10, 12, 12));
            break;
        case Icone::Pessoa:
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(11.5, 6, 9, 9));
            // Chord angles are in sixteenths of a degree, so 0 to 180 * 16 keeps the upper half of
            // the ellipse: a body from y 16 to 24 under the head.
            p.drawChord(QRectF(7, 16, 18, 16), 0, 180 * 16);
            break;
        case Icone::Unidade: {
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            QPolygonF telhado;
            telhado << QPointF(6, 12) << QPointF(16, 6) << QPointF(26, 12);
            p.drawPolygon(telhado);
            // Columns start at x 8, 13 and 18; the next value, 23, is past the limit, so there are
            // three.
            for (int x = 8; x <= 22; x += 5) p.drawRect(QRectF(x, 13, 2.5, 9));
            p.drawRect(QRectF(6, 23, 20, 3));
            break;
        }
        case Icone::Previdencia: {
            QPainterPath escudo;
            escudo.moveTo(16, 6);
            escudo.lineTo(25, 9);
            escudo.cubicTo(25, 18, 21, 23, 16, 26);
            escudo.cubicTo(11, 23, 7, 18, 7, 9);
            escudo.closeSubpath();
            p.drawPath(escudo);
            p.drawLine(QPointF(12, 16), QPointF(15, 19));
            p.drawLine(QPointF(15, 19), QPointF(21, 12));
            break;
        }
        case Icone::Utilitario: {
            p.save();
            p.translate(16, 16);
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            // Eight teeth each turned 45 degrees make a full circle; save and restore undo the
            // translation and rotation for later drawing.
            for (int i = 0; i < 8; ++i) {
                p.drawRect(QRectF(-1.8, -10, 3.6, 5));
                p.rotate(45);
            }
            p.drawEllipse(QPointF(0, 0), 6.5, 6.5);
            p.setBrush(cor);
            // The hub is filled with the background colour so it looks like a hole.
            p.drawEllipse(QPointF(0, 0), 2.5, 2.5);
            p.restore();
            break;
        }
        case Icone::Relatorio:
            p.setBrush(Qt::white);
            p.setPen(QPen(cor.darker(150), 1));
            desenhaFolha(p, QRectF(9, 5, 14, 22));
            p.setPen(QPen(cor, 1.5));
            // Draws four text lines at y 11, 15, 19 and 23.
            for (int y = 11; y <= 23; y += 4) p.drawLine(QPointF(12, y), QPointF(20, y));
            break;
        case Icone::Planilha:
            p.setBrush(Qt::white);
            p.setPen(QPen(cor.darker(150), 1));
            p.drawRect(QRectF(7, 8, 18, 16));
            p.setPen(QPen(cor, 1));
            // Rows split at y 12, 16 and 20 and columns at x 13 and 19, giving a 4 x 3 grid inside
            // the frame.
            for (int y = 12; y < 24; y += 4) p.drawLine(QPointF(7, y), QPointF(25, y));
            for (int x = 13; x < 25; x += 6) p.drawLine(QPointF(x, 8), QPointF(x, 24));
            break;
        case Icone::Sair:
            // A door outline with an arrow from x 14 to 26 pointing out of it, its head made by
            // two strokes meeting at the tip.
            p.drawRect(QRectF(8, 6, 11, 20));
            p.drawLine(QPointF(14, 16), QPointF(26, 16));
            p.drawLine(QPointF(22, 12), QPointF(26, 16));
            p.drawLine(QPointF(22, 20), QPointF(26, 16));
            break;
    }
}

}  // namespace

QIcon iconePrograma() {
    QIcon icone;
    // Each size scales the 32-unit drawing by lado / 32, for example 0.5 at 16 pixels and 2 at 64;
    // QIcon picks the closest pixmap for each use.
    for (int lado : {16, 24, 32, 48, 64}) {
        QPixmap pm(lado, lado);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(lado / 32.0, lado / 32.0);
        QLinearGradient g(0, 0, 0, 32);
        g.setColorAt(0, QColor(0, 160, 160));
        g.setColorAt(1, QColor(0, 40, 40));
        p.setPen(QPen(QColor(0, 30, 30), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(0, 70, 70), 1));
        desenhaFolha(p, QRectF(9, 5, 15, 22));
        p.setPen(QPen(QColor(0, 128, 128), 2, Qt::SolidLine, Qt::FlatCap));
        // A flat cap keeps the lines from running past x 12 and 21; y takes the values 12, 16 and
        // 20.
        for (int y = 12; y <= 23; y += 4) p.drawLine(QPointF(12, y), QPointF(21, y));
        p.end();
        icone.addPixmap(pm);
    }
    return icone;
}

QIcon iconePrincipal(Icone icone) {
    QIcon resultado;
    for (int escala : {1, 2}) {
        QPixmap pm(32 * escala, 32 * escala);
        // With the ratio set to the scale, a 64 x 64 pixmap counts as 32 x 32 logical pixels, so
        // the same coordinates fill it and high-density screens get the sharper copy.
        pm.setDevicePixelRatio(escala);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor cor = corDe(icone);
        desenhaFundo(p, cor);
        desenhaSimbolo(p, icone, cor);
        p.end();
        resultado.addPixmap(pm);
    }
    return resultado;
}

QPixmap bannerPrincipal(int largura, int altura) {
    // The size is clamped to at least 1 x 1, so a zero or negative size still gives a pixmap that
    // can be painted.
    QPixmap pm(qMax(1, largura), qMax(1, altura));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fundo(0, 0, pm.width(), 0);
    fundo.setColorAt(0, QColor(0, 110, 110));
    // Teal at the left darkens to near black by 55% of the width and reaches black at the right
    // edge.
    fundo.setColorAt(0.55, QColor(0, 40, 40));
    fundo.setColorAt(1, Qt::black);
    p.fillRect(pm.rect(), fundo);

    QFont titulo("Sans Serif");
    titulo.setPixelSize(30);
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(Qt::white);
    // The title fills a 40-pixel band from the top with an 18-pixel margin on each side; the
    // subtitle goes in the 24 pixels below it.
    p.drawText(QRect(18, 4, pm.width() - 36, 40), Qt::AlignLeft | Qt::AlignVCenter, "ORVIK");

    QFont sub("Sans Serif");
    sub.setPixelSize(13);
    p.setFont(sub);
    p.setPen(QColor(190, 230, 230));
    p.drawText(QRect(20, 40, pm.width() - 40, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Gerador de Arquivos do SAGRES - Tribunal de Contas do Estado"));
    p.end();
    return pm;
}

}  // namespace shell
