// The annex screen on a fresh copy of the demo installation, driven as a user would: choose a
// month or type a period, click a row. Message boxes are recorded; a report's preview is saved
// as PDF by a watcher and read back with pdftotext.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "components/EDateEd.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/sql/Money.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "reports/UPE_ANEXOS.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "shell/f_Aguarde.h"
#include "support/Caixas.h"
#include "support/DbFixture.h"
#include "support/Vigia.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace anexostest {

inline QString U8(const char* s) { return QString::fromUtf8(s); }

template <class T>
using Vigia = testsupport::Vigia<T>;

// An amount as the reports print it: "1.234,56", "-1.234,56".
inline QString Br(platform::sql::Money m) {
    const bool negativo = m < platform::sql::Money();
    QString t = (negativo ? -m : m).toString(2, QLatin1Char(','));
    const int virgula = int(t.indexOf(u','));
    for (int i = virgula - 3; i > 0; i -= 3) t.insert(i, u'.');
    return negativo ? "-" + t : t;
}

// The amounts as the reports print them (Br, or another form), those that are zero left out
// (printed blank).
inline QStringList SemZeros(std::initializer_list<platform::sql::Money> valores,
                            QString (*texto)(platform::sql::Money) = Br) {
    QStringList r;
    for (platform::sql::Money m : valores)
        if (!m.isZero()) r << texto(m);
    return r;
}

// The visible wait windows.
inline std::vector<TFrmAguarde*> Esperas() {
    std::vector<TFrmAguarde*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<TFrmAguarde*>(w); a && a->isVisible()) r.push_back(a);
    return r;
}

// Writes the user's layout file `arquivo` in the report-template folder: a copy of the built-in
// layout `interno` whose caption `legenda` reads "MODELO DO USUÁRIO". Returns its path ("" when
// the built-in layout lacks the caption or the file cannot be written).
inline QString EscreveModeloDoUsuario(const char* interno, const char* arquivo,
                                      const char* legenda) {
    QFile origem(QString::fromLatin1(interno));
    if (!origem.open(QIODevice::ReadOnly)) return {};
    QString json = QString::fromUtf8(origem.readAll());
    if (!json.contains(QString::fromLatin1(legenda))) return {};
    json.replace(QString::fromLatin1(legenda), U8("MODELO DO USUÁRIO"));
    QFile destino(shell::RetornaCaminho("RTM") + QString::fromLatin1(arquivo));
    if (!destino.open(QIODevice::WriteOnly) || destino.write(json.toUtf8()) < 0) return {};
    return destino.fileName();
}

class TelaAnexos : public ::testing::Test {
protected:
    void SetUp() override {
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        tela = std::make_unique<TfrmPE_ANEXOS>();
        tela->resize(1000, 700);
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(tela->isActiveWindow());
    }
    void TearDown() override {
        tela.reset();
        inicio = {};
        platform::setExceptionHandler({});
    }

    template <class T = QWidget>
    T* w(const char* nome) {
        T* c = tela->findChild<T*>(QString::fromLatin1(nome));
        if (!c) ADD_FAILURE() << "no control " << nome;
        return c;
    }
    TEvDateEdit* ini() { return w<TEvDateEdit>("evDTINI"); }
    TEvDateEdit* fim() { return w<TEvDateEdit>("evDTFIM"); }
    QTreeWidget* lista() { return w<QTreeWidget>("ListView1"); }

