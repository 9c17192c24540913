#pragma once

#include <QByteArray>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xlsx {

// The cells of a worksheet turned into its <sheetData> XML while they come, row by row, and
// handed on as text: the same XML the spreadsheet library writes for them in its
// constant-memory mode (texts inline, a row's cells in column order, the last write to a cell
// winning), so that a workbook can have this one part written apart from the library.
//
// Rows must come in ascending order. A cell's look is a handle of the caller's; `xf` turns it
// into the index of its cell format when the row is written (0 writes no format), so that the
// indices are taken in the order the library takes them.
class FolhaContinua {
public:
    using Saida = std::function<void(std::string_view)>;
    using IndiceFormato = std::function<int(int estilo)>;

    FolhaContinua(Saida saida, IndiceFormato xf);

    // Rows and columns count from 1. A text is UTF-8; an empty one is a blank cell when it has
    // a look (estilo != 0) and nothing otherwise.
    void Texto(int linha, int coluna, std::string_view utf8, int estilo);
    void Numero(int linha, int coluna, double valor, int estilo);

    // Writes the last row.
    void Termina();

    bool vazia() const { return linhaMin_ == 0; }
    // The range the cells take, as the sheet's <dimension> gives it: "A1" with no cells, "C5"
    // for one, "A1:AF12" otherwise.
    QByteArray Dimensao() const;

private:
    enum class Tipo : unsigned char { Texto, TextoComEspacos, Numero, Vazia };
    struct Celula {
        int coluna;
        int estilo;
        Tipo tipo;
        std::uint32_t inicio;  // its value in valores_
        std::uint32_t fim;
    };

    void Linha(int linha);
    void Descarrega();
    void Acrescenta(int coluna, int estilo, Tipo tipo, std::size_t inicio);
    const std::string& NomeColuna(int coluna);

    Saida saida_;
    IndiceFormato xf_;
    int linha_ = 0;
    std::vector<Celula> celulas_;  // of the current row
    std::string valores_;          // their escaped texts and written numbers
    std::string xml_;              // what goes out next
    std::vector<std::string> nomesColunas_;
    int linhaMin_ = 0, linhaMax_ = 0, colunaMin_ = 0, colunaMax_ = 0;
};

}  // namespace platform::xlsx
