// What GUI tests read of the message boxes a recorder took, and a statement run on a database
// of the installation on a connection of its own.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/dialogs/MessageBox.h"
#include "support/DbFixture.h"

namespace testsupport {

// The boxes shown so far, as "caption|text".
inline std::vector<QString> Caixas(const platform::dialogs::MessageBoxRecorder& caixas) {
    std::vector<QString> r;
    for (const auto& b : caixas.boxes()) r.push_back(b.caption + "|" + b.text);
    return r;
}
// Every box so far, one per line, for failure messages.
inline std::string Todas(const platform::dialogs::MessageBoxRecorder& caixas) {
    std::string r;
    for (const QString& c : Caixas(caixas)) r += c.toStdString() + "\n";
    return r;
}
// Some box's text holds `trecho` (the program's error handler shows errors in boxes).
inline bool Contem(const platform::dialogs::MessageBoxRecorder& caixas, const QString& trecho) {
    for (const auto& b : caixas.boxes())
        if (b.text.contains(trecho)) return true;
    return false;
}
inline bool Mostrou(const platform::dialogs::MessageBoxRecorder& caixas, const QString& caption,
                    const QString& texto) {
    for (const auto& b : caixas.boxes())
        if (b.caption == caption && b.text == texto) return true;
    return false;
}

// Runs a statement on a database, on a connection of its own.
inline void ExecutaSql(const QString& banco, const QString& texto) {
    auto c = TempInstallation::connectionTo(banco);
    c->open();
    c->execute(texto);
}

}  // namespace testsupport
