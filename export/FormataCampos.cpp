#include "export/FormataCampos.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sagres {

QString TextoAparado(const QString& s) {
    qsizetype inicio = 0;
    qsizetype fim = s.size();
    while (inicio < fim && s[inicio].unicode() <= 32) ++inicio;
    while (fim > inicio && s[fim - 1].unicode() <= 32) --fim;
    return s.mid(inicio, fim - inicio);
}

namespace {

QString Repete(QChar c, qsizetype n) { return n > 0 ? QString(n, c) : QString(); }

// Upper case of the letters a to z only; accented letters keep their case.
QString Maiusculas(QString s) {
    for (QChar& c : s)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return s;
}

// The text cleaning shared by CampoNumerico and CampoNumericoSinal, up to the blank removal.
QString LimpaNumero(const QString& semPontos) {
    QString s = TextoAparado(LimpaTexto(semPontos));
    s.remove(QChar(u' '));
    return s;
}

// Rounds a plain decimal number (digits, optionally one "." and more digits, no sign) to d
// decimals, a first dropped digit of 5 or more rounding up, and writes it with "," as the
// separator. The sign is added only when the rounded value is not zero.
QString ArredondaDecimal(const std::string& numero, bool negativo, int d) {
    if (d < 0) d = 0;
    const auto ponto = numero.find('.');
    std::string inteiro = numero.substr(0, ponto);
    std::string fracao = ponto == std::string::npos ? std::string() : numero.substr(ponto + 1);
    if (inteiro.empty()) inteiro = "0";
    bool sobe = false;
    if (fracao.size() > size_t(d)) {
        sobe = fracao[size_t(d)] >= '5';
        fracao.resize(size_t(d));
    } else {
        fracao.append(size_t(d) - fracao.size(), '0');
    }
    std::string digitos = inteiro + fracao;
    if (sobe) {
        size_t i = digitos.size();
        while (i > 0) {
            --i;
            if (digitos[i] == '9') {
                digitos[i] = '0';
            } else {
                ++digitos[i];
                break;
            }
            if (i == 0) digitos.insert(digitos.begin(), '1');
        }
    }
    // Drop leading zeros of the integer part, keeping one.
    const size_t largInteiro = digitos.size() - size_t(d);
    size_t zeros = 0;
    while (zeros + 1 < largInteiro && digitos[zeros] == '0') ++zeros;
    std::string texto = digitos.substr(zeros, largInteiro - zeros);
    if (d > 0) texto += ',' + digitos.substr(largInteiro);
    const bool zero = digitos.find_first_not_of('0') == std::string::npos;
    return QString::fromLatin1((negativo && !zero ? "-" : "") + texto);
}

// Exact decimal text of a Money value's magnitude: the integer part, ".", four decimals.
std::string MoneyDecimal(Money valor, bool& negativo) {
    negativo = valor.units() < 0;
    const std::uint64_t u =
        negativo ? 0 - std::uint64_t(valor.units()) : std::uint64_t(valor.units());
    const auto escala = std::uint64_t(Money::kScale);
    std::string fracao = std::to_string(u % escala);
    fracao.insert(0, 4 - fracao.size(), '0');
    return std::to_string(u / escala) + '.' + fracao;
}

// Shortest decimal text of a double's magnitude that reads back as the same double. Amounts
// come from NUMERIC columns; their shortest form is the decimal the database holds. Values
// that are not numbers or infinite cannot come from a column and are taken as zero.
std::string DoubleDecimal(double valor, bool& negativo) {
    if (!std::isfinite(valor)) valor = 0.0;
    negativo = std::signbit(valor);
    char buffer[400];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::fixed);
    if (r.ec != std::errc()) return "0";
    return std::string(buffer, r.ptr);
}

}  // namespace

QString CampoTexto(int n, const QString& s) {
    if (n <= 0) return QString();
    return s.left(n) + Repete(u' ', n - s.size());
}

QString ZerosEsquerda(const QString& s, int n) { return Repete(u'0', n - s.size()) + s; }

QString ZerosEsquerdaCorta(const QString& s, int n) {
    if (n <= 0) return QString();
    return Repete(u'0', n - s.size()) + s.left(n);
}

QString ZerosDireita(const QString& s, int n) {
    if (n <= 0) return QString();
    return s.left(n) + Repete(u'0', n - s.size());
}

