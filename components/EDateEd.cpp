/*
 * Date edits with an optional calendar button, plus a pop-up month calendar that the edits share.
 * TEvDateEditBase is a QLineEdit that lays out the button, handles keys, masking and the text
 * colour, and runs an exit check through the hooks Entrando, Saindo and RegrasMudaram; TEvDateEdit
 * keeps its date in FDate. TFrmDateEdCal is a frameless 6 x 7 grid of days, found or created once
 * per object name. Abre ties it to an edit, fills the month around that edit's date and shows it,
 * and Escolhe hands the chosen day back through EscolheData. The DB variant is shown modeless, the
 * plain one modal.
 */
#include "components/EDateEd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QTableWidget>

#include "platform/ui/Focus.h"

namespace {

// The 7 columns of 25 pixels fill the 175-pixel width inside the 2-pixel border; the grid's height
// of 111 holds the header and 6 rows of 15 pixels (105).
constexpr int kLarguraCalendario = 179;
constexpr int kAlturaCalendario = 131;
constexpr int kLarguraCelula = 25;
constexpr int kAlturaCelula = 15;

// Portuguese names whatever the machine's language.
const char* const kMeses[] = {"janeiro",  "fevereiro", "março",    "abril",
                              "maio",     "junho",     "julho",    "agosto",
                              "setembro", "outubro",   "novembro", "dezembro"};
const char* const kDias[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};

// Two 13 x 13 pictures side by side: the calendar sheet, normal and disabled.
QPixmap FiguraCalendario() {
    // Both sheets sit side by side in one 26 x 13 picture, so setGlyph finds two pictures of side
    // 13.
    QPixmap pm(26, 13);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const auto folha = [&p](int x, QColor cabeca, QColor linhas) {
        p.setPen(linhas);
        p.setBrush(Qt::white);
        p.drawRect(x + 1, 1, 10, 10);
        p.fillRect(x + 2, 2, 9, 3, cabeca);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) p.fillRect(x + 3 + 3 * i, 6 + 3 * j, 2, 2, linhas);
    };
    // The left sheet, with a red head, is the normal picture; the right, grey one is the disabled
    // picture.
    folha(0, QColor(0xb0, 0x20, 0x20), Qt::black);
    folha(13, QColor(0xa0, 0xa0, 0xa0), QColor(0x80, 0x80, 0x80));
    return pm;
}

}  // namespace

// ------------------------------------------------------------------ button

