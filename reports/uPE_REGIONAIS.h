#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TfrmPE_REGIONAIS;
}

// The regional reports screen ("Imprimir Relatórios [Regionais]"): the user picks a
// reference month and clicks one of seven rows; the row's screen opens modally with the
// month (rows 0 to 3) or 99, the whole exercise (rows 4 to 6), in its Tag. A row whose
// screen has been opened shows a green tick; a row clicked without a month a grey one.
class TfrmPE_REGIONAIS : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLinhas = 7;
    // Creates the row's screen with the given owner and Tag, shows it modally and
    // returns when it is closed; the screen is freed however it ends.
    using Abre = std::function<void(QWidget* dono, int tag)>;

    explicit TfrmPE_REGIONAIS(QWidget* parent = nullptr);
    ~TfrmPE_REGIONAIS() override;

    // The text of the chosen month item ("06 - Junho"), "" for none.
    QString MesReferencia() const;
    // The state image of a row: -1 none, 0 the green tick, 1 the grey one.
    int Estado(int linha) const { return estados_.at(size_t(linha)); }
    // Replaces the screen a row opens (nullptr greys the row).
    void DefineTela(int linha, Abre abre);

    // Event handlers.
    void ListView3Click();

private:
    void AtualizaLinha(int linha);

    std::unique_ptr<Ui::TfrmPE_REGIONAIS> ui;
    std::array<Abre, kLinhas> telas_;
    std::array<int, kLinhas> estados_;
};

// The regional screen while it exists; null otherwise.
extern QPointer<TfrmPE_REGIONAIS> frmPE_REGIONAIS;
