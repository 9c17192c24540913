/*
 * Ties a widget to a dataset field in both directions through a FieldDataLink owned by the
 * binding. The link's data-change callback runs Mostra, which copies the field into the control
 * while carregando_ is set. The control's user signal runs Mudou, which asks the link to start
 * editing and marks it modified. The link's update callback runs Escreve, which writes the
 * control's state back to the field. Check boxes map to a bool or to two stored texts; combo boxes
 * with item data map stored codes to items.
 */
#include "components/VinculoCampo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A combo box whose items carry data stores the data of the chosen item and
// shows the item whose data the field holds (a caption per stored code).
bool ComValores(const QComboBox& b) { return b.count() > 0 && b.itemData(0).isValid(); }

}  // namespace

// The control is the QObject parent, so the binding dies with it and De finds it as a direct
// child.
VinculoCampo::VinculoCampo(QWidget* controle, platform::sql::DataSource* fonte,
                           const QString& campo)
    : QObject(controle), controle_(controle) {
    setObjectName("VinculoCampo");
    link_.onDataChange = [this] { Mostra(); };
    link_.onUpdateData = [this] { Escreve(); };
    // textEdited fires only on user edits, not on setText; toggled and currentTextChanged also
    // fire on programmatic changes, which the carregando_ test in Mudou filters out.
    if (auto* e = qobject_cast<QLineEdit*>(controle))
        connect(e, &QLineEdit::textEdited, this, [this] { Mudou(); });
    else if (auto* c = qobject_cast<QCheckBox*>(controle))
        connect(c, &QCheckBox::toggled, this, [this] { Mudou(); });
    else if (auto* b = qobject_cast<QComboBox*>(controle))
        connect(b, &QComboBox::currentTextChanged, this, [this] { Mudou(); });
    link_.setFieldName(campo);
    link_.setDataSource(fonte);
    // Tried again on every Mostra, because a closed dataset without persistent definitions only
    // knows the field once it opens.
    LimitaTamanho();
}

VinculoCampo* VinculoCampo::De(const QWidget* controle) {
    // Only direct children count, so the binding of a nested widget is not taken for its parent's.
    return controle ? controle->findChild<VinculoCampo*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

// Mostra runs at once so the check box reflects the new mapping.
void VinculoCampo::ValoresCaixa(const QString& marcado, const QString& desmarcado) {
    marcado_ = marcado;
    desmarcado_ = desmarcado;
    Mostra();
}

void VinculoCampo::LimitaTamanho() {
    auto* e = qobject_cast<QLineEdit*>(controle_);
    // limitado_ makes the limit apply once, so a later setMaxLength by the screen is not
    // overridden.
    if (limitado_ || !e || !link_.dataSource() || !link_.dataSource()->dataSet()) return;
    platform::sql::ClientDataset& cds = *link_.dataSource()->dataSet();
    const platform::sql::FieldDef* def = nullptr;
    // An open dataset gives the live field; a closed one is searched case-insensitively in its
    // field definitions, and the last matching name wins.
    if (cds.active()) {
        if (const auto f = link_.field()) def = &f->def();
    } else {
        for (const auto& d : cds.fieldDefs())
            if (d.name.compare(link_.fieldName(), Qt::CaseInsensitive) == 0) def = &d;
    }
    if (!def) return;
    limitado_ = true;
    // Any definition found marks the work as done, but only a String field with a positive size
    // sets a limit.
    if (def->type == platform::sql::FieldType::String && def->size > 0) e->setMaxLength(def->size);
}

void VinculoCampo::Mostra() {
    LimitaTamanho();
    // Skipped while Mudou starts the edit, so the redisplay that starting causes does not
    // overwrite the user's change.
    if (!controle_ || iniciando_) return;
    // carregando_ tells Mudou that the signals raised by the setters below come from the field,
    // not from the user.
    carregando_ = true;
    const auto f = link_.field();
    if (auto* e = qobject_cast<QLineEdit*>(controle_))
        e->setText(f ? f->asString() : QString());
    else if (auto* l = qobject_cast<QLabel*>(controle_))
        l->setText(f ? f->asString() : QString());
    else if (auto* c = qobject_cast<QCheckBox*>(controle_))
        c->setChecked(f && !f->isNull() &&
                      (marcado_.isEmpty() ? f->asBool() : f->asString() == marcado_));
    else if (auto* b = qobject_cast<QComboBox*>(controle_)) {
        // The item whose data equals the field text is selected; a null field or no match gives
        // index -1, an empty selection.
        if (ComValores(*b))
            b->setCurrentIndex(f && !f->isNull() ? b->findData(f->asString()) : -1);
        else
            b->setCurrentText(f ? f->asString() : QString());
    }
    carregando_ = false;
}

void VinculoCampo::Mudou() {
    if (carregando_) return;
    // Starting the edit reports the record again; the user's change stands.
    iniciando_ = true;
    const bool edita = link_.edit();
    iniciando_ = false;
    if (!edita) {
        Mostra();  // the field cannot be edited: the control shows it again
        return;
    }
    // Marks the record as changed, so Escreve copies the control into the field when the record is
    // updated.
    link_.modified();
}

void VinculoCampo::Escreve() {
    auto f = link_.field();
    // A destroyed control (the QPointer is null) or a missing field writes nothing.
    if (!f || !controle_) return;
    if (auto* e = qobject_cast<QLineEdit*>(controle_))
        f->setValue(e->text());
    else if (auto* c = qobject_cast<QCheckBox*>(controle_))
        f->setValue(marcado_.isEmpty()
                        ? platform::sql::Value(c->isChecked())
                        : platform::sql::Value(c->isChecked() ? marcado_ : desmarcado_));
    else if (auto* b = qobject_cast<QComboBox*>(controle_)) {
        // Without item data the caption is stored; with it, no selection stores a null Value and a
        // selection stores the item's data as text.
        if (!ComValores(*b))
            f->setValue(b->currentText());
        else if (b->currentIndex() < 0)
            f->setValue(platform::sql::Value());
        else
            f->setValue(b->currentData().toString());
    }
}
