/*
 * Collects one worksheet row at a time and turns it into XML. Texto and Numero first call Linha,
 * which writes out the previous row when the row number changes; then each stores its escaped or
 * formatted value in valores_ and, through Acrescenta, a Celula that points into it. Descarrega
 * puts the row's cells in column order, appends its <row> element to xml_ and empties the row
 * buffers. It hands xml_ to the receiver once it reaches kLote bytes; Termina writes the last row
 * and whatever XML remains. The bounds that Acrescenta keeps are what Dimensao reports.
 */
#include "platform/xlsx/FolhaContinua.h"

#include <algorithm>
#include <charconv>

namespace platform::xlsx {

namespace {

// What goes out at once: big enough that the receiver is called seldom.
constexpr std::size_t kLote = std::size_t(1) << 16;

void Inteiro(std::string& s, int v) {
    char b[16];
    const auto r = std::to_chars(b, b + sizeof b, v);
    s.append(b, r.ptr);
}

// Escapes a text as the library does: the three markup characters as entities and control
// characters other than tab and line feed as _xHHHH_ (XML cannot carry them).
void Escapa(std::string& s, std::string_view t) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // de marks the start of the stretch not yet copied, so plain runs go out in one append. For
    // "a<b", "a" goes out here, then "&lt;", then "b" after the loop.
    std::size_t de = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        const bool marca = c == '&' || c == '<' || c == '>';
        const bool controle = c < 0x20 && c != '\t' && c != '\n';
        if (!marca && !controle) continue;
        s.append(t.data() + de, i - de);
        de = i + 1;
        if (c == '&')
            s.append("&amp;");
        else if (c == '<')
            s.append("&lt;");
        else if (c == '>')
            s.append("&gt;");
        else {
            // Only bytes below 0x20 reach this branch, so the first two hex digits are always 00:
            // byte 0x1B becomes _x001B_.
            const char e[] = {'_', 'x', '0', '0', kHex[c >> 4], kHex[c & 15], '_'};
            s.append(e, sizeof e);
        }
    }
    s.append(t.data() + de, t.size() - de);
}

bool Espaco(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// "A", "Z", "AA", "AF", ...
std::string NomeDaColuna(int coluna) {
    std::string nome;
    // Bijective base 26. For 28, 27 % 26 gives 'B' and (28 - 1) / 26 gives 1, which gives 'A', so
    // the name is "AB". Zero or less gives an empty name.
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        nome.insert(nome.begin(), char('A' + (c - 1) % 26));
    return nome;
}

}  // namespace

FolhaContinua::FolhaContinua(Saida saida, IndiceFormato xf)
    : saida_(std::move(saida)), xf_(std::move(xf)) {
    // xml_ is handed on only after a row has taken it to kLote or beyond, so the extra room holds
    // that overshoot.
    xml_.reserve(kLote + kLote / 2);
}

void FolhaContinua::Linha(int linha) {
    // Repeated calls with the same row keep collecting. The very first call flushes nothing,
    // because celulas_ is still empty.
    if (linha != linha_) {
        Descarrega();
        linha_ = linha;
    }
}

void FolhaContinua::Acrescenta(int coluna, int estilo, Tipo tipo, std::size_t inicio) {
    celulas_.push_back(
        {coluna, estilo, tipo, std::uint32_t(inicio), std::uint32_t(valores_.size())});
    // Rows count from 1, so linhaMin_ == 0 means no cell yet, and the first cell seeds all four
    // bounds. With ascending rows, linhaMin_ never has to move after that.
    if (linhaMin_ == 0) {
        linhaMin_ = linhaMax_ = linha_;
        colunaMin_ = colunaMax_ = coluna;
    }
    linhaMax_ = std::max(linhaMax_, linha_);
    colunaMin_ = std::min(colunaMin_, coluna);
    colunaMax_ = std::max(colunaMax_, coluna);
}

void FolhaContinua::Texto(int linha, int coluna, std::string_view utf8, int estilo) {
    Linha(linha);
    const std::size_t inicio = valores_.size();
    if (utf8.empty()) {
        // An empty text without a look records nothing and leaves the dimension alone.
        if (estilo != 0) Acrescenta(coluna, estilo, Tipo::Vazia, inicio);
        return;
    }
    Escapa(valores_, utf8);
    // Leading or trailing blanks are kept only when the text says so.
    const bool espacos = Espaco(valores_[inicio]) || Espaco(valores_.back());
    Acrescenta(coluna, estilo, espacos ? Tipo::TextoComEspacos : Tipo::Texto, inicio);
}

