#include "platform/sql/FbApi.h"

#include <dlfcn.h>
#include <ibase.h>

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace platform::sql::fb {

using namespace Firebird;

const std::array<char16_t, 256>& win1252Table() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QStringDecoder dec("windows-1252");
        for (int b = 0; b < 256; ++b) {
            char c = char(b);
            QString s = dec.isValid() ? dec.decode(QByteArrayView(&c, 1)) : QString();
            t[b] = s.size() == 1 ? s.at(0).unicode() : char16_t(b);
        }
        return t;
    }();
    return table;
}

namespace {

// True when a byte of `src` lies in 0x80..0x9F (bit 7 set, bits 6 and 5 clear), tested eight
// bytes at a time.
bool hasC1Bytes(const unsigned char* src, qsizetype size) {
    constexpr quint64 kHigh = 0x8080808080808080ull;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 w;
        std::memcpy(&w, src + i, sizeof w);
        if ((w & ~(w << 1) & ~(w << 2) & kHigh) != 0) return true;
    }
    for (; i < size; ++i)
        if (unsigned(src[i] - 0x80u) < 0x20u) return true;
    return false;
}

}  // namespace

TextCodec TextCodec::forCharset(const QString& charset) {
    const QString cs = charset.trimmed().toUpper();
    if (cs == "UTF8" || cs == "UTF-8" || cs == "UNICODE_FSS") return TextCodec(Kind::Utf8);
    return TextCodec(Kind::Win1252);
}

TextCodec TextCodec::forColumn(unsigned charsetId) const {
    if (charsetId == kCsUtf8 || charsetId == kCsUnicodeFss) return TextCodec(Kind::Utf8);
    if (charsetId == kCsNone || charsetId == kCsOctets) return *this;
    return TextCodec(Kind::Win1252);
}

QString TextCodec::decode(const char* data, qsizetype size) const {
    if (kind_ == Kind::Utf8) return QString::fromUtf8(data, size);
    // Windows-1252 is Latin-1 but for the bytes 0x80 to 0x9F: Qt's (vectorised) Latin-1
    // conversion, then those few bytes through the table.
    QString out = QString::fromLatin1(data, size);
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    if (!hasC1Bytes(src, size)) return out;
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto& table = win1252Table();
    for (qsizetype i = 0; i < size; ++i)
        if (unsigned(src[i] - 0x80u) < 0x20u) dst[i] = table[src[i]];
    return out;
}

QByteArray TextCodec::encode(const QString& text) const {
    if (kind_ == Kind::Utf8) return text.toUtf8();
    QByteArray out(text.size(), Qt::Uninitialized);
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    bool ascii = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (src[i] >= 0x80) {
            ascii = false;
            break;
        }
        out[i] = char(src[i]);
    }
    if (ascii) return out;
    QStringEncoder enc("windows-1252", QStringConverter::Flag::Stateless);
    if (!enc.isValid()) return text.toLatin1();
    return enc.encode(text);
}

IMaster* masterFor(const QString& library) {
    const QString lib = library.trimmed();
    if (lib.isEmpty() || lib.endsWith(".dll", Qt::CaseInsensitive))
        return fb_get_master_interface();
    // The handle is never closed: the client library keeps threads and
    // callbacks of its own and must stay loaded for the life of the process.
    // dlopen hands back the same handle for the same library on every call.
    void* handle = dlopen(QFileInfo(lib).exists()
                              ? QFile::encodeName(QFileInfo(lib).absoluteFilePath()).constData()
                              : QFile::encodeName(lib).constData(),
                          RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        throw DatabaseError(
            QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"%1\": %2")
                .arg(lib, QString::fromLocal8Bit(why ? why : "motivo desconhecido")),
            0, 0);
    }
    using Entry = IMaster* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "fb_get_master_interface"));
    if (!entry)
        throw DatabaseError(
            QString("'%1' is not a Firebird client library (no fb_get_master_interface)").arg(lib),
            0, 0);
    return entry();
}

Status::Status(IMaster* master) : master_(master), raw_(master->getStatus()), wrapper_(raw_) {}

Status::~Status() { raw_->dispose(); }

bool Status::failed() const {
    return (const_cast<CheckStatusWrapper&>(wrapper_).getState() & IStatus::STATE_ERRORS) != 0;
}

DatabaseError Status::error(const QString& database) {
    const intptr_t* vec = wrapper_.getErrors();
    char buf[4096];
    buf[0] = 0;
    master_->getUtilInterface()->formatStatus(buf, sizeof buf, &wrapper_);
    QString text = QString::fromLocal8Bit(buf).trimmed();
    long first = 0;
    std::vector<long> codes;
    for (const intptr_t* p = vec; p && *p != isc_arg_end;) {
        const intptr_t kind = p[0];
        if (kind == isc_arg_gds) {
            if (!first) first = long(p[1]);
            codes.push_back(long(p[1]));
            p += 2;
        } else if (kind == isc_arg_cstring) {
            p += 3;
        } else {
            p += 2;
        }
    }
    const int sqlCode = vec ? int(isc_sqlcode(vec)) : 0;
    if (text.isEmpty()) text = QString("Firebird error %1").arg(first);
    DatabaseError e(text, first, sqlCode, database);
    for (long c : codes) e.addCode(c);
    return e;
}

void Status::check(const QString& database) {
    if (!failed()) return;
    DatabaseError e = error(database);
    clear();
    throw e;
}

}  // namespace platform::sql::fb
