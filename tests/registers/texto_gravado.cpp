// What the user types on the registers, parameters and relationship screens is stored exactly
// or refused: each editor takes no more characters than its column holds, and a character
// Windows-1252 cannot hold is refused in Portuguese with nothing written and the typed value
// still on screen. Read back on a connection of its own.

#include <QKeyEvent>

#include "components/EDBDate.h"
#include "registers/TFrmAgPolitico.h"
#include "registers/TFrmParamCaixa.h"
#include "registers/TFrmRelacionarFonte.h"
#include "registers/TFrmTecnicoResponsavel.h"
#include "support.h"

using namespace cadastros;

namespace {

// Types `texto` one character at a time as a keyboard or an input method hands it over: a
// character outside the basic plane arrives whole, in one key event.
void Tecla(QWidget* w, const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype n = texto.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, texto.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

void Digita1252(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    Tecla(e, texto);
}

// What a screen shows in the column's editor once Ok/Salvar has run, and what the column holds
// in the database then (no element when there is no row).
struct Resultado {
    QString naTela;
    QStringList gravado;
};

class TextoGravado : public CadastroTest {
public:
    // Agents register: a new agent whose name is `texto`.
    Resultado Agente(const QString& texto) {
        TFrmAgPolitico f;
        EXPECT_TRUE(pickers::mostraAtiva(f));
        f.BitInsirir->click();
        Digita(f.EvDBDateEdit1, "01022018");
        const std::pair<QLineEdit*, const char*> outros[] = {
            {f.DBEdit9, "11144477735"}, {f.DBEdit3, "9876543"}, {f.DBEdit4, "SDS-PE"},
            {f.DBEdit10, "CARUARU"},    {f.DBEdit5, "PE"},      {f.DBEdit6, "a@b.com.br"}};
        for (const auto& [edit, valor] : outros) Digita(edit, QString::fromLatin1(valor));
        f.RzDBComboBox1->setCurrentIndex(2);
        Digita1252(f.DBEdit2, texto);
        f.BitOk->click();
        return {f.DBEdit2->text(),
                Le("SELECT NOME FROM MALDO_AGENTEPOLITICO WHERE CPF = '11144477735'")};
    }
    // Responsible-technician register: a new technician whose CPF is `texto`.
    Resultado Tecnico(const QString& texto) {
        TFrmTecnicoResponsavel f;
        EXPECT_TRUE(pickers::mostraAtiva(f));
        f.BitInsirir->click();
        const std::pair<QLineEdit*, const char*> outros[] = {{f.DBEdit2, "RITA CONTADORA"},
                                                             {f.DBEdit6, "rita@ex.com.br"},
                                                             {f.DBEdit10, "GARANHUNS"},
                                                             {f.DBEdit5, "PE"}};
        for (const auto& [edit, valor] : outros) Digita(edit, QString::fromLatin1(valor));
        f.RzDBComboBox1->setCurrentIndex(1);
        Digita1252(f.DBEdit9, texto);
        f.BitOk->click();
        return {f.DBEdit9->text(),
                Le("SELECT CPF FROM MALDO_RESPOSANVEL WHERE NOME = 'RITA CONTADORA'")};
    }
    // Cash-account parameter: the entity's MALDOCAIXA.
    Resultado Caixa(const QString& texto) {
        TFrmParamCaixa f;
        EXPECT_TRUE(pickers::mostraAtiva(f));
        Digita1252(f.DBEdit1, texto);
        f.btnOK->click();
        return {f.DBEdit1->text(), Le("SELECT MALDOCAIXA FROM CADCLI")};
    }
    // Fund-link relationship grid: the SAGRES code of fund link 010 001, typed in its cell.
    Resultado Vinculo(const QString& texto) {
        Executa(QString::fromUtf8(
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES "
            "('010', '001', 'VÍNCULO TREZE', '13')"));
        TFrmRelacionarFonte f;
        EXPECT_TRUE(pickers::mostraAtiva(f));
        int linha = -1;
        for (int i = 0; i < f.cdsFonte.recordCount(); ++i)
            if (platform::sql::valueToString(f.cdsFonte.valueAt(i, f.cdsFonte.fieldIndex("CODIGO")))
                    .trimmed() == "010 001")
                linha = i;
        EXPECT_GE(linha, 0);
        QTableView& g = *f.DBGrid1;
        const QModelIndex celula = g.model()->index(linha, 0);
        g.setFocus();
        g.setCurrentIndex(celula);
        g.edit(celula);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr);
        if (!editor) return {};
        Digita1252(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        f.btnOK->click();
        return {celula.data(Qt::EditRole).toString(),
                Le("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '010' AND "
                   "VINCODIGO = '001'")};
    }
};

struct Tela {
    const char* nome;
    Resultado (TextoGravado::*roteiro)(const QString&);
    const char* campo;  // the column, as the refusal names it
    int tamanho;        // its size in characters
    QStringList antes;  // what the database holds when nothing is written
};

const Tela kTelas[] = {
    {"agentes NOME", &TextoGravado::Agente, "NOME", 60, {}},
    {"tecnico CPF", &TextoGravado::Tecnico, "CPF", 11, {}},
    {"caixa MALDOCAIXA", &TextoGravado::Caixa, "MALDOCAIXA", 20, {"NULL"}},
    {"vinculo VINCODIGO_TCE", &TextoGravado::Vinculo, "VINCODIGO_TCE", 4, {"13"}},
};

// The texts typed: characters Windows-1252 holds, three it does not (one outside the basic
// plane), and digits one more than the column holds (empty here: made per column).
const char* const kTextos[] = {"Ação – €", "Ł", "漢", "😀", ""};

TEST_F(TextoGravado, StoredExactlyOrRefusedWithNothingWritten) {
    // The demo's settings row holds no cash account: what a refusal leaves is NULL.
    ASSERT_EQ(Um("SELECT COALESCE(MALDOCAIXA, 'NULL') FROM CADCLI"), "NULL");
    for (const Tela& tela : kTelas) {
        for (const char* t : kTextos) {
            const QString texto =
                *t ? QString::fromUtf8(t) : QString(tela.tamanho + 1, QLatin1Char('1'));
            SCOPED_TRACE(std::string(tela.nome) + " / " + texto.toStdString());
            // What the editor takes: no more than the column holds.
            const QString digitado = texto.left(tela.tamanho);
            const bool recusado = texto.contains(QString::fromUtf8("Ł")) ||
                                  texto.contains(QString::fromUtf8("漢")) ||
                                  texto.contains(QString::fromUtf8("😀"));
            boxes.clear();
            const Resultado r = (this->*tela.roteiro)(texto);
            EXPECT_EQ(r.naTela, digitado);
            if (recusado) {
                const QString caractere =
                    digitado.at(0).isHighSurrogate() ? digitado.left(2) : digitado.left(1);
                EXPECT_TRUE(testsupport::Contem(
                    boxes, QString::fromUtf8("O caractere '%1' do campo %2 não pode ser gravado "
                                             "na base de dados")
                               .arg(caractere, QString::fromLatin1(tela.campo))))
                    << testsupport::Todas(boxes);
                EXPECT_EQ(r.gravado, tela.antes);
            } else {
                EXPECT_EQ(r.gravado, QStringList{digitado});
                EXPECT_FALSE(testsupport::Contem(boxes, "Ocorreram")) << testsupport::Todas(boxes);
            }
            EXPECT_FALSE(shell::dm->Conexao.inTransaction());
            // Each case starts from the same database.
            Executa("DELETE FROM MALDO_AGENTEPOLITICO WHERE CPF = '11144477735'");
            Executa("DELETE FROM MALDO_RESPOSANVEL WHERE NOME = 'RITA CONTADORA'");
            Executa("UPDATE CADCLI SET MALDOCAIXA = NULL");
            Executa("DELETE FROM VINCODIGO WHERE VINGRUPO = '010'");
        }
    }
}

// A text too long for a column the screen does not edit (a trigger copies the cash account
// into the two-character state) still reaches the database: the refusal is told in the error
// handler's words, never in the server's English, and nothing is written.
TEST_F(TextoGravado, TruncationReachingTheDatabaseIsToldInPortuguese) {
    Executa(
        "CREATE TRIGGER CAIXA_NO_ESTADO FOR CADCLI ACTIVE BEFORE UPDATE POSITION 10 AS "
        "BEGIN NEW.EST = NEW.MALDOCAIXA; END");
    shell::dm->Conexao.close();
    const Resultado r = Caixa("31110102");
    EXPECT_EQ(r.naTela, "31110102");
    EXPECT_EQ(r.gravado, QStringList{"NULL"});
    EXPECT_TRUE(testsupport::Contem(
        boxes,
        QString::fromUtf8("Expressão numérica inválida ou string truncada. Contate Suporte")))
        << testsupport::Todas(boxes);
    EXPECT_FALSE(testsupport::Contem(boxes, "truncation")) << testsupport::Todas(boxes);
    EXPECT_FALSE(testsupport::Contem(boxes, U8("Sucesso"))) << testsupport::Todas(boxes);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
}

}  // namespace
