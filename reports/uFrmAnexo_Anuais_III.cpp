/*
 * Shows the rows of the module's Q_FICHA_INSS in a grid and writes a period's expense events to a
 * spreadsheet through PlanilhaAnual. On the first show the module is created, and Q_FICHA_INSS is
 * relabelled, reopened and bound read-only to the grid, with the kGrade columns placed first. A
 * click on a mark cell makes that row current and calls the module's Marca, showing MsgErro when
 * it fails. The export button has the module fill QSITUACAO with GERAR_PLANILHA, which GeraArquivo
 * writes with the column table below. PintaMarcas draws every grid cell.
 */
#include "reports/uFrmAnexo_Anuais_III.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/dialogs/MessageBox.h"
#include "reports/ImpressaoRegional.h"
#include "reports/PlanilhaAnual.h"
#include "reports/TdmAnexo.h"
#include "ui_uFrmAnexo_Anuais_III.h"

namespace {

using T = PlanilhaAnual::Tipo;

// clang-format off
const PlanilhaAnual::Coluna kColunas[] = {
    {"EMPENHO", T::Texto, "NEMPG"},
    {"SUBEMPENHO", T::Texto, "NUMSUB"},
    {"DATA_EMPENHO", T::Data, "DATAE"},
    {"DATA_LIQUIDACAO", T::Data, "DTLIQ"},
    {"DATA_PAGTO", T::Data, "DTPAG"},
    {"DATA_ANULADO", T::Data, "DTANULA"},
    {"TIPO_EMPENHO", T::Texto, "TPEM"},
    {"FORNECEDOR_NOME", T::Texto, "NOME"},
    {"CNPJ/CPF", T::Texto, "INSMF"},
    {"FORNECEDOR_ENDERECO", T::Endereco, "ENDER"},
    {"HISTORICO", T::Historico, "PRODU"},
    {"CODIGO_LOCAL", T::Texto, "CODLO"},
    {"FUNCIONAL_PROGRAMATICA", T::Texto, "CFPRO"},
    {"CATEGORIA_ECONOMICA", T::Texto, "CATEC"},
    {"VALOR_EMPENHO", T::Valor, "VADEM"},
    {"VALOR_LIQUIDADO", T::Valor, "VALIQ"},
    {"VALOR_PAGTO", T::Valor, "VAPAG"},
    {"VALOR_ANULADO", T::Valor, "VANULA"},
    {"IRRF", T::Valor, "VLR_IRRF"},
    {"ISSQN", T::Valor, "VLR_ISSQN"},
    {"INSS", T::Valor, "VLR_INSS"},
    {"RPPS", T::Valor, "VLR_PREV"},
    {"OUTROS", T::Valor, "VLR_OUTROS"},
    {"VALOR_LIQ_PAGO", T::Valor, "VLR_LIQPG"},
    {"ENTIDADE", T::Inteiro, "EMPRESA"},
};
// clang-format on

// The grid's columns, left to right.
const char* const kGrade[] = {"INSS", "PREV", "IRRF", "ISSQN", "FICHA", "NOMRE"};

// Both the painter and the click handler use this test, so a field missing here is drawn as text
// and ignores clicks.
bool EhMarca(const QString& campo) {
    return campo == QLatin1String("INSS") || campo == QLatin1String("PREV") ||
           campo == QLatin1String("IRRF") || campo == QLatin1String("ISSQN");
}

// Rows in two alternating colours with black text, the current cell highlighted; a mark
// column shows a box with a blue tick for 'S' and a red cross otherwise.
class PintaMarcas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override {
        // Selected or focused cells take the highlight. Other rows alternate: row 0 gives (0+1)%2
        // = 1 and the first grey, row 1 gives 0 and the second.
        const bool destaque = opcao.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        const QColor fundo = destaque                 ? QColor(247, 222, 156)
                             : (indice.row() + 1) % 2 ? QColor(239, 239, 230)
                                                      : QColor(247, 247, 239);
        p->fillRect(opcao.rect, fundo);
        // The field name comes from the dataset behind the model, so the cast relies on the grid
        // holding the GridModel that FormShow sets.
        const auto* modelo = static_cast<const platform::sql::GridModel*>(indice.model());
        const QString campo = modelo->dataset()->fieldDef(indice.column()).name;
        if (!EhMarca(campo)) {
            p->setPen(Qt::black);
            // Plain cells are drawn as text inset 3 px on each side.
            p->drawText(opcao.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        indice.data().toString());
            return;
        }
        // The box is 14 px square, 5 px from the cell's left and 1 px from its top. The tick and
        // cross points are offsets inside it.
        const QRect caixa(opcao.rect.left() + 5, opcao.rect.top() + 1, 14, 14);
        // save and restore keep this cell's pen, brush and antialiasing from carrying over to the
        // next cell painted.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(Qt::darkGray, 1));
        p->setBrush(Qt::white);
        p->drawRect(caixa);
        // Only an exact "S" gets the tick. Any other value, empty included, gets the cross.
        if (indice.data().toString() == QLatin1String("S")) {
            p->setPen(QPen(Qt::blue, 2.2));
            p->drawPolyline(QPolygonF({QPointF(caixa.left() + 3, caixa.top() + 7.5),
                                       QPointF(caixa.left() + 6, caixa.top() + 10.5),
                                       QPointF(caixa.left() + 11.5, caixa.top() + 3.5)}));
        } else {
            p->setPen(QPen(Qt::red, 2));
            p->drawLine(caixa.topLeft() + QPoint(4, 4), caixa.bottomRight() - QPoint(3, 3));
            p->drawLine(caixa.topRight() + QPoint(-3, 4), caixa.bottomLeft() + QPoint(4, -3));
        }
        p->restore();
    }
};

}  // namespace

