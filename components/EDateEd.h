#pragma once

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <optional>

#include "components/RegrasData.h"

class QLabel;
class QTableWidget;
class TEvDateEditBase;

// The small button at the right edge of a date edit; paints a raised frame
// while it is up.
class TEvBtnDateEdit : public QToolButton {
    Q_OBJECT
public:
    explicit TEvBtnDateEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Where the calendar opens for an edit whose client origin is at `origem`
// (screen coordinates): below the edit, or above it near the bottom of the
// desktop; left-aligned, or flush with the edit's right edge near the right.
QPoint PosicaoCalendario(QPoint origem, QSize edit, QSize formulario, QSize desktop);

// Borderless month calendar opened by the date edits. One instance serves
// every plain date edit of the program; it is shown modally and closes when
// a day is chosen, on Escape, on its close button and, when the edit asks for
// it, when it loses activation. While open it belongs to the window of the
// edit that opened it: a window running modally gives input only to the
// windows it owns, and the calendar goes when that window hides or goes.
class TFrmDateEdCal : public QDialog {
    Q_OBJECT
public:
    // The instance shared by the plain date edits (created on first use and
    // kept until the application quits).
    static TFrmDateEdCal* Compartilhado();

    // Opens for `dono` at `posicao`; returns when the calendar closes.
    void Abre(TEvDateEditBase* dono, QPoint posicao);

    QDate FActiveDate;  // the highlighted day
    void FillCalendar();
    // The date a grid cell shows (row 0 .. 5 below the day names, column 0 .. 6).
    QDate DataDaCelula(int linha, int coluna) const;
    QString TituloMes() const;
    // The month (or, with Shift, the year; with Ctrl ten steps of it) moves
    // by `passo` (+1 right arrow, -1 left arrow).
    void UpDownMonthClick(int passo, Qt::KeyboardModifiers modificadores);
    // The highlighted day goes to the edit and the calendar closes.
    void Escolhe();

    QTableWidget* StrGrid = nullptr;
    QLabel* PanMonth = nullptr;
    QToolButton* BtnClose = nullptr;
    QToolButton* UpDownEsquerda = nullptr;
    QToolButton* UpDownDireita = nullptr;

protected:
    explicit TFrmDateEdCal(const QString& nome);
    // Plain edits wait for the calendar; data-aware ones do not.
    virtual void Mostra();
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QPointer<TEvDateEditBase> FOnwerEdt;

private:
    // Moves the calendar into the window of `dono` and follows that edit.
    void PertenceA(TEvDateEditBase* dono);
    void StrGridClick();
    void Colore(bool ativo);

    bool FChangingCel = false;
    QPoint FUltimo;  // mouse point of the last press
};

// The calendar shared by the data-aware date edits: shown without waiting.
class TFrmDBDateEdCal : public TFrmDateEdCal {
    Q_OBJECT
public:
    static TFrmDBDateEdCal* Compartilhado();

protected:
    TFrmDBDateEdCal();
    void Mostra() override;
};

// What both date edits share: the masked text, the calendar button, the
// keys, the exit check and the way an empty date is shown. The text keeps a
// blank in each empty place ("  /  /    ") while the mask is set.
class TEvDateEditBase : public QLineEdit {
    Q_OBJECT
public:
    explicit TEvDateEditBase(QWidget* parent = nullptr);
    ~TEvDateEditBase() override;

    bool AssumeDefault() const { return FAssumeDefault; }
    void setAssumeDefault(bool v) { FAssumeDefault = v; }
    bool AutoHideCalendar() const { return FAutoHideCalendar; }
    void setAutoHideCalendar(bool v) { FAutoHideCalendar = v; }
    QChar BaseChar() const { return FBaseChar; }
    void setBaseChar(QChar c);
    bool Century() const { return FCentury; }
    void setCentury(bool v);
    int OverCentury() const { return FOverCentury; }
    void setOverCentury(int v) { FOverCentury = qBound(0, v, 99); }
    bool ShowButton() const { return FShowButton; }
    void setShowButton(bool v);
    bool EnabledBtn() const;
    void setEnabledBtn(bool v);
    QString HintBtn() const { return FHintBtn; }
    void setHintBtn(const QString& texto);
    const QPixmap& Glyph() const { return FGlyph; }
    // A null picture brings back the built-in one.
    void setGlyph(const QPixmap& figura);
    int NumGlyphs() const { return FNumGlyphs; }
    TEvBtnDateEdit* Botao() const { return FButton; }
    // However narrow its layout, the edit keeps room for a whole date beside its button.
    QSize minimumSizeHint() const override;

