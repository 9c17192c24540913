// The spreadsheet writer: a small workbook read back cell by cell from the
// zip's XML, in both memory modes, and what a failure leaves in the folder;
// its zip layer at the limits of the classic format.
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <clocale>
#include <map>
#include <string>
#include <variant>

#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/Zip.h"
#include "support/LeitorXlsx.h"

namespace {

using platform::xlsx::Estilo;
using platform::xlsx::Workbook;
using testsupport::LeitorXlsx;

QString U8(const char* s) { return QString::fromUtf8(s); }

// The small sheet both modes write.
void Escreve(Workbook& w) {
    w.Largura(1, 10);
    w.Largura(2, 52);
    w.Texto(1, 1, U8("HISTÓRICO"), {true, {}});
    w.Texto(1, 2, U8("Ação de saúde – São João"));
    w.Inteiro(2, 1, 1234567);
    w.Numero(2, 2, 1234.5, {false, "#,##0.00"});
    w.Data(3, 1, QDate(2018, 1, 1), {false, "dd/mm/yyyy"});
    w.Data(3, 2, QDate(), {false, "dd/mm/yyyy"});
    w.Texto(4, 28, "0101", {});
}

// Names of the entries of a folder, hidden ones included.
QStringList Conteudo(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class XlsxModos : public ::testing::TestWithParam<bool> {};

TEST_P(XlsxModos, CellsReadBackWithTheirFormats) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + "/teste.xlsx";
    {
        Workbook w(arquivo, {GetParam()});
        Escreve(w);
        w.Fecha();
    }
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{"teste.xlsx"});
    const LeitorXlsx l(arquivo);
    const auto a1 = l.celula("A1");
    EXPECT_EQ(a1.valor, U8("HISTÓRICO"));
    EXPECT_TRUE(a1.negrito);
    EXPECT_EQ(l.valor("B1"), U8("Ação de saúde – São João"));
    EXPECT_FALSE(l.celula("B1").negrito);
    EXPECT_EQ(l.celula("A2").tipo, "n");
    EXPECT_EQ(l.valor("A2"), "1234567");
    EXPECT_EQ(l.valor("B2").toDouble(), 1234.5);
    EXPECT_EQ(l.celula("B2").mascara, "#,##0.00");
    // 1 January 2018 is day 43101 of the spreadsheet calendar.
    EXPECT_EQ(l.valor("A3"), "43101");
    EXPECT_EQ(l.celula("A3").mascara, "dd/mm/yyyy");
    EXPECT_FALSE(l.tem("B3"));
    // A code stays text, its leading zero kept.
    EXPECT_NE(l.celula("AB4").tipo, "n");
    EXPECT_EQ(l.valor("AB4"), "0101");
    // Widths are stored with the program's padding, under one character more.
    EXPECT_GE(l.largura(1), 10.0);
    EXPECT_LT(l.largura(1), 11.0);
    EXPECT_GE(l.largura(2), 52.0);
    EXPECT_LT(l.largura(2), 53.0);
    // Constant memory writes its texts inline, the normal mode shares them.
    EXPECT_EQ(l.textosCompartilhados(), !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modos, XlsxModos, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "MemoriaConstante" : "Normal"; });

TEST(Xlsx, BothModesGiveTheSameCells) {
    QTemporaryDir pasta;
    QMap<QString, QString> celulas[2];
    for (int modo = 0; modo < 2; ++modo) {
        const QString arquivo = pasta.path() + QStringLiteral("/m%1.xlsx").arg(modo);
        Workbook w(arquivo, {modo == 0});
        Escreve(w);
        w.Fecha();
        const LeitorXlsx l(arquivo);
        for (auto it = l.celulas().begin(); it != l.celulas().end(); ++it)
            celulas[modo][it.key()] = it->valor + "|" + it->mascara + "|" +
                                      (it->negrito ? "b" : "") + "|" +
                                      (it->tipo == "n" ? "n" : "t");
    }
    EXPECT_EQ(celulas[0].size(), 6);
    EXPECT_EQ(celulas[0], celulas[1]);
}

