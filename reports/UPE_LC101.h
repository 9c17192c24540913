#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "reports/uDm_Anexo10.h"
#include "reports/uDm_RCL.h"
#include "shell/f_Aguarde.h"

namespace Ui {
class TfrmPE_LC101;
}

// The wait form of the net current revenue report: "Aguarde !!!" while the report is
// prepared; its button, clicked from code, runs the report with the exercise year and the
// entity's type read when the form was created.
class TImpAnexo3 : public TFrmAguarde {
    Q_OBJECT

public:
    explicit TImpAnexo3(QWidget* parent = nullptr);

    QString MesRef;  // the reference bimester, "1" to "6"

    void btncalculaClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QString exercicio_;
    bool tipo2_ = false;
    std::unique_ptr<Tdm_RCL> dm_RCL_;
};

// The wait form of the personnel expenditure report ("Anexo I Modelo 10"): its button, clicked
// from code, runs the report for the month handed over.
class TImpAnexo10 : public TFrmAguarde {
    Q_OBJECT

public:
    explicit TImpAnexo10(QWidget* parent = nullptr);

    QString COMBOMES;  // the month as the screen shows it, "01 - Janeiro" ...

    void btncalculaClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Tdm_Anexo10> dm_Anexo10_;
};

// "Impressão de Relatórios da LC 101": the user picks a month and clicks a report of the
// fiscal-responsibility law; the row is marked once it has run.
class TfrmPE_LC101 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLinhas = 2;
    using Executor = std::function<void(int mes, QWidget* tela)>;

    explicit TfrmPE_LC101(QWidget* parent = nullptr);
    ~TfrmPE_LC101() override;

    void ListView2Click();
    bool Marcada(int linha) const { return marcadas_.at(size_t(linha)); }
    // Replaces the runner of a row (nullptr greys it).
    void DefineExecutor(int linha, Executor executor);

private:
    void AtualizaLinha(int linha);

    std::unique_ptr<Ui::TfrmPE_LC101> ui;
    std::array<Executor, kLinhas> executores_;
    std::array<bool, kLinhas> marcadas_{};
    QIcon marca_;
};

// The screen while it exists; null otherwise.
extern QPointer<TfrmPE_LC101> frmPE_LC101;
