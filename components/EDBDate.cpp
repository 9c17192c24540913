/*
 * Keeps the date edit and one date field of a dataset in step through a field data link. The
 * link's callbacks reload the text from the field (DataChange), follow the record's edit state
 * (EditingChange) and write the text back (UpdateData). Keys that change the text start an edit on
 * the link before they are applied. Leaving the control completes the text and updates the record;
 * a failed write returns the focus to the edit with its text selected.
 */
#include "components/EDBDate.h"

#include <QKeyEvent>

#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"

using platform::sql::DatasetState;

TEvDBDateEdit::TEvDBDateEdit(QWidget* parent) : TEvDateEditBase(parent) {
    // The control starts read-only; EditingChange lifts that only while the link is editing.
    QLineEdit::setReadOnly(true);
    FDataLink.onDataChange = [this] { DataChange(); };
    FDataLink.onEditingChange = [this] { EditingChange(); };
    FDataLink.onUpdateData = [this] { UpdateData(); };
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    DataChange();
}

TEvDBDateEdit::~TEvDBDateEdit() {
    // The callbacks are cleared before the source is detached, so detaching reaches no handler of
    // this object while it is being destroyed.
    FDataLink.onDataChange = nullptr;
    FDataLink.onEditingChange = nullptr;
    FDataLink.onUpdateData = nullptr;
    FDataLink.setDataSource(nullptr);
}

void TEvDBDateEdit::setDataSource(platform::sql::DataSource* source) {
    FDataLink.setDataSource(source);
}

void TEvDBDateEdit::setDataField(const QString& nome) { FDataLink.setFieldName(nome); }

QDate TEvDBDateEdit::DateValue() const {
    const auto c = Contexto();
    const QString t = regrasdata::NormalizeDateText(Texto(), c);
    return regrasdata::TextToDate(t, c);
}

void TEvDBDateEdit::DataChange() {
    // FCarregando keeps the textChanged raised by loading the field from marking the link modified
    // in Change.
    FCarregando = true;
    const auto campo = FDataLink.field();
    if (campo) {
        const QString texto = campo->isNull()
                                  ? QString()
                                  : regrasdata::FormatDateDisplay(campo->asDate(), Contexto());
        AplicaMascara(texto);
    } else {
        TiraMascara();
        setText(QString());
    }
    FCarregando = false;
    // Without a field the button and the "C" key do nothing.
    setEnabledBtn(campo.has_value());
    if (hasFocus() && !FDataLink.editing()) selectAll();
    AtualizaPaleta();
}

void TEvDBDateEdit::EditingChange() { QLineEdit::setReadOnly(!FDataLink.editing()); }

void TEvDBDateEdit::UpdateData() {
    const auto c = Contexto();
    const QString t = regrasdata::NormalizeDateText(Texto(), c);
    auto campo = FDataLink.field();
    if (!campo) return;
    // Blank text empties the field. Text that is neither valid nor accepted through AssumeDefault
    // reports the error and aborts the update with SilentAbort, which Saindo catches without
    // showing a second message.
    if (regrasdata::IsBlankDateText(t)) {
        campo->clear();
    } else if (regrasdata::IsValidDateText(t, c) || AssumeDefault()) {
        campo->setValue(regrasdata::TextToDate(regrasdata::CompleteDate(t, c), c));
    } else {
        DateError();
        throw platform::SilentAbort();
    }
}

void TEvDBDateEdit::Change() {
    if (FCarregando) return;
    FDataLink.modified();
    if (OnChange) OnChange(this);
}

void TEvDBDateEdit::SetFocused(bool v) {
    if (FFocused == v) return;
    FFocused = v;
    // Each change of the focus state resets the link.
    FDataLink.reset();
}

void TEvDBDateEdit::Entrando() { SetFocused(true); }

TEvDateEditBase::Saida TEvDBDateEdit::Saindo() {
    const auto c = Contexto();
    const QString t = regrasdata::NormalizeDateText(Texto(), c);
    // Valid text is completed; invalid, non-blank text is refused unless AssumeDefault, in which
    // case it is completed anyway; blank text is kept as it is.
    if (regrasdata::IsValidDateText(t, c)) {
        setText(regrasdata::CompleteDate(t, c));
    } else if (!regrasdata::IsBlankDateText(t)) {
        if (!AssumeDefault()) return Saida::Recusa;
        setText(regrasdata::CompleteDate(t, c));
    }
    try {
        FDataLink.updateRecord();
    } catch (const platform::SilentAbort&) {
        RetomaFoco();
        selectAll();
        return Saida::Falhou;
    } catch (...) {
        RetomaFoco();
        selectAll();
        platform::handleCurrentException();
        return Saida::Falhou;
    }
    SetFocused(false);
    return Saida::Sai;
}

bool TEvDBDateEdit::TrataEnterEscape(QKeyEvent* event) {
    // The form sees the key (default and cancel buttons) and so does OnKeyPress.
    QChar k(event->key() == Qt::Key_Escape ? 27 : 13);
    if (OnKeyPress) OnKeyPress(this, k);
    if (event->key() == Qt::Key_Escape) {
        FDataLink.reset();
        selectAll();
    }
    // Ignoring the event passes it to the parent; returning true stops the base keyPressEvent from
    // handling it further.
    event->ignore();
    return true;
}

void TEvDBDateEdit::AntesDaTecla(QKeyEvent* event, QChar k) {
    // Keys that would change the text ask the link to edit before the key is applied, so
    // EditingChange can lift the read-only state in time.
    const bool pedeEdicao =
        event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
        (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier)) ||
        event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        (k >= u'0' && k <= u'9') || k == regrasdata::Separador;
    if (pedeEdicao) FDataLink.edit();
}

void TEvDBDateEdit::ShowCalendar() {
    platform::sql::DataSource* fonte = FDataLink.dataSource();
    if (!fonte || FDataLink.readOnly()) return;
    const DatasetState s = fonte->state();
    // Without autoEdit the record must already be in Edit or Insert, because picking a date calls
    // edit on the link.
    if (!fonte->autoEdit && s != DatasetState::Edit && s != DatasetState::Insert) return;
    AbreCalendario(TFrmDBDateEdCal::Compartilhado());
}

void TEvDBDateEdit::EscolheData(const QDate& data) {
    // The link goes into edit first, so the control is writable and the new text marks the link
    // modified.
    FDataLink.edit();
    setFocus(Qt::OtherFocusReason);
    AplicaMascara(regrasdata::FormatDateDisplay(data, Contexto()));
    selectAll();
}
