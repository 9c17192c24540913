#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace platform::zip {
struct Resumo;
}

namespace platform::xlsx {

// A workbook that cannot be written: the message, in Portuguese, names the file.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

// How a cell looks: bold, and the number format of numbers and dates
// ("#,##0.00", "dd/mm/yyyy"; empty for the general format).
struct Estilo {
    bool negrito = false;
    QString mascara;
    friend bool operator<(const Estilo& a, const Estilo& b) {
        return std::tie(a.negrito, a.mascara) < std::tie(b.negrito, b.mascara);
    }
};

// A workbook of one sheet written to an .xlsx file.
//
// The file is built under a temporary name in the target folder and takes its
// own name only when it is complete: a failure at any point leaves no file of
// that name and keeps an older one as it was. In constant-memory mode the
// cells of a row are written out when a later row is started, so rows must
// come in ascending order (the class holds both modes to that rule, so they
// give the same cells). That mode writes the sheet's XML itself, as the
// spreadsheet library would, and compresses it on other threads while the
// rows come; the library writes the workbook's other parts, and the two are
// put together when the file is closed. Its temporary files also go to the
// target folder.
//
// Rows and columns count from 1, as the spreadsheet programs show them.
class Workbook {
public:
    struct Opcoes {
        bool memoriaConstante = true;
    };

    // Starts the file `arquivo`; raises Erro when its folder does not exist or
    // cannot be written.
    explicit Workbook(QString arquivo, Opcoes opcoes);
    explicit Workbook(QString arquivo) : Workbook(std::move(arquivo), Opcoes{}) {}
    // Without Fecha, the temporary file is removed and nothing else is touched.
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The width of a column, in characters.
    void Largura(int coluna, double caracteres);

    void Texto(int linha, int coluna, const QString& valor, const Estilo& estilo = {});
    void Inteiro(int linha, int coluna, long long valor, const Estilo& estilo = {});
    void Numero(int linha, int coluna, double valor, const Estilo& estilo = {});
    // An invalid date leaves the cell empty.
    void Data(int linha, int coluna, const QDate& valor, const Estilo& estilo);

    // Writes the file and gives it its name; raises Erro on failure, leaving
    // no file behind.
    void Fecha();

    const QString& Arquivo() const { return arquivo_; }

private:
    struct Continua;

    int Formato(const Estilo& estilo);
    void Celula(int linha, int coluna);
    // Runs a step of the streamed sheet; a failure of it discards the workbook and raises Erro.
    template <typename F>
    void NaFolha(F&& passo);
    void Monta(const zip::Resumo& corpo);
    void Verifica(int codigo);
    [[noreturn]] void Falha(const QString& motivo);
    void Descarta();

    QString arquivo_;
    QString temporario_;
    QByteArray pastaTemporarios_;
    lxw_workbook* livro_ = nullptr;
    lxw_worksheet* folha_ = nullptr;
    QString intermediario_;  // the library's file, in constant-memory mode
    // Each look's format in the library, by a number of this class (0: none).
    std::map<Estilo, int> estilos_;
    std::vector<lxw_format*> formatos_{nullptr};
    std::unique_ptr<Continua> continua_;
    int linhaAtual_ = 0;
    bool memoriaConstante_;
};

// Opens a file with the desktop's default program for its kind; false when
// nothing opened it.
bool AbreComProgramaPadrao(const QString& arquivo);

// Test seam: while an instance lives, AbreComProgramaPadrao records the file
// and answers with `resposta` instead of starting a program.
class AberturaSimulada {
public:
    explicit AberturaSimulada(bool resposta = true);
    ~AberturaSimulada();
    AberturaSimulada(const AberturaSimulada&) = delete;
    AberturaSimulada& operator=(const AberturaSimulada&) = delete;

    const QStringList& arquivos() const { return arquivos_; }
    bool registra(const QString& arquivo);

private:
    bool resposta_;
    QStringList arquivos_;
    AberturaSimulada* anterior_;
};

}  // namespace platform::xlsx
