/*
 * Keeps one screen factory per class name in a std::map. Registering an empty factory removes that
 * name, and cria returns nullptr for a name with no factory.
 */
#include "shell/RegistroTelas.h"

#include <QWidget>

namespace shell {

void RegistroTelas::registra(const QString& classe, Fabrica fabrica) {
    if (fabrica)
        fabricas_[classe] = std::move(fabrica);
    else
        fabricas_.erase(classe);
}

bool RegistroTelas::existe(const QString& classe) const { return fabricas_.count(classe) > 0; }

std::unique_ptr<QWidget> RegistroTelas::cria(const QString& classe, QWidget* dono) const {
    auto it = fabricas_.find(classe);
    if (it == fabricas_.end()) return nullptr;
    return it->second(dono);
}

QStringList RegistroTelas::classes() const {
    QStringList nomes;
    // Names come out in std::map order, sorted by QString comparison.
    for (const auto& [nome, fabrica] : fabricas_) nomes << nome;
    return nomes;
}

}  // namespace shell
