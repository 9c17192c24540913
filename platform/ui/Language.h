#pragma once

#include <QLocale>

namespace platform {

// Makes `locale` the program's language: the default locale every number and date format
// takes (never the machine's), and Qt's own translations of its standard texts (buttons,
// dialogs, context menus) loaded from Qt's translations folder. Returns whether Qt's
// translation for the language was found; without it the standard texts stay in English.
bool useLanguage(const QLocale& locale);

}  // namespace platform