// A run that fails half-way, in the library or in the caller, leaves the
// older file as it was and nothing else.
TEST(Xlsx, AFailureHalfWayKeepsTheOlderFileAndLeavesNoTemporary) {
    for (const bool memoria : {true, false}) {
        for (const bool daBiblioteca : {true, false}) {
            SCOPED_TRACE(memoria ? "constant memory" : "normal");
            SCOPED_TRACE(daBiblioteca ? "library refuses a cell" : "caller raises");
            QTemporaryDir pasta;
            const QString arquivo = pasta.path() + "/planilha.xlsx";
            {
                QFile antigo(arquivo);
                ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
                antigo.write("antigo");
            }
            QString mensagem;
            try {
                Workbook w(arquivo, {memoria});
                // Enough rows that compressed blocks are on their way when the run fails.
                for (int r = 1; r <= 40000; ++r) w.Texto(r, 1, QStringLiteral("linha %1").arg(r));
                if (daBiblioteca)
                    w.Texto(40001, 1, QString(40000, u'x'));  // longer than a cell holds
                else
                    throw std::runtime_error("falha do chamador");
                w.Fecha();
            } catch (const platform::xlsx::Erro& e) {
                mensagem = e.mensagem();
            } catch (const std::runtime_error&) {
            }
            if (daBiblioteca) {
                EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(arquivo)))
                    << mensagem.toStdString();
                EXPECT_TRUE(mensagem.startsWith(U8("Não foi possível gravar a planilha")));
            }
            EXPECT_EQ(Conteudo(pasta.path()), QStringList{"planilha.xlsx"});
            QFile antigo(arquivo);
            ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
            EXPECT_EQ(antigo.readAll(), "antigo");
        }
    }
}

TEST(Xlsx, ErrorsNameTheFile) {
    QTemporaryDir pasta;
    const QString semPasta = pasta.path() + "/nao-existe/planilha.xlsx";
    try {
        Workbook w(semPasta);
        FAIL() << "a workbook in a missing folder was started";
    } catch (const platform::xlsx::Erro& e) {
        EXPECT_EQ(e.mensagem(), U8("Não foi possível gravar a planilha \"%1\": a pasta não existe.")
                                    .arg(QDir::toNativeSeparators(semPasta)));
    }
    // Rows out of order are refused in both modes alike.
    for (const bool memoria : {true, false}) {
        Workbook w(pasta.path() + "/ordem.xlsx", {memoria});
        w.Texto(2, 1, "b");
        EXPECT_THROW(w.Texto(1, 1, "a"), platform::xlsx::Erro);
    }
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{});
}

// In constant-memory mode the sheet's XML is written by the class, not by the
// library. The same cells written straight through the library in that mode
// must give the same file, part by part, byte by byte.
struct CelulaTeste {
    int linha;
    int coluna;
    std::variant<QString, double, QDate> valor;
    Estilo estilo;
};

using Celulas = std::vector<CelulaTeste>;

const Estilo kNegrito{true, {}};
const Estilo kValor{false, "#,##0.00"};
const Estilo kData{false, "dd/mm/yyyy"};

void PelaClasse(const QString& arquivo, const Celulas& celulas) {
    Workbook w(arquivo, {true});
    w.Largura(1, 10);
    w.Largura(3, 20.5);
    for (const auto& c : celulas) {
        if (auto t = std::get_if<QString>(&c.valor)) w.Texto(c.linha, c.coluna, *t, c.estilo);
        if (auto n = std::get_if<double>(&c.valor)) w.Numero(c.linha, c.coluna, *n, c.estilo);
        if (auto d = std::get_if<QDate>(&c.valor)) w.Data(c.linha, c.coluna, *d, c.estilo);
    }
    w.Fecha();
}

