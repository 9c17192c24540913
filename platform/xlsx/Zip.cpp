#include "platform/xlsx/Zip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <thread>

#include "platform/FileErrors.h"

namespace platform::zip {

namespace {

constexpr std::uint32_t kAssinaturaLocal = 0x04034b50;
constexpr std::uint32_t kAssinaturaCentral = 0x02014b50;
constexpr std::uint32_t kAssinaturaFim = 0x06054b50;
constexpr std::uint16_t kVersao = 20;  // deflate, no zip64
constexpr std::uint64_t kLimite = std::numeric_limits<std::uint32_t>::max();

// Bytes handed to one worker: large enough that a block's start-up cost does not count,
// small enough that the blocks in flight stay a few megabytes.
constexpr std::size_t kBloco = std::size_t(1) << 20;
constexpr std::size_t kJanela = std::size_t(1) << 15;  // deflate's window: the dictionary

std::uint16_t Le16(const char* p) {
    return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}
std::uint32_t Le32(const char* p) {
    return std::uint32_t(Le16(p)) | std::uint32_t(Le16(p + 2)) << 16;
}
void Poe16(QByteArray& b, std::uint16_t v) {
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}
void Poe32(QByteArray& b, std::uint32_t v) {
    Poe16(b, std::uint16_t(v & 0xffff));
    Poe16(b, std::uint16_t(v >> 16));
}

[[noreturn]] void Invalido() {
    throw Erro(QStringLiteral("o arquivo intermediário da planilha não é um arquivo zip legível"));
}
[[noreturn]] void FalhaGravacao(QFileDevice& f) { throw Erro(motivoFalhaGravacao(f.fileName())); }
[[noreturn]] void SemMemoria() {
    throw Erro(QStringLiteral("não há memória para compactar a planilha"));
}

QByteArray Le(QFileDevice& f, std::uint64_t inicio, std::uint64_t tamanho) {
    if (!f.seek(qint64(inicio))) Invalido();
    QByteArray b = f.read(qint64(tamanho));
    if (std::uint64_t(b.size()) != tamanho) Invalido();
    return b;
}

// The fields the local header and the central directory share, from the version needed to
// extract on: the sizes and CRC are always there (no data descriptor follows the data).
void PoeDescricao(QByteArray& b, const Entrada& e) {
    Poe16(b, kVersao);
    Poe16(b, 0);  // flags
    Poe16(b, e.metodo);
    Poe16(b, e.hora);
    Poe16(b, e.data);
    Poe32(b, e.crc);
    Poe32(b, e.comprimido);
    Poe32(b, e.original);
    Poe16(b, std::uint16_t(e.nome.size()));
    Poe16(b, 0);  // extra
}

// Where an entry's data begins: after its local header, whose name and extra field may differ
// in length from the central directory's.
std::uint64_t InicioDados(QFileDevice& arquivo, const Entrada& e) {
    const QByteArray local = Le(arquivo, e.inicioLocal, 30);
    if (Le32(local.constData()) != kAssinaturaLocal) Invalido();
    return std::uint64_t(e.inicioLocal) + 30 + Le16(local.constData() + 26) +
           Le16(local.constData() + 28);
}

// A raw deflate stream (no zlib header) at the library's default level, the one the
// spreadsheet library uses for the other parts of the file.
struct Compressor {
    z_stream z{};
    Compressor() {
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            SemMemoria();
    }
    ~Compressor() { deflateEnd(&z); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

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
            if (r == Z_STREAM_END || (!ultimo && r == Z_OK && z.avail_out > 0)) break;
            if (r != Z_OK && r != Z_BUF_ERROR) SemMemoria();
            saida.resize(saida.size() * 2);
        }
        saida.resize(qsizetype(escritos));
        return saida;
    }
};

std::string_view Vista(const QByteArray& b) { return {b.constData(), std::size_t(b.size())}; }

std::uint32_t Crc(std::string_view dados) {
    return std::uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(dados.data()), dados.size()));
}

// The CRC-32 of `a` followed by `b`, from each one's CRC and b's length.
std::uint32_t CrcConcatenado(std::uint32_t a, std::uint32_t b, std::uint64_t tamanhoB) {
    return std::uint32_t(crc32_combine64(a, b, z_off64_t(tamanhoB)));
}

// The data of an entry, as stored (still compressed).
QByteArray DadosBrutos(QFileDevice& arquivo, const Entrada& e) {
    return Le(arquivo, InicioDados(arquivo, e), e.comprimido);
}

}  // namespace

DeflateParalelo::DeflateParalelo(QFileDevice& destino)
    : destino_(destino),
      limite_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8)) {
    atual_.reserve(kBloco + kBloco / 4);
}

