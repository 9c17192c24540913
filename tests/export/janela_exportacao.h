// The main window with the export's screens registered, as the program builds it, shown for a
// test on an installation's program folder.
#pragma once

#include <QString>

#include "app/TelasExportacao.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"

namespace exporttest {

class JanelaExportacao {
public:
    explicit JanelaExportacao(const QString& pastaPrograma)
        : janela(Registradas(telas_), Ambiente(pastaPrograma)) {
        janela.resize(1200, 800);
        janela.show();
    }

private:
    static const shell::RegistroTelas& Registradas(shell::RegistroTelas& telas) {
        RegistraTelasExportacao(telas);
        return telas;
    }
    static TFrmPrincipalVU2018::Ambiente Ambiente(const QString& pastaPrograma) {
        TFrmPrincipalVU2018::Ambiente a;
        a.argumentos = {"orvik", "ZENP", "MARIA"};
        a.pastaPrograma = pastaPrograma;
        return a;
    }
    shell::RegistroTelas telas_;  // before the window, which keeps a reference to it

public:
    TFrmPrincipalVU2018 janela;
};

}  // namespace exporttest
