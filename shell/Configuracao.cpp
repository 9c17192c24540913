/*
 * Resolves the folders and database paths the program uses from the ZENP section of ZENP.INI,
 * choosing a local layout when Servidor is empty and a server layout otherwise. leZenp reads the
 * keys and fills the blanks with fallbacks, and RetornaCaminho upper-cases a path code and hands
 * it to modoLocal or modoServidor. Some codes create their folder before returning it.
 * LocalArquivoIni decides whether INI files are read from the program folder or from a per-user
 * copy, and ExisteBaseDados tests a database by opening a throwaway connection to the path its
 * matching B code gives.
 */
#include "shell/Configuracao.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/System.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "shell/AppException.h"

namespace shell {

namespace {

// Separator of folders this machine opens.
const QString L = QStringLiteral("/");

// The family's base folder: the text up to the first "ZENP_8" (any case),
// inclusive. The name keeps its spelling, since letter case tells folders
// apart here.
QString cortaZenp8(const QString& pasta) {
    // "ZENP_8" has six characters, so left(i + 6) keeps the marker itself: "C:/Apps/zenp_8/dados/"
    // gives "C:/Apps/zenp_8", with no trailing separator.
    const qsizetype i = pasta.indexOf(QStringLiteral("ZENP_8"), 0, Qt::CaseInsensitive);
    if (i < 0) return pasta;
    return pasta.left(i + 6);
}

QString comSeparador(const QString& pasta, const QString& sep) {
    return pasta.endsWith(sep) ? pasta : pasta + sep;
}

int paraInteiro(const QString& texto) {
    bool ok = false;
    // Spaces around the number are accepted (" 12 " gives 12), but text that is empty, blank or
    // not a whole number throws ConversionError.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || texto.isEmpty())
        throw platform::sql::ConversionError(platform::sql::ErrorKind::InvalidInteger, texto);
    return n;
}

void criaPasta(const QString& pasta, bool comPais) {
    QDir dir;
    // An existing folder is kept as is. comPais picks mkpath, which builds the whole chain, over
    // mkdir, which fails when the parent is missing; either failure throws.
    if (QFileInfo(pasta).isDir()) return;
    const bool ok = comPais ? dir.mkpath(pasta) : dir.mkdir(pasta);
    if (!ok)
        throw std::runtime_error(
            (QStringLiteral("Não é possível criar o diretório: ") + pasta).toStdString());
}

struct Zenp {
    QString Ano, Servidor, ServidorFOTOS, ServidorTABDEF, SO_Servidor, Caminho_Base_Dados,
        Caminho_Base_Fotos, Diretorio_Servidor, Caminho_Base_Dados_TABDEF,
        Diretorio_Servidor_TABDEF, Diretorio_Servidor_FOTOS;
};

// Reads the INI again on every call, so each RetornaCaminho sees the file's current contents.
// Blank TABDEF and FOTOS keys fall back to the main server, base path or server folder, and
// SO_Servidor defaults to WINDOWS.
Zenp leZenp() {
    const platform::IniFile ini(ArquivoZenpIni());
    const auto k = [&](const char* chave, const QString& padrao = {}) {
        return ini.readString(QStringLiteral("ZENP"), QString::fromLatin1(chave), padrao);
    };
    Zenp z;
    z.Ano = k("Ano");
    z.Servidor = k("Servidor");
    z.ServidorFOTOS = k("ServidorFOTOS");
    z.ServidorTABDEF = k("ServidorTABDEF");
    if (z.ServidorTABDEF.isEmpty()) z.ServidorTABDEF = z.Servidor;
    z.SO_Servidor = k("SO_Servidor", QStringLiteral("WINDOWS"));
    z.Caminho_Base_Dados = k("Caminho_Base_Dados");
    z.Caminho_Base_Fotos = k("Caminho_Base_Fotos");
    z.Diretorio_Servidor = k("Diretorio_Servidor");
    z.Caminho_Base_Dados_TABDEF = k("Caminho_Base_Dados_TABDEF");
    if (z.Caminho_Base_Dados_TABDEF.isEmpty())
        z.Caminho_Base_Dados_TABDEF = cortaZenp8(z.Caminho_Base_Dados);
    z.Diretorio_Servidor_TABDEF = k("Diretorio_Servidor_TABDEF").trimmed();
    if (z.Diretorio_Servidor_TABDEF.isEmpty()) z.Diretorio_Servidor_TABDEF = z.Diretorio_Servidor;
    z.Diretorio_Servidor_FOTOS = k("Diretorio_Servidor_FOTOS").trimmed();
    if (z.Diretorio_Servidor_FOTOS.isEmpty()) z.Diretorio_Servidor_FOTOS = z.Diretorio_Servidor;
    return z;
}

// Year of a "DA"/"BA"/"DS"/"BS" code: a number after the two letters counts
// the years back (sinal -1) or forward (+1), none means one.
QString anoVariante(const QString& codigo, const QString& ano, int sinal) {
    // Example: codigo "DA2", ano "2024", sinal -1 gives "2022"; "BS" with the same year gives
    // "2025". A non-numeric remainder or year throws ConversionError.
    const QString resto = codigo.mid(2);
    const int n = resto.isEmpty() ? 1 : paraInteiro(resto);
    return QString::number(paraInteiro(ano) + sinal * n);
}

// "B2A", "B3A", "B4A": 2, 3 or 4 years back; 0 for any other code.
int anosAtrasB_A(const QString& codigo) {
    // Only the prefix is tested, so "B2AX" also counts as two years back.
    for (int n : {2, 3, 4})
        if (codigo.startsWith(QStringLiteral("B%1A").arg(n))) return n;
    return 0;
}

bool ehFdb(const QString& caminho) {
    return QFileInfo(caminho.trimmed()).suffix().toUpper() == QStringLiteral("FDB");
}

QString modoServidor(const QString& c, const Zenp& z) {
    // R separates paths as the database server sees them, while L separates folders this machine
    // opens. D codes build local folders, and B codes build "server:path" connection strings.
    const QString R =
        z.SO_Servidor == QStringLiteral("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    const QString& ano = z.Ano;
    const QString dirArq = z.Diretorio_Servidor + "ARQ" + ano + L;
    const QString srvBase = z.Servidor + ":" + z.Caminho_Base_Dados + "ARQ";
    // A Caminho_Base_Fotos that already names an .FDB file is used whole; otherwise the photo
    // database is looked for under its FOTOS subfolder.
    const QString fotos = ehFdb(z.Caminho_Base_Fotos)
                              ? z.Caminho_Base_Fotos
                              : z.Caminho_Base_Fotos + "FOTOS" + R + "ZENPFOTOS.FDB";

    if (c == "D") return dirArq;
    if (c == "DF") return z.Diretorio_Servidor_FOTOS + "FOTOS" + L;
    // Example: Servidor "srv", Caminho_Base_Dados "/dados/", Ano "2024", SO_Servidor LINUX gives
    // "srv:/dados/ARQ2024/".
    if (c == "B") return srvBase + ano + R;
    if (c == "BF") return z.ServidorFOTOS + ":" + fotos;
    if (c.startsWith("DA")) return z.Diretorio_Servidor + "ARQ" + anoVariante(c, ano, -1) + L;
    if (c.startsWith("DS")) return z.Diretorio_Servidor + "ARQ" + anoVariante(c, ano, +1) + L;
    if (c.startsWith("BA")) return srvBase + anoVariante(c, ano, -1) + R;
    if (c.startsWith("BS")) return srvBase + anoVariante(c, ano, +1) + R;
    // The equality tests for "BF", "BA" and "BS" run first, so this branch only sees codes none of
    // them matched.
    if (const int n = anosAtrasB_A(c)) return srvBase + QString::number(paraInteiro(ano) - n) + R;
    if (c == "TD") {
        const QString pasta =
            comSeparador(cortaZenp8(z.Diretorio_Servidor_TABDEF), L) + "TABDEF" + L;
        criaPasta(pasta, true);
        return pasta;
    }
    if (c == "TB")
        return comSeparador(z.ServidorTABDEF + ":" + z.Caminho_Base_Dados_TABDEF, R) + "TABDEF" + R;
    if (c == "BK") return z.Caminho_Base_Dados + "ARQ" + ano + R;
    if (c == "BKF") return fotos;
    if (c == "BKA") return z.Caminho_Base_Dados + "ARQ" + QString::number(paraInteiro(ano) - 1) + R;
    if (c == "BKT") return z.Caminho_Base_Dados + "ARQ" + ano + R + "TEMP" + R;
    if (c == "BKAD") {
        const QString pasta = dirArq + "BCK" + L;
        criaPasta(pasta, true);
        return pasta;
    }
    if (c == "BKAB") {
        // Creates the backup folder through this machine's path, then returns the same folder as
        // the server sees it, so the engine can write there.
        criaPasta(dirArq + "BCK" + L, true);
        return z.Caminho_Base_Dados + "ARQ" + ano + R + "BCK" + R;
    }
    if (c == "AP") return z.Diretorio_Servidor;
    if (c == "TPD") {
        const QString pasta = dirArq + "TEMP" + L;
        // Uses mkdir alone, so ARQ<ano> must already exist or this throws.
        criaPasta(pasta, false);
        return pasta;
    }
    if (c == "TPB") {
        criaPasta(dirArq + "TEMP" + L, false);
        return z.Caminho_Base_Dados + "ARQ" + ano + R + "TEMP" + R;
    }
    if (c == "DE" || c == "DI") {
        const QString pasta = dirArq + (c == "DE" ? "EXPORTA" : "IMPORTA") + L;
        criaPasta(pasta, true);
        return pasta;
    }
    if (c == "RTM") {
        const QString pasta = z.Diretorio_Servidor + "RTM" + L;
        criaPasta(pasta, false);
        return pasta;
    }
    if (c == "EXE") return comSeparador(cortaZenp8(z.Diretorio_Servidor), L);
    // Any code not matched above yields an empty path.
    return {};
}

QString modoLocal(const QString& c, const Zenp& z) {
    const QString& S = L;
    const QString& ano = z.Ano;
    const QString arq = z.Caminho_Base_Dados + "ARQ" + ano + S;
    // In local mode the program and the engine share one path, so B, D and BK name the same
    // ARQ<ano> folder.
    if (c == "B" || c == "D" || c == "BK") return arq;
    if (c.startsWith("BA") || c.startsWith("DA"))
        return z.Caminho_Base_Dados + "ARQ" + anoVariante(c, ano, -1) + S;
    if (const int n = anosAtrasB_A(c))
        return z.Caminho_Base_Dados + "ARQ" + QString::number(paraInteiro(ano) - n) + S;
    if (c == "AP") return z.Caminho_Base_Dados;
    const auto criada = [](const QString& pasta, bool comPais) {
        criaPasta(pasta, comPais);
        return pasta;
    };
    if (c == "BKAD" || c == "BKAB") return criada(arq + "BCK" + S, true);
    if (c == "TPB" || c == "TPD") return criada(arq + "TEMP" + S, false);
    if (c == "DE") return criada(arq + "EXPORTA" + S, true);
    if (c == "DI") return criada(arq + "IMPORTA" + S, true);
    if (c == "RTM") return criada(z.Caminho_Base_Dados + "RTM" + S, false);
    // Every code not matched above, TD and TB among them, falls through to the TABDEF folder under
    // the family's base folder.
    const QString base = comSeparador(cortaZenp8(z.Caminho_Base_Dados), S);
    if (c == "EXE") return base;
    return base + "TABDEF" + S;
}

// Per-user folder of the terminal-services mode: the user's configuration
// folder + "Quendral/" [+ the folder that holds the program folder, for the
// hosting domain] + "ZENP_8/"; empty when the user has no such folder.
QString pastaDoUsuario() {
    // Tries XDG_CONFIG_HOME, then HOME + "/.config"; with neither set there is no per-user folder.
    QString base = LeVariavelAmbiente(QStringLiteral("XDG_CONFIG_HOME")).trimmed();
    if (base.isEmpty()) {
        const QString home = LeVariavelAmbiente(QStringLiteral("HOME")).trimmed();
        if (home.isEmpty()) return {};
        base = home + "/.config";
    }
    QString p = comSeparador(base, L) + "Quendral" + L;
    if (LeVariavelAmbiente(QStringLiteral("USERDOMAIN")).trimmed().toUpper() ==
        QStringLiteral("ZIVEVUZOVO")) {
        // Takes the third element from the end after splitting on "/": "/opt/Meu App/bin/" splits
        // into "", "opt", "Meu_App", "bin", "" and yields "Meu_App". A path with fewer than three
        // elements, or a blank one there, adds nothing.
        const QStringList partes = platform::programFolder().replace(' ', '_').trimmed().split(L);
        if (partes.size() > 2 && !partes[partes.size() - 3].trimmed().isEmpty())
            p += partes[partes.size() - 3] + L;
    }
    return p + "ZENP_8" + L;
}

}  // namespace

QString LocalArquivoIni(const QString& NomeArquivo, bool ForcaCopia) {
    // Exception handling is switched on for every program except one named kesh_servidor.
    if (platform::programName().trimmed().toLower() != QStringLiteral("kesh_servidor"))
        AtivaTratamentoExcecao();
    const QString pastaPrograma = platform::programFolder();
    const QString p = pastaDoUsuario();

    // The TERMINAL_SERVICES switch is always read from the program folder's ZENP.INI, never from a
    // user copy.
    const platform::IniFile ini(pastaPrograma + "ZENP.INI");
    const bool porUsuario =
        ini.readString(QStringLiteral("ZENP"), QStringLiteral("TERMINAL_SERVICES"), "N")
            .trimmed() == QStringLiteral("S");
    if (!porUsuario || p.isEmpty()) return pastaPrograma;

    const QString copia = p + NomeArquivo;
    // The copy is made when it is missing or ForcaCopia is set. If creating the folder or copying
    // fails, the program folder is returned, so callers always get a folder that exists.
    if (!QFileInfo::exists(copia) || ForcaCopia) {
        if (!QDir().mkpath(p)) return pastaPrograma;
        const QString original = platform::findFileIgnoringCase(pastaPrograma + NomeArquivo);
        if (!QFile::copy(original, copia)) return pastaPrograma;
    }
    return QFileInfo::exists(copia) ? p : pastaPrograma;
}

// Goes through LocalArquivoIni, so in terminal-services mode every later INI read uses the user's
// copy of ZENP.INI.
QString ArquivoZenpIni() { return LocalArquivoIni(QStringLiteral("ZENP.INI")) + "ZENP.INI"; }

QString ArquivoParametrosModulo() { return RetornaCaminho(QStringLiteral("D")) + "ORVIKPARAM.INI"; }

QString RetornaCaminho(const QString& Codigo) {
    const Zenp z = leZenp();
    const QString c = Codigo.toUpper();
    return z.Servidor.isEmpty() ? modoLocal(c, z) : modoServidor(c, z);
}

QString BibliotecaClienteFirebird(const QString& valorDll) {
    const QString v = valorDll.trimmed();
    // An empty value or a .dll name yields empty text, which leaves the connection's client
    // library unset; any other value is passed on as the library to load.
    if (v.isEmpty() || v.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive)) return {};
    return v;
}

bool ExisteBaseDados(const QString& NomeArquivo, const QString& Codigo) {
    const platform::IniFile ini(ArquivoZenpIni());
    const QString dll = ini.readString(QStringLiteral("ZENP"), QStringLiteral("DLL"));
    QString codigo = Codigo;
    // Only the first 'D' becomes 'B', so a folder code maps to its database path: "D" gives "B",
    // "DA1" gives "BA1". Codes without a D pass through unchanged.
    if (const qsizetype d = codigo.indexOf('D'); d >= 0) codigo[d] = 'B';
    const QString caminho = RetornaCaminho(codigo) + NomeArquivo;

    platform::sql::Connection teste;
    auto& prm = teste.params();
    prm.database = caminho;
    prm.userName = UsuarioBanco;
    prm.password = SenhaBanco;
    prm.sqlDialect = 3;
    prm.clientLibrary = BibliotecaClienteFirebird(dll);
    try {
        // Opening and at once closing is the whole test; the connection is local and ends with the
        // function.
        teste.open();
        teste.close();
        return true;
    } catch (const std::exception& e) {
        // The user is told only that the database was not found; support reads the cause
        // (the engine's own text, the client library's failure) and the path in the log.
        const auto* erro = dynamic_cast<const platform::sql::Error*>(&e);
        qWarning().noquote() << "ORVIK: a base de dados" << caminho << "não abriu:"
                             << (erro ? erro->message() : QString::fromUtf8(e.what()));
        // The close has its own try so that a second failure cannot escape; the result is false
        // either way.
        try {
            teste.close();
        } catch (const std::exception&) {
        }
        return false;
    }
}

QString LeVariavelAmbiente(const QString& Nome) { return platform::environmentVariable(Nome); }

}  // namespace shell
