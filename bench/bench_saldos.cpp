// Times the balance files (45 and 46) of the city hall for March and for the yearly closing on
// an installation built by orvik-mkdb, and leaves the statements each writer ran in the output
// folder so that the raw fetch of the same statements can be timed beside them
// (run-saldos.sh). Usage: bench_saldos <installation> <output folder>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "export/EscritorSagres.h"
#include "export/SaldosSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/ProgramFolder.h"
#include "platform/sql/ClientDataset.h"
#include "shell/BaseDados.h"

namespace {

void Grava(const QString& caminho, const QString& sql) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(sql.toUtf8() + ";\n");
}

// Best wall time in milliseconds of three runs after a warm-up run.
template <class F>
qint64 Melhor(F f) {
    f();
    qint64 melhor = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        const qint64 ms = t.elapsed();
        if (melhor < 0 || ms < melhor) melhor = ms;
    }
    return melhor;
}

int Registros(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\r\n")) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: bench_saldos <instalação> <pasta de saída>\n");
        return 2;
    }
    const QString saida = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + "/";
    platform::ProgramFolderOverride pasta(QDir(QString::fromLocal8Bit(argv[1])).absolutePath() +
                                          "/programa/");
    shell::Tdm central;
    TdmGeraArquivoTxt m;
    platform::sql::ClientDataset erros;
    sagres::CriaLogErros(erros);
    m.Mexer = m.ANO = "2018";
    m.TIPOENTIDADE = "1";
    m.camposValidacao.Empresa = "1";
    m.camposValidacao.Unidade = "1101";
    m.DefineFiltroEmpresa();

    struct Referencia {
        const char* nome;
        const char* mes;
        const char* inicio;
        const char* fim;
    };
    for (const Referencia r :
         {Referencia{"03", "03 - Março", "'01.03.2018'", "'31.03.2018'"},
          Referencia{"13", "13 - Final Anual", "'31.12.2018'", "'31.12.2018'"}}) {
        m.camposValidacao.MesSagres = QString::fromUtf8(r.mes);
        m.sDtIni = r.inicio;
        m.sDtFim = r.fim;
        m.CaminhoTXT = saida + r.nome;
        const qint64 t45 = Melhor([&] { sagres::EscreveSaldosContasContabeis(m, erros); });
        Grava(saida + "sql45_" + r.nome + ".sql", sagres::SqlSaldosContasContabeis(m));
        const QStringList design{"bench_saldos", "BENCH", "design"};
        const qint64 t46 = Melhor([&] { sagres::EscreveSaldosContasCorrentes(m, design); });
        for (const char* nome : {"CC", "SD"}) {
            QFile f(platform::programFolder() + "SQL_" + nome + "_PE.TXT");
            if (f.open(QIODevice::ReadOnly))
                Grava(saida + "sql46" + QString(nome).toLower() + "_" + r.nome + ".sql",
                      QString::fromLatin1(f.readAll()));
        }
        std::printf("%s 45: %lld ms (%d registros)\n", r.nome, static_cast<long long>(t45),
                    Registros(m.CaminhoTXT + "SaldosContasContabeis.txt"));
        std::printf("%s 46: %lld ms (%d registros)\n", r.nome, static_cast<long long>(t46),
                    Registros(m.CaminhoTXT + "SaldosContasCorrentes.txt"));
    }
    return 0;
}
