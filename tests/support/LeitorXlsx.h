// Reads back what a test needs of an .xlsx file: the cells of its first sheet
// (value, type, number format, bold) and its column widths. The parts are
// taken out of the zip with the unzip tool and parsed as XML.
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace testsupport {

struct CelulaXlsx {
    QString valor;    // the text, or the number as written
    QString tipo;     // "s" shared string, "inlineStr", "n" number
    QString mascara;  // number format code ("" for general)
    bool negrito = false;
};

class LeitorXlsx {
public:
    // The order matters: LeFolha resolves each cell's style index against estilos_ and each
    // shared-string index against compartilhados_, so both must be filled before the sheet is
    // read.
    explicit LeitorXlsx(const QString& arquivo) {
        LeEstilos(Parte(arquivo, "xl/styles.xml"));
        LeTextos(Parte(arquivo, "xl/sharedStrings.xml"));
        LeFolha(Parte(arquivo, "xl/worksheets/sheet1.xml"));
    }

    // "A1", "AF12"; an empty cell is absent.
    const QMap<QString, CelulaXlsx>& celulas() const { return celulas_; }
    bool tem(const QString& ref) const { return celulas_.contains(ref); }
    CelulaXlsx celula(const QString& ref) const { return celulas_.value(ref); }
    QString valor(const QString& ref) const { return celulas_.value(ref).valor; }
    // Column width as stored (1-based column), 0 when not set.
    double largura(int coluna) const { return larguras_.value(coluna); }
    int ultimaLinha() const { return ultimaLinha_; }
    // True when the sharedStrings part held at least one si entry; a workbook that writes inline
    // strings only gives false.
    bool textosCompartilhados() const { return !compartilhados_.isEmpty(); }

    // Letters are built from the right in base 26 without a zero digit, e.g. coluna 28: (27 % 26)
    // gives B, then c = 27 / 26 = 1 gives A, so Ref(12, 28) is "AB12"; coluna 26 gives "Z" alone.
    static QString Ref(int linha, int coluna) {
        QString letras;
        for (int c = coluna; c > 0; c = (c - 1) / 26) letras.prepend(QChar(u'A' + (c - 1) % 26));
        return letras + QString::number(linha);
    }

    // One part of the zip, uncompressed; empty when it is missing.
    static QByteArray Parte(const QString& arquivo, const char* parte) {
        // A missing tool, a missing part or a timeout all end with empty output, which the readers
        // below treat as a part without elements.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {"-p", arquivo, QString::fromLatin1(parte)});
        unzip.waitForFinished(60000);
        return unzip.readAllStandardOutput();
    }

private:
    void LeEstilos(const QByteArray& xml) {
        // Format 14 is seeded because built-in formats are not written as numFmt elements; any
        // other id without a numFmt maps to an empty mask, meaning general.
        QMap<int, QString> formatos{{14, "mm-dd-yy"}};
        std::vector<bool> fontes;
        QXmlStreamReader r(xml);
        QString secao;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement()) continue;
            const auto n = r.name();
            // secao changes only when a new fonts, cellXfs or cellStyleXfs element starts, so xf
            // entries of cellStyleXfs are not taken as cell styles.
            if (n == u"fonts" || n == u"cellXfs" || n == u"cellStyleXfs") secao = n.toString();
            if (n == u"numFmt")
                formatos[r.attributes().value("numFmtId").toInt()] =
                    r.attributes().value("formatCode").toString();
            else if (n == u"font" && secao == u"fonts")
                fontes.push_back(false);
            else if (n == u"b" && secao == u"fonts" && !fontes.empty())
                fontes.back() = true;
            else if (n == u"xf" && secao == u"cellXfs") {
                const int fmt = r.attributes().value("numFmtId").toInt();
                // fontId indexes the fonts in document order; a missing attribute reads as 0 and
                // an id beyond the list counts as not bold.
                const size_t fonte = size_t(r.attributes().value("fontId").toInt());
                // A cell's s attribute is a position in cellXfs, so estilos_ must hold exactly one
                // entry per xf there, in order.
                estilos_.push_back({formatos.value(fmt), fonte < fontes.size() && fontes[fonte]});
            }
        }
    }

    void LeTextos(const QByteArray& xml) {
        QXmlStreamReader r(xml);
        QString atual;
        bool dentro = false;
        while (!r.atEnd()) {
            r.readNext();
            // Each si is one shared string; its t runs are joined, so rich text with several runs
            // reads as a single text at the index v refers to.
            if (r.isStartElement() && r.name() == u"si") {
                dentro = true;
                atual.clear();
            } else if (r.isStartElement() && r.name() == u"t" && dentro) {
                atual += r.readElementText();
            } else if (r.isEndElement() && r.name() == u"si") {
                compartilhados_ << atual;
                dentro = false;
            }
        }
    }

    void LeFolha(const QByteArray& xml) {
        QXmlStreamReader r(xml);
        QString ref;
        CelulaXlsx c;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"col") {
                const int de = r.attributes().value("min").toInt();
                const int ate = r.attributes().value("max").toInt();
                // A col element covers a range, e.g. min 2, max 4, width 12.5 sets columns 2, 3
                // and 4.
                for (int k = de; k <= ate; ++k)
                    larguras_[k] = r.attributes().value("width").toDouble();
            } else if (r.isStartElement() && r.name() == u"row") {
                // Rows are counted even when all their cells are empty and therefore absent from
                // celulas_.
                ultimaLinha_ = std::max(ultimaLinha_, r.attributes().value("r").toInt());
            } else if (r.isStartElement() && r.name() == u"c") {
                ref = r.attributes().value("r").toString();
                c = {};
                // A cell without a t attribute is a number.
                c.tipo = r.attributes().hasAttribute("t") ? r.attributes().value("t").toString()
                                                          : QStringLiteral("n");
                // A missing s reads as 0, the first cellXfs entry.
                const int s = r.attributes().value("s").toInt();
                if (s >= 0 && size_t(s) < estilos_.size()) {
                    c.mascara = estilos_[size_t(s)].mascara;
                    c.negrito = estilos_[size_t(s)].negrito;
                }
            } else if (r.isStartElement() && r.name() == u"v") {
                const QString v = r.readElementText();
                // For shared strings v holds the index; an index beyond the list gives an empty
                // value, and the cell is then not stored.
                c.valor = c.tipo == u"s" ? compartilhados_.value(v.toInt()) : v;
            } else if (r.isStartElement() && r.name() == u"t") {
                // Inline strings keep their text in t elements, appended in case of several runs.
                c.valor += r.readElementText();
            } else if (r.isEndElement() && r.name() == u"c") {
                // Cells whose value is empty are dropped, so tem() is false for a cell that only
                // carries a style.
                if (!c.valor.isEmpty()) celulas_[ref] = c;
            }
        }
    }

    struct EstiloXlsx {
        QString mascara;
        bool negrito;
    };
    std::vector<EstiloXlsx> estilos_;
    QStringList compartilhados_;
    QMap<QString, CelulaXlsx> celulas_;
    QMap<int, double> larguras_;
    int ultimaLinha_ = 0;
};

}  // namespace testsupport
