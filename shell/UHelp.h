#pragma once

#include <QDialog>

class QLabel;

// The picture shown after a January export: how the cash account is related in SAGRES.
// Created, shown over a backdrop and freed by the export screen.
class TFrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget* parent = nullptr);

    QLabel* Image1;  // the picture
};
