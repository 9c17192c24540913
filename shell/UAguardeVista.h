#pragma once

#include <QLabel>
#include <QWidget>

#include "components/EGauge.h"

// Small dark translucent "Aguarde..." window with a progress gauge, shown
// without modality while a long export or report runs. The caller creates it,
// may set PROGRESS->setMaxValue(records) before showing it (the gauge appears
// only when the maximum is not 1), shows it, paints it at once with paintNow,
// raises PROGRESS->setProgress / PROGRESS->Add once per record (the gauge paints
// at once), may change lblCaption (then paintNow(*lblCaption)), and frees it.
class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    // Parts of the form, owned by it.
    QLabel* Img;
    QLabel* lblCaption;
    TEvGauge* PROGRESS;
    QLabel* Lmens1;

protected:
    void showEvent(QShowEvent* event) override;
};
