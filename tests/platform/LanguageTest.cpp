// The program's language: Brazilian formats and Qt's own standard texts in Portuguese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QMessageBox>

#include "platform/ui/Language.h"

TEST(Language, StandardButtonsAndFormatsAreBrazilian) {
    // QLocale() copies the current default, kept so that it can be put back at the end.
    const QLocale antes;
    // Starting from US English means the Brazilian formats checked below can only come from
    // useLanguage.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(platform::useLanguage(QLocale(QLocale::Portuguese, QLocale::Brazil)))
        << "Qt's Brazilian Portuguese translations (qt6-translations-l10n) are not installed";
    // Brazilian numbers use a dot for thousands and a comma for decimals.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
    EXPECT_EQ(QLocale().toString(QDate(2018, 3, 5), QLocale::ShortFormat), "05/03/2018");

    QMessageBox caixa(QMessageBox::Question, "Confirmação", "Continuar?",
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    auto texto = [&caixa](QMessageBox::StandardButton b) {
        // Mnemonic ampersands are removed so only the visible text is compared.
        return caixa.button(b)->text().remove('&');
    };
    EXPECT_EQ(texto(QMessageBox::Yes), "Sim");
    EXPECT_EQ(texto(QMessageBox::No), "Não");
    EXPECT_EQ(texto(QMessageBox::Cancel), "Cancelar");
    EXPECT_EQ(texto(QMessageBox::Ok), "OK");

    // The picture of a question, for the record.
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    // The picture is drawn and saved only when ORVIK_SHOTS names a folder; otherwise this block is
    // skipped.
    if (!pasta.isEmpty()) {
        QMessageBox pergunta(QMessageBox::Question, "Confirmação",
                             "Não Encontrados os lançamentos iniciais/mensais do Diário,\n"
                             "Mesmo assim Deseja Continuar ?",
                             QMessageBox::Yes | QMessageBox::No);
        pergunta.show();
        // Lets the box lay itself out and paint before grab takes its picture.
        QApplication::processEvents();
        pergunta.grab().save(pasta + "/pergunta_sim_nao.png");
    }
    // Puts back the default captured at the start so later tests see the original locale.
    QLocale::setDefault(antes);
}