QString CampoNumerico(const QString& s, int n) {
    QString semPontos = s;
    semPontos.remove(QChar(u'.'));
    return ZerosEsquerda(LimpaNumero(semPontos), n);
}

QString CampoNumericoSinal(const QString& s, int n) {
    QString semPontos = s;
    semPontos.remove(QChar(u'.'));
    const QString limpo = LimpaNumero(semPontos);
    if (semPontos.contains(QChar(u'-'))) return u'-' + ZerosEsquerda(limpo, n - 1);
    return ZerosEsquerda(limpo, n);
}

QString LimpaTexto(const QString& s) {
    QString t = s;
    t.replace(u'\'', u' ');
    t.replace(u'"', u' ');
    t.replace(u'\\', u' ');
    t.replace(u'/', u' ');
    t.replace(u'\r', u' ');
    // A line feed or a tab inside a field would break the fixed-width record.
    t.replace(u'\n', u' ');
    t.replace(u'\t', u' ');
    t.remove(QChar(u'-'));
    t.remove(QChar(u'`'));
    t.remove(QChar(u'\u00B4'));  // acute accent
    t.remove(QChar(u'\u2013'));  // en dash
    t.remove(QChar(u'_'));
    // Two passes, not until none is left: four blanks become one, eight become two.
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.remove(QChar(u'\u2022'));  // bullet
    return TextoAparado(Maiusculas(RemoveAcentos(t)));
}

