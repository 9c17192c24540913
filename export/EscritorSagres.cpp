#include "export/EscritorSagres.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/DurableFile.h"
#include "platform/FileErrors.h"
#include "platform/report/Format.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/Termination.h"
#include "shell/ValorSagres.h"

namespace sagres {

using platform::sql::ClientDataset;
using platform::sql::FieldDef;
using platform::sql::FieldType;
using platform::sql::Money;

QString TextoParaArquivo(const QString& texto) {
    const QString nfc = texto.normalized(QString::NormalizationForm_C);
    if (platform::text::fitsWindows1252(nfc)) return nfc;
    QString saida;
    saida.reserve(nfc.size());
    QTextBoundaryFinder grafemas(QTextBoundaryFinder::Grapheme, nfc);
    qsizetype inicio = 0;
    for (qsizetype fim = grafemas.toNextBoundary(); fim != -1; fim = grafemas.toNextBoundary()) {
        const QString grafema = nfc.mid(inicio, fim - inicio);
        saida += platform::text::fitsWindows1252(grafema) ? grafema : QStringLiteral("?");
        inicio = fim;
    }
    return saida;
}

namespace {

// A control character (below the blank) other than the line breaks the formatters deal with.
bool EhControle(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 && u != u'\r' && u != u'\n';
}

bool TemControle(QStringView texto) { return std::any_of(texto.begin(), texto.end(), EhControle); }

// The amount a ConversionError is about is a negative one.
bool Negativo(const platform::sql::ConversionError& erro) {
    return erro.subject().trimmed().startsWith(u'-');
}

// The bound of the amounts the program reads exactly, on the side of a refused amount: an
// amount beyond it cannot be read, whatever field is to hold it.
Money LimiteLegivel(bool negativo) {
    return Money::fromUnits(negativo ? std::numeric_limits<int64_t>::min()
                                     : std::numeric_limits<int64_t>::max())
        .rounded(shell::valor_sagres::kDecimais);
}

// The text with each such control character in caret notation (0x1A is "^Z").
QString ControlesVisiveis(const QString& texto) {
    QString saida;
    for (const QChar c : texto) {
        if (EhControle(c)) {
            saida += u'^';
            saida += QChar(char16_t(c.unicode() + 0x40));
        } else {
            saida += c;
        }
    }
    return saida;
}

}  // namespace

// Thrown while the frame handles a row: the column of the amount (empty for a function of the
// row that names none) and the bound that applies to it, the largest amount its field holds
// or, for a negative amount, the smallest.
struct ValorNaoCabe {
    QString coluna;
    Money limite;
};

void CriaLogErros(ClientDataset& log) {
    log.close();
    log.fieldDefs().clear();
    auto campo = [&log](const char* nome, FieldType tipo, int tamanho) {
        FieldDef f;
        f.name = QString::fromLatin1(nome);
        f.type = tipo;
        f.size = tamanho;
        log.addField(f);
    };
    campo("SEQ", FieldType::Integer, 0);
    campo("STATUS", FieldType::String, 1);
    campo("TIPO", FieldType::String, 60);
    campo("ID", FieldType::String, 60);
    campo("ERRO", FieldType::String, 256);
    campo("SOLUCAO", FieldType::Memo, 0);
    log.createDataSet();
}

namespace campo {

Campo Zeros() {
    return {6, [](const Escrita& e) { return e.modulo().zeros; }};
}

Campo Texto(int n, FonteTexto v) {
    return {n, [n, v = std::move(v)](const Escrita& e) { return forma::Texto(n, v(e)); }};
}

Campo Simples(int n, FonteTexto v) {
    return {n, [n, v = std::move(v)](const Escrita& e) { return forma::Simples(n, v(e)); }};
}

Campo Codigo(int n, FonteTexto v) {
    return {n, [n, v = std::move(v)](const Escrita& e) { return forma::Codigo(n, v(e)); }};
}

Campo Numero(int n, FonteTexto v) {
    return {n, [n, v = std::move(v)](const Escrita& e) { return forma::Numero(n, v(e)); }};
}

namespace {

// An amount field's form, whether the form writes the amount whole and its bounds.
template <QString (*Forma)(Money), bool (*Cabe)(Money), Money (*Limite)(bool)>
Campo Montante(FonteValor v) {
    return {forma::kLarguraValor, [v = std::move(v)](const Escrita& e) {
                Money x;
                try {
                    x = v(e);
                } catch (const ValorNaoCabe& lido) {
                    // Beyond even the range of Money: the field's bound is the one to tell.
                    throw ValorNaoCabe{v.coluna().isEmpty() ? lido.coluna : v.coluna(),
                                       Limite(lido.limite < Money())};
                } catch (const platform::sql::ConversionError& erro) {
                    throw ValorNaoCabe{v.coluna(), Limite(Negativo(erro))};
                }
                if (!Cabe(x)) throw ValorNaoCabe{v.coluna(), Limite(x < Money())};
                return Forma(x);
            }};
}

}  // namespace

Campo Valor(FonteValor v) {
    return Montante<forma::Valor, forma::CabeValor, forma::LimiteValor>(std::move(v));
}

Campo ValorComSinal(FonteValor v) {
    return Montante<forma::ValorComSinal, forma::CabeValorComSinal, forma::LimiteValorComSinal>(
        std::move(v));
}

Campo Data(FonteData v) {
    return {forma::kLarguraData,
            [v = std::move(v)](const Escrita& e) { return forma::Data(v(e)); }};
}

Campo SemCorte(FonteTexto v) {
    return {Campo::kSemCorte, [v = std::move(v)](const Escrita& e) { return v(e); }};
}

}  // namespace campo

// -------------------------------------------------------------------------- ArquivoTexto

// A file of the same name from an earlier run goes first: a run that fails leaves none of it.
ArquivoTexto::ArquivoTexto(QString nome) : nome_(std::move(nome)) {
    if (QFile::exists(nome_) && !QFile::remove(nome_))
        throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo \"%1\" para "
                                         "gerá-lo novamente. Verifique se ele está aberto em "
                                         "outro programa.")
                              .arg(nome_));
    // The process and a random mark: a name no other run, here or on another workstation
    // writing into the same folder, is using; created only when it does not exist yet.
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        nomeParcial_ = QStringLiteral("%1.%2-%3%4")
                           .arg(nome_)
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                           .arg(QLatin1String(kSufixoParcial));
        arquivo_ = std::make_unique<QFile>(nomeParcial_);
        if (arquivo_->open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
        if (!QFile::exists(nomeParcial_)) break;
    }
    throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                          .arg(nome_, platform::motivoFalhaGravacao(nomeParcial_)));
}

