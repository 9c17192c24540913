#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Money.h"

class QFile;
class TdmGeraArquivoTxt;

// The writer frame of the SAGRES text files. A writer is declared as a `Leiaute`: its file
// name, its option check, its month filter, its query, its per-row validation and its record
// as a list of fields. `TdmGeraArquivoTxt::Escreve` runs the declaration: it recreates the
// file, runs the query in the module's cdsAux, validates each row (error rows through
// AdicionaErro), composes each record through the field formatters, writes it in
// Windows-1252 with CR LF, counts the lines and leaves the outcome in STATUS_TXT. A writer
// that fails with an error removes its partial file before the error goes on.
//
//   void TdmGeraArquivoTxt::UnidadeOrcamentaria(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
//     Escreve({
//       .numero = 2,
//       .arquivo = "UnidadeOrcamentaria.txt",
//       .filtroMes = [this] { return " AND " + DtInserirNoPeriodo("T"); },
//       .sql = [this] { return "SELECT ... FROM TABUNIDADE T INNER JOIN DESDIS D ... WHERE ..." +
//                              FiltroEmpresa("D") + FiltraData(); },
//       .valida = [](sagres::Escrita& e) {
//           if (e.texto("UNIDADE").trimmed().isEmpty())
//               e.erro("UNIDADE ORCAMENTARIA", "VÁZIO", "...", "...");
//       },
//       .registro = {campo::Zeros(), campo::Codigo(10, "UNIDADE"), campo::Texto(50, "NOME"),
//                    campo::Numero(6, "CODAUDESP"), campo::Zeros()},
//     }, &cdsXML_Erros);
//   }
namespace sagres {

class Escrita;

// Text as the file can hold it: every user-visible character (grapheme) that Windows-1252
// cannot hold becomes one "?", composed accents are joined first (NFC), so that afterwards
// each character is one UTF-16 unit and one byte of the file. The field formatters count
// UTF-16 units; formatting this text makes their widths the widths of the file.
QString TextoParaArquivo(const QString& texto);

// Defines the error-log fields on `log` (SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO with their
// sizes) and creates it empty and open.
void CriaLogErros(platform::sql::ClientDataset& log);

// A file of the export that cannot be deleted, created or written.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// A text file of the export, written under a partial name of its own (the final name, a mark
// no other run uses, and kSufixoParcial) and given its final name only once whole and on
// disk, so that a run that ends early leaves no file that looks complete and two runs never
// write into one partial file. Opening removes a file of the final name that an
// earlier run left; an object destroyed before `conclui` removes its partial file. A writer
// opens one per file; a file made of many sections (the COP file) hands one to every section.
class ArquivoTexto {
public:
    // Throws ErroArquivo when the old file cannot be removed or the new one created.
    explicit ArquivoTexto(QString nome);
    ~ArquivoTexto();
    ArquivoTexto(const ArquivoTexto&) = delete;
    ArquivoTexto& operator=(const ArquivoTexto&) = delete;

