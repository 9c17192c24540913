/*
 * Builds the help dialog: a 560×250 picture drawn in code with QPainter, shown in a label above a
 * "Fechar" button that accepts the dialog.
 */
#include "shell/UHelp.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A drawing of the relationship screen of SAGRES with the cash account filled in.
QPixmap Figura() {
    QPixmap pm(560, 250);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont titulo = p.font();
    titulo.setBold(true);
    titulo.setPointSize(11);
    p.fillRect(QRect(0, 0, 560, 30), QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::white);
    p.setFont(titulo);
    p.drawText(QRect(10, 0, 540, 30), Qt::AlignVCenter,
               QString::fromUtf8("SAGRES - Relacionamento de Contas Bancárias"));
    QFont normal = p.font();
    normal.setBold(false);
    normal.setPointSize(9);
    p.setFont(normal);
    p.setPen(Qt::black);
    // There are four label/value rows, 40 pixels apart from y 50: rows at 50, 90, 130 and 170,
    // each 24 high.
    const char* rotulos[] = {"Código da Conta", "Banco", "Agência", "Conta Contábil"};
    const char* valores[] = {"000000000000", "000", "000000", "1.1.1.1.1.01.00 - CAIXA"};
    for (int i = 0; i < 4; ++i) {
        const int y = 50 + i * 40;
        p.drawText(QRect(20, y, 150, 24), Qt::AlignVCenter, QString::fromUtf8(rotulos[i]));
        p.setPen(QColor(0x80, 0x80, 0x80));
        // The fourth row, the ledger account, gets a yellow fill; the others are light grey.
        p.setBrush(i == 3 ? QColor(0xFF, 0xF4, 0xC0) : QColor(0xF4, 0xF4, 0xF4));
        p.drawRect(QRect(180, y, 340, 24));
        p.setPen(Qt::black);
        p.drawText(QRect(186, y, 330, 24), Qt::AlignVCenter, QString::fromUtf8(valores[i]));
    }
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
    p.setBrush(Qt::NoBrush);
    // The red frame surrounds the fourth row, whose box spans x 180–520 and y 170–194, with 6
    // pixels to spare on every side.
    p.drawRoundedRect(QRect(174, 164, 352, 36), 6, 6);
    p.drawText(QRect(20, 215, 520, 24), Qt::AlignVCenter,
               QString::fromUtf8("A Conta Caixa é enviada com código, banco e agência zerados."));
    return pm;
}

}  // namespace

TFrmHelp::TFrmHelp(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Relacionamento da Conta Caixa no SAGRES"));
    auto* layout = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setPixmap(Figura());
    layout->addWidget(Image1);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // "Fechar" accepts the dialog.
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(fechar, 0, Qt::AlignRight);
}
