#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <deque>
#include <future>
#include <stdexcept>
#include <string>
#include <string_view>

// What an .xlsx file needs of the zip format, over the zip library the spreadsheet library
// itself uses (minizip): reading another writer's archive, copying its entries as they are,
// and adding an entry whose deflated data was made apart (in pieces, on other threads).
namespace platform::zip {

// A failure of this layer, in Portuguese, without the file's name (the caller adds it).
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& motivo) : std::runtime_error(motivo.toStdString()) {}
    QString motivo() const { return QString::fromStdString(what()); }
};

// The CRC-32 and the size of some data, before and after deflate.
struct Resumo {
    std::uint32_t crc = 0;
    std::uint64_t original = 0;
    std::uint64_t comprimido = 0;
};

// A byte stream deflated in blocks on other threads and written to `destino` in order as the
// blocks come back, so that the compression runs while the caller produces the next bytes.
// Each block starts from the previous block's last 32 KiB as its dictionary, so the result is
// about as compact as one compressor's. What it writes is a piece of a raw deflate stream
// that ends on a byte boundary without closing it, so that other pieces may come before and
// after it (Gravador::Adiciona). Blocks in flight are bounded, so memory does not grow with
// the stream.
class DeflateParalelo {
public:
    explicit DeflateParalelo(QFileDevice& destino);
    // Waits for the blocks in flight; what they give is dropped.
    ~DeflateParalelo();
    DeflateParalelo(const DeflateParalelo&) = delete;
    DeflateParalelo& operator=(const DeflateParalelo&) = delete;

    void Escreve(std::string_view dados);
    // Compresses what is left and writes every block; raises Erro when `destino` refuses them.
    Resumo Termina();

private:
    struct Bloco {
        QByteArray comprimido;
        std::uint32_t crc;
        std::uint64_t original;
    };
    void Envia();
    void GravaMaisAntigo();

    QFileDevice& destino_;
    std::string atual_;
    std::string dicionario_;
    std::deque<std::future<Bloco>> pendentes_;
    std::size_t limite_;
    Resumo resumo_;
};

// An entry of an archive as its central directory describes it.
struct Entrada {
    QByteArray nome;
    std::uint32_t dataDos = 0;  // MS-DOS date and time
    std::uint32_t crc = 0;
    std::uint64_t comprimido = 0;
    std::uint64_t original = 0;
};

// Whether an entry of these sizes needs zip64 fields. A size field of 32 bits that holds
// 0xFFFFFFFF tells a reader to look for its zip64 field, so that value goes there too. The
// zip library is told when the entry is opened: without it, it leaves a large entry's local
// header without its sizes.
bool PrecisaZip64(std::uint64_t original, std::uint64_t comprimido);

// The most entries an archive of this layer holds. A count of 0xFFFF in the end record tells a
// reader to look for the zip64 one, which the zip library writes for a large archive but not
// for a large count.
constexpr std::size_t kMaximoEntradas = 0xfffe;

// An archive read entry by entry, in the order of its central directory.
class Leitor {
public:
    // Raises Erro when `arquivo` is not a zip archive.
    explicit Leitor(const QString& arquivo);
    ~Leitor();
    Leitor(const Leitor&) = delete;
    Leitor& operator=(const Leitor&) = delete;

    // Moves to the first entry, then to each next one; false past the last.
    bool Proxima();
    const Entrada& Atual() const { return atual_; }
    // The current entry's data, uncompressed and checked against its CRC.
    QByteArray Conteudo();

private:
    friend class Gravador;
    void* arquivo_;  // the zip library's handle
    Entrada atual_;
    bool primeira_ = true;
};

// Writes an archive entry by entry to the file `arquivo`, then its central directory; zip64
// fields go where a size, an offset or the archive needs them. Without Fecha what was written
// is left unfinished, for the caller to remove.
class Gravador {
public:
    explicit Gravador(QString arquivo);
    ~Gravador();
    Gravador(const Gravador&) = delete;
    Gravador& operator=(const Gravador&) = delete;

    // Copies the current entry of `origem` as it is stored.
    void Copia(Leitor& origem);
    // Adds a deflated entry whose text is `inicio`, then the text deflated in the whole of
    // `meio` (what a DeflateParalelo wrote, described by `resumoMeio`), then `fim`. The
    // entry's name and date come from `e`.
    void Adiciona(const Entrada& e, const QByteArray& inicio, QFileDevice& meio,
                  const Resumo& resumoMeio, const QByteArray& fim);
    // Writes the central directory and closes the file; raises Erro when it was not written.
    void Fecha();

private:
    void Abre(const Entrada& e, int metodo, int nivel, bool zip64);
    void Grava(const char* dados, std::size_t tamanho);
    void FechaEntrada(std::uint64_t original, std::uint32_t crc);
    [[noreturn]] void FalhaGravacao() const;

    QString nomeArquivo_;
    void* arquivo_;  // the zip library's handle
    std::size_t entradas_ = 0;
};

}  // namespace platform::zip
