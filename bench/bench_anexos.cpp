// Revenue annexes on a large installation: each annex from its print entry to the PDF of its
// preview, against the floor of the same statements fetched through the raw Firebird
// interface (no datasets, no report).
//   bench_anexos DIR      DIR made by orvik-mkdb --out DIR [--scale N]
// Prints one line per annex (best of three runs) and the slowest annex's ratio.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <type_traits>

#include "bench/PisoFirebird.h"
#include "platform/ProgramFolder.h"
#include "platform/report/Preview.h"
#include "reports/uDm_Anexo_II.h"
#include "reports/uDm_Anexo_III.h"
#include "reports/uDm_Anexo_VIII.h"
#include "shell/BaseDados.h"

namespace {

// The period of the run: December, the month with a whole year behind it.
const QString kInicio = QStringLiteral("01.12.2018");
const QString kFim = QStringLiteral("31.12.2018");

// Saves the preview as PDF and closes it as soon as it shows.
class SalvaPreview {
public:
    explicit SalvaPreview(QString pdf) : pdf_(std::move(pdf)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<platform::report::PreviewDialog*>(w);
                    p && p->isVisible()) {
                    p->savePdfTo(pdf_);
                    p->reject();
                }
        });
        timer_.start();
    }

private:
    QString pdf_;
    QTimer timer_;
};

// Statements as the floor runs them: the named parameters written as literals.
QString ComLiterais(QString sql, const std::vector<std::pair<QString, QString>>& valores) {
    for (const auto& [nome, valor] : valores)
        sql.replace(
            QRegularExpression(":" + nome + "\\b", QRegularExpression::CaseInsensitiveOption),
            "'" + valor + "'");
    return sql;
}

template <class F>
double Melhor(F&& f) {
    double melhor = 1e18;
    f();  // warm-up
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        melhor = std::min(melhor, double(t.nsecsElapsed()) / 1e6);
    }
    return melhor;
}

struct Medida {
    const char* anexo;
    double ms, piso;
};

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_anexos PASTA (criada por orvik-mkdb --out PASTA)\n");
        return 2;
    }
    const QString raiz = QString::fromLocal8Bit(argv[1]);
    platform::ProgramFolderOverride pasta(raiz + "/programa/");
    shell::Inicio inicio = shell::IniciaPrograma();
    if (!inicio.continua) return 1;
    const QString banco = raiz + "/ZENP_8/ARQ2018/ZENP2018.FDB";
    QTemporaryDir saida;
    const QString pdf = saida.path() + "/anexo.pdf";
    const std::vector<std::pair<QString, QString>> periodo = {{"INI", kInicio}, {"FIM", kFim}};

    Piso piso(banco);
    std::vector<Medida> medidas;
    // One annex: its module prints to PDF; the statements it ran are then fetched raw.
    auto mede = [&](const char* anexo, auto tipo, auto prepara, auto consultas) {
        QStringList sqls;
        const double ms = Melhor([&] {
            SalvaPreview salva(pdf);
            typename decltype(tipo)::type m(nullptr);
            prepara(m);
            m.imprime();
            sqls = consultas(m);
        });
        medidas.push_back({anexo, ms, Melhor([&] { piso.Busca(sqls); })});
    };
    const std::vector<std::pair<QString, QString>> bimestre = {{"INICIO", "01.11.2018"},
                                                               {"FIM", kFim}};
    mede(
        "TC-02", std::type_identity<TdmAnexo_II>{},
        [&](TdmAnexo_II& m) {
            m.DTAINICIO = kInicio;
            m.DTAFIM = kFim;
        },
        [&](TdmAnexo_II& m) {
            return QStringList{ComLiterais(m.qrTotais.sql(), periodo),
                               ComLiterais(m.sqlContas.sql(), periodo)};
        });
    mede(
        "TC-03", std::type_identity<TdmAnexo_III>{}, [](TdmAnexo_III& m) { m.FormTag = 6; },
        [&](TdmAnexo_III& m) {
            return QStringList{ComLiterais(m.sqlReceitaNivel.sql(), bimestre), m.sqlContas.sql(),
                               m.sqlResumo.sql()};
        });
    mede(
        "TC-08", std::type_identity<TdmAnexo_VIII>{},
        [&](TdmAnexo_VIII& m) {
            m.DTAINICIO = kInicio;
            m.DTAFIM = kFim;
        },
        [&](TdmAnexo_VIII& m) {
            return QStringList{ComLiterais(m.qrTotais.sql(), periodo),
                               ComLiterais(m.sqlReceitas.sql(), periodo)};
        });

    const Medida* lenta = &medidas.front();
    for (const Medida& m : medidas) {
        std::printf(
            "%s: %.0f ms da impressão ao PDF; piso (mesmas consultas pela API do Firebird) "
            "%.0f ms\n",
            m.anexo, m.ms, m.piso);
        if (m.ms > lenta->ms) lenta = &m;
    }
    std::printf("anexo mais lento: %s, razão sobre o piso %.2f\n", lenta->anexo,
                lenta->ms / lenta->piso);
    return QFile::exists(pdf) ? 0 : 1;
}
