/*
 * Answers questions about the running process and machine through POSIX calls; each falls back to
 * empty text when its call fails, except the user name, which falls back to $USER.
 */
#include "platform/System.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include <array>

namespace platform {

QString userName() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return environmentVariable("USER");
}

QString computerName() {
    std::array<char, 256> buf{};
    // One byte is held back so the zero-filled buffer stays terminated even if a long name is cut
    // off.
    if (gethostname(buf.data(), buf.size() - 1) != 0) return {};
    return QString::fromLocal8Bit(buf.data());
}

QString hostAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    QString result;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
        std::array<char, INET_ADDRSTRLEN> text{};
        if (inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size())) {
            result = QString::fromLatin1(text.data());
            break;
        }
    }
    freeifaddrs(list);
    return result;
}

QString environmentVariable(const QString& name) {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

}  // namespace platform
