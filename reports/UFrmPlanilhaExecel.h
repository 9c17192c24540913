#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/xlsx/Workbook.h"
#include "reports/uDm_PlanilhaExcel.h"

namespace Ui {
class TFrmPlanilhaExecel;
}

// "Gerar Planilha Excel para Tribunal de Contas": the expense stages of a
// month or a period, for one entity or all of them, written to a 32-column
// spreadsheet in the system's temporary folder and opened with the desktop's
// program for spreadsheets, for the user to save where it is wanted.
class TFrmPlanilhaExecel : public QDialog {
    Q_OBJECT

public:
    explicit TFrmPlanilhaExecel(QWidget* parent = nullptr);
    ~TFrmPlanilhaExecel() override;

    QString mexer;  // the exercise year

    // The twelve items of the month box, "01 - Janeiro" to "12 - Dezembro".
    static const QStringList& Meses();

    // Event handlers.
    void cbMesRefChange();
    void btnEntidadeClick();
    void BitPlanilhaClick();

    // The period of the last click, as quoted Firebird date literals.
    const QString& DtIni() const { return sDtIni; }
    const QString& DtFim() const { return sDtFim; }
    // The sheet the last successful click wrote ("" before).
    const QString& Arquivo() const { return arquivo_; }

    // Writes the rows of the sheet's query into the file `arquivo` in one
    // forward pass, each row as it is read (from the first row, which a query
    // that has just been opened holds); gives the number of rows written.
    // Raises platform::xlsx::Erro when the file cannot be written.
    static long long GravaPlanilha(platform::sql::Dataset& dados, const QString& arquivo,
                                   platform::xlsx::Workbook::Opcoes opcoes);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void MostraEspera(bool visivel);

    std::unique_ptr<Ui::TFrmPlanilhaExecel> ui;
    std::unique_ptr<TdmPlanilhaExcel> _dmPlanilhaExcel;
    QString sDtIni, sDtFim;
    QString arquivo_;
};
