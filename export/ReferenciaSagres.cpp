/*
 * Turns the reference chosen on the export screen into its period and file-name prefix, and
 * supplies helpers for the run: counting a file's lines, formatting its size, reading typed codes
 * as numbers, and drawing and adding rows of the status list. The helpers keep no state between
 * calls besides constant statics built once.
 */
#include "export/ReferenciaSagres.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cmath>
#include <stdexcept>

#include "platform/sql/Errors.h"
#include "shell/PeriodoMes.h"

namespace sagres {

std::optional<Periodo> PeriodoDaReferencia(const QString& R, const QString& Y) {
    // The separator is checked before the year, so it yields nullopt even when Y is not a number.
    if (R == QLatin1String("==")) return std::nullopt;
    bool anoOk = false;
    const int ano = Y.trimmed().toInt(&anoOk);
    // "2019 " passes after trimming; "0", "abc" or "10000" throw.
    if (!anoOk || ano < 1 || ano > 9999)
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é um exercício válido").arg(Y));
    Periodo p;
    if (R == QLatin1String("13")) {
        const shell::PeriodoMes anual = shell::PeriodoMes::FinalAnual(ano);
        p.DtFim = anual.fim();
        p.sDtIni = anual.literalInicio();
        p.sDtFim = anual.literalFim();
        p.inicial = true;
        p.elenco = false;
        return p;
    }
    // Exactly two characters are required, so "3" or "13 " are rejected; "13" was handled above.
    static const QRegularExpression mesValido(QStringLiteral("^(0[1-9]|1[0-2])$"));
    if (!mesValido.match(R).hasMatch())
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é um mês de referência válido").arg(R));
    const int mes = R.toInt();
    // Day 01 in every month, January included.
    const shell::PeriodoMes periodo(mes, ano);
    p.DtFim = periodo.fim();
    p.vMES = R;
    p.sDtIni = periodo.literalInicio();
    p.sDtFim = periodo.literalFim();
    // "03" gives inicial true and elenco false; "01" gives the reverse.
    p.inicial = mes != 1;
    p.elenco = mes == 1;
    return p;
}

QString PrefixoArquivos(const QString& Unidade, const QString& sDtFim, bool anual) {
    QString unidade = Unidade;
    if (unidade.size() < 6) unidade = QString(6 - unidade.size(), QLatin1Char('0')) + unidade;
    // sDtFim is 'dd.MM.yyyy' with its quotes: characters 5 to 11 hold "MM.yyyy", 7 to 11 "yyyy".
    if (anual) return unidade + QStringLiteral("13") + sDtFim.mid(6, 5).remove(QLatin1Char('.'));
    // For "'31.03.2019'" mid(4, 7) is "03.2019", giving "032019"; the yearly branch takes mid(6,
    // 5), ".2019", giving "2019".
    return unidade + sDtFim.mid(4, 7).remove(QLatin1Char('.'));
}

int QuantasLin(const QString& NomeArquivo) {
    QFile f(NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Arquivo não encontrado: %1").arg(NomeArquivo).toStdString());
    // A text file's lines end with CR LF, LF or a lone CR; the last one may have no end.
    int linhas = 0;
    bool aberta = false;  // a line has begun that no line end closed yet
    // Kept across reads, so a CR LF split between two buffers counts once.
    char anterior = 0;
    char buffer[65536];
    qint64 n;
    while ((n = f.read(buffer, sizeof buffer)) > 0) {
        for (qint64 i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                // "a\r\nb" counts one at the CR and none at the LF, and the open "b" adds one at
                // the end: 2.
                if (anterior != '\r') ++linhas;
                aberta = false;
            } else if (c == '\r') {
                ++linhas;
                aberta = false;
            } else {
                aberta = true;
            }
            anterior = c;
        }
    }
    // A negative read result is an I/O error, not end of file, and raises an error instead of
    // returning a partial count.
    if (n < 0)
        throw std::runtime_error(
            QStringLiteral("Erro de leitura no arquivo: %1").arg(NomeArquivo).toStdString());
    return linhas + (aberta ? 1 : 0);
}

QString TextoTamanho(qint64 bytes, const QLocale& locale) {
    // Rounded before formatting: 1000 bytes give 0.9765625, then 97.65625 rounds to 98, so "0,98
    // Kb" with LocaleBrasil().
    const double kb = std::round(static_cast<double>(bytes) / 1024.0 * 100.0) / 100.0;
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(kb, 'f', QLocale::FloatingPointShortest) + QStringLiteral(" Kb");
}

QLocale LocaleBrasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

std::optional<qlonglong> CodigoNumerico(const QString& texto) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = texto.trimmed();
    // At most nine digits are accepted, so the value always fits and toLongLong cannot overflow; "
    // 007 " gives 7, while "-5" or "1.0" give nullopt.
    if (!digitos.match(t).hasMatch()) return std::nullopt;
    return t.toLongLong();
}

QIcon IconeEstado(int estado) {
    constexpr int kNaoProduzido = 4;
    static const QColor cores[5] = {QColor(0xD0, 0x20, 0x20), QColor(0x20, 0x90, 0x30),
                                    QColor(0xE0, 0xA0, 0x00), QColor(0x80, 0x80, 0x80),
                                    QColor(0x30, 0x30, 0x30)};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(cores[estado].darker(140));
    p.setBrush(cores[estado]);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    if (estado == kNaoProduzido) {  // a white cross: the file was not written at all
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
    return QIcon(pm);
}

QTreeWidgetItem* NovaLinhaStatus(QTreeWidget& lista, const QString& texto, const QIcon& imagem) {
    auto* item = new QTreeWidgetItem(&lista, QStringList{texto});
    item->setIcon(0, imagem);
    item->setData(0, Qt::UserRole, 2);
    lista.scrollToItem(item);
    QApplication::processEvents();
    lista.setFocus();
    return item;
}

}  // namespace sagres