TEvBtnDateEdit::TEvBtnDateEdit(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void TEvBtnDateEdit::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    // The extra two-line bevel is drawn only on a raised, enabled button; pressed or disabled, the
    // button keeps the style's own look.
    if (isDown() || !isEnabled()) return;
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const auto moldura = [&p](QRect q, QColor claro, QColor escuro) {
        p.setPen(claro);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(escuro);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    };
    const QPalette& pal = palette();
    moldura(r, pal.color(QPalette::Button), pal.color(QPalette::WindowText));
    moldura(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
}

// Puts the calendar below the edit, or above it when it would run past the desktop's bottom. It
// lines up with the edit's left edge, or with its right edge when it would run past the right
// side. Example: desktop 1024 x 768, edit at (900, 700) sized 100 x 21, calendar 179 x 131: 900 +
// 179 > 1024 gives x = 900 + 100 - 179 - 2 = 819, and 700 + 131 > 768 gives y = 700 - 131 - 2 =
// 567.
QPoint PosicaoCalendario(QPoint origem, QSize edit, QSize formulario, QSize desktop) {
    const int esquerda = desktop.width() < origem.x() + formulario.width()
                             ? origem.x() + edit.width() - formulario.width() - 2
                             : origem.x() - 2;
    const int topo = desktop.height() < origem.y() + formulario.height()
                         ? origem.y() - formulario.height() - 2
                         : origem.y() + edit.height() - 3;
    return {esquerda, topo};
}

// ------------------------------------------------------------------ calendar

namespace {

// The day-name row of the calendar. The calendar draws it itself, as it draws its days,
// whatever look the program gives its controls: each short name on the button face,
// centred in its cell, never shortened, and kept clear of the cell's sides so that two
// names never touch: a font too wide for the cells is drawn smaller until every name fits
// its own, all seven in that one size.
class TDiasDaSemana : public QHeaderView {
public:
    static constexpr int kFolga = 2;  // free pixels on each side of a name

    explicit TDiasDaSemana(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* p, const QRect& celula, int coluna) const override {
        if (!celula.isValid()) return;
        const QString nome = model()->headerData(coluna, Qt::Horizontal).toString();
        // The font is worked out again for each section, so all seven names come out in the one
        // size FonteComum finds.
        const QFont fonte = FonteComum();
        const QFontMetricsF fm(fonte);
        const qreal x = celula.left() + (celula.width() - fm.horizontalAdvance(nome)) / 2;
        const qreal y = celula.top() + (celula.height() - fm.height()) / 2;
        p->save();
        p->fillRect(celula, palette().color(QPalette::Button));
        // The clip keeps kFolga pixels free at each side of the cell.
        p->setClipRect(celula.adjusted(kFolga, 0, -kFolga, 0));
        p->setFont(fonte);
        p->setPen(palette().color(QPalette::Active, QPalette::Highlight));
        p->drawText(QPointF(x, y + fm.ascent()), nome);
        p->restore();
    }

private:
    // The header's font, made smaller until each name fits inside its own cell.
    QFont FonteComum() const {
        QFont fonte = font();
        int tamanho = QFontInfo(fonte).pixelSize();
        const auto cabem = [this](const QFont& f) {
            const QFontMetricsF fm(f);
            for (int c = 0; c < count(); ++c) {
                if (isSectionHidden(c)) continue;
                const QString nome = model()->headerData(c, Qt::Horizontal).toString();
                if (fm.horizontalAdvance(nome) > sectionSize(c) - 2 * kFolga) return false;
            }
            return true;
        };
        while (tamanho > 1 && !cabem(fonte)) fonte.setPixelSize(--tamanho);
        return fonte;
    }
};

template <typename T>
T* Procura(const QString& nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome)
            if (auto* c = qobject_cast<T*>(w)) return c;
    return nullptr;
}

template <typename T>
T* Guarda(T* calendario) {
    // Deletes the calendar when the application quits, whether or not it has a parent window.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, calendario, &QObject::deleteLater);
    return calendario;
}

}  // namespace

// One calendar per object name: all plain edits share one, and all DB edits share another.
TFrmDateEdCal* TFrmDateEdCal::Compartilhado() {
    if (auto* c = Procura<TFrmDateEdCal>("FrmDateEdCal")) return c;
    return Guarda(new TFrmDateEdCal("FrmDateEdCal"));
}

TFrmDBDateEdCal* TFrmDBDateEdCal::Compartilhado() {
    if (auto* c = Procura<TFrmDBDateEdCal>("FrmDBDateEdCal")) return c;
    return Guarda(new TFrmDBDateEdCal);
}

TFrmDBDateEdCal::TFrmDBDateEdCal() : TFrmDateEdCal("FrmDBDateEdCal") {}

// Modeless: Abre returns at once, unlike the base Mostra, which runs the dialog with exec.
void TFrmDBDateEdCal::Mostra() {
    show();
    raise();
    activateWindow();
}

