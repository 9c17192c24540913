#pragma once

#include <QString>

namespace platform::text {

// s without line-feed and carriage-return characters, everything else unchanged.
QString RemoveQuebraLinha(const QString& s);

}  // namespace platform::text
