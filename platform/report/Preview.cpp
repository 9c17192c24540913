/*
 * Shows a rendered Document in a QPrintPreviewWidget, which repaints by calling Document::print on
 * the dialog's own printer. The toolbar buttons, the page spin box and the zoom combo drive the
 * widget, and updatePage brings the spin box and the "de n" label back in line after each change.
 * Saving proposes a PDF path built from the document's name and a folder remembered in
 * reports.ini. Printing uses a separate high-resolution printer set to the document's page layout.
 * The free functions preview and print render a Report, then either show the dialog maximised or
 * go straight to the printer dialog.
 */
#include "platform/report/Preview.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform::report {

namespace {
// Zoom steps in percent; each one becomes a combo item whose data is the factor, so 150 is stored
// as 1.5. The 100 entry is index 3, which the constructor selects.
const int kZooms[] = {25, 50, 75, 100, 150, 200, 300};

// The user's settings of the report previews, in the program's configuration folder.
QString settingsFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("reports.ini"));
}
// Key under which rememberPdfFolder stores the last folder and pdfFolder reads it back.
constexpr QLatin1StringView kPdfFolderKey("pdf/folder");

// Where a PDF is first proposed: the folder the last one was saved to while it exists, else
// the user's documents folder, else the home folder.
QString pdfFolder() {
    const QString last =
        QSettings(settingsFile(), QSettings::IniFormat).value(kPdfFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir()) return docs;
    return QDir::homePath();
}

// Only the folder of the saved file is kept; the next proposal takes the report's own name again
// in that folder.
void rememberPdfFolder(const QString& pdf) {
    QSettings(settingsFile(), QSettings::IniFormat)
        .setValue(kPdfFolderKey, QFileInfo(pdf).absolutePath());
}
}  // namespace

PreviewDialog::PreviewDialog(Document doc, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)), printer_(QPrinter::HighResolution) {
    setWindowTitle(doc_.title().isEmpty()
                       ? QStringLiteral("Visualização do relatório")
                       : QStringLiteral("Visualização do relatório - %1").arg(doc_.title()));
    // Full-page mode puts the painter's origin at the paper's corner rather than inside the
    // printer's margins.
    printer_.setFullPage(true);
    printer_.setPageLayout(doc_.pageLayout());

    auto* bar = new QHBoxLayout;
    // Makes an auto-raised tool button, connects its click to the slot with the dialog as context,
    // and adds it to the bar. It returns the button so that a caller can attach a tooltip.
    auto button = [&](const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("Imprimir..."), [this] { print(); });
    button(QStringLiteral("Salvar PDF..."), [this] { savePdf(); });
    bar->addSpacing(16);
    button(QStringLiteral("|<"), [this] {
        setCurrentPage(1);
    })->setToolTip(QStringLiteral("Primeira página"));
    // setCurrentPage clamps the page, so "<" on page 1 stays on page 1.
    button(QStringLiteral("<"), [this] {
        setCurrentPage(currentPage() - 1);
    })->setToolTip(QStringLiteral("Página anterior"));
    page_ = new QSpinBox(this);
    // The lower bound of the range is kept at 1, so a document with no pages still gets a valid
    // spin box.
    page_->setRange(1, std::max(1, doc_.pageCount()));
    bar->addWidget(page_);
    count_ = new QLabel(this);
    bar->addWidget(count_);
    button(QStringLiteral(">"), [this] {
        setCurrentPage(currentPage() + 1);
    })->setToolTip(QStringLiteral("Próxima página"));
    button(QStringLiteral(">|"), [this] {
        setCurrentPage(pageCount());
    })->setToolTip(QStringLiteral("Última página"));
    bar->addSpacing(16);
    zoom_ = new QComboBox(this);
    for (int z : kZooms) zoom_->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // The negative data values mark the two fit modes; they cannot clash with any factor, since
    // every factor from kZooms is positive.
    zoom_->addItem(QStringLiteral("Largura da página"), -1.0);
    zoom_->addItem(QStringLiteral("Página inteira"), -2.0);
    bar->addWidget(zoom_);
    bar->addStretch();
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);

    view_ = new QPrintPreviewWidget(&printer_, this);
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { doc_.print(*p); });
    // Whenever the widget reports a change, the spin box and the count label follow it.
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &PreviewDialog::updatePage);
    // updatePage blocks this spin box's signals, so setting its value from the view does not echo
    // back here.
    connect(page_, &QSpinBox::valueChanged, this, [this](int v) { view_->setCurrentPage(v); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] {
        double z = zoom_->currentData().toDouble();
        if (z == -1.0)
            view_->fitToWidth();
        else if (z == -2.0)
            view_->fitInView();
        else
            setZoomFactor(z);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);
    // Pages are generated first, so the current page and the page count exist before the zoom is
    // set and the spin box is synced.
    view_->updatePreview();
    zoom_->setCurrentIndex(3);  // 100 %
    // Sets custom zoom at 1.0 directly, whether or not the combo's index change above emitted its
    // signal.
    setZoomFactor(1.0);
    updatePage();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The page view centres the page when it is shown; the reader starts at the top.
    if (auto* page = view_->findChild<QGraphicsView*>()) {
        page->horizontalScrollBar()->setValue(page->horizontalScrollBar()->minimum());
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->minimum());
    }
}

