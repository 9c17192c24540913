#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;

namespace Ui {
class TFrmPrincipalVU2018;
}

namespace shell {
class RegistroTelas;
class EstiloMenus;
}  // namespace shell

// The twelve month names, read by month number 1..12; filled when the main
// window is created and read by the annex screen.
class TabelaMeses {
public:
    const QString& operator[](int mes) const { return nomes_.at(mes - 1); }
    QString& operator[](int mes) { return nomes_.at(mes - 1); }
    void preenche();

private:
    std::array<QString, 12> nomes_;
};

extern TabelaMeses Meses;
// Start and end of the period last chosen on the annex screen ("dd.mm.yyyy").
extern QString PeriodoInicio;
extern QString PeriodoFim;

// The program's version as a.b.c.d.
QString VersaoExe();

// Starts a command line as a new process without waiting for it; true when
// the process was started.
bool ExecutaPrograma(const QString& LinhaComando);

class TEvFocusColor;
class TEvXPStyle;
class TFrmPrincipalVU2018;
// The one main window while it exists.
extern QPointer<TFrmPrincipalVU2018> FrmPrincipalVU2018;

// The program's main window: an MDI frame with the title band, the group bar,
// three pop-up menus and the status bar, from which every screen is opened.
class TFrmPrincipalVU2018 : public QMainWindow {
    Q_OBJECT

public:
    // What the window reads from its surroundings; `doPrograma` gives the
    // running program's command line and folder.
    struct Ambiente {
        QStringList argumentos;  // argument 2 is the user name
        QString pastaPrograma;   // holds "orvik2014.exe" and "RizIdozivovov.exe"
        static Ambiente doPrograma();
    };

    // The ways a screen is opened.
    enum class Caminho {
        Trabalho,       // maximised MDI child, one at a time; frees itself when closed
        Dialogo,        // modal over a translucent backdrop, freed when it returns
        Modal,          // plain modal dialog without owner, freed when it returns
        ModalDaJanela,  // plain modal dialog owned by the main window
    };

    explicit TFrmPrincipalVU2018(const shell::RegistroTelas& telas,
                                 Ambiente ambiente = Ambiente::doPrograma(),
                                 QWidget* parent = nullptr);
    ~TFrmPrincipalVU2018() override;

    // Opens a screen by its class name on the given road. Work screens come
    // back as the new screen (nullptr when none was opened); the modal roads
    // give the dialog's result (0 when nothing was shown). `prepara` runs on
    // the new screen before it is shown.
    QWidget* AbreTelaTrabalho(const QString& classe);
    int AbreDialogo(const QString& classe, const std::function<void(QWidget&)>& prepara = {});
    int AbreModal(const QString& classe, const std::function<void(QWidget&)>& prepara = {});
    int AbreModalDaJanela(const QString& classe);

    // The screens with an opening operation but no entry.
    void AbreContaContabilPI() { AbreDialogo("TfrmContaContabilPI"); }
    void AbreEnte() { AbreDialogo("TFrmEnte"); }
    void AbreParamCaixa() { AbreDialogo("TFrmParamCaixa"); }
    void AbreFonte() { AbreDialogo("TFFonte"); }

    // Busy state of a work screen running a long task (the export): while it
    // is set, the entries that open a work screen, "Sair" and the window's
    // own closing are refused, so nothing closes that screen under its feet.
    void setOcupado(bool ocupado);
    bool ocupado() const { return ocupado_; }

    // The current work screen, or nullptr.
    QWidget* TelaTrabalho() const;
    QMdiArea* AreaMdi() const;

    // Text of status panel 0 (exercise), 1 (entity), 2 (user) or 3 (version).
    QString PainelStatus(int painel) const;

    // The spreadsheet-export screen while it is shown.
    QPointer<QWidget> FrmPlanilhaExecel;

    // Money green on the focused control of every form, except those tagged 99.
    TEvFocusColor* EvFocusColor1 = nullptr;  // Qt child of the window
    TEvXPStyle* EvXPStyle1 = nullptr;        // Qt child of the window

    // Shown the first time only once FormShow has run, and not at all when the program was
    // asked to end meanwhile (a signal while one of its messages waited).
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    struct Entrada;
    static const std::vector<Entrada>& Entradas();

    void FormCreate();
    void FormShow();
    void spSairClick();
    void spUnidadeOrcClick();
    void AcertaCadastrosDuplicados();
    void ExecutaEntrada(const Entrada& entrada);
    void PopupAbaixo(QToolButton* botao, QMenu* menu);
    void MontaMenus();
    void MontaEntradas();
    void AtualizaEntradas();
    QAction* Acao(const char* nome) const;
    QAbstractButton* Botao(const char* nome) const;

    std::unique_ptr<Ui::TFrmPrincipalVU2018> ui;
    const shell::RegistroTelas& telas_;
    Ambiente ambiente_;
    shell::EstiloMenus* estiloMenus_ = nullptr;  // Qt child of the window
    QMenu* popRelacionameto = nullptr;
    QMenu* popUtil = nullptr;
    QMenu* popAnexos = nullptr;
    std::array<QLabel*, 4> paineis_{};
    bool mostrada_ = false;
    bool ocupado_ = false;
};

// Sets the main window's busy state for the life of the guard (set on
// construction, cleared on destruction, also when an exception leaves).
class TarefaLonga {
public:
    explicit TarefaLonga(TFrmPrincipalVU2018* janela = FrmPrincipalVU2018);
    ~TarefaLonga();
    TarefaLonga(const TarefaLonga&) = delete;
    TarefaLonga& operator=(const TarefaLonga&) = delete;

private:
    QPointer<TFrmPrincipalVU2018> janela_;
};

// Creates the main window, shows it maximised and runs the message loop until
// it closes; the loop's exit code. The program entry calls it after the
// schema gate. When the program was asked to end before the window could be
// shown, no window is shown, no loop runs and the request's status comes back.
int ExecutaJanelaPrincipal(
    const shell::RegistroTelas& telas,
    TFrmPrincipalVU2018::Ambiente ambiente = TFrmPrincipalVU2018::Ambiente::doPrograma());