    const QString& nome() const { return nome_; }
    // Appends bytes; throws ErroArquivo when they cannot be written.
    void grava(const QByteArray& bytes);
    // Writes what is pending and gives the file its final name; throws ErroArquivo.
    void conclui();

private:
    QString nome_;
    QString nomeParcial_;
    std::unique_ptr<QFile> arquivo_;
    bool concluido_ = false;
};

// Where a field's value comes from: a column of the current row (or a value the validation
// defined under that name with Escrita::define), or a function of the row, which may name the
// column it reads (the name the error rows give the field).
template <typename T>
class Fonte {
public:
    using Leitura = std::function<T(const Escrita&)>;
    Fonte(const char* coluna) : Fonte(QString::fromUtf8(coluna)) {}
    Fonte(const QString& coluna);
    template <typename F>
    requires(std::is_invocable_r_v<T, F, const Escrita&> && !std::is_convertible_v<F, QString>)
        Fonte(F f)
        : ler_(std::move(f)) {}
    Fonte(QString coluna, Leitura f) : ler_(std::move(f)), coluna_(std::move(coluna)) {}
    T operator()(const Escrita& e) const { return ler_(e); }
    // The column read, empty for a function of the row that names none.
    const QString& coluna() const { return coluna_; }

private:
    Leitura ler_;
    QString coluna_;
};
using FonteTexto = Fonte<QString>;
using FonteValor = Fonte<platform::sql::Money>;
using FonteData = Fonte<QDate>;

// One field of a record: its width and how its text is made. The frame passes the text
// through CampoTexto(largura, ...) once more, so a field always has exactly its width;
// a field of width kSemCorte is written whole.
struct Campo {
    static constexpr int kSemCorte = -1;
    int largura = kSemCorte;
    std::function<QString(const Escrita&)> monta;
};
using Registro = std::vector<Campo>;

// An amount of the current row that its record cannot carry (thrown by the amount fields and
// by Escrita::valor while the frame handles a row; the frame catches it).
struct ValorNaoCabe;

// The field forms of the layouts (each written as CampoTexto(width, form)).
namespace campo {
Campo Zeros();                       // the module's `zeros`, "000000"
Campo Texto(int n, FonteTexto v);    // CampoTexto(n, LimpaTexto(v))
Campo Simples(int n, FonteTexto v);  // CampoTexto(n, v)
Campo Codigo(int n, FonteTexto v);   // CampoTexto(n, ZerosEsquerdaCorta(v, n))
Campo Numero(int n, FonteTexto v);   // CampoTexto(n, CampoNumerico(v, n))
// The amount forms refuse an amount they cannot write whole (one that cannot be read, or
// with more integer digits than the field holds): the frame leaves its record out and
// reports it in the error log, with the bound of the field, instead of cutting it.
Campo Valor(FonteValor v);          // amount, 16 wide, sign lost
Campo ValorComSinal(FonteValor v);  // signed amount, 16 wide
Campo Data(FonteData v);            // ddmmyyyy
Campo SemCorte(FonteTexto v);       // written whole, no final cut
}  // namespace campo

// The declaration of one writer. Hooks are optional unless said otherwise.
struct Leiaute {
    int numero = 0;     // layout number, the SEQ of its error rows
    QString arquivo{};  // file name after CaminhoTXT, e.g. "UnidadeOrcamentaria.txt"
    // Option check, after the file is created: a status ends the writer there with that
    // status and the file empty ("3" for an excluded file, "1" to keep the start status).
    std::function<std::optional<QString>()> opcao{};
    // Month filter: FILTRA_DATA becomes filtroMes() when the period's month is not January,
    // filtroJaneiro() (or empty) in January. Without filtroMes the writer has no month filter
    // and FILTRA_DATA is left alone.
    std::function<QString()> filtroMes{};
    std::function<QString()> filtroJaneiro{};
    // Work the writer does once its file exists, before its query is built (a staging the
    // query then reads).
    std::function<void(Escrita&)> antesDaConsulta{};
    // The query text (required), built after FILTRA_DATA.
    std::function<QString()> sql{};
    // Binds the values of the query's parameters, after its text is set.
    std::function<void(platform::sql::ClientDataset&)> parametros{};
    // The query found no row; the status is already "3".
    std::function<void(Escrita&)> semLinhas{};
    // The query found rows, before the first one is handled.
    std::function<void(Escrita&)> comLinhas{};
    // Per row, before its record: validations (Escrita::erro), values for the record
    // (Escrita::define), or Escrita::naoGrava to leave the row out.
    std::function<void(Escrita&)> valida{};
    // What names the current row, after its place, in the frame's own error rows (an amount
    // its record cannot carry): "CONTA 237110101". Without it the place alone names the row.
    std::function<QString(const Escrita&)> identifica{};
    Registro registro{};
    bool fimDeLinha = true;             // CR LF after each record
    bool somentePrimeiraLinha = false;  // only the query's first row
    bool marcaArquivoExportar = true;   // rows found set ARQUIVOEXPORTAR
    bool statusFornecedor = false;      // outcome in STATUS_TXT_FORNECEDOR, not STATUS_TXT
    // A failure while one row is validated or written: with this hook the writer reports it
    // and goes on with the next row (what the row already wrote stays); without it the
    // writer stops, removes its file and the error goes on.
    std::function<void(Escrita&, const std::exception&)> falhaNaLinha{};
    // After the rows, whether or not there were any.
    std::function<void(Escrita&)> depois{};
};

// One run of a writer, handed to its hooks and to the field sources. The row accessors read
// the current row of the query.
class Escrita {
public:
    // With `destino` the records go into that open file, after what it holds, and the file
    // stays open for the caller (who concludes or abandons it); without it the writer makes
    // its own file, CaminhoTXT + the layout's file name.
    Escrita(TdmGeraArquivoTxt& modulo, const Leiaute& leiaute, platform::sql::ClientDataset* erros,
            ArquivoTexto* destino = nullptr);
    ~Escrita();
    Escrita(const Escrita&) = delete;
    Escrita& operator=(const Escrita&) = delete;

    TdmGeraArquivoTxt& modulo() const { return modulo_; }
    const Leiaute& leiaute() const { return leiaute_; }
    const QString& nomeArquivo() const { return nomeArquivo_; }
    // The query's dataset (the module's cdsAux) on the current row.
    platform::sql::ClientDataset& dados() const;

