/*
 * Sets up the transmittal-letter dialog with a default addressee text. Each show resets the date
 * field to today and creates the report module the first time only. Each print click copies the
 * letter number, addressee, date, letterhead option and reference month into the module and
 * prints.
 */
#include "reports/UFrmAnexo_Oficio.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/ExceptionHook.h"
#include "shell/PrincipalPE.h"
#include "ui_UFrmAnexo_Oficio.h"

TFrmAnexo_Oficio::TFrmAnexo_Oficio(QWidget* parent)
    : QDialog(parent), ui(new Ui::TFrmAnexo_Oficio) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->Memo1->setPlainText(
        QString::fromUtf8("DO: Presidente da Câmara Municipal\n"
                          "AO: Dr. Inspetor Regional\n"
                          "       DD. Auditor de Contas Públicas do T.C.E.\n"
                          "       Inspetoria Regional de Arcoverde - PE."));
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] {
        try {
            BitBtn1Click();
        } catch (...) {
            // The dialog stays open; the program's handler says what went wrong.
            platform::handleCurrentException();
        }
    });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmAnexo_Oficio::~TFrmAnexo_Oficio() = default;

// A month outside 1 to 12 gives an empty text. Otherwise the number is padded to two digits, so 3
// becomes "03 - " followed by entry 3 of Meses.
QString TFrmAnexo_Oficio::TextoMes(int mes) {
    if (mes < 1 || mes > 12) return {};
    // Meses is filled the first time it is used, which is detected by its entry 1 still being
    // empty.
    if (Meses[1].isEmpty()) Meses.preenche();
    return QStringLiteral("%1 - %2").arg(mes, 2, 10, QLatin1Char('0')).arg(Meses[mes]);
}

void TFrmAnexo_Oficio::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    FormShow();
}

void TFrmAnexo_Oficio::FormShow() {
    // Every show overwrites the date field with today's date, even if the user typed another date
    // before.
    ui->MaskEdit1->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // One module per dialog, however often it is shown.
    if (!dm_Anexo_Oficio) dm_Anexo_Oficio = std::make_unique<Tdm_Anexo_Oficio>(this);
}

void TFrmAnexo_Oficio::BitBtn1Click() {
    // If no show has run yet, this call also resets the date field to today before it is read
    // below.
    if (!dm_Anexo_Oficio) FormShow();
    Tdm_Anexo_Oficio& m = *dm_Anexo_Oficio;
    m.tag = Tag;
    m.oficio = ui->Edit2->text();
    m.Memo1 = ui->Memo1->toPlainText();
    m.cbMesRef = TextoMes(Tag);
    m.MaskEdit1 = ui->MaskEdit1->text();
    m.CheckBox1 = ui->CheckBox1->isChecked();
    m.imprime();
}