// The library on its own, each look's format added when first used, as the class does.
void PelaBiblioteca(const QString& arquivo, const Celulas& celulas) {
    // The library writes numbers with printf: the reference is taken in the C locale.
    const std::string numerico = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook* livro = workbook_new_opt(nome.constData(), &o);
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    worksheet_set_column(folha, 0, 0, 10, nullptr);
    worksheet_set_column(folha, 2, 2, 20.5, nullptr);
    std::map<Estilo, lxw_format*> formatos;
    for (const auto& c : celulas) {
        lxw_format* f = nullptr;
        if (c.estilo.negrito || !c.estilo.mascara.isEmpty()) {
            auto [it, novo] = formatos.try_emplace(c.estilo, nullptr);
            if (novo) {
                it->second = workbook_add_format(livro);
                if (c.estilo.negrito) format_set_bold(it->second);
                if (!c.estilo.mascara.isEmpty())
                    format_set_num_format(it->second, c.estilo.mascara.toUtf8().constData());
            }
            f = it->second;
        }
        const lxw_row_t r = lxw_row_t(c.linha - 1);
        const lxw_col_t k = lxw_col_t(c.coluna - 1);
        if (auto t = std::get_if<QString>(&c.valor))
            worksheet_write_string(folha, r, k, t->toUtf8().constData(), f);
        if (auto n = std::get_if<double>(&c.valor)) worksheet_write_number(folha, r, k, *n, f);
        // The class leaves the cell of an invalid date empty.
        if (auto d = std::get_if<QDate>(&c.valor); d && d->isValid()) {
            lxw_datetime dt{d->year(), d->month(), d->day(), 0, 0, 0.0};
            worksheet_write_datetime(folha, r, k, &dt, f);
        }
    }
    workbook_close(livro);
    std::setlocale(LC_NUMERIC, numerico.c_str());
}

// Every part but the one that holds the time the file was made.
void EsperaIguais(const QString& nosso, const QString& referencia) {
    for (const char* parte :
         {"\\[Content_Types\\].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels",
          "xl/worksheets/sheet1.xml", "xl/workbook.xml", "xl/theme/theme1.xml", "xl/styles.xml",
          "docProps/app.xml"}) {
        SCOPED_TRACE(parte);
        const QByteArray esperado = LeitorXlsx::Parte(referencia, parte);
        ASSERT_FALSE(esperado.isEmpty());
        const QByteArray obtido = LeitorXlsx::Parte(nosso, parte);
        if (obtido.size() < 4000 && esperado.size() < 4000)
            EXPECT_EQ(obtido.toStdString(), esperado.toStdString());
        else
            EXPECT_TRUE(obtido == esperado)
                << obtido.size() << " bytes against " << esperado.size();
    }
    // Every entry's data checks against its CRC.
    QProcess teste;
    teste.start(QStringLiteral("unzip"), {"-tq", nosso});
    ASSERT_TRUE(teste.waitForFinished(60000));
    EXPECT_EQ(teste.exitCode(), 0) << teste.readAllStandardOutput().toStdString();
}

