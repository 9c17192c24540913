/*
 * Implements the shared commitment rules as small functions over text: the commitment number's
 * shape, the bidding number and modality, the commitment type, the element classification, the
 * creditor, the history and the sub-element. CampoEmpenho and CampoAno wrap some of them as fields
 * that read a row's column when it is written. TabelaSubElementos holds the court's (element, sub)
 * pairs as integers, and Carrega must load the file into cdsSUB before the constructor reads it.
 * TabelasEmpenho::Le gathers the year, the element codes and that table once, and the writers
 * query them for each row.
 */
#include "export/EmpenhoComum.h"

#include <QFileInfo>
#include <array>
#include <optional>

#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/ClientDataset.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"

namespace sagres {

namespace {

// A code of the sub-element table as a number: digits only after trimming, else nothing.
std::optional<int> CodigoNumerico(const QString& texto) {
    const QString t = TextoAparado(texto);
    // Nine digits at most keep the value under 2^31, so toInt cannot overflow; "0012" gives 12,
    // while an empty text, a ten-digit text or one with a sign or letter gives nothing.
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    return t.toInt();
}

}  // namespace

Campo NumeroEmpenho(const QString& coluna, const QString& formato) {
    return CampoEmpenho(7, coluna, formato);
}

QString DEVOLVE_NEMPG(const QString& EMPENHO, const QString& Tipo) {
    const qsizetype L = EMPENHO.size();
    if (L < 6) return EMPENHO;
    if (Tipo == u"D") {
        if (L == 6) return EMPENHO;
        // Seven characters: when the fourth is "0" it is dropped and a "0" put in front, so
        // "2310045" becomes "0231045"; otherwise the number is kept.
        if (L == 7)
            return EMPENHO[3] == u'0' ? u'0' + EMPENHO.left(3) + EMPENHO.mid(4, 3) : EMPENHO;
        // Eight or more: the fifth character and everything after the eighth are dropped, so
        // "20230012" becomes "2023012".
        return EMPENHO.left(4) + EMPENHO.mid(5, 3);
    }
    // "123456" becomes "0123456"; any other length under "M" stays as it is.
    if (Tipo == u"M") return L == 6 ? u'0' + EMPENHO : EMPENHO;
    return EMPENHO;
}

QString TipoContabil(const QString& campo) { return campo.left(1); }

NumeroLicitacao LeNumeroLicitacao(const QString& numlic) {
    if (numlic.isEmpty()) return {};
    const qsizetype barra = numlic.indexOf(u'/');
    if (barra < 0) return {ZerosEsquerda(numlic, 9), {}};
    // At most ten characters after the first "/", trimmed; only the year's first digit picks the
    // branch, so "12/21" falls to "9999" with the number "12" left unpadded, while "0345/19" gives
    // "003452019" and "2019".
    const QString ano = TextoAparado(numlic.mid(barra + 1, 10));
    const QString antes = numlic.left(barra);
    const QString numero = antes.right(5);  // the whole text when it is shorter
    if (ano.startsWith(u'0') || ano.startsWith(u'1'))
        return {ZerosEsquerda(numero + "20" + ano, 9), "20" + ano};
    if (ano.startsWith(u'9')) return {ZerosEsquerda(numero + "19" + ano, 9), "19" + ano};
    return {numero, QStringLiteral("9999")};
}

QString ModalidadeLicitacao(const QString& licit, ArquivoEmpenho arquivo) {
    const bool restos = arquivo == ArquivoEmpenho::Restos;
    // Table order decides: a text holding both "PREG" and "DISPENSA" gives "0", and "Pregão" in
    // lower case matches nothing and gives "9".
    const std::array<std::pair<const char*, const char*>, 8> tabela{{
        {"PREG", "0"},
        {"CONCORR", "1"},
        {"TOMADA", "2"},
        {"CONVITE", "3"},
        {"CONCURSO", "4"},
        {"LEIL", "5"},
        {"DISPENSA", restos ? "6" : "9"},
        {"INEXI", restos ? "8" : "9"},
    }};
    for (const auto& [texto, codigo] : tabela)
        if (licit.contains(QLatin1String(texto), Qt::CaseSensitive))
            return QString::fromLatin1(codigo);
    return QStringLiteral("9");
}

QString CampoNumeroLicitacao(const QString& numero, const QString& modalidade,
                             ArquivoEmpenho arquivo) {
    // An empty result writes no number even when PROCLIC had one; in the carried-over file
    // dispensation ("6") is blanked too, unenforceability ("8") is not.
    if (modalidade == u"9" || (arquivo == ArquivoEmpenho::Restos && modalidade == u"6")) return {};
    return CampoNumerico(numero, 9);
}

QString TipoEmpenho(const QString& tpem, ArquivoEmpenho arquivo) {
    if (tpem == u"OR" || tpem == u"AD" || (arquivo == ArquivoEmpenho::Restos && tpem == u"EX"))
        return QStringLiteral("1");
    if (tpem == u"ES" || tpem == u"RD") return QStringLiteral("2");
    if (tpem == u"GL") return QStringLiteral("3");
    return QStringLiteral(" ");
}

QString ClassificacaoElemento(const QString& categoria, const QString& grupo,
                              const QString& modalidade, const QString& elemento) {
    return categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento;
}

bool ElementoDePessoal(const QString& classificacao) {
    static const QSet<QString> kPessoal{
        QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.04"),
        QStringLiteral("3.1.90.05"), QStringLiteral("3.1.90.08"), QStringLiteral("3.1.90.09"),
        QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"), QStringLiteral("3.1.90.91"),
        QStringLiteral("3.1.90.92"),
    };
    return kPessoal.contains(classificacao);
}

Credor IdentificaCredor(const QString& classificacao, const QString& insmf, const QString& codif,
                        int exercicio, ArquivoEmpenho arquivo) {
    if (ElementoDePessoal(classificacao)) return {CampoNumerico(QStringLiteral("0"), 14), false};
    // The commitments file keeps the digits alone; the carried-over file cleans the text and
    // lets CampoNumerico drop points, dashes and blanks. Both give the digits of a CPF or CNPJ,
    // and both keep a letter typed in it: dropping it would send another number.
    auto documento = [arquivo](const QString& s) {
        return arquivo == ArquivoEmpenho::Exercicio ? DocumentoSemSeparadores(s) : LimpaTexto(s);
    };
    const bool semInsmf = LimpaTexto(insmf).isEmpty();
    Credor c;
    // With INSMF empty after cleaning, CODIF is written instead; INSMF "" and CODIF "123" give 123
    // padded to 14.
    c.identificacao = CampoNumerico(documento(semInsmf ? codif : insmf), 14);
    if (exercicio >= 2011) {
        // From 2011 validity looks at INSMF alone: an empty INSMF is invalid even though CODIF
        // filled the identification.
        c.invalido = SomenteDigitos(insmf).isEmpty();
    } else if (semInsmf) {
        c.identificacao = QStringLiteral("99999999999999");
    }
    // A letter in the number is reported in every exercise.
    c.invalido = c.invalido || DocumentoComLetras(insmf);
    return c;
}

QString HistoricoEmpenho(const QString& produ) {
    return LimpaTexto(RemoveQuebraLinha(produ)).left(kLarguraHistorico);
}

QString SubElemento(const QString& desdobro) {
    // The check trims but the prefix uses DESDOBRO as given: "12" gives "012", blank text gives
    // "999".
    return TextoAparado(desdobro).isEmpty() ? QStringLiteral("999") : u'0' + desdobro;
}

TabelaSubElementos::TabelaSubElementos(const platform::sql::ClientDataset& cdsSUB) {
    const int iElemento = cdsSUB.fieldIndex(QStringLiteral("ELEMENTO"));
    const int iSub = cdsSUB.fieldIndex(QStringLiteral("SUB"));
    // Without either column the set stays empty, so vazia is true and confere reports every pair
    // as invalid.
    if (iElemento < 0 || iSub < 0) return;
    for (int r = 0; r < cdsSUB.recordCount(); ++r) {
        const auto e = CodigoNumerico(platform::sql::valueToString(cdsSUB.valueAt(r, iElemento)));
        const auto s = CodigoNumerico(platform::sql::valueToString(cdsSUB.valueAt(r, iSub)));
        if (e && s) pares_.insert({*e, *s});
    }
}

bool TabelaSubElementos::Carrega(platform::sql::ClientDataset& cdsSUB, const QString& pasta) {
    const QString arquivo = pasta + QLatin1String(kArquivoSubElementos);
    if (!QFileInfo(arquivo).isFile()) return false;
    cdsSUB.close();
    cdsSUB.loadFromFile(arquivo);
    cdsSUB.first();
    return true;
}

bool TabelaSubElementos::contem(const QString& elemento, const QString& sub) const {
    const auto e = CodigoNumerico(elemento);
    const auto s = CodigoNumerico(sub);
    return e && s && pares_.contains({*e, *s});
}

TabelaSubElementos::Situacao TabelaSubElementos::confere(const QString& elemento,
                                                         const QString& sub) const {
    if (contem(elemento, sub)) return Situacao::Valido;
    // Generic only when the exact pair is missing but (element, 999) is listed: element "30" with
    // sub "005" absent and (30, 999) present gives Generico.
    if (contem(elemento, QStringLiteral("999"))) return Situacao::Generico;
    return Situacao::Invalido;
}

Campo CampoEmpenho(int largura, const QString& coluna, const QString& formato) {
    return campo::Numero(largura, [coluna, formato](const Escrita& e) {
        return DEVOLVE_NEMPG(e.texto(coluna), formato);
    });
}

QString AnoDaData(const QDate& data) { return DataDDMMAAAA(data).mid(4, 4); }

Campo CampoAno(const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    return campo::Simples(4, [c](const Escrita& e) { return AnoDaData(e.data(c)); });
}

TabelasEmpenho TabelasEmpenho::Le(TdmGeraArquivoTxt& m) {
    TabelasEmpenho t;
    // The exercise year decides how a supplier without CPF/CNPJ is written.
    platform::sql::ClientDataset& cliente = shell::dm->qrCliente;
    cliente.close();
    cliente.open();
    m.ANO = cliente.fieldByName("MEXER").asString();
    cliente.close();
    t.exercicio = TextoAparado(m.ANO).toInt();

    // An inactive cdsElemXML, or one without CODIGO, leaves elementos empty, and elementoInvalido
    // then reports every non-empty element.
    const int iCodigo =
        m.cdsElemXML.active() ? m.cdsElemXML.fieldIndex(QStringLiteral("CODIGO")) : -1;
    if (iCodigo >= 0)
        for (int r = 0; r < m.cdsElemXML.recordCount(); ++r)
            t.elementos.insert(
                TextoAparado(platform::sql::valueToString(m.cdsElemXML.valueAt(r, iCodigo))));

    t.temSubElementos = TabelaSubElementos::Carrega(m.cdsSUB, shell::RetornaCaminho("TD"));
    // Only a loaded file is read; otherwise subElementos stays empty and temSubElementos tells the
    // writers to skip the check.
    if (t.temSubElementos) t.subElementos = TabelaSubElementos(m.cdsSUB);
    return t;
}

bool TabelasEmpenho::elementoInvalido(const QString& elemento) const {
    const QString e = TextoAparado(elemento);
    return !e.isEmpty() && !elementos.contains(e);
}

}  // namespace sagres
