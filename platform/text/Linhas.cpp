/*
 * Removes every line-feed and carriage return, leaving other characters unchanged.
 */
#include "platform/text/Linhas.h"

namespace platform::text {

QString RemoveQuebraLinha(const QString& s) {
    QString t = s;
    t.remove(QChar(u'\n'));
    t.remove(QChar(u'\r'));
    return t;
}

}  // namespace platform::text
