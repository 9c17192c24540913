// orvik-mkdb: lays out an installation (program folder with ZENP.INI and the
// ZENP_8 data folders) and creates its Firebird databases from db/schema and
// db/demo. See db/README.md.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/ScriptRunner.h"

#ifndef ORVIK_DB_SOURCE_DIR
// Source folder used, relative to the working directory, when the build does not define
// ORVIK_DB_SOURCE_DIR.
#define ORVIK_DB_SOURCE_DIR "db"
#endif

using namespace platform::sql;

namespace {

// The family's fixed database user: the databases belong to it, and every
// object is granted to PUBLIC so SYSDBA and any other user can use them too.
constexpr const char* kOwner = "NQPMTVH3";
constexpr const char* kOwnerPassword = "quab";

// Command-line settings; a nroscript of -1 leaves VERSAO untouched, and parsing rejects a scale
// below 1.
struct Options {
    QString out;
    QString source = QString::fromUtf8(ORVIK_DB_SOURCE_DIR);
    int scale = 1;
    int nroscript = -1;
    bool demo = true;
    // Year of the current data folder; the folder and database of the year before are built too.
    int year = 2018;
};

void usage() {
    std::fprintf(
        stderr,
        "usage: orvik-mkdb --out DIR [--source DBDIR] [--scale N] [--nroscript N] [--no-demo] "
        "[--year YYYY]\n"
        "  Creates DIR/programa/ZENP.INI and DIR/ZENP_8/{ARQ<year>,ARQ<year-1>,TABDEF,RTM}\n"
        "  with ZENP<year>.FDB, ZENP<year-1>.FDB and TCE_PCASP.FDB built from DBDIR/schema and "
        "DBDIR/demo,\n"
        "  and copies the code tables of DBDIR/demo/tabdef into TABDEF (not with --no-demo).\n");
}

// A missing folder gives an empty list, so schema or demo folders may be absent; files run in name
// order, so their names set the order of the scripts.
QStringList sqlFiles(const QString& dir) {
    QDir d(dir);
    if (!d.exists()) return {};
    QStringList out;
    for (const QString& f : d.entryList({"*.sql"}, QDir::Files, QDir::Name)) out << d.filePath(f);
    return out;
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DatasetError(QString("Cannot open '%1': %2").arg(path, f.errorString()));
    // Script text is decoded as UTF-8.
    return QString::fromUtf8(f.readAll());
}

// Files named *.scale.sql hold the rows of volume tables: they run once per
// unit of --scale, with :SCALE_I replaced by the run's number (1..N) and
// :SCALE_N by N, so generated keys stay unique.
void runDemoFile(Connection& c, const QString& path, int scale) {
    ScriptRunner runner(c);
    // Ordinary files run once through runFile.
    if (!path.endsWith(".scale.sql")) {
        runner.runFile(path);
        return;
    }
    const QString text = readText(path);
    // \b keeps :SCALE_I from matching inside a longer name such as :SCALE_IX; the static patterns
    // are compiled once.
    static const QRegularExpression iTok(":SCALE_I\\b"), nTok(":SCALE_N\\b");
    // Example: --scale 3 runs the file three times, with :SCALE_I as 1, 2 and 3 and :SCALE_N as 3
    // each time.
    for (int i = 1; i <= scale; ++i) {
        QString t = text;
        t.replace(iTok, QString::number(i));
        t.replace(nTok, QString::number(scale));
        runner.run(t, path + QString(" (scale run %1)").arg(i));
    }
}

// Grants are collected first and executed only after the last catalogue query is closed.
void grantToPublic(Connection& c) {
    QStringList grants;
    Query q(&c);
    // Non-system relations (tables and views) with TRIM, since catalogue names are blank-padded
    // CHAR columns.
    q.setSql(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    // Quoted identifiers keep the exact stored name and case.
    for (q.open(); !q.eof(); q.next())
        grants << QString("GRANT ALL ON \"%1\" TO PUBLIC").arg(valueToString(q.fieldValue(0)));
    q.setSql(
        "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = "
        "0");
    for (q.open(); !q.eof(); q.next())
        grants << QString("GRANT EXECUTE ON PROCEDURE \"%1\" TO PUBLIC")
                      .arg(valueToString(q.fieldValue(0)));
    q.setSql(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = "
        "0");
    for (q.open(); !q.eof(); q.next())
        grants << QString("GRANT USAGE ON SEQUENCE \"%1\" TO PUBLIC")
                      .arg(valueToString(q.fieldValue(0)));
    q.close();
    for (const QString& g : grants) c.execute(g);
}

void setNroScript(Connection& c, int nro) {
    Query q(&c);
    // A database without a VERSAO table is left alone.
    q.setSql("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VERSAO'");
    q.open();
    const bool exists = q.fieldValue(0).toLongLong() > 0;
    q.close();
    if (!exists) return;
    q.setSql("UPDATE VERSAO SET NROSCRIPT = :N");
    q.setParam("N", nro);
    // No row was updated, so the empty VERSAO gets its single row inserted.
    if (q.exec() == 0) {
        q.setSql("INSERT INTO VERSAO (NROSCRIPT) VALUES (:N)");
        q.setParam("N", nro);
        q.exec();
    }
}

void createDatabase(const QString& path, const QString& schemaDir, const QString& demoDir,
                    const Options& o, bool isEntity) {
    // Any existing file is deleted first, so each run builds the database from nothing.
    QFile::remove(path);
    Connection c;
    c.params().database = path;
    c.params().userName = kOwner;
    c.params().password = kOwnerPassword;
    // Both the database and the connection use WIN1252.
    c.params().serverCharSet = "WIN1252";
    c.createDatabase("WIN1252");
    ScriptRunner runner(c);
    for (const QString& f : sqlFiles(schemaDir)) runner.runFile(f);
    // Grants run after the schema and before the demo rows, so they cover the objects the schema
    // files create; objects a demo file creates get none.
    grantToPublic(c);
    if (o.demo)
        for (const QString& f : sqlFiles(demoDir)) runDemoFile(c, f, o.scale);
    // Only the yearly entity databases get the script number; the chart-of-accounts database never
    // does.
    if (isEntity && o.nroscript >= 0) setNroScript(c, o.nroscript);
    c.close();
    // Each created database's path is printed, with native separators.
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
}

// The audit court's code tables (XML data packets) of the demo go to the
// auxiliary-tables folder beside the reference database.
void copyCodeTables(const QString& sourceDir, const QString& tabdef) {
    QDir d(sourceDir);
    if (!d.exists()) return;
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
        const QString target = tabdef + "/" + f;
        // The target is removed first, since QFile::copy does not overwrite an existing file.
        QFile::remove(target);
        if (!QFile::copy(d.filePath(f), target))
            throw DatasetError(QString("Cannot copy '%1' to '%2'").arg(d.filePath(f), target));
    }
}

void writeIni(const QString& programDir, const QString& base, int year) {
    QFile f(programDir + "/ZENP.INI");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DatasetError(QString("Cannot write '%1': %2").arg(f.fileName(), f.errorString()));
    QTextStream s(&f);
    // CRLF line ends; Caminho_Base_Dados keeps the trailing slash of base, and Servidor and DLL
    // are written empty.
    s << "[ZENP]\r\n"
      << "Ano=" << year << "\r\n"
      << "Caminho_Base_Dados=" << base << "\r\n"
      << "Servidor=\r\n"
      << "DLL=\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the option's value and advances i past it; a missing value prints usage and exits
        // with 2.
        auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                usage();
                std::exit(2);
            }
            return args[++i];
        };
        bool ok = true;
        if (a == "--out") {
            o.out = value();
        } else if (a == "--source") {
            o.source = value();
        } else if (a == "--scale") {
            // toInt's ok flag rejects non-numbers, and a scale below 1 is rejected too.
            o.scale = value().toInt(&ok);
            ok = ok && o.scale >= 1;
        } else if (a == "--nroscript") {
            o.nroscript = value().toInt(&ok);
        } else if (a == "--year") {
            o.year = value().toInt(&ok);
        } else if (a == "--no-demo") {
            o.demo = false;
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else {
            // Any unknown option is a bad argument.
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "orvik-mkdb: bad argument '%s'\n", qPrintable(a));
            usage();
            return 2;
        }
    }
    // --out is the only required option.
    if (o.out.isEmpty()) {
        usage();
        return 2;
    }
    try {
        const QString out = QDir(o.out).absolutePath();
        const QString base = out + "/ZENP_8/";
        const QString arq = base + QString("ARQ%1").arg(o.year);
        const QString arqAnt = base + QString("ARQ%1").arg(o.year - 1);
        // mkpath also succeeds when the folder already exists.
        for (const QString& d : {arq, arqAnt, base + "TABDEF", base + "RTM", out + "/programa"})
            if (!QDir().mkpath(d))
                throw DatasetError(QString("Cannot create the folder '%1'").arg(d));
        const QString src = QDir(o.source).absolutePath();
        // Both year databases use the zenp schema but take demo rows from their own year's folder:
        // --year Y builds ZENPY.FDB from demo/zenpY and the one of Y-1 from demo/zenp(Y-1).
        createDatabase(arq + QString("/ZENP%1.FDB").arg(o.year), src + "/schema/zenp",
                       src + QString("/demo/zenp%1").arg(o.year), o, true);
        createDatabase(arqAnt + QString("/ZENP%1.FDB").arg(o.year - 1), src + "/schema/zenp",
                       src + QString("/demo/zenp%1").arg(o.year - 1), o, true);
        createDatabase(base + "TABDEF/TCE_PCASP.FDB", src + "/schema/pcasp", src + "/demo/pcasp", o,
                       false);
        if (o.demo) copyCodeTables(src + "/demo/tabdef", base + "TABDEF");
        writeIni(out + "/programa", base, o.year);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "orvik-mkdb: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const Error& e) {
        std::fprintf(stderr, "orvik-mkdb: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