TFrmDateEdCal::TFrmDateEdCal(const QString& nome)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(nome);
    setWindowTitle("...");
    setFixedSize(kLarguraCalendario, kAlturaCalendario);
    QFont fonte = font();
    fonte.setPixelSize(11);
    setFont(fonte);
    auto* PanBack = new QFrame(this);
    PanBack->setObjectName("PanBack");
    PanBack->setFrameShape(QFrame::Box);
    PanBack->setLineWidth(1);
    PanBack->setGeometry(0, 0, kLarguraCalendario, kAlturaCalendario);

    PanMonth = new QLabel(PanBack);
    PanMonth->setObjectName("PanMonth");
    PanMonth->setGeometry(2, 2, kLarguraCalendario - 4, 16);
    PanMonth->setContentsMargins(3, 0, 0, 0);
    PanMonth->setAutoFillBackground(true);
    // The month title and the grid's viewport are filtered so that the frameless window can be
    // dragged by them.
    PanMonth->installEventFilter(this);
    const auto botao = [this](const QString& nome, QRect onde) {
        auto* b = new QToolButton(PanMonth);
        b->setObjectName(nome);
        b->setGeometry(onde);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    UpDownEsquerda = botao("UpDownMonthEsquerda", QRect(127, 1, 15, 13));
    UpDownEsquerda->setText(QString::fromUtf8("◂"));
    UpDownDireita = botao("UpDownMonthDireita", QRect(142, 1, 15, 13));
    UpDownDireita->setText(QString::fromUtf8("▸"));
    BtnClose = botao("BtnClose", QRect(159, 1, 15, 13));
    BtnClose->setText(QString::fromUtf8("×"));
    // The arrows read the keyboard modifiers at click time: no modifier steps one month, Shift one
    // year, Ctrl ten years.
    connect(UpDownEsquerda, &QToolButton::clicked, this,
            [this] { UpDownMonthClick(-1, QGuiApplication::keyboardModifiers()); });
    connect(UpDownDireita, &QToolButton::clicked, this,
            [this] { UpDownMonthClick(+1, QGuiApplication::keyboardModifiers()); });
    connect(BtnClose, &QToolButton::clicked, this, &QDialog::reject);

    StrGrid = new QTableWidget(6, 7, PanBack);
    StrGrid->setObjectName("StrGrid");
    // The day names come from the header items set below and are drawn by TDiasDaSemana.
    StrGrid->setHorizontalHeader(new TDiasDaSemana(StrGrid));
    StrGrid->setGeometry(2, 18, kLarguraCalendario - 4, kAlturaCalendario - 20);
    StrGrid->setFrameShape(QFrame::NoFrame);
    StrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGrid->setShowGrid(false);
    StrGrid->verticalHeader()->hide();
    StrGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StrGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StrGrid->horizontalHeader()->setMinimumSectionSize(1);
    StrGrid->verticalHeader()->setMinimumSectionSize(1);
    StrGrid->horizontalHeader()->setDefaultSectionSize(kLarguraCelula);
    StrGrid->verticalHeader()->setDefaultSectionSize(kAlturaCelula);
    StrGrid->horizontalHeader()->setFixedHeight(kAlturaCelula);
    StrGrid->horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < 7; ++c)
        StrGrid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kDias[c])));
    // Every cell gets an item here, because FillCalendar and DataDaCelula read the items without a
    // null check.
    for (int l = 0; l < 6; ++l)
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            StrGrid->setItem(l, c, item);
        }
    StrGrid->installEventFilter(this);
    StrGrid->viewport()->installEventFilter(this);
    // Moving the current cell, by mouse or by arrow keys, selects its day; a double click picks
    // it.
    connect(StrGrid, &QTableWidget::currentCellChanged, this, [this] { StrGridClick(); });
    connect(StrGrid, &QTableWidget::cellDoubleClicked, this, [this] { Escolhe(); });
    Colore(false);
}

void TFrmDateEdCal::Abre(TEvDateEditBase* dono, QPoint posicao) {
    PertenceA(dono);
    move(posicao);
    const QDate d = dono->DataDoCalendario();
    // An edit without a valid date opens the calendar on its own today.
    FActiveDate = d.isValid() ? d : dono->Hoje();
    FillCalendar();
    // For the plain calendar this blocks until the dialog closes.
    Mostra();
}

void TFrmDateEdCal::PertenceA(TEvDateEditBase* dono) {
    // A previous owner loses the filter and the connections, so its hiding or destruction no
    // longer closes the calendar.
    if (FOnwerEdt && FOnwerEdt != dono) {
        FOnwerEdt->removeEventFilter(this);
        disconnect(FOnwerEdt, nullptr, this, nullptr);
    }
    FOnwerEdt = dono;
    // A child window of the edit's window: shown over it, given input while it runs
    // modally, and destroyed with it.
    if (QWidget* janela = dono->window(); parentWidget() != janela)
        setParent(janela, windowFlags());
    // The edit is hidden when its window closes (or its page goes away): the calendar too.
    dono->installEventFilter(this);
    // UniqueConnection keeps repeated openings for the same edit from adding this connection
    // again.
    connect(dono, &QObject::destroyed, this, &QDialog::reject, Qt::UniqueConnection);
}

