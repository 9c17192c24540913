#include "platform/xlsx/Workbook.h"

#include <xlsxwriter.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include "platform/DurableFile.h"
#include "platform/FileErrors.h"
#include "platform/xlsx/FolhaContinua.h"
#include "platform/xlsx/Zip.h"

namespace platform::xlsx {

namespace {

// The library refuses these numbers of rows and columns; checked here so that
// the message names the cell.
constexpr int kLinhas = 1048576;
constexpr int kColunas = 16384;
// The longest text a cell holds, in characters.
constexpr size_t kTextoMaximo = 32767;

// The sheet's part in the library's file, and what it holds where the cells go when it has none.
constexpr const char* kParteFolha = "xl/worksheets/sheet1.xml";
constexpr std::string_view kSemCelulas = "<sheetData/>";
constexpr std::string_view kSemDimensao = "<dimension ref=\"A1\"/>";

AberturaSimulada*& simulacaoAtiva() {
    static AberturaSimulada* a = nullptr;
    return a;
}

// The temporary files of a workbook go to its target folder under names that tell what they
// were, should a run be interrupted.
QString ModeloTemporario(const QFileInfo& destino) {
    return destino.absolutePath() + "/~" + destino.completeBaseName() + ".XXXXXX.tmp";
}

// A name of the target folder not taken yet, reserved by creating the file.
QString Reserva(const QFileInfo& destino) {
    QTemporaryFile reserva(ModeloTemporario(destino));
    reserva.setAutoRemove(false);
    if (!reserva.open()) return {};
    return reserva.fileName();
}

}  // namespace

// The streamed sheet of constant-memory mode: its cells' XML, deflated on other threads into
// a temporary file of the target folder, removed with it.
struct Workbook::Continua {
    QTemporaryFile corpo;
    std::unique_ptr<zip::DeflateParalelo> deflate;
    std::unique_ptr<FolhaContinua> folha;
};

Workbook::Workbook(QString arquivo, Opcoes opcoes)
    : arquivo_(QFileInfo(arquivo).absoluteFilePath()), memoriaConstante_(opcoes.memoriaConstante) {
    const QFileInfo destino(arquivo_);
    if (!QFileInfo(destino.absolutePath()).isDir() || destino.isDir())
        Falha(motivoFalhaGravacao(arquivo_));
    // The temporary names are reserved in the target folder, so the final rename
    // never crosses file systems.
    temporario_ = Reserva(destino);
    if (temporario_.isEmpty()) Falha(motivoFalhaGravacao(arquivo_));
    if (memoriaConstante_) {
        intermediario_ = Reserva(destino);
        continua_ = std::make_unique<Continua>();
        continua_->corpo.setFileTemplate(ModeloTemporario(destino));
        if (intermediario_.isEmpty() || !continua_->corpo.open()) {
            Descarta();
            Falha(motivoFalhaGravacao(arquivo_));
        }
        continua_->deflate = std::make_unique<zip::DeflateParalelo>(continua_->corpo);
        continua_->folha = std::make_unique<FolhaContinua>(
            [d = continua_->deflate.get()](std::string_view xml) { d->Escreve(xml); },
            [this](int estilo) { return int(lxw_format_get_xf_index(formatos_[size_t(estilo)])); });
    }

    pastaTemporarios_ = QFile::encodeName(QDir::toNativeSeparators(destino.absolutePath()));
    lxw_workbook_options o{};
    o.constant_memory = memoriaConstante_ ? LXW_TRUE : LXW_FALSE;
    o.tmpdir = pastaTemporarios_.data();
    o.use_zip64 = LXW_FALSE;
    const QByteArray nome = QFile::encodeName(memoriaConstante_ ? intermediario_ : temporario_);
    livro_ = workbook_new_opt(nome.constData(), &o);
    if (!livro_) {
        Descarta();
        Falha(QStringLiteral("a biblioteca de planilhas não pôde iniciar o arquivo"));
    }
    folha_ = workbook_add_worksheet(livro_, nullptr);
    if (!folha_) {
        Descarta();
        Falha(QStringLiteral("a biblioteca de planilhas não pôde criar a folha"));
    }
}

Workbook::~Workbook() { Descarta(); }

void Workbook::Descarta() {
    if (livro_) {
        // Closing is the only way the library frees a workbook; what it
        // writes goes to the temporary name, removed right after.
        workbook_close(livro_);
        livro_ = nullptr;
        folha_ = nullptr;
    }
    continua_.reset();
    for (QString* nome : {&temporario_, &intermediario_}) {
        if (!nome->isEmpty()) QFile::remove(*nome);
        nome->clear();
    }
}

void Workbook::Falha(const QString& motivo) {
    throw Erro(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2.")
                   .arg(QDir::toNativeSeparators(arquivo_), motivo));
}

void Workbook::Verifica(int codigo) {
    if (codigo == LXW_NO_ERROR) return;
    const QString motivo = codigo == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED
                               ? QStringLiteral("um texto passa de 32.767 caracteres")
                               : QStringLiteral("erro da biblioteca de planilhas (%1)")
                                     .arg(QString::fromUtf8(lxw_strerror(lxw_error(codigo))));
    Descarta();
    Falha(motivo);
}

int Workbook::Formato(const Estilo& estilo) {
    if (!estilo.negrito && estilo.mascara.isEmpty()) return 0;
    auto [it, novo] = estilos_.try_emplace(estilo, int(formatos_.size()));
    if (novo) {
        lxw_format* f = workbook_add_format(livro_);
        if (estilo.negrito) format_set_bold(f);
        if (!estilo.mascara.isEmpty())
            format_set_num_format(f, estilo.mascara.toUtf8().constData());
        formatos_.push_back(f);
    }
    return it->second;
}

template <typename F>
void Workbook::NaFolha(F&& passo) {
    try {
        passo(*continua_);
    } catch (const zip::Erro& e) {
        Descarta();
        Falha(e.motivo());
    }
}

void Workbook::Celula(int linha, int coluna) {
    if (!livro_) Falha(QStringLiteral("a planilha já foi fechada"));
    if (linha < 1 || linha > kLinhas || coluna < 1 || coluna > kColunas)
        Falha(QStringLiteral("a célula (%1, %2) está fora da folha").arg(linha).arg(coluna));
    if (linha < linhaAtual_)
        Falha(QStringLiteral("a linha %1 veio depois da linha %2").arg(linha).arg(linhaAtual_));
    linhaAtual_ = linha;
}

void Workbook::Largura(int coluna, double caracteres) {
    if (!livro_) Falha(QStringLiteral("a planilha já foi fechada"));
    if (coluna < 1 || coluna > kColunas)
        Falha(QStringLiteral("a coluna %1 está fora da folha").arg(coluna));
    Verifica(worksheet_set_column(folha_, lxw_col_t(coluna - 1), lxw_col_t(coluna - 1), caracteres,
                                  nullptr));
}

void Workbook::Texto(int linha, int coluna, const QString& valor, const Estilo& estilo) {
    Celula(linha, coluna);
    const QByteArray utf8 = valor.toUtf8();
    if (!memoriaConstante_) {
        Verifica(worksheet_write_string(folha_, lxw_row_t(linha - 1), lxw_col_t(coluna - 1),
                                        utf8.constData(), formatos_[size_t(Formato(estilo))]));
        return;
    }
    // The text ends where the library would end it: at the first null character.
    const std::string_view texto(utf8.constData());
    if (lxw_utf8_strlen(texto.data()) > kTextoMaximo)
        Verifica(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
    const int f = Formato(estilo);
    NaFolha([&](Continua& c) { c.folha->Texto(linha, coluna, texto, f); });
}

void Workbook::Inteiro(int linha, int coluna, long long valor, const Estilo& estilo) {
    Numero(linha, coluna, double(valor), estilo);
}

void Workbook::Numero(int linha, int coluna, double valor, const Estilo& estilo) {
    Celula(linha, coluna);
    const int f = Formato(estilo);
    if (memoriaConstante_)
        NaFolha([&](Continua& c) { c.folha->Numero(linha, coluna, valor, f); });
    else
        Verifica(worksheet_write_number(folha_, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), valor,
                                        formatos_[size_t(f)]));
}

void Workbook::Data(int linha, int coluna, const QDate& valor, const Estilo& estilo) {
    Celula(linha, coluna);
    if (!valor.isValid()) return;
    lxw_datetime d{valor.year(), valor.month(), valor.day(), 0, 0, 0.0};
    const int f = Formato(estilo);
    if (memoriaConstante_)
        NaFolha([&](Continua& c) {
            c.folha->Numero(linha, coluna, lxw_datetime_to_excel_datetime(&d), f);
        });
    else
        Verifica(worksheet_write_datetime(folha_, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), &d,
                                          formatos_[size_t(f)]));
}

