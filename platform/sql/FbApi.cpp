#include "platform/sql/FbApi.h"

#include <dlfcn.h>
#include <ibase.h>

#include <QFileInfo>
#include <cstring>

#include "platform/text/Windows1252.h"

namespace platform::sql::fb {

using namespace Firebird;

namespace {

// Widens each byte of `src` to a UTF-16 unit of `dst`; true when a byte lies in 0x80..0x9F.
// The default optimisation level leaves a loop with a remainder unvectorised; this one pays
// for its vector body from a few bytes on.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-loop-vectorize", "vect-cost-model=dynamic")))
#endif
bool widenLatin1(char16_t* __restrict dst, const unsigned char* __restrict src, qsizetype size) {
    unsigned char c1 = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = src[i];
        dst[i] = b;
        c1 |= static_cast<unsigned char>(static_cast<unsigned char>(b - 0x80u) < 0x20u);
    }
    return c1 != 0;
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
    QString out;
    decodeInto(out, data, size);
    return out;
}

void TextCodec::decodeInto(QString& into, const char* data, qsizetype size) const {
    if (kind_ == Kind::Utf8) {
        into = QString::fromUtf8(data, size);
        return;
    }
    if (size <= 0) {
        into = QString::fromLatin1(data, 0);  // empty, not null
        return;
    }
    // Windows-1252 is Latin-1 but for the bytes 0x80 to 0x9F: one pass widens every byte and
    // notes whether any of those came by, then only when one did, they go through the table.
    if (into.isDetached() && into.capacity() >= size)
        into.resize(size);
    else
        into = QString(size, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(into.data());
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    if (!widenLatin1(dst, src, size)) return;
    for (qsizetype i = 0; i < size; ++i)
        if (unsigned(src[i] - 0x80u) < 0x20u) dst[i] = text::windows1252Char(src[i]);
}

namespace {

// The character at `i` as the user typed it: a surrogate pair stays whole.
QString characterAt(const QString& text, qsizetype i) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return text.mid(i, 2);
    return text.mid(i, 1);
}

}  // namespace

QByteArray TextCodec::encode(const QString& text) const {
    if (kind_ == Kind::Utf8) return text.toUtf8();
    // Every character goes in as its own byte, or the text is refused: a converter that
    // substitutes would store a character other than the one typed, and say nothing.
    QByteArray out(text.size(), Qt::Uninitialized);
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = char(c);
            continue;
        }
        const int b = text::windows1252Byte(c);
        if (b < 0) throw UnstorableCharacterError(characterAt(text, i));
        out[i] = char(b);
    }
    return out;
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
