// A month's export of the city hall through the export screen on a (scaled) installation,
// every built writer timed on its own, against the floor of the same statements fetched
// through the raw Firebird interface (no datasets, no files).
//   bench_exportacao DIR [MES]   DIR made by orvik-mkdb --out DIR [--scale N]; MES 1..12
//                                (default 6)
// The run goes twice: the first warms the engine and lists each writer's statements; the
// second is measured. The floor is the statements without parameters each writer (and the
// checks before the files) prepared, fetched twice, the second measured. Prints one line per
// writer, the total and the process's peak memory.

#include <firebird/Interface.h>
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

#include "export/SequenciaSagres.h"
#include "export/UGeraArquivoTXT.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/BaseDados.h"

namespace {

// The floor: one attachment of the raw OO API, kept open like the program's connection,
// fetching every row of each statement into its message buffer.
class Piso {
public:
    explicit Piso(const QString& banco)
        : master_(Firebird::fb_get_master_interface()), st_(master_->getStatus()) {
        using namespace Firebird;
        provider_ = master_->getDispatcher();
        IXpbBuilder* dpb =
            master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st_, isc_dpb_lc_ctype, "WIN1252");
        const QByteArray caminho = banco.toLocal8Bit();
        att_ = provider_->attachDatabase(&st_, caminho.constData(), dpb->getBufferLength(&st_),
                                         dpb->getBuffer(&st_));
        dpb->dispose();
    }
    ~Piso() {
        att_->detach(&st_);
        provider_->release();
        st_.dispose();
    }
    Piso(const Piso&) = delete;
    Piso& operator=(const Piso&) = delete;

    // Milliseconds to fetch every row of `sqls`.
    double Busca(const QStringList& sqls) {
        using namespace Firebird;
        QElapsedTimer t;
        t.start();
        ITransaction* tra = att_->startTransaction(&st_, 0, nullptr);
        for (const QString& sql : sqls) {
            const QByteArray texto = sql.toLocal8Bit();
            IStatement* stmt = att_->prepare(&st_, tra, 0, texto.constData(), 3,
                                             IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* meta = stmt->getOutputMetadata(&st_);
            std::vector<unsigned char> buffer(meta->getMessageLength(&st_));
            if (stmt->getFlags(&st_) & IStatement::FLAG_HAS_CURSOR) {
                IResultSet* rs = stmt->openCursor(&st_, tra, nullptr, nullptr, meta, 0);
                while (rs->fetchNext(&st_, buffer.data()) == IStatus::RESULT_OK) {
                }
                rs->close(&st_);
            }
            meta->release();
            stmt->free(&st_);
        }
        tra->commit(&st_);
        return double(t.nsecsElapsed()) / 1e6;
    }

private:
    Firebird::IMaster* master_;
    Firebird::ThrowStatusWrapper st_;
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IAttachment* att_ = nullptr;
};

// A statement the floor can replay as it is: it reads rows and takes no parameters.
bool Repetivel(const QString& sql) {
    const QString s = sql.trimmed().toUpper();
    return s.startsWith(QLatin1String("SELECT")) && !sql.contains(u':');
}

struct Escritor {
    double ms = 0;
    QStringList sqls;
};

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_exportacao PASTA [MES] (PASTA criada por orvik-mkdb)\n");
        return 2;
    }
    const QString raiz = QString::fromLocal8Bit(argv[1]);
    const int mes = argc > 2 ? std::atoi(argv[2]) : 6;
    platform::ProgramFolderOverride pasta(raiz + "/programa/");
    platform::dialogs::MessageBoxRecorder caixas;
    shell::Inicio inicio = shell::IniciaPrograma();
    if (!inicio.continua) return 1;
    QTemporaryDir saida;

    // Every built writer wrapped in a stopwatch; the statements prepared meanwhile are its own.
    std::map<QString, Escritor> medidas;
    QString atual = QStringLiteral("(checagens)");
    QElapsedTimer relogio;
    shell::dm->Conexao.onPrepare = [&](const QString& sql) {
        QStringList& l = medidas[atual].sqls;
        if (Repetivel(sql) && !l.contains(sql)) l << sql;
    };
    sagres::Escritores escritores;
    for (const auto& [nome, escritor] : sagres::EscritoresConstruidos())
        escritores[nome] = [&, nome, escritor](TdmGeraArquivoTxt& m, const sagres::Controles& c) {
            atual = nome;
            QElapsedTimer t;
            t.start();
            escritor(m, c);
            medidas[nome].ms = double(t.nsecsElapsed()) / 1e6;
            atual = QStringLiteral("(depois)");
        };

    double totalMs = 0;
    for (int volta = 0; volta < 2; ++volta) {
        for (auto& [nome, e] : medidas) e.ms = 0;
        atual = QStringLiteral("(checagens)");
        TfrmGeraArquivoTXT tela;
        tela.setEscritores(escritores);
        tela.show();
        QApplication::processEvents();
        tela.findChild<QComboBox*>("cboMesSAGRES")->setCurrentIndex(mes - 1);
        tela.findChild<QLineEdit*>("edEmpresa")->setText("1");
        tela.edEmpresaExit();
        tela.findChild<QLineEdit*>("edCaminho")->setText(saida.path() + "/");
        caixas.clear();
        relogio.start();
        tela.findChild<QPushButton*>("btnGeraArq")->click();
        totalMs = double(relogio.nsecsElapsed()) / 1e6;
        tela.close();
    }
    shell::dm->Conexao.onPrepare = nullptr;
    // The checks and what runs around the files: the whole run less the writers.
    double escritoresMs = 0;
    for (const auto& [nome, e] : medidas)
        if (!nome.startsWith(u'(')) escritoresMs += e.ms;
    medidas[QStringLiteral("(checagens)")].ms = totalMs - escritoresMs;
    medidas.erase(QStringLiteral("(depois)"));

    Piso piso(shell::dm->Conexao.params().database);
    double pisoTotal = 0;
    std::printf("%-28s %10s %10s %7s\n", "arquivo", "ms", "piso ms", "razao");
    for (auto& [nome, e] : medidas) {
        piso.Busca(e.sqls);  // warm-up
        const double p = piso.Busca(e.sqls);
        pisoTotal += p;
        std::printf("%-28s %10.1f %10.1f %7.2f\n", nome.toUtf8().constData(), e.ms, p,
                    p > 0 ? e.ms / p : 0.0);
    }
    std::printf("%-28s %10.1f %10.1f %7.2f\n", "TOTAL", totalMs, pisoTotal, totalMs / pisoTotal);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("pico de memoria: %ld MB\n", uso.ru_maxrss / 1024);
    for (const auto& c : caixas.boxes())
        std::fprintf(stderr, "caixa: %s\n", c.caption.toUtf8().constData());
    return 0;
}
