#pragma once

#include <QDialog>
#include <QPrinter>

#include "platform/report/Document.h"

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;

namespace platform::report {

// The screen preview of a generated report: page navigation, zoom, printing
// through the printer dialog and saving as PDF (the file name asked, PDF the
// default type). Shown modal and maximised by preview().
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Document doc, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    const Document& document() const { return doc_; }
    int currentPage() const;  // 1-based
    void setCurrentPage(int page);
    int pageCount() const { return doc_.pageCount(); }
    double zoomFactor() const;
    void setZoomFactor(double factor);
    QString pageText() const;  // "Página n de m"

    // The actions behind the buttons; the file and printer dialogs ask first.
    // The file first proposed: the report's own name (Document::name) in the folder a PDF was
    // last saved to by the user, else in the user's documents folder, else in the home folder.
    QString proposedPdfPath() const;
    void savePdf();
    void print();
    // Writes the PDF; a failure shows the error and returns false.
    bool savePdfTo(const QString& path);

protected:
    // Opens at the top left of the first page, where a report has its title and period.
    void showEvent(QShowEvent* event) override;

private:
    void updatePage();

    Document doc_;
    QPrinter printer_;
    QPrintPreviewWidget* view_ = nullptr;
    QSpinBox* page_ = nullptr;
    QLabel* count_ = nullptr;
    QComboBox* zoom_ = nullptr;
};

// Generates the report and shows its preview modally, maximised. Returns when
// the user closes it.
void preview(Report& report, QWidget* parent = nullptr);
// Generates the report and prints it after the printer dialog; false when the
// user cancels.
bool print(Report& report, QWidget* parent = nullptr);

}  // namespace platform::report
