#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace platform {

bool useLanguage(const QLocale& locale) {
    QLocale::setDefault(locale);
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool achou = false;
    // qtbase holds the standard buttons and dialogs; qt is the catalogue of the other modules.
    for (const char* catalogo : {"qtbase", "qt"}) {
        auto tradutor = std::make_unique<QTranslator>();
        if (!tradutor->load(locale, QString::fromLatin1(catalogo), QStringLiteral("_"), pasta))
            continue;
        tradutor->setParent(app);  // from here on the application owns it
        QCoreApplication::installTranslator(tradutor.release());
        if (qstrcmp(catalogo, "qtbase") == 0) achou = true;
    }
    return achou;
}

}  // namespace platform
