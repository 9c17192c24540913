#pragma once

#include <QDate>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class TfrmPE_ANEXOS;
}

// The annex selection screen ("Imprimir Relatórios [Anexos]"): the user picks a
// reference month or types a period and clicks a row of the annex list; the
// screen turns the choice into a period, hands it to the row's report module
// under a wait window and marks the row once it has run.
//
// The list is one table of 30 rows (see the .cpp): captions, what a row needs
// (a month, or a month and a typed period), its wait caption, the fields it
// hands over and its runner. A row whose report is not built yet has no runner:
// it is greyed and a click on it does nothing.
class TfrmPE_ANEXOS : public QWidget {
    Q_OBJECT

public:
    // What a row hands to its module: the fields the row sets, the others left empty.
    struct Pedido {
        QString DTAINICIO, DTAFIM;     // "dd.mm.yyyy"
        int FormTag = 0;               // the month, or the bimester
        QString mes;                   // the month's name
        QString Vingrupo, Vincodigo;   // fund-link filter
        QDate DataInicial, DataFinal;  // the dates of the two edits (dialog rows)
        QString FILTRO;                // entity filter, " and " + condition ("" for all)
    };
    // Runs a row: creates its module with the screen as owner, sets the fields
    // and calls its print entry, which returns when the preview is closed.
    using Executor = std::function<void(const Pedido&, QWidget* tela)>;

    static constexpr int kLinhas = 30;

    explicit TfrmPE_ANEXOS(QWidget* parent = nullptr);
    ~TfrmPE_ANEXOS() override;

    // The dates shown in the two edits at the last click, "dd.mm.yyyy" ("" for none).
    QString DTAINICIODIG, DTAFIMDIG;

    // Replaces the runner of a row (nullptr greys it).
    void DefineExecutor(int linha, Executor executor);
    bool Marcada(int linha) const { return marcadas_.at(size_t(linha)); }

    struct Validacao {
        bool valido = true;
        QString mensagem;
    };
    Validacao ValidaPeriodoAnexo() const;

    // Event handlers.
    void cbMesRefChange();
    void evDTINIExit();
    void evDTFIMExit();
    void ListView1Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Executa(int linha);
    // Checks the period; when it is wrong, says why and puts the user back on the start date.
    bool PeriodoValido();
    // A failed check: the user is put on `foco` and told why.
    bool Avisa(const Validacao& v, QWidget* foco);
    void AtualizaLinha(int linha);
    QDate FimDoMes(int mes) const;
    void Atencao(const QString& texto, QWidget* foco);

    std::unique_ptr<Ui::TfrmPE_ANEXOS> ui;
    std::array<Executor, kLinhas> executores_;
    std::array<bool, kLinhas> marcadas_{};
    QIcon marca_;
    bool avisando_ = false;  // a period check is showing its message
    // A period check spoke since a date edit was last left; a click on the list that began by
    // leaving one has been answered by that message, and its press, release and double click
    // do nothing more (cliqueRespondido_).
    bool avisouNaSaida_ = false;
    bool cliqueRespondido_ = false;
};

// The annex screen while it exists; null otherwise.
extern QPointer<TfrmPE_ANEXOS> frmPE_ANEXOS;