DeflateParalelo::~DeflateParalelo() {
    for (auto& f : pendentes_)
        if (f.valid()) f.wait();
}

void DeflateParalelo::Escreve(std::string_view dados) {
    atual_.append(dados);
    if (atual_.size() >= kBloco) Envia();
}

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
    if (atual_.size() >= kJanela) {
        dicionario = atual_.substr(atual_.size() - kJanela);
    } else {
        const std::size_t antigos = std::min(dicionario_.size(), kJanela - atual_.size());
        dicionario = dicionario_.substr(dicionario_.size() - antigos) + atual_;
    }
    pendentes_.push_back(std::async(
        std::launch::async, [bloco = std::move(atual_), anterior = std::move(dicionario_)] {
            Compressor c;
            if (!anterior.empty() &&
                deflateSetDictionary(&c.z, reinterpret_cast<const Bytef*>(anterior.data()),
                                     uInt(anterior.size())) != Z_OK)
                SemMemoria();
            Bloco b;
            b.comprimido = c.Comprime(bloco, false);
            b.crc = Crc(bloco);
            b.original = bloco.size();
            return b;
        }));
    dicionario_ = std::move(dicionario);
    atual_ = std::string();
    atual_.reserve(kBloco + kBloco / 4);
}

void DeflateParalelo::GravaMaisAntigo() {
    Bloco b = pendentes_.front().get();
    pendentes_.pop_front();
    if (destino_.write(b.comprimido) != b.comprimido.size()) FalhaGravacao(destino_);
    resumo_.crc = CrcConcatenado(resumo_.crc, b.crc, b.original);
    resumo_.original += b.original;
    resumo_.comprimido += std::uint64_t(b.comprimido.size());
}

Resumo DeflateParalelo::Termina() {
    Envia();
    while (!pendentes_.empty()) GravaMaisAntigo();
    if (!destino_.flush()) FalhaGravacao(destino_);
    return resumo_;
}

std::vector<Entrada> LeEntradas(QFileDevice& arquivo) {
    const std::uint64_t tamanho = std::uint64_t(arquivo.size());
    if (tamanho < 22) Invalido();
    // The end record is the last 22 bytes, or sits before a comment of up to 64 KiB.
    const std::uint64_t cauda = std::min<std::uint64_t>(tamanho, 22 + 0xffff);
    const QByteArray fim = Le(arquivo, tamanho - cauda, cauda);
    qsizetype p = fim.size() - 22;
    while (p >= 0 && Le32(fim.constData() + p) != kAssinaturaFim) --p;
    if (p < 0) Invalido();
    const char* r = fim.constData() + p;
    const std::uint16_t total = Le16(r + 10);
    const std::uint32_t tamanhoDiretorio = Le32(r + 12);
    const std::uint32_t inicioDiretorio = Le32(r + 16);
    if (std::uint64_t(inicioDiretorio) + tamanhoDiretorio > tamanho) Invalido();
    const QByteArray dir = Le(arquivo, inicioDiretorio, tamanhoDiretorio);

    std::vector<Entrada> entradas;
    qsizetype i = 0;
    for (int n = 0; n < total; ++n) {
        if (i + 46 > dir.size()) Invalido();
        const char* c = dir.constData() + i;
        if (Le32(c) != kAssinaturaCentral) Invalido();
        const std::uint16_t bandeiras = Le16(c + 8);
        if (bandeiras & 1) Invalido();  // encrypted
        Entrada e;
        e.metodo = Le16(c + 10);
        e.hora = Le16(c + 12);
        e.data = Le16(c + 14);
        e.crc = Le32(c + 16);
        e.comprimido = Le32(c + 20);
        e.original = Le32(c + 24);
        const std::uint16_t nome = Le16(c + 28);
        const std::uint16_t extra = Le16(c + 30);
        const std::uint16_t comentario = Le16(c + 32);
        e.inicioLocal = Le32(c + 42);
        if (i + 46 + nome > dir.size()) Invalido();
        e.nome = dir.mid(i + 46, nome);
        i += 46 + nome + extra + comentario;
        entradas.push_back(std::move(e));
    }
    return entradas;
}

QByteArray Conteudo(QFileDevice& arquivo, const Entrada& e) {
    QByteArray bruto = DadosBrutos(arquivo, e);
    QByteArray dados;
    if (e.metodo == 0) {
        dados = std::move(bruto);
    } else if (e.metodo == 8) {
        dados.resize(qsizetype(e.original));
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) SemMemoria();
        z.next_in = reinterpret_cast<Bytef*>(bruto.data());
        z.avail_in = uInt(bruto.size());
        z.next_out = reinterpret_cast<Bytef*>(dados.data());
        z.avail_out = uInt(dados.size());
        const int r = inflate(&z, Z_FINISH);
        const bool inteiro = r == Z_STREAM_END && z.total_out == e.original;
        inflateEnd(&z);
        if (!inteiro) Invalido();
    } else {
        Invalido();
    }
    if (Crc(Vista(dados)) != e.crc) Invalido();
    return dados;
}