ArquivoTexto::~ArquivoTexto() {
    if (concluido_) return;
    arquivo_->close();
    QFile::remove(nomeParcial_);
}

void ArquivoTexto::grava(const QByteArray& bytes) {
    if (arquivo_->write(bytes) != bytes.size())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(nome_, arquivo_->errorString()));
}

void ArquivoTexto::conclui() {
    if (!arquivo_->flush())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(nome_, arquivo_->errorString()));
    arquivo_->close();
    // The whole file, on disk, under its final name in one step.
    const QString falha = platform::replaceDurably(nomeParcial_, nome_);
    if (!falha.isEmpty())
        throw ErroArquivo(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(nome_, falha));
    concluido_ = true;
}

// ------------------------------------------------------------------------------- Escrita

Escrita::Escrita(TdmGeraArquivoTxt& modulo, const Leiaute& leiaute, ClientDataset* erros,
                 ArquivoTexto* destino)
    : modulo_(modulo),
      leiaute_(leiaute),
      erros_(erros ? erros : modulo.LogErros),
      destino_(destino) {}

Escrita::~Escrita() = default;

ClientDataset& Escrita::dados() const { return modulo_.cdsAux; }

QString Escrita::texto(const QString& nome) const {
    const auto definido = definidos_.constFind(nome.toUpper());
    if (definido != definidos_.cend()) return *definido;
    return TextoParaArquivo(dados().fieldByName(nome).asString());
}

Money Escrita::valor(const QString& nome) const {
    try {
        const auto definido = definidos_.constFind(nome.toUpper());
        if (definido != definidos_.cend()) return platform::sql::valueToMoney(*definido);
        return dados().fieldByName(nome).asMoney();
    } catch (const platform::sql::ConversionError& erro) {
        if (!recusaValores_) throw;
        throw ValorNaoCabe{nome, LimiteLegivel(Negativo(erro))};
    }
}