void TFrmDateEdCal::Mostra() { exec(); }

QDate TFrmDateEdCal::DataDaCelula(int linha, int coluna) const {
    // Returns the date FillCalendar stored in the cell, which may lie in the previous or the next
    // month.
    return StrGrid->item(linha, coluna)->data(Qt::UserRole).toDate();
}

QString TFrmDateEdCal::TituloMes() const {
    QString nome = QString::fromUtf8(kMeses[FActiveDate.month() - 1]);
    // Capitalised month name and the year, e.g. "Março/2018".
    nome[0] = nome[0].toUpper();
    return nome + "/" + QString::number(FActiveDate.year());
}

void TFrmDateEdCal::FillCalendar() {
    const QDate primeiro(FActiveDate.year(), FActiveDate.month(), 1);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday); % 7 turns Sunday into 0, so the grid starts on
    // the Sunday on or before the 1st. Example: 1 March 2018 is a Thursday (4), so the first cell
    // is 25 February. 42 cells always hold the whole month, since at most 6 + 31 = 37 are needed.
    const QDate inicio = primeiro.addDays(-(primeiro.dayOfWeek() % 7));
    const QColor cinza = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor texto = palette().color(QPalette::Active, QPalette::Text);
    int linhaAtiva = 0, colunaAtiva = 0;
    for (int i = 0; i < 42; ++i) {
        const QDate dia = inicio.addDays(i);
        QTableWidgetItem* item = StrGrid->item(i / 7, i % 7);
        item->setText(QString::number(dia.day()));
        item->setData(Qt::UserRole, dia);
        // Days of the neighbouring months are drawn grey.
        item->setForeground(dia.month() == FActiveDate.month() ? texto : cinza);
        if (dia == FActiveDate) {
            linhaAtiva = i / 7;
            colunaAtiva = i % 7;
        }
    }
    PanMonth->setText(TituloMes());
    // FChangingCel keeps the currentCellChanged raised here from reaching StrGridClick and
    // refilling the grid again.
    FChangingCel = true;
    StrGrid->setCurrentCell(linhaAtiva, colunaAtiva);
    FChangingCel = false;
}

void TFrmDateEdCal::StrGridClick() {
    if (FChangingCel || StrGrid->currentRow() < 0) return;
    const QDate d = DataDaCelula(StrGrid->currentRow(), StrGrid->currentColumn());
    // Choosing a grey day moves to its month, and the refill puts the current cell back on that
    // day.
    const bool outroMes = d.month() != FActiveDate.month() || d.year() != FActiveDate.year();
    FActiveDate = d;
    if (outroMes) FillCalendar();
}

void TFrmDateEdCal::UpDownMonthClick(int passo, Qt::KeyboardModifiers modificadores) {
    int ano = FActiveDate.year();
    int mes = FActiveDate.month();
    if (modificadores & Qt::ShiftModifier) {
        ano += passo;
    } else if (modificadores & Qt::ControlModifier) {
        ano += 10 * passo;
    } else {
        mes += passo;
        if (mes > 12) {
            mes = 1;
            ++ano;
        } else if (mes < 1) {
            mes = 12;
            --ano;
        }
    }
    // The day is clamped to the length of the new month: 31 January 2018 plus one month becomes 28
    // February 2018.
    const int dia = std::min(FActiveDate.day(), regrasdata::DaysInMonthOf(mes, ano));
    FActiveDate = QDate(ano, mes, dia);
    FillCalendar();
}

void TFrmDateEdCal::Escolhe() {
    // The owner may be gone; the dialog closes either way.
    if (FOnwerEdt) FOnwerEdt->EscolheData(FActiveDate);
    accept();
}

void TFrmDateEdCal::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Escolhe();
        return;
    }
    QDialog::keyPressEvent(event);  // Escape closes without a date
}

