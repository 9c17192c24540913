#pragma once

#include <QIcon>
#include <QPixmap>

namespace shell {

// The pictures of the main window: the group-bar and menu icons (32 x 32,
// drawn here so the program needs no image files) and the title banner.
enum class Icone {
    Arquivos,        // documents going out: the SAGRES files
    Relacionamento,  // two linked rings: code relationships
    Pessoa,          // one person: technician, political agents
    Unidade,         // a public building: managers and authorizers per unit
    Previdencia,     // a shield: social-security contributions
    Utilitario,      // a gear: utilities and fix-ups
    Relatorio,       // a printed page: reports
    Planilha,        // a grid: spreadsheet
    Sair,            // a door with an arrow: leave
};

QIcon iconePrincipal(Icone icone);

// The program's own icon (title bars, task bar): a page with its lines on the teal of the
// title band, drawn at 16, 24, 32, 48 and 64 pixels.
QIcon iconePrograma();

// The banner of the title band, `largura` x `altura` pixels.
QPixmap bannerPrincipal(int largura, int altura);

}  // namespace shell