QDate Escrita::data(const QString& nome) const {
    const auto definido = definidos_.constFind(nome.toUpper());
    if (definido != definidos_.cend()) return platform::sql::valueToDate(*definido);
    return dados().fieldByName(nome).asDate();
}

qlonglong Escrita::inteiro(const QString& nome) const {
    const auto definido = definidos_.constFind(nome.toUpper());
    if (definido != definidos_.cend()) return platform::sql::valueToInteger(*definido);
    return dados().fieldByName(nome).asInteger();
}

bool Escrita::nulo(const QString& nome) const {
    if (definidos_.contains(nome.toUpper())) return false;
    return dados().fieldByName(nome).isNull();
}

void Escrita::define(const QString& nome, const QString& valor) {
    definidos_.insert(nome.toUpper(), TextoParaArquivo(valor));
}

void Escrita::erro(const QString& tipo, const QString& id, const QString& erro,
                   const QString& solucao) {
    this->erro(leiaute_.numero, tipo, id, erro, solucao);
}

void Escrita::erro(int seq, const QString& tipo, const QString& id, const QString& erro,
                   const QString& solucao) {
    if (!erros_)
        throw std::logic_error("o escritor de " + leiaute_.arquivo.toStdString() +
                               " não recebeu o log de erros");
    modulo_.AdicionaErro(*erros_, seq, tipo, id, erro, solucao);
    status() = QStringLiteral("0");
}

QString& Escrita::status() const {
    return leiaute_.statusFornecedor ? modulo_.STATUS_TXT_FORNECEDOR : modulo_.STATUS_TXT;
}

void Escrita::gravaBytes(const QByteArray& bytes) {
    (destino_ ? *destino_ : *proprio_).grava(bytes);
}

QString Escrita::compoe(const Registro& registro, std::vector<ValorNaoCabe>& naoCabem,
                        QString& comControle, bool soCabimento) {
    const bool antes = std::exchange(recusaValores_, true);
    const auto restaura = qScopeGuard([this, antes] { recusaValores_ = antes; });
    QString linha;
    for (size_t i = 0; i < registro.size(); ++i) {
        const Campo& c = registro[i];
        QString texto;
        try {
            texto = TextoParaArquivo(c.monta(*this));
        } catch (const ValorNaoCabe& v) {
            naoCabem.push_back(v);
            // A function of the row that names no column: the field by its place.
            if (v.coluna.isEmpty()) naoCabem.back().coluna = QStringLiteral("Nº %1").arg(i + 1);
            continue;
        } catch (const std::exception&) {
            if (!soCabimento) throw;
            continue;
        }
        if (c.largura != Campo::kSemCorte) texto = CampoTexto(c.largura, texto);
        if (comControle.isNull() && TemControle(texto)) comControle = texto;
        linha += texto;
    }
    return linha;
}

void Escrita::gravaRegistro(const Registro& registro) {
    std::vector<ValorNaoCabe> naoCabem;
    QString comControle;  // the first field holding a control character
    QString linha = compoe(registro, naoCabem, comControle);
    if (!naoCabem.empty()) {
        valoresNaoCabem(naoCabem);
        return;
    }
    if (!comControle.isNull()) caractereDeControle(comControle, linha);
    gravaBytes(platform::text::toWindows1252(linha));
    if (leiaute_.fimDeLinha) gravaBytes(QByteArrayLiteral("\r\n"));
    ++linhas_;
    if (modulo_.aoGravarRegistro) modulo_.aoGravarRegistro(leiaute_.arquivo, linhas_);
}

std::vector<ValorNaoCabe> Escrita::recusadosDoRegistro() {
    // A validation that stopped half-way may have left undefined a value some field reads:
    // that field tells nothing, while every amount field still tells its own bound.
    std::vector<ValorNaoCabe> naoCabem;
    QString comControle;
    compoe(leiaute_.registro, naoCabem, comControle, true);
    return naoCabem;
}

void Escrita::linhaNaoCabe(const ValorNaoCabe& lido) {
    // The record's fields tell the bounds of the file; the amount read is named too when no
    // field of the record holds it.
    std::vector<ValorNaoCabe> naoCabem = recusadosDoRegistro();
    const auto mesma = [&lido](const ValorNaoCabe& v) {
        return v.coluna.compare(lido.coluna, Qt::CaseInsensitive) == 0;
    };
    if (std::none_of(naoCabem.begin(), naoCabem.end(), mesma)) naoCabem.push_back(lido);
    valoresNaoCabem(naoCabem);
}

