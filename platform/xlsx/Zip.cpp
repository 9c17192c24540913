/*
 * Builds zip archives for the spreadsheet writer on top of minizip and zlib. DeflateParalelo
 * collects bytes into blocks of about 1 MiB and compresses each block on a std::async task, seeded
 * with the 32 KiB before it. It writes the results in the order they were sent and folds their
 * CRCs and sizes into a Resumo. Leitor walks an archive's central directory, and Gravador copies
 * those entries byte for byte. Gravador::Adiciona wraps the DeflateParalelo output between a
 * separately deflated head and tail to make one entry, combining CRCs rather than recomputing
 * them. Fecha has to come after the last entry, and every failure surfaces as Erro.
 */
#include "platform/xlsx/Zip.h"

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <thread>

#include "platform/FileErrors.h"

namespace platform::zip {

namespace {

// A size equal to this value already counts as needing zip64, because that exact value is the
// marker telling a reader to look in the zip64 field.
constexpr std::uint64_t kLimite32 = std::numeric_limits<std::uint32_t>::max();

// Bytes handed to one worker: large enough that a block's start-up cost does not count,
// small enough that the blocks in flight stay a few megabytes.
constexpr std::size_t kBloco = std::size_t(1) << 20;
// Also caps how much of the previous data is handed to deflateSetDictionary, since a longer
// dictionary would add nothing.
constexpr std::size_t kJanela = std::size_t(1) << 15;  // deflate's window: the dictionary

[[noreturn]] void Invalido() {
    throw Erro(QStringLiteral("o arquivo intermediário da planilha não é um arquivo zip legível"));
}
[[noreturn]] void FalhaGravacao(QFileDevice& f) { throw Erro(motivoFalhaGravacao(f.fileName())); }
[[noreturn]] void SemMemoria() {
    throw Erro(QStringLiteral("não há memória para compactar a planilha"));
}

// A raw deflate stream (no zlib header) at the library's default level, the one the
// spreadsheet library uses for the other parts of the file.
struct Compressor {
    // Negative window bits select a raw stream with no zlib header or trailer. The constructor
    // throws when init fails, so a live Compressor always holds an initialised stream for the
    // destructor to end.
    z_stream z{};
    Compressor() {
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            SemMemoria();
    }
    ~Compressor() { deflateEnd(&z); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // With ultimo false, Z_SYNC_FLUSH leaves the output byte-aligned and the stream open, so more
    // pieces can follow it. With ultimo true, Z_FINISH writes the final block.
    QByteArray Comprime(std::string_view dados, bool ultimo) {
        QByteArray saida;
        // The bound plus the empty block a flush adds, and then some.
        saida.resize(qsizetype(deflateBound(&z, uLong(dados.size())) + 64));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
        z.avail_in = uInt(dados.size());
        std::size_t escritos = 0;
        for (;;) {
            z.next_out = reinterpret_cast<Bytef*>(saida.data()) + escritos;
            z.avail_out = uInt(std::size_t(saida.size()) - escritos);
            const int r = deflate(&z, ultimo ? Z_FINISH : Z_SYNC_FLUSH);
            escritos = std::size_t(saida.size()) - z.avail_out;
            // A sync flush that returns Z_OK with output space left has emitted everything.
            // Otherwise zlib may still hold output (Z_BUF_ERROR just means no progress), so the
            // buffer doubles and deflate runs again from where it stopped.
            if (r == Z_STREAM_END || (!ultimo && r == Z_OK && z.avail_out > 0)) break;
            if (r != Z_OK && r != Z_BUF_ERROR) SemMemoria();
            saida.resize(saida.size() * 2);
        }
        // Trims the buffer to the bytes produced, dropping the unused headroom.
        saida.resize(qsizetype(escritos));
        return saida;
    }
};

std::string_view Vista(const QByteArray& b) { return {b.constData(), std::size_t(b.size())}; }

// Starting from 0, the CRC of empty data, gives the plain CRC-32 of dados.
std::uint32_t Crc(std::string_view dados) {
    return std::uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(dados.data()), dados.size()));
}

// The CRC-32 of `a` followed by `b`, from each one's CRC and b's length.
std::uint32_t CrcConcatenado(std::uint32_t a, std::uint32_t b, std::uint64_t tamanhoB) {
    return std::uint32_t(crc32_combine64(a, b, z_off64_t(tamanhoB)));
}

}  // namespace

