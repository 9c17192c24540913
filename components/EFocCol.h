#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QWidget;

// Gives the control that has the keyboard focus a highlight colour (its base
// colour) and optionally a highlight font, and puts the previous control's
// own colour and font back when the focus moves on. It follows the
// application's focus for as long as it lives; one instance per application
// is meaningful.
class TEvFocusColor : public QObject {
    Q_OBJECT
public:
    enum TEvFocusControl {
        fcEdit = 0x01,
        fcMemo = 0x02,
        fcComboBox = 0x04,
        fcListBox = 0x08,
        fcRichEdit = 0x10,
        fcTreeView = 0x20,
        fcListView = 0x40,
    };
    Q_DECLARE_FLAGS(TEvFocusControls, TEvFocusControl)

    // Called before a control is highlighted; setting `change` false vetoes it.
    using TEvFocusChangingEvent = std::function<void(TEvFocusColor&, QWidget*, bool& change)>;

    // `fonteDoDono`: the font the highlight font starts from (the owner form's).
    explicit TEvFocusColor(QObject* parent = nullptr, const QFont& fonteDoDono = QFont());
    ~TEvFocusColor() override;

    bool ChangeColor() const { return changeColor_; }
    bool ChangeFont() const { return changeFont_; }
    QColor Color() const { return color_; }
    TEvFocusControls Controls() const { return controls_; }
    QFont Font() const { return font_; }
    int SkipTag() const { return skipTag_; }
    QStringList SpecialControls() const { return specialControls_; }
    void setChangeColor(bool valor);
    void setChangeFont(bool valor);
    void setColor(const QColor& cor);
    void setControls(TEvFocusControls controles);
    void setFont(const QFont& fonte);
    void setSkipTag(int tag);
    void setSpecialControls(const QStringList& classes);
    TEvFocusChangingEvent OnChangeControl;

    // The control highlighted now, or nullptr.
    QWidget* Destacado() const { return destacado_; }

private:
    void ActiveControlChanged(QWidget* ativo);
    bool Elegivel(const QWidget* w) const;
    bool Pulado(const QWidget* w) const;
    void Restaura();

    bool changeColor_ = true;
    bool changeFont_ = true;
    QColor color_;
    TEvFocusControls controls_{fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit};
    QFont font_;
    int skipTag_ = 0;
    QStringList specialControls_;

    // The highlighted control (not owned) and what it had before.
    QPointer<QWidget> destacado_;
    const QMetaObject* classe_ = nullptr;
    QColor corSalva_;
    QColor corPosta_;
    QFont fonteSalva_;
    bool fontePropria_ = false;
    bool fonteMudada_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEvFocusColor::TEvFocusControls)
