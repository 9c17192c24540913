#include "components/EFocCol.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

TEvFocusColor::TEvFocusColor(QObject* parent, const QFont& fonteDoDono)
    : QObject(parent),
      color_(QApplication::palette().color(QPalette::ToolTipBase)),
      font_(fonteDoDono) {
    // The connection ends with this object, so the application never calls a
    // destroyed component.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* agora) { ActiveControlChanged(agora); });
}

TEvFocusColor::~TEvFocusColor() { Restaura(); }

void TEvFocusColor::setChangeColor(bool valor) {
    if (valor == changeColor_) return;
    changeColor_ = valor;
    ActiveControlChanged(QApplication::focusWidget());
}

void TEvFocusColor::setChangeFont(bool valor) {
    if (valor == changeFont_) return;
    changeFont_ = valor;
    ActiveControlChanged(QApplication::focusWidget());
}

void TEvFocusColor::setColor(const QColor& cor) {
    if (cor == color_) return;
    color_ = cor;
    ActiveControlChanged(QApplication::focusWidget());
}

void TEvFocusColor::setControls(TEvFocusControls controles) { controls_ = controles; }

void TEvFocusColor::setFont(const QFont& fonte) {
    font_ = fonte;
    ActiveControlChanged(QApplication::focusWidget());
}

void TEvFocusColor::setSkipTag(int tag) { skipTag_ = tag; }

void TEvFocusColor::setSpecialControls(const QStringList& classes) {
    specialControls_ = classes;
    ActiveControlChanged(QApplication::focusWidget());
}

bool TEvFocusColor::Elegivel(const QWidget* w) const {
    if (!w) return false;
    if (qobject_cast<const QTextEdit*>(w)) return controls_ & fcRichEdit;
    if (qobject_cast<const QPlainTextEdit*>(w)) return controls_ & fcMemo;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return controls_ & fcEdit;
    if (qobject_cast<const QComboBox*>(w)) return controls_ & fcComboBox;
    if (qobject_cast<const QTreeView*>(w)) return controls_ & fcTreeView;
    if (const auto* lista = qobject_cast<const QListView*>(w))
        return controls_ & (lista->viewMode() == QListView::IconMode ? fcListView : fcListBox);
    for (const char* classe = w->metaObject()->className();
         const QString& especial : specialControls_)
        if (especial.compare(QLatin1String(classe), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A control tagged with SkipTag, or one inside a tagged container (the focus
// may sit on an inner part of a compound control), is left alone.
bool TEvFocusColor::Pulado(const QWidget* w) const {
    if (skipTag_ == 0) return false;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property("Tag").toInt() == skipTag_) return true;
        if (p->isWindow()) break;
    }
    return false;
}

void TEvFocusColor::Restaura() {
    QWidget* w = destacado_;
    destacado_ = nullptr;
    // A control in its destructor has lost its own class already (Qt moves the
    // focus away from it from QWidget's destructor): it is only forgotten.
    if (!w || w->metaObject() != classe_) return;
    // A colour set on the control meanwhile (the grey of browse mode, say) is
    // newer than the saved one and stays.
    if (w->palette().color(QPalette::Base) == corPosta_) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, corSalva_);
        w->setPalette(p);
    }
    if (fonteMudada_) {
        if (fontePropria_)
            w->setFont(fonteSalva_);
        else
            w->setFont(QFont());  // back to the font it inherits
    }
    w->update();
}

void TEvFocusColor::ActiveControlChanged(QWidget* ativo) {
    Restaura();
    if (!Elegivel(ativo)) return;
    if (!changeColor_ && !changeFont_) return;
    bool change = !Pulado(ativo);
    if (change && OnChangeControl) OnChangeControl(*this, ativo, change);
    if (!change) return;
    destacado_ = ativo;
    classe_ = ativo->metaObject();
    corSalva_ = ativo->palette().color(QPalette::Base);
    fonteSalva_ = ativo->font();
    fontePropria_ = ativo->testAttribute(Qt::WA_SetFont);
    if (changeColor_) {
        QPalette p = ativo->palette();
        p.setColor(QPalette::Base, color_);
        ativo->setPalette(p);
    }
    corPosta_ = ativo->palette().color(QPalette::Base);
    fonteMudada_ = changeFont_;
    if (changeFont_) ativo->setFont(font_);
    ativo->update();
}