// hardware_concurrency may report 0, so the clamp keeps between 2 and 8 blocks in flight. The
// reserve covers a block that overshoots 1 MiB by a last write, so appends rarely reallocate.
DeflateParalelo::DeflateParalelo(QFileDevice& destino)
    : destino_(destino),
      limite_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8)) {
    atual_.reserve(kBloco + kBloco / 4);
}

// wait() does not rethrow, so an error from a block that was never written is dropped here.
DeflateParalelo::~DeflateParalelo() {
    for (auto& f : pendentes_)
        if (f.valid()) f.wait();
}

// A block goes out once the buffer reaches 1 MiB, so a block can exceed kBloco by up to the size
// of the last write.
void DeflateParalelo::Escreve(std::string_view dados) {
    atual_.append(dados);
    if (atual_.size() >= kBloco) Envia();
}

// An empty buffer sends nothing, so a Termina with nothing left adds no empty block.
void DeflateParalelo::Envia() {
    if (atual_.empty()) return;
    // The oldest block is written first; blocks that are done are written right away, so
    // that their memory goes back.
    while (pendentes_.size() >= limite_ ||
           (!pendentes_.empty() &&
            pendentes_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        GravaMaisAntigo();
    // The next block's dictionary: the last 32 KiB of everything up to the end of this one.
    std::string dicionario;
    // Example: after a full 1 MiB block, the next dictionary is that block's last 32768 bytes.
    // After a 10000-byte block that followed a full one, it is the old dictionary's last 22768
    // bytes plus those 10000.
    if (atual_.size() >= kJanela) {
        dicionario = atual_.substr(atual_.size() - kJanela);
    } else {
        const std::size_t antigos = std::min(dicionario_.size(), kJanela - atual_.size());
        dicionario = dicionario_.substr(dicionario_.size() - antigos) + atual_;
    }
    // The new dictionary must be computed before this capture, because the capture moves
    // dicionario_ out, and this block itself compresses with the previous block's dictionary.
    pendentes_.push_back(std::async(
        std::launch::async, [bloco = std::move(atual_), anterior = std::move(dicionario_)] {
            Compressor c;
            // The first block has no dictionary. For raw deflate the dictionary must be set before
            // the first deflate call.
            if (!anterior.empty() &&
                deflateSetDictionary(&c.z, reinterpret_cast<const Bytef*>(anterior.data()),
                                     uInt(anterior.size())) != Z_OK)
                SemMemoria();
            Bloco b;
            // Each block ends sync-flushed and not final, and its dictionary is exactly the
            // decompressed text before it. That lets the pieces join into one valid stream.
            b.comprimido = c.Comprime(bloco, false);
            b.crc = Crc(bloco);
            b.original = bloco.size();
            return b;
        }));
    // The moved-from atual_ is reassigned so the next block starts empty.
    dicionario_ = std::move(dicionario);
    atual_ = std::string();
    atual_.reserve(kBloco + kBloco / 4);
}

// get() rethrows a task's Erro and leaves that future invalid in the deque, which is why the
// destructor checks valid().
void DeflateParalelo::GravaMaisAntigo() {
    Bloco b = pendentes_.front().get();
    pendentes_.pop_front();
    if (destino_.write(b.comprimido) != b.comprimido.size()) FalhaGravacao(destino_);
    // Blocks are combined in the order sent. The starting crc of 0 is the CRC of empty data, so
    // the first combine returns the first block's CRC.
    resumo_.crc = CrcConcatenado(resumo_.crc, b.crc, b.original);
    resumo_.original += b.original;
    resumo_.comprimido += std::uint64_t(b.comprimido.size());
}

// The stream is left open; the closing piece comes from Gravador::Adiciona's fim.
Resumo DeflateParalelo::Termina() {
    Envia();
    while (!pendentes_.empty()) GravaMaisAntigo();
    if (!destino_.flush()) FalhaGravacao(destino_);
    return resumo_;
}

bool PrecisaZip64(std::uint64_t original, std::uint64_t comprimido) {
    return original >= kLimite32 || comprimido >= kLimite32;
}

// unzOpen64 returns null for a missing or unreadable file as well, and that is reported as not a
// zip.
Leitor::Leitor(const QString& arquivo)
    : arquivo_(unzOpen64(QFile::encodeName(arquivo).constData())) {
    if (!arquivo_) Invalido();
}

Leitor::~Leitor() { unzClose(arquivo_); }

// primeira_ is cleared even when the move fails. Info is read twice: first to learn the name's
// length, then to fill a buffer of exactly that size.
bool Leitor::Proxima() {
    const int r = primeira_ ? unzGoToFirstFile(arquivo_) : unzGoToNextFile(arquivo_);
    primeira_ = false;
    if (r == UNZ_END_OF_LIST_OF_FILE) return false;
    unz_file_info64 info{};
    if (r != UNZ_OK ||
        unzGetCurrentFileInfo64(arquivo_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        Invalido();
    // Flag bit 0 marks an encrypted entry.
    if (info.flag & 1) Invalido();  // encrypted
    atual_.nome = QByteArray(qsizetype(info.size_filename), Qt::Uninitialized);
    if (unzGetCurrentFileInfo64(arquivo_, nullptr, atual_.nome.data(), uLong(atual_.nome.size()),
                                nullptr, 0, nullptr, 0) != UNZ_OK)
        Invalido();
    atual_.dataDos = std::uint32_t(info.dosDate);
    atual_.crc = std::uint32_t(info.crc);
    atual_.comprimido = info.compressed_size;
    atual_.original = info.uncompressed_size;
    return true;
}

QByteArray Leitor::Conteudo() {
    // unzReadCurrentFile takes an unsigned length and returns an int, so a larger entry could not
    // be read in one call.
    if (atual_.original > std::uint64_t(std::numeric_limits<int>::max())) SemMemoria();
    QByteArray dados(qsizetype(atual_.original), Qt::Uninitialized);
    if (unzOpenCurrentFile(arquivo_) != UNZ_OK) Invalido();
    const int lidos = unzReadCurrentFile(arquivo_, dados.data(), unsigned(dados.size()));
    char alem;
    // A further read that returns 0 shows the data ends exactly at the declared size.
    const bool inteiro = lidos == dados.size() && unzReadCurrentFile(arquivo_, &alem, 1) == 0;
    // Closing checks the CRC of what was read, when all of it was.
    if (unzCloseCurrentFile(arquivo_) != UNZ_OK || !inteiro) Invalido();
    return dados;
}

// APPEND_STATUS_CREATE creates the file, replacing any file of that name.
Gravador::Gravador(QString arquivo)
    : nomeArquivo_(std::move(arquivo)),
      arquivo_(zipOpen64(QFile::encodeName(nomeArquivo_).constData(), APPEND_STATUS_CREATE)) {
    if (!arquivo_) FalhaGravacao();
}

// Fecha nulls the handle, so it is only closed here when Fecha did not run. A throwing constructor
// never reaches this.
Gravador::~Gravador() {
    if (arquivo_) zipClose(arquivo_, nullptr);
}

void Gravador::FalhaGravacao() const { throw Erro(motivoFalhaGravacao(nomeArquivo_)); }

// The entry's local header, with the spreadsheet library's choices: no flags, no attributes,
// no extra field but the zip64 one where the sizes need it.
void Gravador::Abre(const Entrada& e, int metodo, int nivel, bool zip64) {
    // The count is checked before opening, so an archive never exceeds kMaximoEntradas.
    if (entradas_ >= kMaximoEntradas) throw Erro(QStringLiteral("o arquivo teria entradas demais"));
    zip_fileinfo info{};
    info.dosDate = e.dataDos;
    // The 1 after the level selects raw mode. Data passed in is stored as it is, and method and
    // level only fill the header.
    if (zipOpenNewFileInZip4_64(arquivo_, e.nome.constData(), &info, nullptr, 0, nullptr, 0,
                                nullptr, metodo, nivel, 1, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, zip64 ? 1 : 0) != ZIP_OK)
        FalhaGravacao();
    ++entradas_;
}

// Example: 2.5 MiB is written as 1 MiB, 1 MiB, then 0.5 MiB.
void Gravador::Grava(const char* dados, std::size_t tamanho) {
    // The library takes at most an unsigned int at a time.
    while (tamanho > 0) {
        const unsigned parte = unsigned(std::min<std::size_t>(tamanho, kBloco));
        if (zipWriteInFileInZip(arquivo_, dados, parte) != ZIP_OK) FalhaGravacao();
        dados += parte;
        tamanho -= parte;
    }
}

// In raw mode the library does not see the text, so the caller supplies its size and CRC.
void Gravador::FechaEntrada(std::uint64_t original, std::uint32_t crc) {
    if (zipCloseFileInZipRaw64(arquivo_, original, crc) != ZIP_OK) FalhaGravacao();
}

void Gravador::Copia(Leitor& origem) {
    const Entrada& e = origem.Atual();
    int metodo = 0;
    int nivel = 0;
    // Opening with raw set yields the stored bytes untouched and reports their method and level,
    // so the copy gets the same header values.
    if (unzOpenCurrentFile2(origem.arquivo_, &metodo, &nivel, 1) != UNZ_OK) Invalido();
    Abre(e, metodo, nivel, PrecisaZip64(e.original, e.comprimido));
    QByteArray bloco(qsizetype(kBloco), Qt::Uninitialized);
    std::uint64_t copiados = 0;
    for (;;) {
        const int lidos = unzReadCurrentFile(origem.arquivo_, bloco.data(), unsigned(bloco.size()));
        if (lidos < 0) Invalido();
        if (lidos == 0) break;
        Grava(bloco.constData(), std::size_t(lidos));
        copiados += std::uint64_t(lidos);
    }
    // The byte count must match the directory's compressed size, or the copy is rejected.
    if (unzCloseCurrentFile(origem.arquivo_) != UNZ_OK || copiados != e.comprimido) Invalido();
    FechaEntrada(e.original, e.crc);
}

void Gravador::Adiciona(const Entrada& e, const QByteArray& inicio, QFileDevice& meio,
                        const Resumo& resumoMeio, const QByteArray& fim) {
    // Each end is a piece of its own compressor: the first ends on a byte boundary without
    // closing the stream, the last closes it.
    Compressor antes, depois;
    const QByteArray a = antes.Comprime(Vista(inicio), false);
    const QByteArray c = depois.Comprime(Vista(fim), true);
    // The three pieces are byte-aligned, and only c closes the stream, so a, the middle and c
    // together form one raw deflate stream.
    const std::uint64_t original =
        std::uint64_t(inicio.size()) + resumoMeio.original + std::uint64_t(fim.size());
    const std::uint64_t comprimido =
        std::uint64_t(a.size()) + resumoMeio.comprimido + std::uint64_t(c.size());
    // Example: with an empty middle (original 0), combining with length 0 returns the head's CRC
    // unchanged.
    const std::uint32_t crc =
        CrcConcatenado(CrcConcatenado(Crc(Vista(inicio)), resumoMeio.crc, resumoMeio.original),
                       Crc(Vista(fim)), std::uint64_t(fim.size()));
    // DeflateParalelo left the position at the end of meio. Flushing and rewinding lets the whole
    // piece be read back.
    if (!meio.flush() || !meio.seek(0)) throw Erro(motivoFalhaLeitura(meio.fileName()));
    Abre(e, Z_DEFLATED, Z_DEFAULT_COMPRESSION, PrecisaZip64(original, comprimido));
    Grava(a.constData(), std::size_t(a.size()));
    QByteArray bloco(qsizetype(kBloco), Qt::Uninitialized);
    std::uint64_t copiados = 0;
    for (qint64 lidos; (lidos = meio.read(bloco.data(), bloco.size())) > 0;) {
        Grava(bloco.constData(), std::size_t(lidos));
        copiados += std::uint64_t(lidos);
    }
    // This check ensures meio holds exactly what its Resumo described.
    if (copiados != resumoMeio.comprimido) throw Erro(motivoFalhaLeitura(meio.fileName()));
    Grava(c.constData(), std::size_t(c.size()));
    FechaEntrada(original, crc);
}

// The handle is nulled before the result is checked, so the destructor does not close it again
// after a throw.
void Gravador::Fecha() {
    const int r = zipClose(arquivo_, nullptr);
    arquivo_ = nullptr;
    if (r != ZIP_OK) FalhaGravacao();
}

}  // namespace platform::zip
