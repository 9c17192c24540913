/*
 * Exports expense stages to a spreadsheet. The dialog reads the exercise year from the client
 * query on its first show. The period comes either from both date fields or from a month in the
 * box, and it is recomputed on every click as two date literals. The data module runs its query
 * for the entity code and the two options. GravaPlanilha then writes the rows into a new .xlsx
 * file in the temporary folder, which is opened with the desktop's default program. The kColunas
 * table fixes the order, title, width, kind and source field of each of the 32 columns.
 */
#include "reports/UFrmPlanilhaExecel.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <iterator>

#include "platform/dialogs/MessageBox.h"
#include "platform/text/Linhas.h"
#include "platform/xlsx/Workbook.h"
#include "shell/BaseDados.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/PeriodoMes.h"
#include "ui_UFrmPlanilhaExecel.h"

namespace {

namespace dlg = platform::dialogs;
using platform::sql::Dataset;
using platform::xlsx::Estilo;

QString U8(const char* s) { return QString::fromUtf8(s); }

// The platform's plain message: the application's title and an OK button.
void Mensagem(const QString& texto) {
    dlg::show(QApplication::applicationName(), texto, dlg::Icon::None, dlg::Buttons::Ok);
}

// Kind of a column, which decides how GravaPlanilha reads and writes its cell.
enum class Tipo { Texto, Data, Valor, Historico, Funcional };

// One sheet column, where titulo is the header text, largura is the width handed to the workbook,
// and campo is the query field it reads.
struct Coluna {
    const char* titulo;
    double largura;
    Tipo tipo;
    const char* campo;
};

// clang-format off
const Coluna kColunas[] = {
    {"EMPENHO", 10, Tipo::Texto, "NEMPG"},
    {"SUB", 8, Tipo::Texto, "SUB"},
    {"DATA EMPENHO", 18, Tipo::Data, "DATAE"},
    {"DATA LIQUIDAÇÃO", 18, Tipo::Data, "DATALIQ"},
    {"DATA PAGAMENTO", 18, Tipo::Data, "DATAPAG"},
    {"DATA ANULAÇÃO", 18, Tipo::Data, "DATAANULA"},
    {"TIPO", 5, Tipo::Texto, "TIPO"},
    {"NOME/RAZÃO SOCIAL DO CREDOR", 52, Tipo::Texto, "NOME"},
    {"CPF/CNPJ DO CREDOR", 20, Tipo::Texto, "INSMF"},
    {"ENDEREÇO", 26, Tipo::Texto, "ENDER"},
    {"NUMERO", 9, Tipo::Texto, "NUMERO"},
    {"BAIRRO", 20, Tipo::Texto, "BAIRRO"},
    {"CIDADE", 30, Tipo::Texto, "CEPCI"},
    {"UF", 3, Tipo::Texto, "UF"},
    {"HISTÓRICO", 70, Tipo::Historico, "PRODU"},
    {"CLAS. INSTITUCIONAL", 20, Tipo::Texto, "CODLO"},
    {"CLAS. FUNCIONAL", 20, Tipo::Funcional, "FUNCAO"},
    {"CLAS. PROGRAMÁTICA", 20, Tipo::Texto, "FUNCIONAL"},
    {"NATUREZA DA DESPESA", 21, Tipo::Texto, "CATEC"},
    {"VALOR DO EMPENHO", 20, Tipo::Valor, "VEMP"},
    {"VALOR LIQUIDAÇÃO", 20, Tipo::Valor, "VLIQ"},
    {"VALOR BRUTO PAGO", 20, Tipo::Valor, "VPAG"},
    {"VALOR ANULADO", 20, Tipo::Valor, "VANU"},
    {"IR NA FONTE", 15, Tipo::Valor, "VIR"},
    {"ISS NA FONTE", 15, Tipo::Valor, "VISS"},
    {"INSS NA FONTE", 15, Tipo::Valor, "VINSS"},
    {"RPPS NA FONTE", 15, Tipo::Valor, "VRPPS"},
    {"OUTROS DESCONTOS NA FONTE", 30, Tipo::Valor, "VOUTROS"},
    {"VALOR LIQUÍDO PAGO", 20, Tipo::Valor, "VLIQUIDO"},
    {"LICITAÇÃO", 15, Tipo::Texto, "PROCLIC"},
    {"Nº PAGAMENTO", 15, Tipo::Texto, "ORD_PAG"},
    {"CONTA BANCÁRIA", 30, Tipo::Texto, "CONTA_BANCARIA"},
};
// clang-format on

// A file name of the temporary folder not taken yet.
QString NovoArquivo() {
    // The name is stamped down to the second, so two exports in the same second would share it
    // without the loop below.
    const QString base = QDir::tempPath() + "/PlanilhaTCE_" +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QString nome = base + ".xlsx";
    // For example, if PlanilhaTCE_X.xlsx exists, the name tried next is PlanilhaTCE_X_2.xlsx, then
    // _3, and so on until a free name is found.
    for (int n = 2; QFileInfo::exists(nome); ++n) nome = base + "_" + QString::number(n) + ".xlsx";
    return QDir::toNativeSeparators(nome);
}

// The width a combo box needs to show `texto` whole in its field, by its own font and style
// (the items alone decide its usual width).
int LarguraParaMostrar(const QComboBox& combo, const QString& texto) {
    QStyleOptionComboBox opcao;
    opcao.initFrom(&combo);
    opcao.editable = combo.isEditable();
    opcao.frame = combo.hasFrame();
    const QFontMetrics medidas = combo.fontMetrics();
    // The field's editor keeps a little room beside its text and for the cursor.
    const QSize conteudo(
        medidas.horizontalAdvance(texto) + 2 * medidas.horizontalAdvance(QLatin1Char('x')),
        medidas.height());
    // The style adds the arrow and frame around the content size, giving the full widget width.
    return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, conteudo, &combo).width();
}

}  // namespace