    // The clock the text rules take today's date from.
    void setRelogio(std::function<QDate()> relogio) { FRelogio = std::move(relogio); }
    QDate Hoje() const { return FRelogio ? FRelogio() : QDate::currentDate(); }
    regrasdata::Contexto Contexto() const;

    // The text with a blank in each empty place of the mask.
    QString Texto() const;
    virtual QDate DateValue() const = 0;
    bool DateEmpty() const { return !DateValue().isValid(); }
    virtual void ShowCalendar() = 0;

    // Events.
    std::function<void(TEvDateEditBase*)> OnBtnClick;          // replaces the calendar
    std::function<void(TEvDateEditBase*)> OnDateError;         // replaces the beep
    std::function<void(TEvDateEditBase*)> OnExit;              // after a completed exit
    std::function<void(TEvDateEditBase*)> OnChange;            // every change of the text
    std::function<void(TEvDateEditBase*, QChar&)> OnKeyPress;  // a null key is discarded

    // The calendar's choice of a day.
    virtual void EscolheData(const QDate& data) = 0;
    // The date the calendar opens on (null: today).
    virtual QDate DataDoCalendario() const { return DateValue(); }

protected:
    // Refuses an entry: OnDateError or the beep, all text selected, focus kept.
    void DateError();
    void BtnClick();
    // Sets the mask of the rules and writes `texto` through it.
    void AplicaMascara(const QString& texto);
    void TiraMascara();
    // Whether the exit goes on, is refused (DateError, focus kept) or failed
    // while writing (focus kept; the edit reports the error itself).
    enum class Saida { Sai, Recusa, Falhou };
    virtual Saida Saindo() = 0;
    // Takes the focus back before the control it was going to is entered.
    void RetomaFoco();
    virtual void Entrando() {}
    // Keys after the shared ones: Enter and Escape reach the form; the
    // data-aware edit also passes them on.
    virtual bool TrataEnterEscape(QKeyEvent* event);
    virtual void AntesDaTecla(QKeyEvent*, QChar) {}
    // Century or blank character changed.
    virtual void RegrasMudaram() = 0;
    // Whether the unfocused control shows its text.
    virtual bool MostraTexto() const { return !DateEmpty(); }
    // Positions the calendar and opens it.
    void AbreCalendario(TFrmDateEdCal* calendario);
    void AtualizaPaleta();

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void changeEvent(QEvent* event) override;

    bool FFocused = false;

private:
    void LayoutBotao();

    bool FAssumeDefault = true;
    bool FAutoHideCalendar = true;
    QChar FBaseChar = u'_';
    bool FCentury = true;
    int FOverCentury = 0;
    bool FShowButton = false;
    bool FEnabledBtn = true;
    bool FSelecionaNoClique = false;
    QString FHintBtn;
    QPixmap FGlyph;
    int FNumGlyphs = 1;
    QWidget* FWinBack = nullptr;        // carrier of the button (child of the edit)
    TEvBtnDateEdit* FButton = nullptr;  // child of the carrier
    QPointer<QWidget> FDestino;         // where the focus was going on a refused exit
    std::function<QDate()> FRelogio;
};

// Date edit holding one date of its own.
class TEvDateEdit : public TEvDateEditBase {
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget* parent = nullptr);

    QDate DateValue() const override { return FDate; }
    void setDateValue(const QDate& data);
    // "dd/mm/yyyy", or "00/00/0000" without a date.
    QString DateText() const;
    // Reads the text without completing it: a partial or invalid text gives no date.
    void setDateText(const QString& texto);
    void ShowCalendar() override;
    void EscolheData(const QDate& data) override;

protected:
    Saida Saindo() override;
    void Entrando() override;
    void RegrasMudaram() override;

private:
    void UpdateDisplay();
    void ApplyMask();
    void Change();

    QDate FDate;
    bool FSettingMask = false;
};
