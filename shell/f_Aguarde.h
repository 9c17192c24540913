#pragma once

#include <QLabel>
#include <QWidget>

// Small borderless "Aguarde..." window shown without modality while a long
// query or report runs. It has no behaviour of its own: the caller creates it,
// shows it, paints it at once with paintNow, runs the long operation and frees it.
class TFrmAguarde : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* parent = nullptr);

    // Parts of the form, owned by it.
    QLabel* Image2;
    QLabel* Image1;
    QLabel* lblCaption;
};

// Paints a window shown by long work at once: that work holds the GUI thread,
// so a paint left for the event loop would only appear when it is over. Lets
// the window system expose the window first (a newly shown window cannot be
// drawn before that), processing no user input and no timers meanwhile, then
// paints widget synchronously.
void paintNow(QWidget& widget);

// Places a top-level window in the middle of the screen.
void centerOnScreen(QWidget& window);