void Workbook::Fecha() {
    if (!livro_) Falha(QStringLiteral("a planilha já foi fechada"));
    zip::Resumo corpo;
    if (memoriaConstante_)
        NaFolha([&](Continua& c) {
            c.folha->Termina();
            corpo = c.deflate->Termina();
        });
    const lxw_error r = workbook_close(livro_);
    livro_ = nullptr;
    folha_ = nullptr;
    if (r != LXW_NO_ERROR) {
        Descarta();
        Falha(QStringLiteral("erro da biblioteca de planilhas (%1)")
                  .arg(QString::fromUtf8(lxw_strerror(r))));
    }
    if (memoriaConstante_) NaFolha([&](Continua&) { Monta(corpo); });
    // Replaces an older file in one step, the new one on disk first.
    const QString falha = replaceDurably(temporario_, arquivo_);
    if (!falha.isEmpty()) {
        Descarta();
        Falha(falha);
    }
    temporario_.clear();
    Descarta();
}

// The file the user gets: the library's parts as it compressed them, its sheet's part with
// the streamed cells put where the library would have written them.
void Workbook::Monta(const zip::Resumo& corpo) {
    zip::Leitor origem(intermediario_);
    zip::Gravador gravador(temporario_);
    FolhaContinua& folha = *continua_->folha;
    while (origem.Proxima()) {
        const zip::Entrada& e = origem.Atual();
        if (e.nome != kParteFolha || folha.vazia()) {
            gravador.Copia(origem);
            continue;
        }
        const QByteArray xml = origem.Conteudo();
        const qsizetype celulas = xml.indexOf(kSemCelulas);
        const qsizetype dimensao = xml.indexOf(kSemDimensao);
        if (celulas < 0 || dimensao < 0 || dimensao > celulas)
            throw zip::Erro(
                QStringLiteral("a folha da biblioteca de planilhas veio num formato "
                               "inesperado"));
        QByteArray inicio = xml.left(celulas) + "<sheetData>";
        inicio.replace(dimensao, qsizetype(kSemDimensao.size()),
                       "<dimension ref=\"" + folha.Dimensao() + "\"/>");
        const QByteArray fim = "</sheetData>" + xml.mid(celulas + qsizetype(kSemCelulas.size()));
        gravador.Adiciona(e, inicio, continua_->corpo, corpo, fim);
    }
    gravador.Fecha();
}

bool AbreComProgramaPadrao(const QString& arquivo) {
    if (AberturaSimulada* s = simulacaoAtiva()) return s->registra(arquivo);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

AberturaSimulada::AberturaSimulada(bool resposta)
    : resposta_(resposta), anterior_(simulacaoAtiva()) {
    simulacaoAtiva() = this;
}

AberturaSimulada::~AberturaSimulada() { simulacaoAtiva() = anterior_; }

bool AberturaSimulada::registra(const QString& arquivo) {
    arquivos_ << arquivo;
    return resposta_;
}

}  // namespace platform::xlsx
