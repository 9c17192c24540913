#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace platform::sql {

// Connection parameters, as a data module names them.
struct ConnectionParams {
    QString database;  // "path" opens with the embedded engine; "host:path" reaches a server
    QString userName = "SYSDBA";
    QString password;
    QString roleName;
    int sqlDialect = 3;
    QString serverCharSet;  // empty: NONE (text bytes read and written as Windows-1252); "WIN1252",
                            // "UTF8"
    // Empty, or a Windows file name ("gds32.DLL", "FBCLIENT.DLL"): the system's
    // libfbclient.so.2. Any other name or path is loaded with dlopen and its
    // fb_get_master_interface used; a library that cannot be loaded raises
    // DatabaseError (status code 0) on open.
    QString clientLibrary;
    // Seconds a statement waits for a row that another transaction has changed and not yet
    // ended before it fails with Firebird's update-conflict error; 0 waits for as long as that
    // transaction lives.
    int lockTimeout = 0;
};

// One attachment to a Firebird database through the client library's
// interfaces. Statements run outside an explicit transaction commit on their
// own (a plain SELECT reads in a read-only transaction of its own); an explicit transaction (read
// committed, wait on locks up to the lock timeout) spans every statement until commit or rollback.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ConnectionParams& params() { return params_; }
    const ConnectionParams& params() const { return params_; }

    // Runs on every open, before the attachment is made; it may change the
    // parameters or throw to abandon the open.
    std::function<void(Connection&)> beforeConnect;
    // Runs after close().
    std::function<void(Connection&)> afterDisconnect;
    // Runs with the text of each statement a query prepares (tests list what a
    // run executes through it).
    std::function<void(const QString&)> onPrepare;

    void open();   // no-op when already connected
    void close();  // rolls back an open transaction; closes dependent cursors
    void reopen() {
        close();
        open();
    }
    bool connected() const;
    void setConnected(bool on) { on ? open() : close(); }

    // Throws DatasetError when one is active. A read-only transaction costs the engine no
    // page write to start and end; a statement that changes rows fails in it.
    enum class Access { ReadWrite, ReadOnly };
    void startTransaction(Access access = Access::ReadWrite);
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs one statement without parameters; returns rows affected.
    long long execute(const QString& sql);

    // Creates a new database file (embedded or on a server) with the given
    // default character set and leaves this connection attached to it.
    void createDatabase(const QString& charset = "WIN1252", int pageSize = 8192);

    // Internal handle shared with queries (opaque outside platform/sql).
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    ConnectionParams params_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sql