bool TFrmDateEdCal::eventFilter(QObject* objeto, QEvent* event) {
    // When the owner is hidden or closed, a visible calendar closes; returning false lets the
    // owner handle the event too.
    if (objeto == FOnwerEdt && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        if (isVisible()) reject();
        return false;
    }
    // The grid's key presses pass through this filter first, so Enter picks and Escape closes
    // before the table handles them.
    if (objeto == StrGrid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Escolhe();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    if (objeto == PanMonth || objeto == StrGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Dragging: each move with the left button held shifts the window by the distance the
            // mouse travelled since the last event. On the title the move is consumed; on the grid
            // it also goes on to the table.
            FUltimo = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->buttons() & Qt::LeftButton) {
                const QPoint agora = m->globalPosition().toPoint();
                move(pos() + agora - FUltimo);
                FUltimo = agora;
                return objeto == PanMonth;
            }
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void TFrmDateEdCal::Colore(bool ativo) {
    QPalette p = PanMonth->palette();
    p.setColor(QPalette::Window, ativo ? QColor(0x2b, 0x44, 0x53)
                                       : palette().color(QPalette::Inactive, QPalette::Mid));
    p.setColor(QPalette::WindowText,
               ativo ? QColor(Qt::white) : palette().color(QPalette::Inactive, QPalette::Text));
    PanMonth->setPalette(p);
}

void TFrmDateEdCal::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    Colore(isActiveWindow());
    // Losing activation closes the calendar when its owner's AutoHideCalendar is set.
    if (!isActiveWindow() && isVisible() && FOnwerEdt && FOnwerEdt->AutoHideCalendar()) reject();
}

// ------------------------------------------------------------------ shared edit

TEvDateEditBase::TEvDateEditBase(QWidget* parent) : QLineEdit(parent) {
    // FWinBack holds the button at the edit's right side; both are children of the edit.
    FWinBack = new QWidget(this);
    FWinBack->setObjectName("FWinBack");
    FButton = new TEvBtnDateEdit(FWinBack);
    FButton->setObjectName("FButton");
    connect(FButton, &QToolButton::clicked, this, [this] { BtnClick(); });
    // An empty picture gives the built-in calendar sheets.
    setGlyph({});
    setShowButton(false);
}

TEvDateEditBase::~TEvDateEditBase() = default;

regrasdata::Contexto TEvDateEditBase::Contexto() const {
    return {Hoje(), FCentury, FOverCentury, FBaseChar};
}

void TEvDateEditBase::setBaseChar(QChar c) {
    // A null character or the current one changes nothing; a real change lets the subclass
    // redisplay through RegrasMudaram.
    if (c == FBaseChar || c.isNull()) return;
    FBaseChar = c;
    RegrasMudaram();
}

void TEvDateEditBase::setCentury(bool v) {
    if (v == FCentury) return;
    FCentury = v;
    RegrasMudaram();
}

void TEvDateEditBase::setShowButton(bool v) {
    FShowButton = v;
    LayoutBotao();
}

bool TEvDateEditBase::EnabledBtn() const { return FEnabledBtn; }

void TEvDateEditBase::setEnabledBtn(bool v) {
    FEnabledBtn = v;
    FButton->setEnabled(v);
}

void TEvDateEditBase::setHintBtn(const QString& texto) {
    if (texto == FHintBtn) return;
    FHintBtn = texto;
    FButton->setToolTip(texto);
}

void TEvDateEditBase::setGlyph(const QPixmap& figura) {
    FGlyph = figura.isNull() ? FiguraCalendario() : figura;
    const int w = FGlyph.width(), h = FGlyph.height();
    // The picture is taken as a strip of square pictures when its width is a whole multiple of its
    // height, up to 4; only the first two are used, as the normal and the disabled picture.
    // Example: 26 x 13 gives 2 pictures of side 13, while 40 x 13 is no multiple and stays one
    // 40-pixel picture. A zero-width picture gives 0, which is raised to 1.
    FNumGlyphs = (h > 0 && w % h == 0 && w / h <= 4) ? w / h : 1;
    if (FNumGlyphs < 1) FNumGlyphs = 1;
    const int lado = FGlyph.width() / FNumGlyphs;
    QIcon icone;
    icone.addPixmap(FGlyph.copy(0, 0, lado, h), QIcon::Normal);
    if (FNumGlyphs > 1) icone.addPixmap(FGlyph.copy(lado, 0, lado, h), QIcon::Disabled);
    FButton->setIcon(icone);
    FButton->setIconSize(QSize(lado, h));
}

void TEvDateEditBase::LayoutBotao() {
    const int h = height();
    if (FShowButton) {
        // The button is a square as tall as the edit, with a 1-pixel strip of FWinBack to its
        // left; the right text margin keeps typed text from running under it.
        FWinBack->setGeometry(width() - h - 1, 0, h + 1, h);
        FButton->setGeometry(1, 0, h, h);
        FWinBack->show();
    } else {
        FWinBack->setGeometry(0, 0, 0, 0);
        FButton->setGeometry(0, 0, 0, 0);
        FWinBack->hide();
    }
    setTextMargins(0, 0, FShowButton ? FButton->width() + 2 : 0, 0);
    update();
}

QSize TEvDateEditBase::minimumSizeHint() const {
    const QSize minimo = QLineEdit::minimumSizeHint();
    const int altura = QLineEdit::sizeHint().height();
    // The widest text is the full date; the button is as wide as the edit is tall, with the
    // margin LayoutBotao leaves for it; 2 pixels each side and the cursor, as QLineEdit does.
    const QString data = regrasdata::FormatDateDisplay(QDate(), Contexto());
    int largura = fontMetrics().horizontalAdvance(data) + 1 + 2 * 2;
    // The button adds its side, taken as the hinted height, plus the 2-pixel margin.
    if (FShowButton) largura += altura + 2;
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    largura = style()
                  ->sizeFromContents(QStyle::CT_LineEdit, &opcao, QSize(largura, altura), this)
                  .width();
    return {std::max(minimo.width(), largura), minimo.height()};
}

void TEvDateEditBase::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    LayoutBotao();
}

