// The audit court's spreadsheet of the whole exercise on a large installation, in one of three
// runs, each in a process of its own so that its peak resident memory is its own:
//   bench_planilha DIR piso       the sheet's statement fetched through the raw Firebird interface
//   bench_planilha DIR constante  the sheet written in constant-memory mode
//   bench_planilha DIR normal     the sheet written with every cell kept in memory
// DIR is made by orvik-mkdb --out DIR [--scale N]. Prints rows, seconds and peak memory. A
// third argument names a file where the written sheet is kept (to compare two builds' sheets).

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "bench/PisoFirebird.h"
#include "platform/ProgramFolder.h"
#include "reports/UFrmPlanilhaExecel.h"
#include "reports/uDm_PlanilhaExcel.h"
#include "shell/BaseDados.h"

namespace {

// Peak resident memory of this process, in MB (VmHWM of /proc/self/status).
double PicoMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: bench_planilha PASTA piso|constante|normal [ARQUIVO]\n");
        return 2;
    }
    const QString raiz = QString::fromLocal8Bit(argv[1]);
    const char* modo = argv[2];
    const QString ini = QStringLiteral("'01.01.2018'");
    const QString fim = QStringLiteral("'31.12.2018'");
    QElapsedTimer t;
    long long linhas = 0;
    if (std::strcmp(modo, "piso") == 0) {
        Piso piso(raiz + "/ZENP_8/ARQ2018/ZENP2018.FDB");
        t.start();
        linhas = piso.Busca({TdmPlanilhaExcel::Comando(false, ini, fim, false, false)});
    } else {
        platform::ProgramFolderOverride pasta(raiz + "/programa/");
        shell::Inicio inicio = shell::IniciaPrograma();
        if (!inicio.continua) return 1;
        QTemporaryDir saida;
        const QString arquivo = saida.path() + "/PlanilhaTCE.xlsx";
        t.start();
        TdmPlanilhaExcel dm;
        dm.preparaDadosPlanilha(QString(), ini, fim, false, false);
        linhas = TFrmPlanilhaExecel::GravaPlanilha(dm.sqlDESPESA, arquivo,
                                                   {std::strcmp(modo, "constante") == 0});
        dm.sqlDESPESA.close();
        if (!QFile::exists(arquivo)) return 1;
        if (argc > 3) {
            const QString copia = QString::fromLocal8Bit(argv[3]);
            QFile::remove(copia);
            if (!QFile::copy(arquivo, copia)) return 1;
        }
    }
    std::printf("%s: %lld linhas, %.2f s, pico de memória %.0f MB\n", modo, linhas,
                double(t.nsecsElapsed()) / 1e9, PicoMb());
    return 0;
}
