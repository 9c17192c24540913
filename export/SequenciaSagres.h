#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QWidget;
class TdmGeraArquivoTxt;

namespace platform::sql {
class ClientDataset;
}

// The SAGRES files of an export run: every layout the export knows, with its status caption
// and its place in the run of a month and in the yearly closing ("13"), and the writers that
// exist, each under the layout's name.
namespace sagres {

struct ArquivoSagres {
    int numero;           // layout number (the SEQ of its error rows)
    const char* nome;     // writer's name; the file is PREFIXO + nome + ".txt"
    const char* legenda;  // status caption shown while the file is written (UTF-8)
    int lugarMes;         // 1-based place in the run of a month, 0 when not in it
    int lugar13;          // 1-based place in the run of "13", 0 when not in it

    QString Nome() const { return QString::fromLatin1(nome); }
    QString Legenda() const { return QString::fromUtf8(legenda); }
    QString NomeArquivo() const { return Nome() + QStringLiteral(".txt"); }
};

// Every layout of the table, in layout order (file 48 is in neither run).
const std::vector<ArquivoSagres>& ArquivosSagres();
// The files of one run in their fixed order: 46 for a month, 5 for the yearly closing.
std::vector<ArquivoSagres> SequenciaDaReferencia(bool anual);

// What a writer receives from the screen.
struct Controles {
    platform::sql::ClientDataset* cdsXML_Erros = nullptr;
    QWidget* GParte = nullptr;
    QWidget* GTodos = nullptr;
    QLabel* lblStatus = nullptr;
};

// One writer: writes its file through the module and leaves its outcome in STATUS_TXT (or
// STATUS_TXT_FORNECEDOR for the suppliers file).
using Escritor = std::function<void(TdmGeraArquivoTxt&, const Controles&)>;
using Escritores = std::map<QString, Escritor>;

// The writers that are built, by layout name. A layout without a writer is left out of the
// run; each writer is registered in EscritoresSagres.cpp with one line.
const Escritores& EscritoresConstruidos();

}  // namespace sagres
