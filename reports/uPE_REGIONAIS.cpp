/*
 * Builds the regional reports list and opens the screen behind each row. Each of the seven rows
 * takes its two texts and its opener from kRegionais. A click checks the month, calls the row's
 * opener from telas_ and records a tick state in estados_. AtualizaLinha repaints a row's icon
 * from estados_, so every change of a state is followed by a call to it. frmPE_REGIONAIS names
 * this screen while it lives.
 */
#include "reports/uPE_REGIONAIS.h"

#include <QPainter>
#include <QStyle>
#include <QTreeWidget>
#include <memory>

#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "reports/uFrmAnexo_Anuais.h"
#include "reports/uFrmAnexo_Anuais_II.h"
#include "reports/uFrmAnexo_Anuais_III.h"
#include "reports/uFrmAnexo_Extra.h"
#include "reports/uTabela_I.h"
#include "reports/uTabela_II.h"
#include "reports/uTabela_III.h"
#include "ui_uPE_REGIONAIS.h"

QPointer<TfrmPE_REGIONAIS> frmPE_REGIONAIS;

namespace {

// Creates the screen, hands it its Tag, shows it modally and frees it when it closes.
template <class Tela>
void AbreTela(QWidget* dono, int tag) {
    // The unique_ptr frees the screen both when exec returns and when it throws, so a failing
    // screen is not left behind.
    auto tela = std::make_unique<Tela>(dono);
    tela->Tag = tag;
    tela->exec();
}

struct LinhaRegional {
    const char* anexo;
    const char* demonstrativo;
    void (*abre)(QWidget*, int);  // none: screens not built yet
};

// clang-format off
const LinhaRegional kRegionais[TfrmPE_REGIONAIS::kLinhas] = {
    {"TABELA I", "Informações Gerais", AbreTela<TTabela_I>},
    {"TABELA II", "Relatório de Empenhos", AbreTela<TTabela_II>},
    {"TABELA III", "Processo Licitatório", AbreTela<TTabela_III>},
    {"ANEXO ", "Empenhos/Liquidações/Pagamentos", AbreTela<TFRMANEXO_EXTRA>},
    {"ANUAIS", "Empenhos/Liquidações/Pagamentos", AbreTela<TFRMANEXO_ANUAIS>},
    {"ANUAIS II", "Relação da Receita", AbreTela<TFRMANEXO_ANUAIS_II>},
    {"ANUAIS III", "Relação da Despesa", AbreTela<TFRMANEXO_ANUAIS_III>},
};
// clang-format on

// The rows that need a month.
constexpr int kUltimaMensal = 3;

// A tick, green for a screen opened, grey for a row clicked without a month.
QPixmap Visto(const QColor& cor) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(cor, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pintor.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return p;
}

}  // namespace

TfrmPE_REGIONAIS::TfrmPE_REGIONAIS(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmPE_REGIONAIS>()) {
    ui->setupUi(this);
    frmPE_REGIONAIS = this;
    // -1 means no tick; it has to be set before the loop below, because AtualizaLinha reads
    // estados_ for each row.
    estados_.fill(-1);
    // No month is chosen at start, so the first click on rows 0 to 3 asks for one.
    ui->cbMesRef->setCurrentIndex(-1);
    // Each icon is 32 pixels wide to hold two 16-pixel pictures side by side: the tick at x 0 and
    // the document picture at x 16.
    ui->ListView3->setIconSize(QSize(32, 16));
    ui->ListView3->setColumnWidth(0, 160);
    ui->ListView3->setColumnWidth(1, 500);
    ui->ListView3->header()->setSectionsClickable(false);
    for (int i = 0; i < kLinhas; ++i) {
        auto* item = new QTreeWidgetItem(ui->ListView3);
        item->setText(0, QString::fromUtf8(kRegionais[i].anexo));
        item->setText(1, QString::fromUtf8(kRegionais[i].demonstrativo));
        // A null opener in the table leaves the row's entry in telas_ empty, so a click on that
        // row never opens anything.
        if (kRegionais[i].abre) telas_[size_t(i)] = kRegionais[i].abre;
        AtualizaLinha(i);
    }
    connect(ui->ListView3, &QTreeWidget::itemClicked, this, [this] { ListView3Click(); });
}

TfrmPE_REGIONAIS::~TfrmPE_REGIONAIS() {
    // The global is cleared only while it still names this screen, so a pointer that names another
    // instance is kept.
    if (frmPE_REGIONAIS == this) frmPE_REGIONAIS = nullptr;
}

QString TfrmPE_REGIONAIS::MesReferencia() const { return ui->cbMesRef->currentText(); }

void TfrmPE_REGIONAIS::DefineTela(int linha, Abre abre) {
    telas_.at(size_t(linha)) = std::move(abre);
}

void TfrmPE_REGIONAIS::AtualizaLinha(int linha) {
    // Every row shows the document picture, after its state image when it has one.
    QPixmap icone(32, 16);
    icone.fill(Qt::transparent);
    QPainter pintor(&icone);
    const int estado = estados_[size_t(linha)];
    // State 0 draws the green tick and any other non-negative state draws the grey one. At -1 the
    // left half stays transparent.
    if (estado >= 0) pintor.drawPixmap(0, 0, Visto(estado == 0 ? QColor(0, 150, 0) : Qt::gray));
    pintor.drawPixmap(16, 0,
                      style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    // Painting on the pixmap is ended before the pixmap is turned into the item's icon.
    pintor.end();
    ui->ListView3->topLevelItem(linha)->setIcon(0, QIcon(icone));
}

void TfrmPE_REGIONAIS::ListView3Click() {
    QTreeWidgetItem* item = ui->ListView3->currentItem();
    // Gives -1 when there is no current item or it is not selected, for example after a click that
    // cleared the selection.
    const int linha = item && item->isSelected() ? ui->ListView3->indexOfTopLevelItem(item) : -1;
    try {
        // Without a month the clicked row turns grey even when it is an annual row. For rows 0 to
        // 3, and for -1 (no row), the message shows and nothing opens. Rows 4 to 6 go on and open
        // with 99. For example, row 5 clicked with no month turns grey, its screen opens, and the
        // row then turns green.
        if (ui->cbMesRef->currentText().isEmpty()) {
            if (linha >= 0) {
                estados_[size_t(linha)] = 1;
                AtualizaLinha(linha);
            }
            if (linha <= kUltimaMensal) {
                platform::dialogs::show(QString::fromUtf8("Atenção"),
                                        QStringLiteral("Escolha o Mês de Referência !"),
                                        platform::dialogs::Icon::Information);
                return;
            }
        }
        if (linha < 0 || !telas_[size_t(linha)]) return;
        // Monthly rows get the combo's item index as their Tag; annual rows get 99.
        const int tag = linha <= kUltimaMensal ? ui->cbMesRef->currentIndex() : 99;
        telas_[size_t(linha)](this, tag);
        // The green tick is set only after the screen returns normally; an exception skips to the
        // handler and keeps the previous state.
        estados_[size_t(linha)] = 0;
        AtualizaLinha(linha);
    } catch (...) {
        platform::handleCurrentException();
    }
}
