/*
 * Builds the political agent register on top of the generic TFrmCadastro form. It places its own
 * field panel in the register tab and binds each edit, the type combo and the date edit to
 * shell::dm->cdsAGENTE through dsAGENTE. It then hands the base form a declaration holding the
 * list query, the column widths, the help topic and the messages, together with the fields and
 * their captions.
 */
#include "registers/TFrmAgPolitico.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "components/EDBDate.h"
#include "components/VinculoCampo.h"
#include "shell/BaseDados.h"
#include "ui_TFrmAgPolitico.h"

namespace {

// The agent types: caption shown, code stored.
const std::pair<const char*, const char*> kTipos[] = {
    {"PREFEITO", "1"},
    {"VICE-PREFEITO", "2"},
    {"VEREADOR", "3"},
    {"VEREADOR-PRESIDENTE", "4"},
    {"SECRETÁRIO MUNICIPAL", "5"},
    {"OUTROS", "6"},
};

}  // namespace

TFrmAgPolitico::TFrmAgPolitico(QWidget* parent)
    : TFrmCadastro(parent), campos_(std::make_unique<Ui::TFrmAgPolitico>()) {
    setWindowTitle(QString::fromUtf8("Cadastro de Agente Político"));
    // The panel is parented to TabCad and added to layCad, both from the base form; the stretch
    // added after it keeps the fields at the top.
    auto* painel = new QWidget(TabCad);
    campos_->setupUi(painel);
    layCad->addWidget(painel);
    layCad->addStretch();
    DBEdit1 = campos_->DBEdit1;
    DBEdit2 = campos_->DBEdit2;
    DBEdit3 = campos_->DBEdit3;
    DBEdit4 = campos_->DBEdit4;
    DBEdit5 = campos_->DBEdit5;
    DBEdit6 = campos_->DBEdit6;
    DBEdit9 = campos_->DBEdit9;
    DBEdit10 = campos_->DBEdit10;
    RzDBComboBox1 = campos_->RzDBComboBox1;
    EvDBDateEdit1 = campos_->EvDBDateEdit1;

    platform::sql::ClientDataset& agente = shell::dm->cdsAGENTE;
    dsAGENTE.setDataSet(&agente);
    const std::pair<QLineEdit*, const char*> edits[] = {
        {DBEdit1, "CODIGO"}, {DBEdit9, "CPF"},        {DBEdit3, "RG"}, {DBEdit4, "ORGAO"},
        {DBEdit2, "NOME"},   {DBEdit10, "MUNICIPIO"}, {DBEdit5, "UF"}, {DBEdit6, "EMAIL"},
    };
    for (const auto& [edit, campo] : edits) new VinculoCampo(edit, &dsAGENTE, campo);
    // Each item shows the caption but stores the code as its data, e.g. "VEREADOR" is stored as
    // "3"; the items exist before the TIPO binding below is made.
    for (const auto& [rotulo, valor] : kTipos)
        RzDBComboBox1->addItem(QString::fromUtf8(rotulo), QString::fromLatin1(valor));
    // No type is chosen before the binding is made.
    RzDBComboBox1->setCurrentIndex(-1);
    new VinculoCampo(RzDBComboBox1, &dsAGENTE, "TIPO");
    EvDBDateEdit1->setDataSource(&dsAGENTE);
    EvDBDateEdit1->setDataField("DATA");
    EvDBDateEdit1->setShowButton(true);

    DeclaracaoCadastro d;
    d.registro = &agente;
    // The list turns the stored TIPO code back into its caption with the same pairs as kTipos,
    // except that code 5 is shown without the accent; a change to kTipos must be repeated here.
    d.selectLista =
        "SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN "
        "'VICE-PREFEITO' WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' WHEN '5' "
        "THEN 'SECRETARIO MUNICIPAL' WHEN '6' THEN 'OUTROS' END AS TIPO FROM MALDO_AGENTEPOLITICO";
    // Four widths, one per selected column: code, CPF, name and type.
    d.colunas = {{{}, 64}, {{}, 110}, {{}, 330}, {{}, 170}};
    d.topicoAjuda = "::/IDH_Topic40.htm";
    d.nadaSelecionado = QString::fromUtf8(
        "Nenhum Agente Político foi selecionado!!!\rPara selecionar dê um duplo click no Agente "
        "Político que deseja excluir!!!");
    d.perguntaExcluir = QString::fromUtf8("Deseja Realmente Excluir o Agente Político?");
    d.cpfInvalido = QString::fromUtf8("CPF do Agente Político Inválido!");
    // Each field is paired with the caption the base form knows it by; EvDBDateEdit1 and DBEdit9
    // are also passed on their own.
    Declara(std::move(d),
            {{EvDBDateEdit1, "Data de Cadastro"},
             {DBEdit9, "CPF do Agente"},
             {DBEdit3, "RG do Agente"},
             {DBEdit4, "Orgão Expedidor"},
             {DBEdit2, "Nome do Agente"},
             {DBEdit10, "Cidade"},
             {DBEdit5, "UF"},
             {DBEdit6, "e-mail"},
             {RzDBComboBox1, QString::fromUtf8("Tipo de Agente Político")}},
            EvDBDateEdit1, DBEdit9);
}

TFrmAgPolitico::~TFrmAgPolitico() = default;
