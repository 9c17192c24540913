#pragma once

// Internal to platform/sql: the Firebird client interfaces, status checks and
// text encoding shared by Connection, Query and the other data-access classes.
// Nothing outside platform/sql includes this header.

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <vector>

#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"

namespace platform::sql::fb {

// Firebird character set ids the layer cares about.
constexpr unsigned kCsNone = 0;
constexpr unsigned kCsOctets = 1;
constexpr unsigned kCsUnicodeFss = 3;
constexpr unsigned kCsUtf8 = 4;
constexpr unsigned kCsWin1252 = 53;

// Text conversion of one connection: WIN1252 (and NONE, whose bytes are taken
// as Windows-1252 too) or UTF-8. Windows-1252 goes through the code page's
// constant table (platform/text), the same whatever Qt was built with.
class TextCodec {
public:
    enum class Kind { Win1252, Utf8 };
    explicit TextCodec(Kind kind = Kind::Win1252) : kind_(kind) {}
    static TextCodec forCharset(const QString& charset);
    // A column's own charset may differ from the connection's (UTF8 columns read
    // with lc_ctype NONE arrive as UTF-8 bytes).
    TextCodec forColumn(unsigned charsetId) const;

    QString decode(const char* data, qsizetype size) const;
    // Decodes into `into`, writing over its buffer when nothing else shares it and it is large
    // enough: a reader that takes a column's text row after row, and lets go of each, then
    // allocates nothing per row.
    void decodeInto(QString& into, const char* data, qsizetype size) const;
    QByteArray encode(const QString& text) const;
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The client library's entry objects. `library` empty (or a Windows file name
// such as "gds32.DLL") means the system's libfbclient; another name is loaded
// with dlopen and its fb_get_master_interface is used.
Firebird::IMaster* masterFor(const QString& library);

// The embedded engine of Firebird 3, when it opens one of its shared files
// under /tmp/firebird (the last detach from a database does), repeats fstat()
// for as long as errno reads EINTR, even after fstat succeeded. An EINTR left
// in errno by an earlier interrupted system call of the same thread (the event
// loop's poll() when a termination signal arrives) makes it spin forever, and
// it spins holding the machine-wide lock on /tmp/firebird/fb_init, stopping
// every other process that uses the embedded engine. errno is therefore
// cleared before each call into the client library.
inline void clearStaleErrno() { errno = 0; }

// Status wrapper that never throws; check() turns an error into DatabaseError.
// Every call into the client library takes the wrapper, so handing it out
// also clears a stale errno.
class Status {
public:
    explicit Status(Firebird::IMaster* master);
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() {
        clearStaleErrno();
        return &wrapper_;
    }
    Firebird::CheckStatusWrapper* get() {
        clearStaleErrno();
        return &wrapper_;
    }
    bool failed() const;
    // Throws DatabaseError (status code, SQL code, formatted text, database).
    void check(const QString& database = {});
    DatabaseError error(const QString& database = {});
    void clear() { wrapper_.clearException(); }

private:
    Firebird::IMaster* master_;
    Firebird::IStatus* raw_;
    Firebird::CheckStatusWrapper wrapper_;
};

}  // namespace platform::sql::fb

namespace platform::sql {

// Something that holds Firebird objects of a connection and must let go of
// them when the connection closes or one of its transactions ends.
class ConnectionClient {
public:
    virtual ~ConnectionClient() = default;
    virtual void transactionEnding(Firebird::ITransaction* tra) = 0;
    virtual void connectionClosing() = 0;
    virtual void connectionDestroyed() = 0;
};

struct Connection::Impl {
    Connection* self = nullptr;
    Firebird::IMaster* master = nullptr;
    Firebird::IUtil* util = nullptr;
    Firebird::IProvider* provider = nullptr;
    Firebird::IAttachment* att = nullptr;
    Firebird::ITransaction* tra = nullptr;  // the explicit transaction, when one is active
    fb::TextCodec codec;
    std::vector<ConnectionClient*> clients;

    ~Impl();
    void addClient(ConnectionClient* c);
    void removeClient(ConnectionClient* c);

    QString database() const { return self->params().database; }
    // Read committed, record version, wait. A read-only one costs the engine next to
    // nothing to start and commit (no page is written); a read-write one writes the
    // database header and the transaction inventory.
    Firebird::ITransaction* startTransaction(bool readOnly = false);
    void commit(Firebird::ITransaction*& t);
    void rollback(Firebird::ITransaction*& t) noexcept;
    void ensureOpen();
    void release() noexcept;  // drops attachment and transaction without talking to the server
};

}  // namespace platform::sql
