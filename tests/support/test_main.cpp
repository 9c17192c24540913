#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/Language.h"

// Every test program runs inside one QApplication so widgets, printing and
// text codecs work; CI sets QT_QPA_PLATFORM=offscreen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does: Brazilian formats and Qt's Portuguese texts, whatever the machine's
    // locale.
    platform::useLanguage(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
