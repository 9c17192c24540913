#include "registers/TFrmTecnicoResponsavel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "components/VinculoCampo.h"
#include "shell/BaseDados.h"
#include "ui_TFrmTecnicoResponsavel.h"

namespace {

// The technician types: caption shown, code stored.
const std::pair<const char*, const char*> kTipos[] = {
    {"Contador", "1"},
    {"Técnico de Contabilidade", "2"},
};

// Longest CPF the user may type: eleven digits with dots and dash.
constexpr int kCpfFormatado = 14;

}  // namespace

TFrmTecnicoResponsavel::TFrmTecnicoResponsavel(QWidget* parent)
    : TFrmCadastro(parent), campos_(std::make_unique<Ui::TFrmTecnicoResponsavel>()) {
    setWindowTitle(QString::fromUtf8("Cadastro do Técnico Responsável pelo Envio"));
    auto* painel = new QWidget(TabCad);
    campos_->setupUi(painel);
    layCad->addWidget(painel);
    layCad->addStretch();
    const Ui::TFrmTecnicoResponsavel& c = *campos_;
    DBEdit1 = c.DBEdit1;
    DBEdit9 = c.DBEdit9;
    DBEdit2 = c.DBEdit2;
    DBEdit3 = c.DBEdit3;
    DBEdit4 = c.DBEdit4;
    DBEdit7 = c.DBEdit7;
    DBEdit8 = c.DBEdit8;
    DBEdit11 = c.DBEdit11;
    DBEdit12 = c.DBEdit12;
    DBEdit6 = c.DBEdit6;
    DBEdit13 = c.DBEdit13;
    DBEdit14 = c.DBEdit14;
    DBEdit15 = c.DBEdit15;
    DBEdit16 = c.DBEdit16;
    DBEdit10 = c.DBEdit10;
    DBEdit5 = c.DBEdit5;
    DBEdit17 = c.DBEdit17;
    RzDBComboBox1 = c.RzDBComboBox1;
    RzDBCheckBox1 = c.RzDBCheckBox1;

    // dsRESPO reads the application-wide cdsRESPO, so the form works on whatever record that
    // dataset is on.
    platform::sql::ClientDataset& respo = shell::dm->cdsRESPO;
    dsRESPO.setDataSet(&respo);
    const std::pair<QLineEdit*, const char*> edits[] = {
        {DBEdit1, "CODIGO"},       {DBEdit9, "CPF"},       {DBEdit2, "NOME"},
        {DBEdit3, "CRC"},          {DBEdit4, "RAZAO"},     {DBEdit7, "CNPJ"},
        {DBEdit8, "DDDFONE"},      {DBEdit11, "FONE"},     {DBEdit12, "CELULAR"},
        {DBEdit6, "EMAIL"},        {DBEdit13, "ENDERECO"}, {DBEdit14, "NUMERO"},
        {DBEdit15, "COMPLEMENTO"}, {DBEdit16, "BAIRRO"},   {DBEdit10, "MUNICIPIO"},
        {DBEdit5, "ESTADO"},       {DBEdit17, "CEP"},
    };
    for (const auto& [edit, campo] : edits) new VinculoCampo(edit, &dsRESPO, campo);
    // A CPF may be typed with its dots and dash; only its digits are stored. So the digits,
    // or any other text as a whole, keep to the column's size, the limit the edit's binding
    // gave it.
    const int tamanhoCpf = DBEdit9->maxLength();
    // Reading the limit must follow the bindings above, which set it. With a limit of 11,
    // "123.456.789-01" (14 characters, 11 digits) fits the first alternative, while text such as
    // "abc" fits only the second, up to 11 characters.
    DBEdit9->setMaxLength(kCpfFormatado);
    DBEdit9->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[.\\-/ ]*(?:[0-9][.\\-/ ]*){0,%1}|.{0,%1}").arg(tamanhoCpf)),
        DBEdit9));
    for (const auto& [rotulo, valor] : kTipos)
        RzDBComboBox1->addItem(QString::fromUtf8(rotulo), QString::fromLatin1(valor));
    // Starts the combo with no type chosen instead of showing the first item.
    RzDBComboBox1->setCurrentIndex(-1);
    new VinculoCampo(RzDBComboBox1, &dsRESPO, "TIPO");
    (new VinculoCampo(RzDBCheckBox1, &dsRESPO, "ATIVO"))->ValoresCaixa("N", "S");

    DeclaracaoCadastro d;
    d.registro = &respo;
    // The CASE turns the stored codes of kTipos into captions for the list; a TIPO other than "1"
    // or "2" yields NULL there.
    d.selectLista = QString::fromUtf8(
        "SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'CONTADOR' WHEN '2' THEN 'TÉCNICO DE "
        "CONTABILIDADE' END AS TIPO FROM MALDO_RESPOSANVEL");
    d.colunas = {{{}, 64}, {{}, 110}, {{}, 330}, {{}, 200}};
    d.topicoAjuda = "::/IDH_Topic40.htm";
    d.perguntaExcluir = QString::fromUtf8("Deseja Realmente Excluir o Agente Político?");
    d.perguntaAntes = true;
    d.cpfInvalido = QString::fromUtf8("CPF do Agente Político Inválido!");
    Declara(std::move(d),
            {{DBEdit9, "CPF do Agente"},
             {DBEdit2, QString::fromUtf8("Nome do Responsável")},
             {DBEdit6, "e-mail"},
             {DBEdit10, "Cidade"},
             {DBEdit5, "UF"},
             {RzDBComboBox1, QString::fromUtf8("Tipo do Responsável")}},
            DBEdit9, DBEdit9);
}

TFrmTecnicoResponsavel::~TFrmTecnicoResponsavel() = default;

void TFrmTecnicoResponsavel::ConfirmaEdicao() {
    // A CPF typed with its separators is kept as its eleven digits, which is
    // what the column holds.
    const QString texto = DBEdit9->text().trimmed();
    static const QRegularExpression kFormatado(QStringLiteral("^[0-9.\\-/ ]+$"));
    // Only text made of digits and separators is reduced, e.g. "123.456.789-01" becomes
    // "12345678901"; blank text or text with letters stays as typed.
    if (texto.isEmpty() || !kFormatado.match(texto).hasMatch()) return;
    QString digitos = texto;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // Text that is already digits alone is left untouched, so no edit of the record is started.
    if (digitos == DBEdit9->text()) return;
    VinculoCampo* v = VinculoCampo::De(DBEdit9);
    // Without a binding, or when the record cannot be put into edit, the text stays in its typed
    // form.
    if (!v || !v->Link().edit()) return;
    DBEdit9->setText(digitos);
    // Marks the bound field as changed so that the digits, not the typed form, reach the record.
    v->Link().modified();
}