QString TEvDateEditBase::Texto() const {
    // With a mask, the blank places come back as spaces, and that is the form the date rules read.
    if (inputMask().isEmpty()) return text();
    QString t = displayText();
    t.replace(FBaseChar, u' ');
    return t;
}

void TEvDateEditBase::AplicaMascara(const QString& texto) {
    const QString mascara = regrasdata::MascaraWidget(Contexto());
    if (inputMask() != mascara) {
        // A new mask always gets the text set under it; under the same mask the text is set only
        // when it differs.
        setInputMask(mascara);
    } else {
        // The same text again keeps the cursor and the selection where they are.
        QString vazio = mascara.section(u';', 0, 0);
        // Builds the empty masked text: the mask's first section with its '0' places turned into
        // spaces, which is what Texto returns for an edit with nothing typed.
        vazio.replace(u'0', u' ');
        if (Texto() == (texto.isEmpty() ? vazio : texto)) return;
    }
    setText(texto);
}

void TEvDateEditBase::TiraMascara() {
    if (!inputMask().isEmpty()) setInputMask(QString());
}

void TEvDateEditBase::DateError() {
    if (OnDateError)
        OnDateError(this);
    else
        QApplication::beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void TEvDateEditBase::BtnClick() {
    // An OnBtnClick handler opens instead of the calendar.
    if (OnBtnClick)
        OnBtnClick(this);
    else
        ShowCalendar();
}

void TEvDateEditBase::AbreCalendario(TFrmDateEdCal* calendario) {
    const QPoint origem = mapToGlobal(QPoint(0, 0));
    // When the edit has no screen, a 1024 x 768 desktop is assumed.
    const QSize desktop = screen() ? screen()->geometry().size() : QSize(1024, 768);
    calendario->Abre(this, PosicaoCalendario(origem, size(), calendario->size(), desktop));
}

void TEvDateEditBase::AtualizaPaleta() {
    // An edit without a date shows nothing while it has no focus; the mask's
    // blank places appear only while the user types.
    const bool mostra = hasFocus() || MostraTexto();
    QPalette p = palette();
    // The colours come from the parent's palette and not the edit's own, which may still hold the
    // transparent colour set here earlier.
    const QPalette padrao = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Text,
                   mostra ? padrao.color(grupo, QPalette::Text) : QColor(Qt::transparent));
    setPalette(p);
}