Celulas Variados() {
    Celulas c;
    int r = 1;
    c.push_back({r, 1, U8("HISTÓRICO"), kNegrito});
    c.push_back({r, 2, U8(" a<b>&\"' "), {}});
    // Control characters, markup and the blanks that ask to be kept.
    ++r;
    for (int k = 1; k < 128; ++k)
        c.push_back({r + k / 16, 1 + k % 16, "a" + QString(QChar(k)) + "b", {}});
    r += 9;
    int k = 1;
    for (const char* t :
         {" a", "a ", "\ta", "a\t", "\na", "a\n", "\ra", "a\r", "\va", "\fa", "_x0041_",
          "\xc2\xa0"
          "a",
          "Ação – “São João” €", "x\x01y\x1f\tz\n"})
        c.push_back({r, k++, U8(t), {}});
    // A text with a null character ends there, as the library reads it.
    c.push_back({r, k++, QStringLiteral("antes") + QChar(0) + QStringLiteral("depois"), {}});
    // Empty texts: a blank cell with a look, nothing without one.
    ++r;
    c.push_back({r, 1, QString(), kValor});
    c.push_back({r, 2, QString(), {}});
    c.push_back({r, 3, QString(""), kNegrito});
    // Numbers at sixteen significant digits, in every notation printf chooses.
    ++r;
    k = 1;
    for (double v : {0.0,
                     -0.0,
                     1.0,
                     -1.0,
                     0.1,
                     -0.1,
                     0.30000000000000004,
                     1234567.125,
                     1e15,
                     1e16,
                     1e20,
                     123456789012345678.0,
                     1e-4,
                     1e-5,
                     1e-7,
                     2.5e-300,
                     1.7976931348623157e308,
                     4.9e-324,
                     43131.0,
                     1.0 / 3.0,
                     -2.0 / 3.0,
                     99999999999999.99})
        c.push_back({r, k++, v, k % 2 ? kValor : Estilo{}});
    // Dates, around the calendar's false leap day and before it.
    ++r;
    k = 1;
    for (const QDate& d :
         {QDate(2018, 1, 31), QDate(1900, 1, 1), QDate(1900, 2, 28), QDate(1900, 3, 1),
          QDate(1899, 12, 31), QDate(1800, 6, 15), QDate(2099, 12, 31), QDate()})
        c.push_back({r, k++, d, kData});
    // Cells of a row out of column order, one written twice (the last write wins), and a
    // format first used by a later column.
    ++r;
    c.push_back({r, 5, U8("quinta"), {}});
    c.push_back({r, 2, 2.0, Estilo{true, "0.000"}});
    c.push_back({r, 3, U8("terceira"), Estilo{true, "@"}});
    c.push_back({r, 2, U8("segunda, de novo"), {}});
    // Rows left out, and a far column.
    r += 3;
    c.push_back({r, 28, U8("AB"), {}});
    c.push_back({r, 16384, U8("XFD"), kNegrito});
    return c;
}

TEST(XlsxMemoriaConstante, WritesWhatTheLibraryWritesForTheSameCells) {
    const std::vector<std::pair<const char*, Celulas>> casos{
        {"variety of cells", Variados()},
        {"no cell", {}},
        {"one cell", {{3, 2, U8("só"), {}}}},
        {"only an empty text without a look", {{1, 1, QString(), {}}}},
        {"only a blank with a look", {{4, 3, QString(), kNegrito}}},
        {"a text of the longest length",
         {{1, 1, QString(32767, QChar(0xE7)), {}}, {2, 1, "<" + QString(32766, u'a'), {}}}},
    };
    QTemporaryDir pasta;
    int n = 0;
    for (const auto& [nome, celulas] : casos) {
        SCOPED_TRACE(nome);
        const QString nosso = pasta.path() + QStringLiteral("/nosso%1.xlsx").arg(n);
        const QString referencia = pasta.path() + QStringLiteral("/ref%1.xlsx").arg(n++);
        PelaClasse(nosso, celulas);
        PelaBiblioteca(referencia, celulas);
        EsperaIguais(nosso, referencia);
    }
}

// A sheet of many megabytes goes out in many compressed blocks, each started
// from the text before it; the file reads back whole and the same.
TEST(XlsxMemoriaConstante, ALargeSheetIsTheSameAfterBeingCompressedInBlocks) {
    Celulas celulas;
    for (int r = 1; r <= 40000; ++r) {
        celulas.push_back({r, 1, QStringLiteral("empenho %1").arg(r * 7919 % 100003), {}});
        celulas.push_back({r, 2, r * 1.25, kValor});
        celulas.push_back({r, 3, QDate(2018, 1, 1).addDays(r % 365), kData});
        celulas.push_back({r, 4, U8("Fornecedor de São João – lote %1").arg(r % 97), {}});
    }
    QTemporaryDir pasta;
    PelaClasse(pasta.path() + "/nosso.xlsx", celulas);
    PelaBiblioteca(pasta.path() + "/ref.xlsx", celulas);
    EXPECT_GT(LeitorXlsx::Parte(pasta.path() + "/nosso.xlsx", "xl/worksheets/sheet1.xml").size(),
              5 << 20);
    EsperaIguais(pasta.path() + "/nosso.xlsx", pasta.path() + "/ref.xlsx");
}