bool Escrita::contaNaoCabe(const std::exception& falha) {
    // A sum or product of amounts beyond the range of Money has an amount beyond every field of
    // the files: the record refuses it, and the row is its error row.
    const auto* conversao = dynamic_cast<const platform::sql::ConversionError*>(&falha);
    if (!conversao || conversao->kind() != platform::sql::ErrorKind::MoneyOverflow) return false;
    const std::vector<ValorNaoCabe> naoCabem = recusadosDoRegistro();
    if (naoCabem.empty()) return false;
    valoresNaoCabem(naoCabem);
    return true;
}

void Escrita::caractereDeControle(const QString& campo, QString& linha) {
    // A control character left in a field by an older version (a character the database could
    // not hold stored as byte 0x1A) would shift or cut the audit court's reading of the
    // record: the record names it in the log, so the run is no success, and the file gets a
    // "?" in its place.
    const QString texto = TextoAparado(ControlesVisiveis(campo));
    const QString registro = QString::number(linhas_ + 1);
    if (!erros_) {
        // No log to hold the row: the writer stops, and its file with it.
        throw ErroArquivo(registroDoArquivo() +
                          QStringLiteral(" contém um caractere de controle no texto \"%1\". "
                                         "Corrija o texto no cadastro de origem e gere o "
                                         "arquivo novamente.")
                              .arg(texto));
    }
    erro(QStringLiteral("ARQUIVO ") + leiaute_.arquivo.toUpper(),
         QStringLiteral("REGISTRO ") + registro,
         QStringLiteral("CARACTERE DE CONTROLE NO TEXTO: ") + texto,
         QStringLiteral("CORRIJA O TEXTO NO CADASTRO DE ORIGEM E GERE O ARQUIVO NOVAMENTE"));
    for (QChar& c : linha)
        if (EhControle(c)) c = u'?';
}

QString Escrita::registroDoArquivo() const {
    const QString registro = QString::number(linhas_ + 1);
    const QString arquivo = QFileInfo(nomeArquivo_).fileName();
    return destino_ ? QStringLiteral("O registro %1 da seção \"%2\" do arquivo %3")
                          .arg(registro, leiaute_.arquivo, arquivo)
                    : QStringLiteral("O registro %1 do arquivo %2").arg(registro, arquivo);
}

void Escrita::valoresNaoCabem(const std::vector<ValorNaoCabe>& valores) {
    // Cut to the field's width, the amount would reach the audit court as another amount: the
    // record stays out of the file and the log names it, so the run is no success.
    QStringList campos;
    std::optional<Money> maior;  // the tightest bound on each side
    std::optional<Money> menor;
    for (const ValorNaoCabe& v : valores) {
        const QString campo = v.coluna.toUpper();
        if (!campos.contains(campo)) campos << campo;
        if (v.limite < Money())
            menor = menor ? std::max(*menor, v.limite) : v.limite;
        else
            maior = maior ? std::min(*maior, v.limite) : v.limite;
    }
    const auto texto = [](Money limite) {
        return platform::report::formatValue(QVariant::fromValue(limite), QStringLiteral(",0.00"));
    };
    QStringList limites;
    if (menor) limites << QStringLiteral("DE NO MÍNIMO ") + texto(*menor);
    if (maior) limites << QStringLiteral("DE ATÉ ") + texto(*maior);
    const QString valor = QStringLiteral("UM VALOR ") + limites.join(QStringLiteral(" E "));
    if (!erros_) {
        throw ErroArquivo(registroDoArquivo() +
                          QStringLiteral(" tem um valor maior do que o arquivo comporta (%1). "
                                         "Informe no cadastro de origem %2 e gere o arquivo "
                                         "novamente.")
                              .arg(campos.join(QStringLiteral(", ")), valor.toLower()));
    }
    erro(
        QStringLiteral("ARQUIVO ") + leiaute_.arquivo.toUpper(),
        QStringLiteral("MÊS %1 LINHA %2")
                .arg(modulo_.Referencia())
                .arg(linha_ > 0 ? linha_ : linhas_ + 1) +
            (leiaute_.identifica && linha_ > 0 ? u' ' + leiaute_.identifica(*this) : QString()),
        (campos.size() == 1 ? QStringLiteral("VALOR MAIOR DO QUE O ARQUIVO COMPORTA NO CAMPO ")
                            : QStringLiteral("VALOR MAIOR DO QUE O ARQUIVO COMPORTA NOS CAMPOS ")) +
            campos.join(QStringLiteral(", ")),
        QStringLiteral("INFORME NO CADASTRO DE ORIGEM %1 E GERE O ARQUIVO NOVAMENTE").arg(valor));
}