bool TEvDateEditBase::TrataEnterEscape(QKeyEvent* event) {
    // Returning true stops keyPressEvent from handling the key further.
    event->ignore();  // the form's default and cancel buttons see it
    return true;
}

void TEvDateEditBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        if (TrataEnterEscape(event)) return;
    }
    const QString t = event->text();
    // Keys without a single printable character go straight to QLineEdit after the AntesDaTecla
    // hook.
    if (t.size() != 1 || !t[0].isPrint()) {
        AntesDaTecla(event, t.size() == 1 ? t[0] : QChar());
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar k = t[0];
    // "c" opens the calendar (or runs OnBtnClick) only while the button is enabled; otherwise it
    // is handled like any other key.
    if ((k == u'c' || k == u'C') && FEnabledBtn) {
        BtnClick();
        return;
    }
    // "." is typed as the date separator.
    if (k == u'.') k = regrasdata::Separador;
    if (OnKeyPress) {
        OnKeyPress(this, k);
        // A handler that clears the character drops the key.
        if (k.isNull()) return;
    }
    AntesDaTecla(event, k);
    if (k == regrasdata::Separador && !inputMask().isEmpty() && !isReadOnly()) {
        // The separator moves on to the next part of the date.
        // Right after a separator (the mask skips it once a part is full) it stays.
        const QString d = displayText();
        const int cursor = cursorPosition();
        const int proximo = d.indexOf(regrasdata::Separador, cursor);
        // Example: after one digit of the first part is typed, the cursor is at 1 and the next
        // separator at 2, so the cursor moves to 3; at 3, right after that separator, it stays.
        // The separator itself is never typed into the text.
        if (proximo >= 0 && !(cursor > 0 && d[cursor - 1] == regrasdata::Separador))
            setCursorPosition(proximo + 1);
    } else if (k == t[0]) {
        QLineEdit::keyPressEvent(event);
    } else {
        // When OnKeyPress or the "." rule changed the character, a copy of the event carrying the
        // new text is handled instead.
        QKeyEvent trocada(event->type(), event->key(), event->modifiers(), QString(k));
        QLineEdit::keyPressEvent(&trocada);
    }
}

void TEvDateEditBase::focusInEvent(QFocusEvent* event) {
    // Entrando runs before QLineEdit handles the focus-in, so a subclass sets up its mask before
    // the text is selected.
    Entrando();
    QLineEdit::focusInEvent(event);
    selectAll();
    // A click that gives the focus would move the cursor and drop the selection, so the first
    // mouse press after it selects all again.
    FSelecionaNoClique = event->reason() == Qt::MouseFocusReason;
    AtualizaPaleta();
}

void TEvDateEditBase::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (FSelecionaNoClique) selectAll();
    FSelecionaNoClique = false;
}

void TEvDateEditBase::focusOutEvent(QFocusEvent* event) {
    // Switching windows, opening a pop-up (the calendar among them) or closing the window
    // does not leave the edit.
    if (!platform::ui::leavesControl(*this, *event) || !FFocused) {
        QLineEdit::focusOutEvent(event);
        AtualizaPaleta();
        return;
    }
    // Sai lets the exit through and fires OnExit. Recusa takes the focus back and reports the date
    // error. Falhou returns with nothing more done. On both refusals QLineEdit never sees the
    // focus-out and OnExit does not fire.
    switch (Saindo()) {
        case Saida::Sai:
            break;
        case Saida::Recusa:
            RetomaFoco();
            DateError();
            return;
        case Saida::Falhou:
            return;
    }
    QLineEdit::focusOutEvent(event);
    AtualizaPaleta();
    if (OnExit) OnExit(this);
}