    // Values of the current row: a value defined for the row wins over the column of the same
    // name. Text is as the file can hold it (TextoParaArquivo); NULL reads as empty text, 0 or
    // an invalid date. An amount that cannot be read as one (stored beyond the range of an
    // exact amount) leaves the row's record out with an error row naming the column, when read
    // while the frame validates a row or composes a record; elsewhere its ConversionError goes
    // on.
    QString texto(const QString& nome) const;
    platform::sql::Money valor(const QString& nome) const;
    QDate data(const QString& nome) const;
    qlonglong inteiro(const QString& nome) const;
    bool nulo(const QString& nome) const;
    // A value for this row's record, read by name like a column.
    void define(const QString& nome, const QString& valor);

    // Error row with the layout's number as SEQ (or `seq`) through AdicionaErro, and the
    // writer's status "0". Needs the error log (the writer's, or else the run's).
    void erro(const QString& tipo, const QString& id, const QString& erro, const QString& solucao);
    void erro(int seq, const QString& tipo, const QString& id, const QString& erro,
              const QString& solucao);
    // The writer's status field (STATUS_TXT, or STATUS_TXT_FORNECEDOR).
    QString& status() const;
    // The current row's record is not written.
    void naoGrava() { grava_ = false; }
    // Records written so far.
    int linhas() const { return linhas_; }
    // Writes one more record made of `registro` (a closing record that no row of the query
    // carries, written from the `depois` hook), with the layout's line end.
    void gravaRegistro(const Registro& registro);

    // Runs the frame; returns the number of records written.
    int executa();

private:
    void gravaBytes(const QByteArray& bytes);
    // The record's text for the current row; the amounts it cannot carry go to `naoCabem` and
    // the first field holding a control character to `comControle`. With `soCabimento` a field
    // that fails otherwise is left out instead of ending the composition.
    QString compoe(const Registro& registro, std::vector<ValorNaoCabe>& naoCabem,
                   QString& comControle, bool soCabimento = false);
    // The amounts of the current row's record that cannot be written, each with its field's
    // bound; a field that cannot be composed (a value a stopped validation left undefined)
    // tells nothing.
    std::vector<ValorNaoCabe> recusadosDoRegistro();
    // The row's validation read an amount it could not: the record stays out, its error row
    // naming the amounts of the record that cannot be written and the one read.
    void linhaNaoCabe(const ValorNaoCabe& lido);
    // A failure of the row's validation that is a sum of amounts beyond the range of Money,
    // with amounts the record cannot carry: their error row, and true; false for any other.
    bool contaNaoCabe(const std::exception& falha);
    // A field of the record `linha` holds a control character: an error row naming the
    // record (an ErroArquivo for a writer without the error log), and "?" in its place.
    void caractereDeControle(const QString& campo, QString& linha);
    // Amounts of the record that cannot be written whole, named by their columns: an error
    // row naming the run's reference, the query's row (with what the layout's `identifica` names),
    // the columns and the bounds that apply (an ErroArquivo for a writer without the error log);
    // the record is left out.
    void valoresNaoCabem(const std::vector<ValorNaoCabe>& valores);
    // "O registro n do arquivo X" (or "... da seção X do arquivo Y"), for the ErroArquivo of a
    // writer without the error log.
    QString registroDoArquivo() const;
    void processaLinhas();
    void percorreLinhas();

    TdmGeraArquivoTxt& modulo_;
    const Leiaute& leiaute_;
    platform::sql::ClientDataset* erros_;
    ArquivoTexto* destino_;                  // the caller's file, or null
    std::unique_ptr<ArquivoTexto> proprio_;  // the writer's own file
    QString nomeArquivo_;
    QHash<QString, QString> definidos_;
    bool grava_ = true;
    bool recusaValores_ = false;  // a row is validated or a record composed
    int linhas_ = 0;
    int linha_ = 0;  // the query's row being written, from 1; 0 outside the rows
};

template <typename T>
Fonte<T>::Fonte(const QString& coluna) : coluna_(coluna) {
    if constexpr (std::is_same_v<T, QString>)
        ler_ = [coluna](const Escrita& e) { return e.texto(coluna); };
    else if constexpr (std::is_same_v<T, platform::sql::Money>)
        ler_ = [coluna](const Escrita& e) { return e.valor(coluna); };
    else
        ler_ = [coluna](const Escrita& e) { return e.data(coluna); };
}

// Thrown by the frame when the program is asked to end while a file is written: the file
// is abandoned (its partial copy removed) and the run ends as a cancelled one. Not an
// std::exception, so no row's error handling takes it for a problem of the data.
struct Interrompido {};

// The ending of the name a file is written under until it is whole; a run removes such
// files that an earlier run left behind when the process was killed.
inline constexpr const char* kSufixoParcial = ".parcial";

// The hidden lock file a run holds in its folder while it writes, so that one run at a time
// writes there (platform::FolderLock).
inline constexpr const char* kArquivoTrava = ".geracao-sagres.trava";

}  // namespace sagres
