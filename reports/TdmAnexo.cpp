/*
 * Implements the helpers every annex module uses: reading the entity's settings from the shell's
 * client dataset, turning the screen's date and exercise texts into values, computing a month's
 * bounds, filling the header and signature labels, swapping in a user layout file, building field
 * definitions and moving money in and out of fields. Medidas copies a grouped query's rows into
 * memory as money per trimmed key, keeps the first row met for a repeated key, and answers a
 * default value for an unknown key or field.
 */
#include "reports/TdmAnexo.h"

#include <QFile>
#include <stdexcept>

#include "platform/ProgramFolder.h"
#include "platform/report/Format.h"
#include "platform/report/Preview.h"
#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "shell/PeriodoMes.h"

using platform::sql::Money;

QDate TdmAnexo::LeData(const QString& texto) {
    // Blanks around the text are trimmed first; an invalid result, an empty text included, throws
    // a conversion error.
    const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!data.isValid())
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é uma data válida").arg(texto));
    return data;
}

QString TdmAnexo::MesRefPeriodo(const QString& inicio, const QString& fim) {
    // The copies are changed by replace, so the caller's texts keep their dots.
    return QString(inicio).replace(u'.', u'/') + QStringLiteral(" até ") +
           QString(fim).replace(u'.', u'/');
}

QString TdmAnexo::Cliente(const QString& campo) {
    platform::sql::ClientDataset& cliente = shell::dm->qrCliente;
    // Opened on demand, so a call works before any screen has opened the settings; PreencheRotulos
    // closes them again, and the next call reopens them.
    if (!cliente.active()) cliente.open();
    return cliente.fieldByName(campo).asString();
}

int TdmAnexo::Exercicio() {
    const QString mexer = Cliente(QStringLiteral("mexer"));
    bool ok = false;
    // A blank or non-numeric exercise makes toInt fail and throws, instead of yielding year 0.
    const int ano = mexer.trimmed().toInt(&ok);
    if (!ok)
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é um exercício válido").arg(mexer));
    return ano;
}

void TdmAnexo::ExigeMes(int mes) {
    // Only 1 to 12 pass; 0 or 13 throws with the month in the message.
    if (mes < 1 || mes > 12)
        throw std::invalid_argument(QStringLiteral("Mês %1 inválido: escolha um mês de referência.")
                                        .arg(mes)
                                        .toStdString());
}

std::pair<QDate, QDate> TdmAnexo::PeriodoDoMes(int mes, bool segundoDiaEmJaneiro) {
    // The year comes from the settings, so a bad exercise throws before any period is built.
    const shell::PeriodoMes periodo(
        mes, Exercicio(),
        segundoDiaEmJaneiro ? shell::InicioJaneiro::DiaSegundo : shell::InicioJaneiro::DiaPrimeiro);
    return {periodo.inicio(), periodo.fim()};
}

QString TdmAnexo::MesRefMes(const QString& mes) {
    return mes + u'/' + Cliente(QStringLiteral("mexer"));
}

void TdmAnexo::PreencheRotulos(platform::report::Report& relatorio, const QString& mesRef,
                               Assinaturas assinaturas, const QString& rotuloPeriodo) {
    relatorio.label(QStringLiteral("Nome")).setCaption(Cliente(QStringLiteral("clnt1")));
    relatorio.label(rotuloPeriodo).setCaption(mesRef);
    const std::pair<const char*, const char*> pares[] = {
        {"conn", "con"}, {"pren", "pre"}, {"tesn", "tes"}};
    // Tres fills nome1 to nome3 and cargo1 to cargo3 from conn/con, pren/pre and tesn/tes; Duas
    // fills only the first two pairs and adds the city and today's long date.
    const int quantas = assinaturas == Assinaturas::Tres ? 3 : 2;
    for (int i = 0; i < quantas; ++i) {
        const QString n = QString::number(i + 1);
        relatorio.label("nome" + n).setCaption(Cliente(QString::fromLatin1(pares[i].first)));
        relatorio.label("cargo" + n).setCaption(Cliente(QString::fromLatin1(pares[i].second)));
    }
    if (assinaturas == Assinaturas::Duas) {
        relatorio.label(QStringLiteral("cidade")).setCaption(Cliente(QStringLiteral("cid")));
        relatorio.label(QStringLiteral("nomedata"))
            .setCaption(
                platform::report::formatDate(QDate::currentDate(), QStringLiteral("dddddd")));
    }
    shell::dm->qrCliente.close();
}