// One character more than a cell holds is refused, counted in characters, not bytes.
TEST(XlsxMemoriaConstante, TheTextLimitCountsCharacters) {
    QTemporaryDir pasta;
    Workbook w(pasta.path() + "/limite.xlsx", {true});
    w.Texto(1, 1, QString(32767, QChar(0xE7)));
    EXPECT_THROW(w.Texto(2, 1, QString(32768, QChar(0xE7))), platform::xlsx::Erro);
    EXPECT_EQ(Conteudo(pasta.path()), QStringList{});
}

// Compressed data that cannot be written is an error, not a short file.
TEST(XlsxMemoriaConstante, ACompressedStreamThatCannotBeWrittenIsAnError) {
    QTemporaryDir pasta;
    QFile leitura(pasta.path() + "/so-leitura");
    ASSERT_TRUE(leitura.open(QIODevice::WriteOnly));
    leitura.close();
    ASSERT_TRUE(leitura.open(QIODevice::ReadOnly));
    platform::zip::DeflateParalelo d(leitura);
    d.Escreve(std::string(3 << 20, 'x'));
    EXPECT_THROW(d.Termina(), platform::zip::Erro);
}

// The zip layer on its own, at the limits of the classic format, read back by the unzip tool
// and by the layer.
class ZipLimites : public ::testing::Test {
protected:
    // What `unzip` prints for `argumentos`, after checking it succeeded.
    static QString Unzip(const QStringList& argumentos) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), argumentos);
        EXPECT_TRUE(unzip.waitForFinished(120000));
        const QString saida = QString::fromUtf8(unzip.readAllStandardOutput());
        EXPECT_EQ(unzip.exitCode(), 0) << saida.toStdString();
        return saida;
    }
    static std::vector<std::pair<QByteArray, std::uint64_t>> Entradas(const QString& arquivo) {
        platform::zip::Leitor l(arquivo);
        std::vector<std::pair<QByteArray, std::uint64_t>> entradas;
        while (l.Proxima()) entradas.emplace_back(l.Atual().nome, l.Atual().original);
        return entradas;
    }

    QTemporaryDir pasta;
    QTemporaryFile vazio;
    platform::zip::Entrada entrada{{}, 0x00210000};  // 1 January 1980
};

// A count of 0xFFFF in the end record tells a reader to look for the zip64 one: an archive
// holds 65,534 entries and refuses the next rather than write that count without it.
TEST_F(ZipLimites, TheEntryWhoseCountWouldNeedZip64IsRefused) {
    ASSERT_TRUE(vazio.open());
    const QString arquivo = pasta.path() + "/muitas.zip";
    {
        platform::zip::Gravador g(arquivo);
        for (int i = 0; i < 0xfffe; ++i) {
            entrada.nome = QByteArray::number(i);
            g.Adiciona(entrada, entrada.nome, vazio, {}, {});
        }
        entrada.nome = "uma a mais";
        EXPECT_THROW(g.Adiciona(entrada, entrada.nome, vazio, {}, {}), platform::zip::Erro);
        g.Fecha();
    }
    Unzip({"-tq", arquivo});
    const auto entradas = Entradas(arquivo);
    ASSERT_EQ(entradas.size(), 0xfffeu);
    EXPECT_EQ(entradas.back(), std::make_pair(QByteArray("65533"), std::uint64_t(5)));
}