TFRMANEXO_ANUAIS_III::TFRMANEXO_ANUAIS_III(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFRMANEXO_ANUAIS_III>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EscolheArquivo = &PlanilhaAnual::SalvarComo;
    ui->EvIni->installEventFilter(this);
    ui->EvFim->installEventFilter(this);
    ui->EvFim->OnExit = [this](TEvDateEditBase*) { Tratando([this] { EvFimExit(); }); };
    // The grid is the delegate's parent and deletes it.
    ui->DBGrid1->setItemDelegate(new PintaMarcas(ui->DBGrid1));
    connect(ui->DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { Tratando([&] { DBGrid1CellClick(i); }); });
    connect(ui->btnAbrir, &QPushButton::clicked, this,
            [this] { Tratando([this] { btnAbrirClick(); }); });
    connect(ui->RzBitBtn1, &QPushButton::clicked, this,
            [this] { Tratando([this] { RzBitBtn1Click(); }); });
    connect(ui->RzBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFRMANEXO_ANUAIS_III::~TFRMANEXO_ANUAIS_III() {
    // The grid lets go of the model before the module's dataset goes.
    ui->DBGrid1->setModel(nullptr);
}

void TFRMANEXO_ANUAIS_III::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (dm_Anexo_anuais_III) return;
    Tratando([this] { FormShow(); });
}

void TFRMANEXO_ANUAIS_III::FormShow() {
    shell::dm->qrCliente.close();
    shell::dm->qrCliente.open();
    dm_Anexo_anuais_III = std::make_unique<Tdm_Anexo_anuais_III>();
    if (Tag == 99) {
        const QString ano = TdmAnexo::Cliente(QStringLiteral("MEXER")).trimmed();
        ui->EvIni->setDateText(QStringLiteral("01/01/") + ano);
        ui->EvFim->setDateText(QStringLiteral("31/12/") + ano);
    }
    platform::sql::ClientDataset& fichas = dm_Anexo_anuais_III->Q_FICHA_INSS;
    // Display labels are changed while the dataset is closed and take effect when it reopens. PREV
    // is shown as RPPS.
    fichas.close();
    for (auto& f : fichas.fieldDefs()) {
        if (f.name == QLatin1String("PREV")) f.displayLabel = QStringLiteral("RPPS");
        if (f.name == QLatin1String("NOMRE"))
            f.displayLabel = QString::fromUtf8("Descrição da Ficha");
    }
    fichas.open();
    modelo_ = std::make_unique<platform::sql::GridModel>(&fichas);
    // Cells cannot be edited in the grid. The marks change only through Marca in the click
    // handler.
    modelo_->setReadOnly(true);
    ui->DBGrid1->setModel(modelo_.get());
    QHeaderView* cabecalho = ui->DBGrid1->horizontalHeader();
    // Each kGrade field in turn is moved to visual position destino. A move shifts only sections
    // at or right of destino, so those already placed stay put, and the six end up in kGrade
    // order. fieldIndex serves as the model column.
    for (int destino = 0; destino < int(std::size(kGrade)); ++destino)
        cabecalho->moveSection(cabecalho->visualIndex(fichas.fieldIndex(kGrade[destino])), destino);
    // The first four kGrade entries are the mark columns, 48 px each. The last section stretches
    // over the remaining width.
    for (int c = 0; c < 4; ++c) ui->DBGrid1->setColumnWidth(fichas.fieldIndex(kGrade[c]), 48);
    cabecalho->setStretchLastSection(true);
}

void TFRMANEXO_ANUAIS_III::DBGrid1CellClick(const QModelIndex& celula) {
    // Ignores invalid indexes and clicks before the module exists.
    if (!celula.isValid() || !dm_Anexo_anuais_III) return;
    platform::sql::ClientDataset& fichas = dm_Anexo_anuais_III->Q_FICHA_INSS;
    const QString campo = fichas.fieldDef(celula.column()).name;
    // Only mark columns react, and only on a row the dataset holds.
    if (!EhMarca(campo) || celula.row() >= fichas.recordCount()) return;
    // Marca is given just the field, so the clicked row is passed by making it current. Record
    // numbers count from 1, so grid row 0 is record 1.
    fichas.setRecNo(celula.row() + 1);
    if (!dm_Anexo_anuais_III->Marca(campo))
        platform::dialogs::show(QApplication::applicationName(), dm_Anexo_anuais_III->MsgErro(),
                                platform::dialogs::Icon::None);
}

bool TFRMANEXO_ANUAIS_III::eventFilter(QObject* objeto, QEvent* evento) {
    // Returning true swallows an event NavegaDatas handled.
    if ((objeto == ui->EvIni || objeto == ui->EvFim) &&
        PlanilhaAnual::NavegaDatas(*static_cast<QWidget*>(objeto), *evento))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void TFRMANEXO_ANUAIS_III::EvFimExit() { PlanilhaAnual::ConfereOrdem(*ui->EvIni, *ui->EvFim); }

void TFRMANEXO_ANUAIS_III::btnAbrirClick() {
    const QString nome = EscolheArquivo(this);
    if (!nome.isEmpty()) ui->edCaminho->setText(nome);
}

void TFRMANEXO_ANUAIS_III::RzBitBtn1Click() {
    if (!PlanilhaAnual::Verifica(*ui->edCaminho, *ui->EvIni, *ui->EvFim)) return;
    const QString arquivo = PlanilhaAnual::NomeArquivo(ui->edCaminho->text().trimmed());
    // GeraArquivo runs the fill step, then writes QSITUACAO with kColunas. A throw skips accept
    // and leaves the dialog open.
    PlanilhaAnual::GeraArquivo(
        arquivo,
        [&] {
            dm_Anexo_anuais_III->GERAR_PLANILHA(ui->EvIni->DateValue(), ui->EvFim->DateValue());
        },
        dm_Anexo_anuais_III->QSITUACAO, kColunas);
    accept();
}