    void Mes(int indice) { w<QComboBox>("cbMesRef")->setCurrentIndex(indice); }
    void Entra(TEvDateEdit* campo) {
        // A report's preview, closed since, took the activation with it.
        if (!tela->isActiveWindow()) {
            tela->activateWindow();
            QApplication::processEvents();
        }
        campo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), campo);
    }
    // Leaves a date edit for the month list, as Tab would; an edit without the focus is
    // entered first.
    void Sai(TEvDateEdit* campo) {
        if (QApplication::focusWidget() != campo) Entra(campo);
        w<QComboBox>("cbMesRef")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Types a date into an edit over what it held (key by key, separators included) and
    // leaves it.
    void Digita(TEvDateEdit* campo, const QString& texto) {
        if (QApplication::focusWidget() != campo) Entra(campo);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClicks(campo, texto);
        Sai(campo);
    }
    void Clica(int linha) {
        QTreeWidgetItem* item = lista()->topLevelItem(linha);
        if (item->flags() & Qt::ItemIsEnabled) lista()->setCurrentItem(item);
        emit lista()->itemClicked(item, 0);
    }

    // Clicks a row with its real module and returns the text of the PDF its preview saved
    // ("" when no preview came).
    QString ImprimeTexto(int linha, const QString& nome = "anexo") {
        return Pdf(nome, [&] { Clica(linha); });
    }

    // Runs `acao` while a watcher saves the preview that comes as PDF (after `olha` has
    // looked at the report's module, whose preview is still open) and returns the PDF's text
    // ("" when no preview came).
    QString Pdf(const QString& nome, const std::function<void()>& acao,
                const std::function<void()>& olha = {}) {
        const QString pdf = pdfs.path() + "/" + nome + ".pdf";
        Vigia<platform::report::PreviewDialog> salva([&](platform::report::PreviewDialog& p) {
            if (olha) olha();
            paginas = p.pageCount();
            pdfProposto = QFileInfo(p.proposedPdfPath()).fileName();
            p.savePdfTo(pdf);
            p.reject();
        });
        acao();
        if (!QFile::exists(pdf)) return {};
        ultimoPdf = pdf;
        Registra(nome + ".pdf", [&](const QString& destino) { QFile::copy(pdf, destino); });
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // For the record: with ORVIK_SHOTS set, a picture or a PDF is kept in that folder.
    static void Registra(const QString& nome, const std::function<void(const QString&)>& grava) {
        const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
        if (pasta.isEmpty()) return;
        QDir().mkpath(pasta);
        QFile::remove(pasta + "/" + nome);
        grava(pasta + "/" + nome);
    }

    // Statements on the entity database, on a connection of their own.
    void Sql(const QString& texto) { testsupport::ExecutaSql(inst.entityDatabase(), texto); }
    platform::sql::Money Soma(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql(texto);
        q.open();
        return q.fieldByName(q.fieldDef(0).name).asMoney();
    }

    bool Mostrou(const QString& caption, const QString& texto) const {
        return testsupport::Mostrou(caixas, caption, texto);
    }
    bool Contem(const QString& trecho) const { return testsupport::Contem(caixas, trecho); }
    std::string Todas() const { return testsupport::Todas(caixas); }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    shell::Inicio inicio;
    QTemporaryDir pdfs;
    QString ultimoPdf;
    QString pdfProposto;  // the file name "Salvar PDF" of the last preview proposed
    int paginas = 0;
    std::unique_ptr<TfrmPE_ANEXOS> tela;
};

// The lines of a text holding `trecho`.
inline QStringList Linhas(const QString& texto, const QString& trecho) {
    QStringList r;
    for (const QString& l : texto.split(u'\n'))
        if (l.contains(trecho)) r << l;
    return r;
}

// The lines of the bank and cash ledger between "Conta: <conta>" and the account's summary.
inline QStringList BlocoDaConta(const QString& texto, const QString& conta) {
    QStringList r;
    bool dentro = false;
    for (const QString& l : texto.split(u'\n')) {
        if (l.contains(QStringLiteral("Conta: "))) dentro = l.contains(conta);
        if (dentro) r << l;
        if (dentro && l.contains(QStringLiteral("Saldo Atual ="))) dentro = false;
    }
    return r;
}

// The amounts printed on a line, in order.
inline QStringList Valores(const QString& linha) {
    static const QRegularExpression numero(
        QStringLiteral("\\(?-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}\\)?"));
    QStringList r;
    for (auto it = numero.globalMatch(linha); it.hasNext();) r << it.next().captured(0);
    return r;
}

// The words of a PDF with their boxes (points), as pdftotext -bbox gives them.
struct Palavra {
    QString texto;
    double xMin, yMin, xMax;
};
// Only the words of page `pagina` when it is given (the coordinates restart on each page).
inline std::vector<Palavra> Palavras(const QString& pdf, int pagina = 0) {
    QProcess p;
    QStringList args{"-bbox"};
    if (pagina > 0) args << "-f" << QString::number(pagina) << "-l" << QString::number(pagina);
    p.start(QStringLiteral("pdftotext"), args << pdf << "-");
    p.waitForFinished(60000);
    static const QRegularExpression palavra(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<Palavra> r;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString t = m.captured(4);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.push_back(
            {t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return r;
}

// Which of two headings a value printed on the line of `marca` stands under (right
// edges compared): 0 for the first, 1 for the second, -1 when the value is not there.
inline int ColunaDe(const std::vector<Palavra>& palavras, const QString& marca,
                    const QString& valor, const QString& titulo1, const QString& titulo2) {
    const Palavra* m = nullptr;
    const Palavra* t1 = nullptr;
    const Palavra* t2 = nullptr;
    for (const Palavra& p : palavras) {
        if (!m && p.texto == marca) m = &p;
        if (!t1 && p.texto == titulo1) t1 = &p;
        if (!t2 && p.texto == titulo2) t2 = &p;
    }
    if (!m || !t1 || !t2) return -1;
    const Palavra* v = nullptr;
    for (const Palavra& p : palavras)
        if (p.texto == valor && std::abs(p.yMin - m->yMin) < 2 && (!v || p.xMax > v->xMax)) v = &p;
    if (!v) return -1;
    return std::abs(v->xMax - t1->xMax) < std::abs(v->xMax - t2->xMax) ? 0 : 1;
}

}  // namespace anexostest
