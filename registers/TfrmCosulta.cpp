/*
 * Implements a search picker over one SELECT that the caller supplies. Each show, the Pesquisar
 * button and Enter in ED all run spPesquisarClick. It reopens cds with the base statement alone,
 * or with the caller's condition and the search text bound as a LIKE pattern, and then sizes the
 * columns with DimensionarGrid. A header click re-sorts by that column through
 * funcoes::OrdenaGridPorColuna. OK accepts and Voltar rejects; the chosen row is the current one
 * in cds.
 */
#include "registers/TfrmCosulta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "registers/TFrmCadastro.h"
#include "shell/BaseDados.h"
#include "shell/GradePesquisa.h"
#include "shell/funcoes.h"

namespace {

// Capitals of the letters a to z only; other characters stay as typed.
QString MaiusculasAZ(const QString& texto) {
    QString r = texto;
    // Letters outside a to z stay as typed, so accented letters are unchanged: "ação" becomes
    // "AçãO".
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

}  // namespace

TfrmCosulta::TfrmCosulta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(720, 460);

    auto* topo = new QHBoxLayout;
    ED = new QLineEdit(this);
    ED->setObjectName(QStringLiteral("ED"));
    spPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    spPesquisar->setObjectName(QStringLiteral("spPesquisar"));
    spPesquisar->setAutoDefault(false);
    topo->addWidget(ED, 1);
    topo->addWidget(spPesquisar);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();

    auto* rodape = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnOK->setAutoDefault(false);
    btnVoltar->setAutoDefault(false);
    rodape->addStretch();
    rodape->addWidget(btnOK);
    rodape->addWidget(btnVoltar);

    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(topo);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);

    sql.setConnection(&shell::dm->Conexao);
    cds.setProvider(&sql);
    ds.setDataSet(&cds);
    grade_ = std::make_unique<shell::GradePesquisa>(*DBGrid1, cds, shell::PaletaQuente,
                                                    std::vector<shell::ColunaGrade>{}, btnOK);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Does nothing on a closed or empty dataset, or for a column index outside the fields.
        if (!cds.active() || cds.isEmpty() || coluna < 0 || coluna >= cds.fieldCount()) return;
        const platform::sql::FieldDef& f = cds.fieldDef(coluna);
        if (f.type == platform::sql::FieldType::Blob || f.type == platform::sql::FieldType::Memo)
            return;
        Protegido([&] { funcoes::OrdenaGridPorColuna(&cds, &ds, f.name); });
    });
    connect(spPesquisar, &QPushButton::clicked, this,
            [this] { Protegido([this] { spPesquisarClick(); }); });
    connect(ED, &QLineEdit::returnPressed, this,
            [this] { Protegido([this] { spPesquisarClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCosulta::~TfrmCosulta() {
    // The grid helper, built over DBGrid1 and cds, is dropped before the dataset closes.
    grade_.reset();
    cds.close();
}

void TfrmCosulta::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every show searches again with whatever ED holds; an empty ED gives every row of filtro.
    Protegido([this] { spPesquisarClick(); });
}

void TfrmCosulta::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (cds.active()) DimensionarGrid(*DBGrid1, cds, *this);
}

void TfrmCosulta::spPesquisarClick() {
    cds.close();
    // Index definitions left by an earlier header sort are cleared before the new statement opens.
    cds.clearIndexDefs();
    const QString texto = ED->text();
    if (texto.isEmpty()) {
        cds.setCommandText(filtro);
    } else {
        // The search text is a value of the statement, never part of its text.
        cds.setCommandText(filtro + campo + QStringLiteral("CAST(:PESQUISA AS VARCHAR(254))"));
        // The text is wrapped for a contains match: "abc" is bound as "%ABC%".
        cds.setParam(QStringLiteral("PESQUISA"), "%" + MaiusculasAZ(texto) + "%");
    }
    cds.open();
    DimensionarGrid(*DBGrid1, cds, *this);
}

void DimensionarGrid(QTableView& grade, const platform::sql::ClientDataset& cds, QWidget& form) {
    QHeaderView* cabecalho = grade.horizontalHeader();
    const QFontMetrics fm(cabecalho->font());
    const int colunas = cds.fieldCount();
    if (colunas == 0) return;
    int soma = 0;
    int tamanhos = 0;
    std::vector<int> larguras(size_t(colunas), 0);
    for (int i = 0; i < colunas; ++i) {
        const QString titulo = grade.model()->headerData(i, Qt::Horizontal).toString();
        // Each column starts at the width of its title plus one letter. When grid lines are shown,
        // each column adds one pixel to the total.
        larguras[size_t(i)] = fm.horizontalAdvance(titulo + QLatin1Char('A'));
        soma += larguras[size_t(i)] + (grade.showGrid() ? 1 : 0);
        tamanhos += std::max(0, cds.fieldDef(i).size);
    }
    // Six letters' width serves as the margin. The viewport's width is used once the grid has one;
    // otherwise the form's width less that margin is used.
    const int seis = fm.horizontalAdvance(QStringLiteral("AAAAAA"));
    // The grid fills the form's width less a margin; the columns share it.
    const int cliente = std::max(
        0, grade.viewport()->width() > 0 ? grade.viewport()->width() : form.width() - seis);
    const int resto = std::max(0, cliente - soma);
    for (int i = 0; i < colunas; ++i) {
        int w = larguras[size_t(i)];
        // Spare width is shared in proportion to field size: sizes 10 and 30 with 200 to spare add
        // 50 and 150. Integer division can leave a few pixels unused. With no field sizes at all,
        // each column gets at least an equal share of the width less the margin.
        if (tamanhos > 0)
            w += resto * std::max(0, cds.fieldDef(i).size) / tamanhos;
        else
            w = std::max(w, (cliente - seis) / colunas);
        cabecalho->resizeSection(i, w);
    }
}