bool TdmAnexo::CarregaLayout(platform::report::Report& relatorio, const QString& arquivo) {
    // The file name is matched ignoring case inside the template folder; when nothing is found the
    // loaded layout stays and false is returned.
    const QString caminho = platform::findFileIgnoringCase(shell::RetornaCaminho("RTM") + arquivo);
    if (!QFile::exists(caminho)) return false;
    relatorio.loadLayout(caminho);
    return true;
}

void TdmAnexo::Visualiza(platform::report::Report& relatorio) const {
    platform::report::preview(relatorio, dono_);
}

platform::sql::FieldDef TdmAnexo::Campo(const char* nome, platform::sql::FieldType tipo,
                                        int tamanho, bool calculado) {
    return Campo(QString::fromLatin1(nome), tipo, tamanho, calculado);
}

platform::sql::FieldDef TdmAnexo::Campo(const QString& nome, platform::sql::FieldType tipo,
                                        int tamanho, bool calculado) {
    platform::sql::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    f.calculated = calculado;
    return f;
}

void TdmAnexo::DeclaraValoresEmMoeda(platform::sql::ClientDataset& cds) {
    // The definitions are changed in place; only Money fields are touched.
    for (platform::sql::FieldDef& f : cds.fieldDefs())
        if (f.type == platform::sql::FieldType::Money) f.currency = true;
}

Money TdmAnexo::Valor(platform::sql::Dataset& ds, const char* campo) {
    return ds.fieldByName(QString::fromLatin1(campo)).asMoney();
}

void TdmAnexo::PoeValor(platform::sql::Dataset& ds, const char* campo, Money valor) {
    ds.fieldByName(QString::fromLatin1(campo)).setValue(QVariant::fromValue(valor));
}

void Medidas::Carrega(platform::sql::Dataset& origem, const QString& chave,
                      const QStringList& campos) {
    Carrega(origem, campos,
            [&chave](platform::sql::Dataset& ds) { return ds.fieldByName(chave).asString(); });
}

void Medidas::Carrega(platform::sql::Dataset& origem, const QStringList& campos,
                      const std::function<QString(platform::sql::Dataset&)>& chave) {
    campos_ = campos;
    // Walks every row from the first; keys are trimmed as Valor trims its lookups, and a key
    // already present is skipped, so the first row per key wins.
    for (origem.first(); !origem.eof(); origem.next()) {
        const QString k = chave(origem).trimmed();
        if (linhas_.contains(k)) continue;
        std::vector<Money> valores;
        // Amounts are kept in the order of `campos`, which Valor uses to pick one by position.
        for (const QString& c : campos) valores.push_back(origem.fieldByName(c).asMoney());
        linhas_.insert(k, std::move(valores));
    }
}

Medidas Medidas::Le(platform::sql::Query& origem, const QStringList& campos,
                    const std::function<QString(platform::sql::Dataset&)>& chave) {
    Medidas m;
    // Opened and closed here, so the query's parameters must be set before the call.
    origem.open();
    m.Carrega(origem, campos, chave);
    origem.close();
    return m;
}

Medidas::SaldoEMovimento Medidas::LeSaldoEMovimento(
    platform::sql::Query& antes, platform::sql::Query& periodo, const QDate& inicio,
    const QDate& fim, const std::function<QString(platform::sql::Dataset&)>& chave) {
    // Each query is closed before its dates change so that the next open runs with them; `antes`
    // takes only INICIO, `periodo` both bounds.
    antes.close();
    antes.setParam(QStringLiteral("INICIO"), inicio);
    periodo.close();
    periodo.setParam(QStringLiteral("INICIO"), inicio);
    periodo.setParam(QStringLiteral("FIM"), fim);
    return {Le(antes, {QStringLiteral("CREDITO"), QStringLiteral("DEBITO")}, chave),
            Le(periodo, {QStringLiteral("INSCRICAO"), QStringLiteral("BAIXA")}, chave)};
}

Money Medidas::Valor(const QString& chave, const QString& campo) const {
    const auto linha = linhas_.constFind(chave.trimmed());
    const int i = campos_.indexOf(campo);
    // An unknown key or a field that was not read gives the default Money.
    if (linha == linhas_.cend() || i < 0) return {};
    return (*linha)[size_t(i)];
}

QString TextoValor(Money valor) {
    return platform::report::formatValue(QVariant::fromValue(valor), QStringLiteral(",0.00"));
}
