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

namespace platform::xlsx {

namespace {

// The library refuses these numbers of rows and columns; checked here so that
// the message names the cell.
constexpr int kLinhas = 1048576;
constexpr int kColunas = 16384;

AberturaSimulada*& simulacaoAtiva() {
    static AberturaSimulada* a = nullptr;
    return a;
}

}  // namespace

Workbook::Workbook(QString arquivo, Opcoes opcoes)
    : arquivo_(QFileInfo(arquivo).absoluteFilePath()), memoriaConstante_(opcoes.memoriaConstante) {
    const QFileInfo destino(arquivo_);
    if (!QFileInfo(destino.absolutePath()).isDir() || destino.isDir())
        Falha(motivoFalhaGravacao(arquivo_));
    // The temporary name is reserved in the target folder, so the final rename
    // never crosses file systems and an interrupted run leaves a name that
    // tells what it was.
    QTemporaryFile reserva(destino.absolutePath() + "/~" + destino.completeBaseName() +
                           ".XXXXXX.tmp");
    reserva.setAutoRemove(false);
    if (!reserva.open()) Falha(motivoFalhaGravacao(arquivo_));
    temporario_ = reserva.fileName();
    reserva.close();

    pastaTemporarios_ = QFile::encodeName(QDir::toNativeSeparators(destino.absolutePath()));
    lxw_workbook_options o{};
    o.constant_memory = memoriaConstante_ ? LXW_TRUE : LXW_FALSE;
    o.tmpdir = pastaTemporarios_.data();
    o.use_zip64 = LXW_FALSE;
    const QByteArray nome = QFile::encodeName(temporario_);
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
    if (!temporario_.isEmpty()) {
        QFile::remove(temporario_);
        temporario_.clear();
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

lxw_format* Workbook::Formato(const Estilo& estilo) {
    if (!estilo.negrito && estilo.mascara.isEmpty()) return nullptr;
    auto [it, novo] = formatos_.try_emplace(estilo, nullptr);
    if (novo) {
        lxw_format* f = workbook_add_format(livro_);
        if (estilo.negrito) format_set_bold(f);
        if (!estilo.mascara.isEmpty())
            format_set_num_format(f, estilo.mascara.toUtf8().constData());
        it->second = f;
    }
    return it->second;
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
    Verifica(worksheet_write_string(folha_, lxw_row_t(linha - 1), lxw_col_t(coluna - 1),
                                    valor.toUtf8().constData(), Formato(estilo)));
}

void Workbook::Inteiro(int linha, int coluna, long long valor, const Estilo& estilo) {
    Numero(linha, coluna, double(valor), estilo);
}

void Workbook::Numero(int linha, int coluna, double valor, const Estilo& estilo) {
    Celula(linha, coluna);
    Verifica(worksheet_write_number(folha_, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), valor,
                                    Formato(estilo)));
}

void Workbook::Data(int linha, int coluna, const QDate& valor, const Estilo& estilo) {
    Celula(linha, coluna);
    if (!valor.isValid()) return;
    lxw_datetime d{valor.year(), valor.month(), valor.day(), 0, 0, 0.0};
    Verifica(worksheet_write_datetime(folha_, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), &d,
                                      Formato(estilo)));
}

void Workbook::Fecha() {
    if (!livro_) Falha(QStringLiteral("a planilha já foi fechada"));
    const lxw_error r = workbook_close(livro_);
    livro_ = nullptr;
    folha_ = nullptr;
    if (r != LXW_NO_ERROR) {
        Descarta();
        Falha(QStringLiteral("erro da biblioteca de planilhas (%1)")
                  .arg(QString::fromUtf8(lxw_strerror(r))));
    }
    // Replaces an older file in one step, the new one on disk first.
    const QString falha = replaceDurably(temporario_, arquivo_);
    if (!falha.isEmpty()) {
        Descarta();
        Falha(falha);
    }
    temporario_.clear();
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