void Gravador::Grava(const QByteArray& bytes) {
    if (std::uint64_t(destino_.pos()) + std::uint64_t(bytes.size()) > kLimite)
        throw Erro(QStringLiteral("o arquivo passaria de 4 GB"));
    if (destino_.write(bytes) != bytes.size()) FalhaGravacao(destino_);
}

void Gravador::Grava(QFileDevice& origem, std::uint64_t inicio, std::uint64_t tamanho) {
    if (!origem.seek(qint64(inicio))) Invalido();
    while (tamanho > 0) {
        const QByteArray b = origem.read(qint64(std::min<std::uint64_t>(tamanho, kBloco)));
        if (b.isEmpty()) Invalido();
        Grava(b);
        tamanho -= std::uint64_t(b.size());
    }
}

void Gravador::CabecalhoLocal(const Entrada& e) {
    QByteArray h;
    Poe32(h, kAssinaturaLocal);
    PoeDescricao(h, e);
    h.append(e.nome);
    Grava(h);
}

void Gravador::Copia(QFileDevice& origem, const Entrada& e) {
    const std::uint64_t inicio = InicioDados(origem, e);
    Entrada copia = e;
    copia.inicioLocal = std::uint32_t(destino_.pos());
    CabecalhoLocal(copia);
    Grava(origem, inicio, e.comprimido);
    gravadas_.push_back(std::move(copia));
}

void Gravador::Adiciona(Entrada e, const QByteArray& inicio, QFileDevice& meio,
                        const Resumo& resumoMeio, const QByteArray& fim) {
    // Each end is a piece of its own compressor: the first ends on a byte boundary without
    // closing the stream, the last closes it.
    Compressor antes, depois;
    const QByteArray a = antes.Comprime(Vista(inicio), false);
    const QByteArray c = depois.Comprime(Vista(fim), true);
    const std::uint64_t original =
        std::uint64_t(inicio.size()) + resumoMeio.original + std::uint64_t(fim.size());
    const std::uint64_t comprimido =
        std::uint64_t(a.size()) + resumoMeio.comprimido + std::uint64_t(c.size());
    if (original > kLimite || comprimido > kLimite)
        throw Erro(QStringLiteral("a folha passaria de 4 GB"));
    e.metodo = 8;
    e.crc = CrcConcatenado(CrcConcatenado(Crc(Vista(inicio)), resumoMeio.crc, resumoMeio.original),
                           Crc(Vista(fim)), std::uint64_t(fim.size()));
    e.comprimido = std::uint32_t(comprimido);
    e.original = std::uint32_t(original);
    e.inicioLocal = std::uint32_t(destino_.pos());
    CabecalhoLocal(e);
    Grava(a);
    if (!meio.flush()) FalhaGravacao(meio);
    Grava(meio, 0, std::uint64_t(meio.size()));
    Grava(c);
    gravadas_.push_back(std::move(e));
}

void Gravador::Fecha() {
    const std::uint64_t inicio = std::uint64_t(destino_.pos());
    QByteArray dir;
    for (const Entrada& e : gravadas_) {
        Poe32(dir, kAssinaturaCentral);
        Poe16(dir, kVersao);  // made by: MS-DOS attributes, version 2.0
        PoeDescricao(dir, e);
        Poe16(dir, 0);  // comment
        Poe16(dir, 0);  // disk
        Poe16(dir, 0);  // internal attributes
        Poe32(dir, 0);  // external attributes
        Poe32(dir, e.inicioLocal);
        dir.append(e.nome);
    }
    if (gravadas_.size() > 0xffff) throw Erro(QStringLiteral("o arquivo teria entradas demais"));
    const std::uint32_t tamanho = std::uint32_t(dir.size());
    Poe32(dir, kAssinaturaFim);
    Poe16(dir, 0);  // this disk
    Poe16(dir, 0);  // the directory's disk
    Poe16(dir, std::uint16_t(gravadas_.size()));
    Poe16(dir, std::uint16_t(gravadas_.size()));
    Poe32(dir, tamanho);
    Poe32(dir, std::uint32_t(inicio));
    Poe16(dir, 0);  // comment
    Grava(dir);
    if (!destino_.flush()) FalhaGravacao(destino_);
}

}  // namespace platform::zip