QString RemoveAcentos(const QString& s) {
    struct Troca {
        const char16_t* de;
        char16_t para;
    };
    static constexpr Troca kTrocas[] = {
        {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'},  {u"ÉÊÈË", u'E'},
        {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
        {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
        {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
    };
    QString t = s;
    for (QChar& c : t) {
        for (const Troca& troca : kTrocas) {
            if (std::u16string_view(troca.de).find(c.unicode()) != std::u16string_view::npos) {
                c = QChar(troca.para);
                break;
            }
        }
    }
    return t;
}

QString SomenteDigitos(const QString& s) {
    QString t;
    for (QChar c : s)
        if (c.unicode() >= u'0' && c.unicode() <= u'9') t += c;
    return t;
}

QString DocumentoSemSeparadores(const QString& s) {
    QString t;
    for (QChar c : s)
        if (c.unicode() > 32 && c != u'.' && c != u'-' && c != u'/' && c != u'_') t += c;
    return t;
}

bool DocumentoComLetras(const QString& s) {
    return DocumentoSemSeparadores(s) != SomenteDigitos(s);
}

QString UltimoCaractere(const QString& s) { return Maiusculas(s.right(1)); }

QString FormataNumeroComDigito(const QString& s) {
    if (TextoAparado(s.right(1)).isEmpty()) return QString();
    return SomenteDigitos(s.left(s.size() - 1)) + UltimoCaractere(s);
}

QString FormataCodigoConta(const QString& s) {
    const QString d = SomenteDigitos(s);
    return ZerosEsquerdaCorta(d.left(4), 5) + (d.size() >= 6 ? QString(d[5]) : QStringLiteral("0"));
}

QString NaturezaSaldo(const QString& dc, const QString& conta, Money valor) {
    const QString debito = QStringLiteral("0");
    const QString credito = QStringLiteral("1");
    if (valor.units() < 0) return credito;
    if (valor.units() > 0) return debito;
    if (!dc.isEmpty()) return dc == QLatin1StringView("C") ? credito : debito;
    // Accounts of the public-sector chart begin with 1 to 8: odd classes are debit, even
    // classes credit. Any other first character has no rule and is taken as debit.
    const char16_t classe = conta.isEmpty() ? u'\0' : conta[0].unicode();
    if (classe >= u'1' && classe <= u'8') return (classe - u'0') % 2 == 0 ? credito : debito;
    return debito;
}

QString ValorParaTexto(int d, double valor) {
    bool negativo = false;
    const std::string numero = DoubleDecimal(valor, negativo);
    return ArredondaDecimal(numero, negativo, d);
}

QString ValorParaTexto(int d, Money valor) {
    bool negativo = false;
    const std::string numero = MoneyDecimal(valor, negativo);
    return ArredondaDecimal(numero, negativo, d);
}

double ArredondaValor(int d, double valor) {
    QString texto = ValorParaTexto(d, valor);
    texto.replace(u',', u'.');
    return texto.toDouble();  // QString::toDouble reads the C locale's "."
}

Money ArredondaValor(int d, Money valor) {
    if (d >= 4) return valor;
    std::int64_t passo = 1;
    for (int i = std::max(d, 0); i < 4; ++i) passo *= 10;
    const bool negativo = valor.units() < 0;
    const std::uint64_t u =
        negativo ? 0 - std::uint64_t(valor.units()) : std::uint64_t(valor.units());
    std::uint64_t q = u / std::uint64_t(passo);
    if ((u % std::uint64_t(passo)) * 2 >= std::uint64_t(passo)) ++q;
    // q * passo is at most the magnitude plus one step; an amount at the very end of the
    // range stays inside it.
    const std::uint64_t r = std::min(q * std::uint64_t(passo), std::uint64_t(INT64_MAX));
    const auto mag = std::int64_t(r);
    return Money::fromUnits(negativo ? -mag : mag);
}

QString DataDDMMAAAA(const QDate& data) {
    const QDate dia = data.isValid() ? data : QDate(1899, 12, 30);
    return dia.toString(u"ddMMyyyy");
}

QString DataDDMMAAAA(const QDateTime& data) { return DataDDMMAAAA(data.date()); }

bool DataValida(const QDate& data) { return data.isValid() && data != QDate(1899, 12, 30); }

bool DataValida(const QDateTime& data) { return DataValida(data.date()); }

int DiasDoMes(std::uint16_t m, std::uint16_t y) {
    int mes = m + 1;
    int ano = y;
    if (mes == 13) {
        mes = 1;
        ++ano;
    }
    const QDate primeiro(ano, mes, 1);
    if (mes > 12 || y < 1 || y > 9999 || !primeiro.isValid())
        throw std::invalid_argument("Data inválida: mês " + std::to_string(m) + " do ano " +
                                    std::to_string(y));
    return primeiro.addDays(-1).day();
}

namespace forma {

QString Texto(int n, const QString& v) { return CampoTexto(n, LimpaTexto(v)); }

QString Simples(int n, const QString& v) { return CampoTexto(n, v); }

QString Codigo(int n, const QString& v) { return CampoTexto(n, ZerosEsquerdaCorta(v, n)); }

QString Numero(int n, const QString& v) { return CampoTexto(n, CampoNumerico(v, n)); }

namespace {

constexpr int kDecimaisValor = shell::valor_sagres::kDecimais;

// The amount forms before the final cut to the field's width.
template <typename T>
QString ValorInteiro(T x) {
    return CampoNumerico(ValorParaTexto(kDecimaisValor, x), kLarguraValor);
}
template <typename T>
QString ValorComSinalInteiro(T x) {
    return CampoNumericoSinal(ValorParaTexto(kDecimaisValor, x), kLarguraValor);
}

}  // namespace

QString Valor(double x) { return CampoTexto(kLarguraValor, ValorInteiro(x)); }

QString Valor(Money x) { return CampoTexto(kLarguraValor, ValorInteiro(x)); }

QString ValorComSinal(double x) { return CampoTexto(kLarguraValor, ValorComSinalInteiro(x)); }

QString ValorComSinal(Money x) { return CampoTexto(kLarguraValor, ValorComSinalInteiro(x)); }

bool CabeValor(Money x) { return ValorInteiro(x).size() <= kLarguraValor; }

bool CabeValorComSinal(Money x) { return ValorComSinalInteiro(x).size() <= kLarguraValor; }

Money LimiteValor(bool negativo) {
    const Money maior = shell::valor_sagres::Maior();
    return negativo ? -maior : maior;
}

Money LimiteValorComSinal(bool negativo) {
    if (!negativo) return shell::valor_sagres::Maior();
    // The sign takes the place of one integer digit: a tenth of the largest amount's whole
    // part, less a cent.
    const Money centavo = Money::fromUnits(Money::kScale / 100);
    const Money inteiros = shell::valor_sagres::Maior() + centavo;  // 10^13
    return centavo - Money::fromUnits(inteiros.units() / 10);
}

QString Data(const QDate& v) { return CampoTexto(kLarguraData, DataDDMMAAAA(v)); }

QString Data(const QDateTime& v) { return CampoTexto(kLarguraData, DataDDMMAAAA(v)); }

}  // namespace forma

}  // namespace sagres
