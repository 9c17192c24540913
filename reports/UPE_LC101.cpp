/*
 * Runs the fiscal-responsibility law reports from a two-row list: the user picks a month in the
 * combo box and clicks a row, and the row's runner gets the month number 1 to 12 and the screen as
 * parent. Each default runner opens a wait form (TImpAnexo3 or TImpAnexo10), paints it, calls its
 * button handler by code and closes it. The handler creates its data module lazily, prepares the
 * report, applies an "RTM" layout file when one exists and opens the preview. A row without a
 * runner is greyed, and a row gets the file icon only after its runner has returned without
 * throwing.
 */
#include "reports/UPE_LC101.h"

#include <QComboBox>
#include <QFile>
#include <QStyle>
#include <QTreeWidget>

#include "platform/dialogs/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/ui/ExceptionHook.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "ui_UPE_LC101.h"

QPointer<TfrmPE_LC101> frmPE_LC101;

namespace {

// Decodes as UTF-8 so that accented names such as "Março" reach Qt intact.
QString U8(const char* s) { return QString::fromUtf8(s); }

const char* const kMesesLista[] = {"01 - Janeiro", "02 - Fevereiro", "03 - Março",
                                   "04 - Abril",   "05 - Maio",      "06 - Junho",
                                   "07 - Julho",   "08 - Agosto",    "09 - Setembro",
                                   "10 - Outubro", "11 - Novembro",  "12 - Dezembro"};

// Row 0: the net current revenue report of the month's bimester, under its wait form.
void RCL(int mes, QWidget* tela) {
    TImpAnexo3 espera(tela);
    // Turns the month into its bimester: month 1 or 2 gives "1", month 3 gives 2, and month 12
    // gives (12 + 1) / 2 = 6.
    espera.MesRef = QString::number((mes + 1) / 2);
    espera.show();
    // Paints the wait form before the calculation blocks the event loop; without this the user
    // would see an empty window.
    paintNow(espera);
    espera.btncalculaClick();
    espera.close();
}

// Row 1: the personnel expenditure report of the month, under its wait form.
void DTP(int mes, QWidget* tela) {
    TImpAnexo10 espera(tela);
    espera.show();
    // The index is mes - 1, so mes must be 1 to 12; the click handler passes the combo index + 1.
    espera.COMBOMES = U8(kMesesLista[mes - 1]);
    paintNow(espera);
    espera.btncalculaClick();
    espera.close();
}

}  // namespace

TImpAnexo10::TImpAnexo10(QWidget* parent) : TFrmAguarde(parent) {
    setWindowTitle(QStringLiteral("Anexo I Modelo 10"));
    lblCaption->setText(QStringLiteral("Aguarde !!!"));
}

void TImpAnexo10::showEvent(QShowEvent* evento) {
    TFrmAguarde::showEvent(evento);
    // Created here and again in btncalculaClick, whichever runs first, so the calculation also
    // works on a form that was never shown.
    if (!dm_Anexo10_) dm_Anexo10_ = std::make_unique<Tdm_Anexo10>(this);
}

void TImpAnexo10::btncalculaClick() {
    if (!dm_Anexo10_) dm_Anexo10_ = std::make_unique<Tdm_Anexo10>(this);
    Tdm_Anexo10& m = *dm_Anexo10_;
    m.COMBOMES = COMBOMES;
    m.Prepara_impressao();
    const QString rtm = shell::RetornaCaminho("RTM") + "ORVIK_ImpAnexo10.RTM";
    // A layout file in the "RTM" folder replaces the one Prepara_impressao loaded; without the
    // file the built-in layout stays.
    if (QFile::exists(rtm)) m.relatorio1.loadLayout(rtm);
    platform::report::preview(m.relatorio1, parentWidget());
    // Keeps or deletes the working copy of the statement after the preview.
    m.relatorio1PreviewFormClose();
}

