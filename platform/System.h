#pragma once

#include <QString>

namespace platform {

// Name of the user running the program (account name; $USER when the account
// has no password-database entry).
QString userName();
// This machine's host name.
QString computerName();
// The first non-loopback IPv4 address of this machine ("" when none).
QString hostAddress();

// Value of an environment variable; empty text when unset or empty.
QString environmentVariable(const QString& name);

}  // namespace platform