// A size of 0xFFFFFFFF goes to a zip64 field: in a field of 32 bits that value tells the
// reader to look for one. The entry's data is deflated once per MiB, the piece of a MiB of
// zeros written again and again.
TEST_F(ZipLimites, AnEntryOfFourGigabytesLessOneByteHasItsSizeInAZip64Field) {
    constexpr qsizetype kMiB = 1 << 20;
    const std::string zeros(kMiB, '\0');
    // Each piece ends on a byte boundary; all but the first start from the zeros before them.
    auto pedaco = [&](bool comDicionario) {
        z_stream z{};
        EXPECT_EQ(
            deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
        if (comDicionario)
            deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(zeros.data()), 1 << 15);
        QByteArray saida(kMiB, Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = uInt(zeros.size());
        z.next_out = reinterpret_cast<Bytef*>(saida.data());
        z.avail_out = uInt(saida.size());
        EXPECT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);
        EXPECT_EQ(z.avail_in, 0u);
        saida.resize(qsizetype(z.total_out));
        deflateEnd(&z);
        return saida;
    };
    auto crc = [](const char* dados, qsizetype tamanho) {
        return std::uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(dados), size_t(tamanho)));
    };
    // 4,095 MiB in the middle, then one MiB less one byte of text: 0xFFFFFFFF bytes.
    QTemporaryFile meio;
    ASSERT_TRUE(meio.open());
    platform::zip::Resumo resumo;
    const QByteArray primeiro = pedaco(false), seguinte = pedaco(true);
    for (int i = 0; i < 4095; ++i) {
        const QByteArray& p = i == 0 ? primeiro : seguinte;
        ASSERT_EQ(meio.write(p), p.size());
        resumo.crc = std::uint32_t(crc32_combine64(resumo.crc, crc(zeros.data(), kMiB), kMiB));
        resumo.original += kMiB;
        resumo.comprimido += std::uint64_t(p.size());
    }
    const QByteArray fim(kMiB - 1, 'x');
    ASSERT_TRUE(vazio.open());
    const QString arquivo = pasta.path() + "/grande.zip";
    {
        platform::zip::Gravador g(arquivo);
        entrada.nome = "grande";
        g.Adiciona(entrada, {}, meio, resumo, fim);
        entrada.nome = "depois";
        g.Adiciona(entrada, "depois", vazio, {}, {});
        g.Fecha();
    }
    // The central directory: inflating the large entry would take seconds, the tool checks
    // the one after it.
    Unzip({"-tq", arquivo, "depois"});
    const QString central = Unzip({"-Zv", arquivo, "grande"});
    const auto crcTotal = crc32_combine64(resumo.crc, crc(fim.data(), fim.size()), fim.size());
    for (const QString& linha :
         {QStringLiteral("uncompressed size: +4294967295 bytes"),
          QStringLiteral("32-bit CRC value \\(hex\\): +%1").arg(crcTotal, 8, 16, QChar('0')),
          QStringLiteral("PKWARE 64-bit sizes")})
        EXPECT_TRUE(central.contains(QRegularExpression(linha))) << linha.toStdString();
    // The local header, at the start of the file: both sizes in its zip64 field.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray local = f.read(30 + 6 + 20);
    ASSERT_EQ(local.size(), 56);
    auto campo = [&](int inicio, int bytes) {
        std::uint64_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(local[inicio + i]);
        return v;
    };
    EXPECT_EQ(campo(0, 4), 0x04034b50u);
    EXPECT_EQ(campo(18, 4), 0xffffffffu);  // compressed
    EXPECT_EQ(campo(22, 4), 0xffffffffu);  // uncompressed
    EXPECT_EQ(local.mid(30, 6), "grande");
    EXPECT_EQ(campo(28, 2), 20u);  // extra field
    EXPECT_EQ(campo(36, 2), 1u);   // zip64
    EXPECT_EQ(campo(40, 8), 0xffffffffu);
    const std::vector<std::pair<QByteArray, std::uint64_t>> esperadas{{"grande", 0xffffffffu},
                                                                      {"depois", 6}};
    EXPECT_EQ(Entradas(arquivo), esperadas);
    platform::zip::Leitor l(arquivo);
    ASSERT_TRUE(l.Proxima());
    EXPECT_GT(l.Atual().comprimido, resumo.comprimido);
    EXPECT_EQ(campo(48, 8), l.Atual().comprimido);
}

TEST(Xlsx, OpeningGoesThroughTheReplaceableHook) {
    platform::xlsx::AberturaSimulada abre(false);
    EXPECT_FALSE(platform::xlsx::AbreComProgramaPadrao("/tmp/a.xlsx"));
    EXPECT_EQ(abre.arquivos(), QStringList{"/tmp/a.xlsx"});
}

}  // namespace
