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
#include <vector>

// What an .xlsx file needs of the zip format: reading another writer's archive, copying its
// entries as they are, and adding an entry whose deflated data was made apart (in pieces, on
// other threads). Only the classic format: no entry or archive of 4 GB or more.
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
    std::uint16_t metodo = 0;
    std::uint16_t hora = 0;
    std::uint16_t data = 0;
    std::uint32_t crc = 0;
    std::uint32_t comprimido = 0;
    std::uint32_t original = 0;
    std::uint32_t inicioLocal = 0;  // offset of its local header
};

// The entries of the archive open in `arquivo`, in the order of its central directory; raises
// Erro when the file is not a zip archive this layer reads.
std::vector<Entrada> LeEntradas(QFileDevice& arquivo);

// The data of a deflated or stored entry, uncompressed and checked against its CRC.
QByteArray Conteudo(QFileDevice& arquivo, const Entrada& e);

// Writes an archive entry by entry to `destino`, then its central directory.
class Gravador {
public:
    explicit Gravador(QFileDevice& destino) : destino_(destino) {}

    // Copies an entry of another archive as it is stored.
    void Copia(QFileDevice& origem, const Entrada& e);
    // Adds a deflated entry whose text is `inicio`, then the text deflated in the whole of
    // `meio` (what a DeflateParalelo wrote, described by `resumoMeio`), then `fim`. The
    // entry's name, date and time come from `e`.
    void Adiciona(Entrada e, const QByteArray& inicio, QFileDevice& meio, const Resumo& resumoMeio,
                  const QByteArray& fim);
    void Fecha();

private:
    void CabecalhoLocal(const Entrada& e);
    void Grava(const QByteArray& bytes);
    void Grava(QFileDevice& origem, std::uint64_t inicio, std::uint64_t tamanho);

    QFileDevice& destino_;
    std::vector<Entrada> gravadas_;
};

}  // namespace platform::zip