void Escrita::processaLinhas() {
    ClientDataset& cds = dados();
    // The lookups a writer runs for each row share one transaction, the writer's, instead
    // of starting and committing one each. The rows' work only reads (a writer that stores
    // rows runs in a transaction of its own, started before), so the transaction is a
    // read-only one, which the engine starts and ends without writing a page.
    platform::sql::Connection* conexao =
        cds.providerQuery() ? cds.providerQuery()->connection() : nullptr;
    const bool transacaoPropria = conexao && !conexao->inTransaction();
    if (transacaoPropria) conexao->startTransaction(platform::sql::Connection::Access::ReadOnly);
    try {
        percorreLinhas();
    } catch (...) {
        if (transacaoPropria && conexao->inTransaction()) conexao->rollback();
        throw;
    }
    if (transacaoPropria && conexao->inTransaction()) conexao->commit();
}

void Escrita::percorreLinhas() {
    ClientDataset& cds = dados();
    linha_ = 0;
    for (cds.first(); !cds.eof(); cds.next()) {
        if (platform::terminationRequested()) throw Interrompido{};
        ++linha_;
        definidos_.clear();
        grava_ = true;
        try {
            {
                const bool antes = std::exchange(recusaValores_, true);
                const auto restaura = qScopeGuard([this, antes] { recusaValores_ = antes; });
                if (leiaute_.valida) leiaute_.valida(*this);
            }
            if (grava_) gravaRegistro(leiaute_.registro);
        } catch (const ValorNaoCabe& lido) {
            linhaNaoCabe(lido);
        } catch (const ErroArquivo&) {
            throw;  // a file that cannot be written is never a row's problem
        } catch (const std::exception& e) {
            if (!contaNaoCabe(e)) {
                if (!leiaute_.falhaNaLinha) throw;
                leiaute_.falhaNaLinha(*this, e);
            }
        }
        if (leiaute_.somentePrimeiraLinha) break;
    }
    linha_ = 0;
    definidos_.clear();
}

int Escrita::executa() {
    status() = QStringLiteral("1");
    linhas_ = 0;
    if (destino_) {
        nomeArquivo_ = destino_->nome();
    } else {
        nomeArquivo_ = modulo_.CaminhoTXT + leiaute_.arquivo;
        proprio_ = std::make_unique<ArquivoTexto>(nomeArquivo_);
    }
    try {
        const std::optional<QString> opcao =
            leiaute_.opcao ? leiaute_.opcao() : std::optional<QString>();
        if (opcao) {
            status() = *opcao;
        } else {
            if (leiaute_.filtroMes) {
                if (modulo_.MesDoPeriodo() != QLatin1StringView("01"))
                    modulo_.FILTRA_DATA = leiaute_.filtroMes();
                else
                    modulo_.FILTRA_DATA =
                        leiaute_.filtroJaneiro ? leiaute_.filtroJaneiro() : QString();
            }
            if (leiaute_.antesDaConsulta) leiaute_.antesDaConsulta(*this);
            ClientDataset& cds = dados();
            cds.close();
            cds.setCommandText(leiaute_.sql());
            if (leiaute_.parametros) leiaute_.parametros(cds);
            cds.open();
            if (cds.isEmpty()) {
                status() = QStringLiteral("3");
                if (leiaute_.semLinhas) leiaute_.semLinhas(*this);
            } else {
                if (leiaute_.marcaArquivoExportar) modulo_.ARQUIVOEXPORTAR = true;
                if (leiaute_.comLinhas) leiaute_.comLinhas(*this);
                processaLinhas();
            }
            if (leiaute_.depois) leiaute_.depois(*this);
        }
        if (platform::terminationRequested()) throw Interrompido{};
        if (proprio_) proprio_->conclui();
    } catch (...) {
        // Nothing half-written stays in the folder to be sent.
        proprio_.reset();
        throw;
    }
    return linhas_;
}

}  // namespace sagres