// The exit is refused before the control the focus was going to is entered: that control
// sees neither an entry nor an exit, and this edit fires no exit event.
void TEvDateEditBase::RetomaFoco() {
    QWidget* destino = QApplication::focusWidget();
    if (destino && destino != this) {
        FDestino = destino;
        destino->installEventFilter(this);
    }
    setFocus(Qt::OtherFocusReason);
    if (FDestino) FDestino->removeEventFilter(this);
    FDestino.clear();
}

bool TEvDateEditBase::eventFilter(QObject* objeto, QEvent* event) {
    // While RetomaFoco runs, the focus-out of the control the focus was going to is swallowed.
    if (objeto == FDestino && event->type() == QEvent::FocusOut) return true;
    return QLineEdit::eventFilter(objeto, event);
}

void TEvDateEditBase::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // A new parent brings a new palette to take the text colour from.
    if (event->type() == QEvent::ParentChange) AtualizaPaleta();
}

// ------------------------------------------------------------------ plain edit

TEvDateEdit::TEvDateEdit(QWidget* parent) : TEvDateEditBase(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    UpdateDisplay();
}

void TEvDateEdit::Change() {
    // FDate follows every change of the text; OnChange is held back while Entrando applies the
    // mask.
    FDate = regrasdata::TextToDate(regrasdata::NormalizeDateText(Texto(), Contexto()), Contexto());
    if (!FSettingMask && OnChange) OnChange(this);
}

void TEvDateEdit::setDateValue(const QDate& data) {
    // An invalid date is stored as a null date, which shows as empty text.
    FDate = data.isValid() ? data : QDate();
    UpdateDisplay();
}

QString TEvDateEdit::DateText() const { return regrasdata::FormatDateDisplay(FDate, Contexto()); }

void TEvDateEdit::setDateText(const QString& texto) {
    const auto c = Contexto();
    FDate = regrasdata::TextToDate(regrasdata::NormalizeDateText(texto, c), c);
    UpdateDisplay();
}

void TEvDateEdit::UpdateDisplay() {
    const QDate data = FDate;
    if (!data.isValid()) {
        // A missing date removes the mask, so the edit is truly empty.
        TiraMascara();
        setText(QString());
    } else {
        const QString s = regrasdata::FormatDateDisplay(data, Contexto());
        // The mask is applied only after the edit has been entered; otherwise the plain formatted
        // text is set.
        if (FFocused)
            AplicaMascara(s);
        else
            setText(s);
    }
    // setText and TiraMascara fire textChanged, and Change then overwrites FDate from the text;
    // this puts back the value being displayed.
    FDate = data;
    if (hasFocus()) selectAll();
    AtualizaPaleta();
}

void TEvDateEdit::ApplyMask() {
    const auto c = Contexto();
    const QDate data = regrasdata::TextToDate(regrasdata::NormalizeDateText(Texto(), c), c);
    // The date is read before the text is cleared, then set again under the current mask.
    setText(QString());
    AplicaMascara(data.isValid() ? regrasdata::FormatDateDisplay(data, c) : QString());
}

void TEvDateEdit::RegrasMudaram() {
    ApplyMask();
    UpdateDisplay();
}

void TEvDateEdit::Entrando() {
    FSettingMask = true;
    // The mask is applied only on a first entry, not when the focus comes back after a refused
    // exit, which leaves FFocused set.
    if (!FFocused) ApplyMask();
    FFocused = true;
    FSettingMask = false;
}

TEvDateEditBase::Saida TEvDateEdit::Saindo() {
    const auto c = Contexto();
    // TextoAoSair gives the text to keep, or nothing when the exit must be refused.
    const auto texto = regrasdata::TextoAoSair(Texto(), AssumeDefault(), c);
    if (!texto) return Saida::Recusa;
    if (*texto != Texto()) setText(*texto);
    // With FFocused cleared, focusOutEvent skips the check until the next entry.
    FFocused = false;
    FDate = regrasdata::TextToDate(Texto(), c);
    return Saida::Sai;
}

void TEvDateEdit::ShowCalendar() { AbreCalendario(TFrmDateEdCal::Compartilhado()); }

void TEvDateEdit::EscolheData(const QDate& data) {
    setDateValue(data);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}