// Built once. Its order makes the month number equal to the item's index plus one, which
// cbMesRefChange relies on.
const QStringList& TFrmPlanilhaExecel::Meses() {
    static const QStringList meses{U8("01 - Janeiro"), U8("02 - Fevereiro"), U8("03 - Março"),
                                   U8("04 - Abril"),   U8("05 - Maio"),      U8("06 - Junho"),
                                   U8("07 - Julho"),   U8("08 - Agosto"),    U8("09 - Setembro"),
                                   U8("10 - Outubro"), U8("11 - Novembro"),  U8("12 - Dezembro")};
    return meses;
}

TFrmPlanilhaExecel::TFrmPlanilhaExecel(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmPlanilhaExecel>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QString escolha = U8(" <Escolha o Mês>");
    // The placeholder is not an item, so without this the box could be narrower than the
    // placeholder and cut it off.
    ui->cbMesRef->setMinimumWidth(LarguraParaMostrar(*ui->cbMesRef, escolha));
    // With no item selected, the period stays unset until a month is chosen.
    ui->cbMesRef->setCurrentIndex(-1);
    ui->cbMesRef->setEditText(escolha);
    // The entity is a code: only digits are taken.
    ui->edEmpresa->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,9}")), ui->edEmpresa));
    // The period follows the box's text as soon as that text changes.
    connect(ui->cbMesRef, &QComboBox::editTextChanged, this, [this] { cbMesRefChange(); });
    connect(ui->btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    connect(ui->BitPlanilha, &QPushButton::clicked, this, [this] { BitPlanilhaClick(); });
    connect(ui->BitFechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrmPlanilhaExecel::~TFrmPlanilhaExecel() = default;

void TFrmPlanilhaExecel::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The module and the year are set up only on the first show.
    if (_dmPlanilhaExcel) return;
    _dmPlanilhaExcel = std::make_unique<TdmPlanilhaExcel>();
    auto& cliente = _dmPlanilhaExcel->qrCliente;
    cliente.close();
    cliente.open();
    // The year is the trimmed MEXER value of the client query's current row; a text that is not a
    // number makes every month give no period.
    mexer = cliente.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
    cliente.close();
}

void TFrmPlanilhaExecel::cbMesRefChange() {
    // Only one of the twelve months gives a period; any other text leaves it unset.
    const int mes = int(Meses().indexOf(ui->cbMesRef->currentText())) + 1;
    // For example, "03 - Março" is at index 2, giving month 3; the placeholder is not found, gives
    // -1, and so month 0.
    bool anoValido = false;
    const int ano = mexer.toInt(&anoValido);
    if (mes < 1 || !anoValido) {
        sDtIni.clear();
        sDtFim.clear();
        return;
    }
    // The period's literals for a month, for example month 3, are built by shell::PeriodoMes.
    const shell::PeriodoMes periodo(mes, ano);
    sDtIni = periodo.literalInicio();
    sDtFim = periodo.literalFim();
}

void TFrmPlanilhaExecel::btnEntidadeClick() {
    {
        // The search dialog lives in its own block, so it is destroyed before focus returns to the
        // code field.
        TFrmPesquisaEmpresa pesquisa(this);
        if (pesquisa.exec() == TFrmPesquisaEmpresa::mrOk) {
            ui->edEmpresa->setText(
                pesquisa.cdsLocEmpresa.fieldByName(QStringLiteral("EMPRESA")).asString());
            ui->lblNome->setText(
                pesquisa.cdsLocEmpresa.fieldByName(QStringLiteral("NOME")).asString());
        }
    }
    ui->edEmpresa->setFocus();
}

void TFrmPlanilhaExecel::MostraEspera(bool visivel) {
    ui->lblAtencao->setVisible(visivel);
    ui->ProgressBar->setVisible(visivel);
    // Lets the label and bar paint at once, because the work that follows runs on this same
    // thread.
    QApplication::processEvents();
}

void TFrmPlanilhaExecel::BitPlanilhaClick() {
    // The period is computed from what the dialog shows now: both dates win over the month.
    if (!ui->evDataIni->DateEmpty() && !ui->evDataFim->DateEmpty()) {
        sDtIni = shell::PeriodoMes::Literal(ui->evDataIni->DateValue());
        sDtFim = shell::PeriodoMes::Literal(ui->evDataFim->DateValue());
    } else {
        // Recomputed from the box, so a period left over from an earlier click with dates does not
        // survive.
        cbMesRefChange();
        if (sDtIni.isEmpty()) {
            dlg::show(U8("Atenção"), U8("Escolha o Mês de Referência ou Informe um Período !"),
                      dlg::Icon::Information);
            ui->cbMesRef->setFocus();
            return;
        }
    }

    auto& despesa = _dmPlanilhaExcel->sqlDESPESA;
    // The entity code may be empty, since the validator accepts zero digits.
    _dmPlanilhaExcel->preparaDadosPlanilha(ui->edEmpresa->text(), sDtIni, sDtFim,
                                           ui->chRestos->isChecked(),
                                           ui->chPagamentos->isChecked());
    // With no rows, the query is closed and no file is created.
    if (despesa.isEmpty()) {
        despesa.close();
        Mensagem(U8("Sem Dados para Exportar..."));
        return;
    }

    // The rows are written as they arrive, so their number is known only at the end: the bar
    // shows that the work goes on, without a total.
    ui->ProgressBar->setRange(0, 0);
    MostraEspera(true);
    // Whatever happens from here, the wait signs go away.
    auto esconde = qScopeGuard([this] { MostraEspera(false); });

    const QString arquivo = NovoArquivo();
    try {
        // Default workbook options.
        GravaPlanilha(despesa, arquivo, {});
    } catch (const platform::xlsx::Erro& e) {
        despesa.close();
        // The guard would only run after the modal message closes, so the wait signs are hidden
        // here, before the message appears.
        esconde.dismiss();
        MostraEspera(false);
        Mensagem(U8("\\Ocorreu erro ao executar a transferência\\") + "\r" + e.mensagem());
        return;
    } catch (const std::exception&) {
        despesa.close();
        esconde.dismiss();
        MostraEspera(false);
        Mensagem(U8("\\Ocorreu erro ao executar a transferência\\"));
        return;
    }
    despesa.close();
    // Recorded once the file is written, even if opening it fails below.
    arquivo_ = arquivo;
    const bool aberto = platform::xlsx::AbreComProgramaPadrao(arquivo);
    esconde.dismiss();
    MostraEspera(false);
    // When the default program could not open the file, the message adds its path so the user can
    // find it.
    Mensagem(aberto ? U8("Fim da Exportação!, Salve o Arquivo.")
                    : U8("Fim da Exportação!, Salve o Arquivo.\rArquivo: ") + arquivo);
}

long long TFrmPlanilhaExecel::GravaPlanilha(platform::sql::Dataset& despesa, const QString& arquivo,
                                            platform::xlsx::Workbook::Opcoes opcoes) {
    // Row 1 gets the bold headers, dates use dd/mm/yyyy, and amounts use two decimals with
    // thousands separators.
    const Estilo negrito{true, {}};
    const Estilo data{false, QStringLiteral("dd/mm/yyyy")};
    const Estilo valor{false, QStringLiteral("#,##0.00")};

    platform::xlsx::Workbook livro(arquivo, opcoes);
    for (size_t i = 0; i < std::size(kColunas); ++i) {
        // Columns are numbered from 1 in kColunas order, so reordering the table reorders the
        // sheet.
        livro.Largura(int(i) + 1, kColunas[i].largura);
        livro.Texto(1, int(i) + 1, U8(kColunas[i].titulo), negrito);
    }

    // The fields are looked up once; each row is read by position.
    const auto indice = [&despesa](const char* campo) {
        return despesa.fieldByName(QString::fromLatin1(campo)).index();
    };
    // ENTIDADE and SUBFUNCAO are not columns of their own: one drives the heading rows and the
    // other is appended to the functional column.
    const int iEntidade = indice("ENTIDADE");
    const int iSubfuncao = indice("SUBFUNCAO");
    int campos[std::size(kColunas)];
    for (size_t i = 0; i < std::size(kColunas); ++i) campos[i] = indice(kColunas[i].campo);

    long long linhas = 0;
    // Data starts below the header row.
    int r = 2;
    QString entidadeAnterior;
    bool primeira = true;
    for (despesa.first(); !despesa.eof(); despesa.next()) {
        QString entidade = despesa.stringValue(iEntidade);
        // A bold heading row goes before the first row and before each row whose entity differs
        // from the previous row's. For entities A, A, B, the headings land on rows 2 and 5 and the
        // data on rows 3, 4 and 6.
        if (primeira || entidade != entidadeAnterior) {
            livro.Texto(r++, 1, "ENTIDADE: " + entidade, negrito);
            primeira = false;
        }
        for (size_t i = 0; i < std::size(kColunas); ++i) {
            const int c = int(i) + 1;
            const int f = campos[i];
            switch (kColunas[i].tipo) {
                case Tipo::Texto:
                    livro.Texto(r, c, despesa.stringValue(f));
                    break;
                case Tipo::Historico:
                    livro.Texto(r, c, platform::text::RemoveQuebraLinha(despesa.stringValue(f)));
                    break;
                case Tipo::Funcional:
                    livro.Texto(r, c,
                                despesa.stringValue(f) + "." + despesa.stringValue(iSubfuncao));
                    break;
                case Tipo::Data:
                    livro.Data(r, c, despesa.dateValue(f), data);
                    break;
                case Tipo::Valor:
                    livro.Numero(r, c, despesa.floatValue(f), valor);
                    break;
            }
        }
        ++r;
        entidadeAnterior = std::move(entidade);
        // Heading rows are not counted: the three rows of the example above give 3.
        ++linhas;
    }
    // Called only after the last row, once the whole query has been walked.
    livro.Fecha();
    return linhas;
}
