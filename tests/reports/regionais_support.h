// The regional reports screen on a fresh copy of the demo installation, driven as a user
// would: choose a month, click a row, work the dialog it opens. Message boxes are recorded; a
// preview is saved as PDF and read back with pdftotext.
#pragma once

#include <QAbstractButton>
#include <QComboBox>

#include "anexos_support.h"
#include "reports/uPE_REGIONAIS.h"
#include "shell/UAguardeVista.h"

namespace regionaistest {

using anexostest::U8;
using platform::sql::Money;

class TelaRegionais : public ::testing::Test {
protected:
    void SetUp() override {
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        tela = std::make_unique<TfrmPE_REGIONAIS>();
        tela->resize(900, 500);
        tela->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        tela.reset();
        inicio = {};
        platform::setExceptionHandler({});
    }

    QTreeWidget* lista() { return tela->findChild<QTreeWidget*>("ListView3"); }
    void Mes(int indice) { tela->findChild<QComboBox*>("cbMesRef")->setCurrentIndex(indice); }
    void Clica(int linha) {
        QTreeWidgetItem* item = lista()->topLevelItem(linha);
        lista()->setCurrentItem(item);
        emit lista()->itemClicked(item, 0);
    }
    template <class B = QAbstractButton>
    static B* Botao(QWidget& w, const char* nome) {
        B* b = w.findChild<B*>(QString::fromLatin1(nome));
        if (!b) ADD_FAILURE() << "no button " << nome;
        return b;
    }

    // Opens a row and runs `acao` on its dialog, which is closed afterwards if still open.
    template <class D>
    void Abre(int linha, const std::function<void(D&)>& acao) {
        anexostest::Vigia<D> vigia([&](D& d) {
            acao(d);
            if (d.isVisible()) d.reject();
        });
        Clica(linha);
        EXPECT_EQ(vigia.vezes(), 1);
    }
    // Runs a print and returns the text of the PDF its preview saved ("" when none came).
    QString Pdf(const std::function<void()>& imprime, const QString& nome) {
        const QString pdf = pdfs.path() + "/" + nome + ".pdf";
        QFile::remove(pdf);
        anexostest::Vigia<platform::report::PreviewDialog> salva(
            [&](platform::report::PreviewDialog& p) {
                p.savePdfTo(pdf);
                p.reject();
            });
        imprime();
        if (!QFile::exists(pdf)) return {};
        const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
        if (!pasta.isEmpty()) {
            QFile::remove(pasta + "/" + nome + ".pdf");
            QFile::copy(pdf, pasta + "/" + nome + ".pdf");
        }
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // The printout of a row's table for June.
    template <class D>
    QString Junho(int linha, const QString& nome) {
        Mes(6);
        QString texto;
        Abre<D>(linha, [&](D& d) {
            texto = Pdf(
                [&] {
                    Botao(d, linha == 3   ? "BTNIMPRIME"
                             : linha == 2 ? "BtnImprimir"
                                          : "BitBtn1")
                        ->click();
                },
                nome);
        });
        return texto;
    }

    void Sql(const QString& texto) { testsupport::ExecutaSql(inst.entityDatabase(), texto); }
    // The rows of a statement on the base tables, each row's columns joined by "|".
    QStringList Consulta(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql(texto);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) {
            QStringList l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l << q.fieldByName(q.fieldDef(i).name).asString().trimmed();
            r << l.join(u'|');
        }
        return r;
    }
    // A sum on the base tables; 0 when there is no row to sum.
    Money Soma(const QString& texto) {
        const QString valor = Consulta(texto).value(0);
        return valor.isEmpty() ? Money() : Money::parse(valor);
    }

    static std::vector<TfrmAguardeVista*> Esperas() {
        std::vector<TfrmAguardeVista*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TfrmAguardeVista*>(w); a && a->isVisible()) r.push_back(a);
        return r;
    }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    shell::Inicio inicio;
    QTemporaryDir pdfs;
    std::unique_ptr<TfrmPE_REGIONAIS> tela;
};

}  // namespace regionaistest