TImpAnexo3::TImpAnexo3(QWidget* parent) : TFrmAguarde(parent) {
    lblCaption->setText(QStringLiteral("Aguarde !!!"));
    platform::sql::ClientDataset& cliente = shell::dm->qrCliente;
    // The client query is shared, so it is only opened when closed and is left open.
    if (!cliente.active()) cliente.open();
    exercicio_ = cliente.fieldByName(QStringLiteral("mexer")).asString().trimmed();
    platform::sql::Query& aux = shell::dm->qrAux;
    aux.close();
    aux.setSql(
        QStringLiteral("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI "
                       "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    aux.open();
    // Only the first row of the join is read; an empty result counts as an entity that is not type
    // "2".
    tipo2_ = !aux.isEmpty() && aux.fieldByName(QStringLiteral("TIPO")).asString().trimmed() == u"2";
    aux.close();
}

void TImpAnexo3::showEvent(QShowEvent* evento) {
    TFrmAguarde::showEvent(evento);
    if (!dm_RCL_) dm_RCL_ = std::make_unique<Tdm_RCL>(this);
}

void TImpAnexo3::btncalculaClick() {
    if (!dm_RCL_) dm_RCL_ = std::make_unique<Tdm_RCL>(this);
    dm_RCL_->MesRef = MesRef;
    dm_RCL_->Entidade = tipo2_;
    dm_RCL_->Exercicio = exercicio_;
    dm_RCL_->Prepara_impressao();
    // The warning comes before the preview, so it is shown even though the report still opens.
    if (!dm_RCL_->AvisoAnterior.isEmpty())
        platform::dialogs::show(QStringLiteral("Atenção"), dm_RCL_->AvisoAnterior,
                                platform::dialogs::Icon::Warning, platform::dialogs::Buttons::Ok,
                                parentWidget());
    const QString rtm = shell::RetornaCaminho("RTM") + "ORVIK_ImpAnexo3.RTM";
    if (QFile::exists(rtm)) dm_RCL_->relatorio4.loadLayout(rtm);
    platform::report::preview(dm_RCL_->relatorio4, parentWidget());
}

TfrmPE_LC101::TfrmPE_LC101(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmPE_LC101>()) {
    ui->setupUi(this);
    // Publishes the screen through the global guarded pointer that the destructor clears.
    frmPE_LC101 = this;
    marca_ = style()->standardIcon(QStyle::SP_FileIcon);
    for (const char* m : kMesesLista) ui->cbMesRef->addItem(U8(m));
    // No month is selected at first, so the click handler refuses to run any report until the user
    // picks one.
    ui->cbMesRef->setCurrentIndex(-1);
    ui->ListView2->setColumnWidth(0, 160);
    ui->ListView2->setColumnWidth(1, 600);
    const char* const linhas[kLinhas][2] = {{"ANEXO I", "RCL - Receita Corrente Líquida"},
                                            {"ANEXO II", "DTP - Despesa Total com Pessoal"}};
    // The items are created in the same order as executores_, so row i of the list runs
    // executores_[i].
    for (const auto& l : linhas) {
        auto* item = new QTreeWidgetItem(ui->ListView2);
        item->setText(0, U8(l[0]));
        item->setText(1, U8(l[1]));
    }
    executores_[0] = RCL;
    executores_[1] = DTP;
    for (int i = 0; i < kLinhas; ++i) AtualizaLinha(i);
    connect(ui->ListView2, &QTreeWidget::itemClicked, this, [this] { ListView2Click(); });
}

TfrmPE_LC101::~TfrmPE_LC101() {
    // Clears the global only when it still names this screen, because a newer instance may have
    // replaced it.
    if (frmPE_LC101 == this) frmPE_LC101 = nullptr;
}

void TfrmPE_LC101::DefineExecutor(int linha, Executor executor) {
    // at() throws std::out_of_range for a row outside 0 to kLinhas - 1, before AtualizaLinha reads
    // the item.
    executores_.at(size_t(linha)) = std::move(executor);
    AtualizaLinha(linha);
}

void TfrmPE_LC101::AtualizaLinha(int linha) {
    QTreeWidgetItem* item = ui->ListView2->topLevelItem(linha);
    // An empty runner gives no flags at all, so the row is greyed and cannot be selected or
    // clicked.
    item->setFlags(executores_[size_t(linha)] ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                              : Qt::NoItemFlags);
    item->setIcon(0, marcadas_[size_t(linha)] ? marca_ : QIcon());
}

void TfrmPE_LC101::ListView2Click() {
    if (ui->cbMesRef->currentText().isEmpty()) {
        platform::dialogs::show(U8("Atenção"), U8("Escolha o Mês de Referência !"),
                                platform::dialogs::Icon::Information);
        return;
    }
    QTreeWidgetItem* item = ui->ListView2->currentItem();
    const int linha = item ? ui->ListView2->indexOfTopLevelItem(item) : -1;
    // Clicks that land on no item or on a row without a runner do nothing.
    if (linha < 0 || linha >= kLinhas || !executores_[size_t(linha)]) return;
    try {
        executores_[size_t(linha)](ui->cbMesRef->currentIndex() + 1, this);
        // The mark is set only after the runner returns; when it throws, the row stays unmarked
        // and the exception goes to the shared handler.
        marcadas_[size_t(linha)] = true;
        AtualizaLinha(linha);
    } catch (...) {
        platform::handleCurrentException();
    }
}