int PreviewDialog::currentPage() const { return view_->currentPage(); }

void PreviewDialog::setCurrentPage(int page) {
    // Example: with 5 pages, 7 becomes 5 and 0 becomes 1; with 0 pages, every request becomes 1.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    view_->setCurrentPage(page);
    updatePage();
}

double PreviewDialog::zoomFactor() const { return view_->zoomFactor(); }

void PreviewDialog::setZoomFactor(double factor) {
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view_->setZoomFactor(factor);
}

QString PreviewDialog::pageText() const {
    return QStringLiteral("Página %1 de %2").arg(currentPage()).arg(pageCount());
}

void PreviewDialog::updatePage() {
    // Blocks the spin box's signals until the end of the scope, so the view is not told to move
    // again.
    const QSignalBlocker block(page_);
    page_->setValue(currentPage());
    count_->setText(QStringLiteral("de %1").arg(pageCount()));
}

bool PreviewDialog::savePdfTo(const QString& path) {
    // Only ReportError is caught here; any other exception leaves this method.
    try {
        doc_.writePdf(path);
        return true;
    } catch (const ReportError& e) {
        QMessageBox::critical(this, QStringLiteral("Erro"), e.message());
        return false;
    }
}

QString PreviewDialog::proposedPdfPath() const {
    // Characters no file name may hold become "_".
    QString name = doc_.name().trimmed();
    // Matches backslash, slash, colon, asterisk, question mark, double quote, angle brackets, pipe
    // and control characters 0 to 31, so "Vendas A/B" becomes "Vendas A_B". It is static, so it is
    // compiled once.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(forbidden, QStringLiteral("_"));
    // Applies only when the name is empty after trimming; a name made only of forbidden characters
    // becomes underscores instead.
    if (name.isEmpty()) name = QStringLiteral("Relatorio");
    return QDir(pdfFolder()).filePath(name + QStringLiteral(".pdf"));
}

void PreviewDialog::savePdf() {
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Salvar relatório"), proposedPdfPath(),
                                     QStringLiteral("Documento PDF (*.pdf)"));
    if (path.isEmpty()) return;
    // The comparison ignores case, so "x.PDF" is kept as it is, while "x" becomes "x.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
    // The folder is remembered only after the file was written.
    if (savePdfTo(path)) rememberPdfFolder(path);
}

void PreviewDialog::print() {
    // A printer separate from printer_, so choices made in the printer dialog do not alter the
    // preview; the range defaults to every page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(doc_.pageLayout());
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        doc_.print(printer);
    } catch (const ReportError& e) {
        QMessageBox::critical(this, QStringLiteral("Erro"), e.message());
    }
}

void preview(Report& report, QWidget* parent) {
    // The dialog takes the rendered document; exec blocks until the user closes it.
    PreviewDialog dialog(report.render(), parent);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

bool print(Report& report, QWidget* parent) {
    Document doc = report.render();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(doc.pageLayout());
    printer.setFromTo(1, doc.pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, doc.pageCount());
    if (dialog.exec() != QDialog::Accepted) return false;
    // Unlike PreviewDialog::print, an exception from doc.print is not caught here and reaches the
    // caller.
    doc.print(printer);
    return true;
}

}  // namespace platform::report
