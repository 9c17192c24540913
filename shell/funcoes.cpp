/*
 * Implements the shared screen routines. A grid sort toggles a client dataset between an ascending
 * and a descending index built per column. Other routines open the help file at a topic, handle
 * small text jobs, and build SQL conditions with quotes doubled. The browse and edit modes walk
 * every descendant widget of a form and, for a form inside an MDI area, the main window's menus
 * and outer tool buttons. Edit mode stores each such entry's earlier enabled state in a dynamic
 * property, and browse mode restores it. Repeating edit mode keeps the first stored state.
 */
#include "shell/funcoes.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

#include "components/EDBDate.h"
#include "components/VinculoCampo.h"
#include "platform/ProgramFolder.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/DataLink.h"
#include "platform/text/Decimal.h"

namespace funcoes {

using platform::sql::ClientDataset;

// ---------------------------------------------------------------- grid sort

void CriaIndicesColuna(ClientDataset& cds, const QString& campo) {
    // Every existing index definition is dropped, so only this column's pair remains.
    cds.clearIndexDefs();
    cds.addIndex("idx" + campo + "Asc", {campo});
    // The second field list marks the field as descending; the sort later reads this back through
    // IndexDef::descending.
    cds.addIndex("idx" + campo + "Dec", {campo}, {campo});
    cds.setIndexName("idx" + campo + "Asc");
}

// The dataset argument is ignored; the dataset always comes from the data source.
void OrdenaGridPorColuna(ClientDataset*, platform::sql::DataSource* ds,
                         const QString& campoColuna) {
    if (!ds || !ds->dataSet() || !ds->dataSet()->active()) return;
    ClientDataset& cds = *ds->dataSet();
    const QString& f = campoColuna;
    if (cds.indexDefs().empty()) {
        const QString lista = cds.indexFieldNames();
        // With no index definitions, the current order may come from indexFieldNames. If that
        // already names the clicked field (for example "NOME" clicked on "NOME"), the click counts
        // as the second one and goes descending. Otherwise the new field starts ascending.
        if (lista.isEmpty() || lista.compare(f, Qt::CaseInsensitive) != 0) {
            CriaIndicesColuna(cds, f);
        } else {
            CriaIndicesColuna(cds, lista);
            cds.setIndexName("idx" + f + "Dec");
        }
    } else {
        // With definitions but no current index, fresh indexes are made here. The lookup below
        // then finds the new ascending index, so this click ends descending.
        if (cds.indexName().isEmpty()) CriaIndicesColuna(cds, f);
        // If no definition matches, this stays default with empty fields, which never equal f, so
        // the column's pair is rebuilt.
        ClientDataset::IndexDef atual;
        for (const auto& d : cds.indexDefs())
            if (d.name.compare(cds.indexName(), Qt::CaseInsensitive) == 0) atual = d;
        // The fields are joined with ';', so an index on several fields never equals a single
        // column.
        if (atual.fields.join(';').compare(f, Qt::CaseInsensitive) != 0)
            CriaIndicesColuna(cds, f);
        else if (!atual.descending.isEmpty())
            cds.setIndexName("idx" + f + "Asc");
        else
            cds.setIndexName("idx" + f + "Dec");
    }
    // The cursor returns to the first row of the new order.
    cds.first();
}

// ---------------------------------------------------------------- help

void AbreAjuda(const QString& topico) {
    // The file is looked up only in the program's own folder.
    const QString arquivo = QDir(platform::programFolder()).filePath("ZENP9.chm");
    if (QFileInfo::exists(arquivo)) {
        // The help viewer opens the file; the topic travels as the URL's fragment.
        QUrl url = QUrl::fromLocalFile(arquivo);
        url.setFragment(topico);
        QDesktopServices::openUrl(url);
        return;
    }
    // A missing file raises a warning dialog with no owner window.
    platform::dialogs::show(
        "Arquivo de Ajuda",
        QString::fromUtf8("O Arquivo de Ajuda do ZENP 8.0 (ZENP9.chm), \r\nNão foi Encontrado, "
                          "Faça uma Atualização do Item \"Arquivo de Ajuda do ZENP 8.0\"."),
        platform::dialogs::Icon::Warning, platform::dialogs::Buttons::Ok,
        platform::dialogs::Owner::none());
}

// ---------------------------------------------------------------- text

QString TrocaEspacos(const QString& texto) {
    QString s = texto;
    return s.replace(u' ', u'_');
}

// Only ASCII digits survive: "123.456-7" becomes "1234567".
QString SoNumeros(const QString& texto) {
    QString s;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') s += c;
    return s;
}

QString TiraPontos(const QString& texto) {
    QString s = texto;
    return s.remove(u'.');
}

// This is true for an empty text and for spaces only; a tab counts as content.
bool StringVazia(const QString& texto) {
    for (QChar c : texto)
        if (c != u' ') return false;
    return true;
}

bool EhDigito(const QString& c) { return c.size() == 1 && c[0] >= u'0' && c[0] <= u'9'; }

QString Direita(const QString& texto, int n) {
    // n is clamped to 0..255, so for a 300-character text Direita(t, 300) returns its last 255
    // characters.
    n = std::clamp(n, 0, 255);
    return texto.size() <= n ? texto : texto.right(n);
}

// A zero or negative count gives an empty text.
QString Replica(int n, QChar c) { return n > 0 ? QString(n, c) : QString(); }

QString FormataNumeroZeros(const QString& texto, int largura) {
    QString digitos;
    for (QChar c : texto)
        if (EhDigito(QString(c))) digitos += c;
    // "12.3" at width 6 gives "000123". More digits than the width keep the rightmost: "1234567"
    // at width 4 gives "4567".
    return Direita(Replica(largura - int(digitos.size()), u'0') + digitos, largura);
}

double Arredonda(double valor, int casas) {
    // Rounds by formatting to `casas` decimals and reading the text back, so the result follows
    // fixedText's rounding.
    return platform::text::fixedText(valor, casas).toDouble();
}

// ---------------------------------------------------------------- SQL filters

namespace {

QString Literal(const QString& texto) {
    QString s = texto;
    // Doubling the quotes keeps the text one SQL string literal: O'Neil becomes O''Neil.
    return s.replace(u'\'', "''");
}

// Upper case as the database's UPPER gives it: letter by letter, accented
// letters too, and a letter whose capital lies outside the database's
// character set stays as it is.
QString Maiusculas(const QString& texto) {
    QString s;
    for (QChar c : texto) {
        const QChar u = c.toUpper();
        // é becomes É, but ÿ stays ÿ because its capital Ÿ lies beyond 0xFF.
        s += (c.unicode() <= 0xFF && u.unicode() > 0xFF) ? c : u;
    }
    return s;
}

}  // namespace

// Example: items "A" and "" checked on column X give "(  X = 'A' or   X IS NULL)". An empty item
// becomes IS NULL. With nothing checked the result is an empty text, which the caller must handle.
QString FiltroCheckList(const QListWidget& lista, const QString& coluna) {
    QStringList termos;
    for (int i = 0; i < lista.count(); ++i) {
        const QListWidgetItem* item = lista.item(i);
        if (item->checkState() != Qt::Checked) continue;
        termos << (item->text().isEmpty() ? " " + coluna + " IS NULL"
                                          : " " + coluna + " = '" + Literal(item->text()) + "'");
    }
    if (termos.isEmpty()) return {};
    QString r;
    for (int i = 0; i < termos.size(); ++i) r += (i > 0 ? " or " : "") + QString(" ") + termos[i];
    return "(" + r + ")";
}

QString FiltroLike(const QString& coluna, const QString& palavras) {
    // Empty pieces are kept, so an empty text yields one term, like '%', matching every non-null
    // value.
    const QStringList pedacos = palavras.split(u';');
    QStringList termos;
    for (int i = 0; i < pedacos.size(); ++i) {
        const bool ultimo = i == pedacos.size() - 1;
        // The last word is not trimmed: "jo;silva" gives 'JO%' AND '%SILVA%', but "jo; silva"
        // gives 'JO%' AND '% SILVA%'.
        const QString p = Maiusculas(ultimo ? pedacos[i] : pedacos[i].trimmed());
        // Only the first word is anchored at the start; the later ones may appear anywhere.
        const QString padrao = i == 0 ? p + "%" : "%" + p + "%";
        termos << " (Upper(" + coluna + ") like '" + Literal(padrao) + "')";
    }
    return termos.join(" AND ");
}

// ---------------------------------------------------------------- modes

namespace {

const QColor kCinza(232, 232, 232);

enum class Modo { Consulta, Edicao };

// A widget without the Tag property reads as 0.
int Tag(const QObject* o) { return o->property("Tag").toInt(); }

void Cor(QWidget* w, bool cinza) {
    QPalette p = w->palette();
    // Without grey, the application palette's base colour is put back.
    p.setColor(QPalette::Base, cinza ? kCinza : QApplication::palette().color(QPalette::Base));
    w->setPalette(p);
}

void Limpa(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->clear();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->clear();
    else if (auto* t2 = qobject_cast<QTextEdit*>(w))
        t2->clear();
}

// Puts one component into the mode; returns without touching what no row names.
void AplicaModo(QWidget* w, Modo modo) {
    const bool edicao = modo == Modo::Edicao;
    // A bound widget is one that VinculoCampo links to a field. Bound edits keep their text, while
    // unbound text edits are cleared.
    const bool ligado = VinculoCampo::De(w) != nullptr;
    // This is tested before the TEvDateEditBase branch, which leaves a widget untouched.
    if (auto* d = qobject_cast<TEvDBDateEdit*>(w)) {
        d->setEnabled(edicao);
        d->setReadOnly(!edicao);
        Cor(d, !edicao);
    } else if (qobject_cast<TEvDateEditBase*>(w)) {
        return;  // the plain date edit is no row of the table
    } else if (ligado && qobject_cast<QLineEdit*>(w)) {
        w->setEnabled(edicao);
        Cor(w, !edicao);
    } else if (ligado && (qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w))) {
        w->setEnabled(edicao);
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
               qobject_cast<QTextEdit*>(w)) {
        // findChildren also reaches the edit widgets inside combo and spin boxes, which follow
        // their owner instead.
        if (qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            return;  // the edit inside a combo or spin box belongs to it
        w->setEnabled(edicao);
        Cor(w, !edicao);
        // Unbound text edits are emptied on entering either mode.
        Limpa(w);
    } else if (qobject_cast<QComboBox*>(w)) {
        // Tag 99 leaves the combo alone; Tag 66 inverts it, enabling it in browse mode and
        // disabling it in edit mode.
        if (Tag(w) == 99) return;
        const bool habilita = Tag(w) == 66 ? !edicao : edicao;
        w->setEnabled(habilita);
        Cor(w, !habilita);
    } else if (qobject_cast<QCheckBox*>(w)) {
        w->setEnabled(edicao);
    } else if (qobject_cast<QToolButton*>(w)) {
        // Tool buttons are enabled in edit mode, or always with Tag 99; this never disables one.
        if (edicao || Tag(w) == 99) w->setEnabled(true);
    } else if (qobject_cast<QPushButton*>(w)) {
        const QString classe = w->property("Classe").toString();
        const QString nome = w->objectName();
        bool soNaEdicao = false;  // enabled in edit mode, disabled in browse mode
        if (classe == "TBitBtn") {
            static const QStringList kNomes = {"BTNOK",     "BTNCANCELAR", "BTNPASTA",
                                               "BTNPASTA1", "BTNPASTA2",   "BTNPASTA3"};
            // Names are compared in upper case, so "btnOk" matches "BTNOK".
            soNaEdicao = kNomes.contains(nome.toUpper());
        } else if (classe == "TRzBitBtn") {
            // A TRzBitBtn with Tag 66 is disabled in both modes.
            if (Tag(w) == 66) {
                w->setEnabled(false);
                return;
            }
            soNaEdicao = Tag(w) == 55;
        } else {
            // Other push buttons must match these names letter for letter.
            soNaEdicao = nome == "btnOK" || nome == "btncancelar";
        }
        // In edit mode a button listed as edit-only is enabled and every other one disabled;
        // browse mode reverses both.
        w->setEnabled(soNaEdicao ? edicao : !edicao);
    }
}

// The main window's menu items and group-bar buttons. Edit mode keeps the
// state each had and disables it; browse mode gives that state back, so an
// entry that was disabled before stays disabled.
constexpr const char* kAntes = "orvikHabilitadoAntesDaEdicao";

void GuardaEDesabilita(QObject* o, bool habilitado, const std::function<void(bool)>& muda) {
    // Only the first edit mode records the state, so a second edit mode cannot save an already
    // disabled state.
    if (!o->property(kAntes).isValid()) o->setProperty(kAntes, habilitado);
    muda(false);
}

void Restaura(QObject* o, const std::function<void(bool)>& muda) {
    const QVariant antes = o->property(kAntes);
    if (!antes.isValid()) return;
    muda(antes.toBool());
    // The property is cleared, so the next edit mode records afresh.
    o->setProperty(kAntes, QVariant());
}

void ModoJanelaPrincipal(QWidget* form, Modo modo) {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // Only a form inside an MDI sub-window reaches the main window.
    if (!sub || !sub->mdiArea()) return;  // a normal form changes only itself
    auto* principal = qobject_cast<QMainWindow*>(sub->mdiArea()->window());
    if (!principal) return;
    for (QMenu* menu : principal->findChildren<QMenu*>()) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            const auto muda = [a](bool v) { a->setEnabled(v); };
            if (modo == Modo::Edicao)
                GuardaEDesabilita(a, a->isEnabled(), muda);
            else
                Restaura(a, muda);
        }
    }
    for (QToolButton* b : principal->findChildren<QToolButton*>()) {
        // Buttons inside the MDI area belong to the screens and are left to AplicaModo.
        if (sub->mdiArea()->isAncestorOf(b)) continue;  // the screens' own buttons
        const auto muda = [b](bool v) { b->setEnabled(v); };
        if (modo == Modo::Edicao)
            GuardaEDesabilita(b, b->isEnabled(), muda);
        else
            Restaura(b, muda);
    }
}

void Aplica(QWidget* form, Modo modo) {
    if (!form) return;
    // findChildren is recursive, so every descendant is visited, not only direct children.
    for (QWidget* w : form->findChildren<QWidget*>()) AplicaModo(w, modo);
    ModoJanelaPrincipal(form, modo);
}

}  // namespace

void ModoConsulta(QWidget* form) { Aplica(form, Modo::Consulta); }
void ModoEdicao(QWidget* form) { Aplica(form, Modo::Edicao); }

// ---------------------------------------------------------------- message

void Mensagem(const QString& texto, TipoMensagem tipo, platform::dialogs::Buttons botoes) {
    using platform::dialogs::Icon;
    struct Forma {
        const char* titulo;
        Icon icone;
    };
    static const Forma kFormas[] = {
        {"Aviso", Icon::Warning},        {"Erro", Icon::Error}, {"Informação", Icon::Information},
        {"Confirmação", Icon::Question}, {"ORVIK", Icon::None},
    };
    // The array is indexed by the enum's value, so its rows must keep the order of TipoMensagem.
    const Forma& f = kFormas[int(tipo)];
    platform::dialogs::show(QString::fromUtf8(f.titulo), texto, f.icone, botoes);
}

}  // namespace funcoes