void FolhaContinua::Numero(int linha, int coluna, double valor, int estilo) {
    Linha(linha);
    // Sixteen significant digits, as printf's "%.16G" writes them.
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::general, 16);
    // to_chars writes "e", "inf" and "nan" in lower case; %G writes them in upper case, so 1e+20
    // becomes "1E+20".
    for (char* p = b; p != r.ptr; ++p)
        if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
    const std::size_t inicio = valores_.size();
    valores_.append(b, r.ptr);
    Acrescenta(coluna, estilo, Tipo::Numero, inicio);
}

const std::string& FolhaContinua::NomeColuna(int coluna) {
    // Names are built once, up to the highest column asked for; coluna must be at least 1.
    while (int(nomesColunas_.size()) < coluna)
        nomesColunas_.push_back(NomeDaColuna(int(nomesColunas_.size()) + 1));
    return nomesColunas_[std::size_t(coluna - 1)];
}

void FolhaContinua::Descarrega() {
    if (celulas_.empty()) return;
    // A row's cells in column order, the later of two writes to one cell kept.
    if (std::adjacent_find(celulas_.begin(), celulas_.end(), [](const Celula& a, const Celula& b) {
            return a.coluna >= b.coluna;
        }) != celulas_.end()) {
        // The stable sort keeps the write order within a column, so the overwrite below keeps the
        // later write.
        std::stable_sort(celulas_.begin(), celulas_.end(),
                         [](const Celula& a, const Celula& b) { return a.coluna < b.coluna; });
        std::vector<Celula> unicas;
        for (const Celula& c : celulas_) {
            if (!unicas.empty() && unicas.back().coluna == c.coluna)
                unicas.back() = c;
            else
                unicas.push_back(c);
        }
        celulas_ = std::move(unicas);
    }
    char numero[16];
    const auto fimNumero = std::to_chars(numero, numero + sizeof numero, linha_).ptr;
    const std::string_view linha(numero, std::size_t(fimNumero - numero));
    xml_.append("<row r=\"").append(linha).append("\">");
    for (const Celula& c : celulas_) {
        xml_.append("<c r=\"").append(NomeColuna(c.coluna)).append(linha).append("\"");
        const int xf = c.estilo != 0 ? xf_(c.estilo) : 0;
        // A blank cell has nothing but its format, so it always carries s, even s="0". Other cells
        // leave out a zero index.
        if (xf != 0 || c.tipo == Tipo::Vazia) {
            xml_.append(" s=\"");
            Inteiro(xml_, xf);
            xml_.append("\"");
        }
        const std::string_view valor(valores_.data() + c.inicio, c.fim - c.inicio);
        switch (c.tipo) {
            case Tipo::Vazia:
                xml_.append("/>");
                break;
            case Tipo::Numero:
                xml_.append("><v>").append(valor).append("</v></c>");
                break;
            case Tipo::Texto:
                xml_.append(" t=\"inlineStr\"><is><t>").append(valor).append("</t></is></c>");
                break;
            case Tipo::TextoComEspacos:
                xml_.append(" t=\"inlineStr\"><is><t xml:space=\"preserve\">")
                    .append(valor)
                    .append("</t></is></c>");
                break;
        }
    }
    xml_.append("</row>");
    celulas_.clear();
    valores_.clear();
    if (xml_.size() >= kLote) {
        saida_(xml_);
        xml_.clear();
    }
}

void FolhaContinua::Termina() {
    Descarrega();
    // Calling Termina a second time writes nothing, because both buffers are already empty.
    if (!xml_.empty()) saida_(xml_);
    xml_.clear();
}

QByteArray FolhaContinua::Dimensao() const {
    if (linhaMin_ == 0) return "A1";
    auto ref = [](int linha, int coluna) {
        std::string s = NomeDaColuna(coluna);
        Inteiro(s, linha);
        return QByteArray::fromStdString(s);
    };
    // One cell gives a single reference such as "C5"; several give the range from the smallest row
    // and column to the largest.
    if (linhaMin_ == linhaMax_ && colunaMin_ == colunaMax_) return ref(linhaMin_, colunaMin_);
    return ref(linhaMin_, colunaMin_) + ":" + ref(linhaMax_, colunaMax_);
}

}  // namespace platform::xlsx
