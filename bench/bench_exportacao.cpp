// A month's export of the city hall through the export screen on a (scaled) installation,
// every built writer timed on its own, against the floor of the same statements fetched
// through the raw Firebird interface (no datasets, no files).
//   bench_exportacao DIR [MES]   DIR made by orvik-mkdb --out DIR [--scale N]; MES 1..12
//                                (default 6)
// The run goes twice: the first warms the engine and lists each writer's statements; the
// second is measured. The floor is the statements without parameters each writer (and the
// checks before the files) prepared, fetched twice, the second measured. Prints one line per
// writer, the total and the process's peak memory.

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

#include "bench/PisoFirebird.h"
#include "export/SequenciaSagres.h"
#include "export/UGeraArquivoTXT.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/BaseDados.h"

namespace {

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

    Piso piso(shell::dm->Conexao.params().database, "WIN1252");
    double pisoTotal = 0;
    std::printf("%-28s %10s %10s %7s\n", "arquivo", "ms", "piso ms", "razao");
    for (auto& [nome, e] : medidas) {
        piso.Busca(e.sqls);  // warm-up
        QElapsedTimer t;
        t.start();
        piso.Busca(e.sqls);
        const double p = double(t.nsecsElapsed()) / 1e6;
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
