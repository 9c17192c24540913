#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace shell {

// The screens the main window can open, each under its class name
// ("TfrmGeraArquivoTXT", "TFrmAgPolitico", ...). The main window knows only
// the names; the program's entry registers a factory for every screen that
// is built, and the window disables each entry whose screen has none.
//
// A factory creates a new screen each time it is called. `dono` is the
// window that should own the screen as its Qt parent, or nullptr for a
// top-level screen; the caller takes the returned object. Work screens are
// plain widgets (the main window puts them into an MDI sub-window); the
// screens of the dialog and modal roads are QDialog descendants.
class RegistroTelas {
public:
    using Fabrica = std::function<std::unique_ptr<QWidget>(QWidget* dono)>;

    // Registers (or replaces) the factory of one screen.
    void registra(const QString& classe, Fabrica fabrica);

    // Convenience for the usual case: a screen class constructed from its
    // parent widget, `registra<TFrmAgPolitico>("TFrmAgPolitico")`.
    template <class Tela>
    void registra(const QString& classe) {
        registra(classe, [](QWidget* dono) -> std::unique_ptr<QWidget> {
            return std::make_unique<Tela>(dono);
        });
    }

    bool existe(const QString& classe) const;

    // A new screen, or nullptr when no factory is registered under the name.
    std::unique_ptr<QWidget> cria(const QString& classe, QWidget* dono = nullptr) const;

    QStringList classes() const;

private:
    std::map<QString, Fabrica> fabricas_;
};

}  // namespace shell
