/*
 * Opens, creates and closes one Firebird attachment through the client library's interfaces, and
 * runs single statements and explicit transactions on it. open and createDatabase follow the same
 * path: pick the master interface for the configured client library, build a parameter block with
 * buildDpb, attach or create, then store the attachment in Impl. Impl holds the attachment, the
 * explicit transaction and the registered clients, and tells each client before a transaction ends
 * or the attachment closes. execute runs inside the explicit transaction when one exists, and
 * otherwise in a transaction it starts and ends itself.
 */
#include "platform/sql/Connection.h"

#include <algorithm>
#include <vector>

#include "platform/sql/FbApi.h"

namespace platform::sql {

using namespace Firebird;

namespace {

// Read committed, record version, wait on locks: readers never block and see
// what others committed; a writer waits for a conflicting writer, for at most
// `lockTimeout` seconds when that is above 0.
std::vector<unsigned char> transactionParameters(int lockTimeout, bool readOnly) {
    // The block opens with the version tag, followed by access mode, isolation, record-version and
    // wait flags.
    std::vector<unsigned char> tpb = {
        isc_tpb_version3, static_cast<unsigned char>(readOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    // A read-only transaction gets no lock timeout, and a value of 0 or below leaves isc_tpb_wait
    // waiting without limit.
    if (lockTimeout > 0 && !readOnly) {
        const quint32 t = quint32(lockTimeout);
        // The timeout is a length byte of 4 followed by the value, least significant byte first:
        // 30 seconds gives 4, 30, 0, 0, 0.
        tpb.insert(tpb.end(), {isc_tpb_lock_timeout, 4, (unsigned char)(t & 0xff),
                               (unsigned char)((t >> 8) & 0xff), (unsigned char)((t >> 16) & 0xff),
                               (unsigned char)((t >> 24) & 0xff)});
    }
    return tpb;
}

// The database path reaches the engine in the system's local 8-bit encoding, not in the connection
// character set.
QByteArray encodedPath(const QString& path) { return path.toLocal8Bit(); }

// Connection parameters in the database parameter block.
IXpbBuilder* buildDpb(IMaster* master, fb::Status& st, const ConnectionParams& p, bool create,
                      const QString& dbCharset, int pageSize) {
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    // Failures from the inserts below collect in st and are checked once, after the last insert.
    st.check(p.database);
    const QByteArray user = p.userName.toUtf8(), pass = p.password.toUtf8(),
                     role = p.roleName.toUtf8();
    // A blank character set becomes NONE; any other is trimmed and upper-cased, so " utf8 "
    // becomes "UTF8".
    const QString lc =
        p.serverCharSet.trimmed().isEmpty() ? QString("NONE") : p.serverCharSet.trimmed().toUpper();
    // An empty user, password or role is left out of the block rather than sent as empty text.
    if (!user.isEmpty()) dpb->insertString(&st, isc_dpb_user_name, user.constData());
    if (!pass.isEmpty()) dpb->insertString(&st, isc_dpb_password, pass.constData());
    if (!role.isEmpty()) dpb->insertString(&st, isc_dpb_sql_role_name, role.constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, lc.toLatin1().constData());
    dpb->insertInt(&st, isc_dpb_sql_dialect, p.sqlDialect);
    // Page size, database dialect and default character set apply only when creating; an empty
    // dbCharset adds no character set entry.
    if (create) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertInt(&st, isc_dpb_set_db_sql_dialect, p.sqlDialect);
        if (!dbCharset.isEmpty())
            dpb->insertString(&st, isc_dpb_set_db_charset, dbCharset.toLatin1().constData());
    }
    st.check(p.database);
    return dpb;
}

}  // namespace

Connection::Impl::~Impl() { release(); }

void Connection::Impl::addClient(ConnectionClient* c) {
    // Adding the same client twice keeps one entry, so it is notified once.
    if (std::find(clients.begin(), clients.end(), c) == clients.end()) clients.push_back(c);
}

void Connection::Impl::removeClient(ConnectionClient* c) { std::erase(clients, c); }

void Connection::Impl::ensureOpen() {
    // Starting a transaction or running a statement opens the connection on demand.
    if (!att) self->open();
}

ITransaction* Connection::Impl::startTransaction(bool readOnly) {
    ensureOpen();
    fb::Status st(master);
    const std::vector<unsigned char> tpb =
        transactionParameters(self->params().lockTimeout, readOnly);
    ITransaction* t = att->startTransaction(&st, unsigned(tpb.size()), tpb.data());
    st.check(database());
    return t;
}

void Connection::Impl::commit(ITransaction*& t) {
    if (!t) return;
    // The loop runs over a copy, so a client may remove itself from clients during the call.
    for (auto* c : std::vector<ConnectionClient*>(clients)) c->transactionEnding(t);
    fb::Status st(master);
    t->commit(&st);
    // On a failed commit the error is kept, the transaction rolled back, then the error rethrown;
    // either way t ends as nullptr.
    if (st.failed()) {
        DatabaseError e = st.error(database());
        st.clear();
        rollback(t);
        throw e;
    }
    t = nullptr;
}

// Never throws: when the engine's rollback fails the handle is released instead, and t is cleared
// in both cases.
void Connection::Impl::rollback(ITransaction*& t) noexcept {
    if (!t) return;
    for (auto* c : std::vector<ConnectionClient*>(clients)) c->transactionEnding(t);
    fb::Status st(master);
    t->rollback(&st);
    if (st.failed()) {
        st.clear();
        t->release();
    }
    t = nullptr;
}

// Used by the destructor: drops any leftover transaction and attachment handles without reporting
// errors.
void Connection::Impl::release() noexcept {
    if (tra) {
        tra->release();
        tra = nullptr;
    }
    if (att) {
        // Releasing an attachment that was not detached detaches it.
        fb::clearStaleErrno();
        att->release();
        att = nullptr;
    }
}

// self lets Impl reach the parameters and open() of the Connection that owns it.
Connection::Connection() : impl_(std::make_unique<Impl>()) { impl_->self = this; }

Connection::~Connection() {
    try {
        // A destructor must not throw, so errors from close are swallowed; clients hear of the
        // destruction after it.
        close();
    } catch (...) {
    }
    for (auto* c : std::vector<ConnectionClient*>(impl_->clients)) c->connectionDestroyed();
}

bool Connection::connected() const { return impl_->att != nullptr; }

void Connection::open() {
    if (connected()) return;
    // beforeConnect runs before the client library and codec are chosen, so any change it makes to
    // params_ takes effect for this open.
    if (beforeConnect) beforeConnect(*this);
    Impl& d = *impl_;
    d.master = fb::masterFor(params_.clientLibrary);
    d.util = d.master->getUtilInterface();
    d.provider = d.master->getDispatcher();
    d.codec = fb::TextCodec::forCharset(params_.serverCharSet);
    fb::Status st(d.master);
    IXpbBuilder* dpb = buildDpb(d.master, st, params_, false, {}, 0);
    const QByteArray path = encodedPath(params_.database);
    IAttachment* att = d.provider->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                  dpb->getBuffer(&st));
    // The block and dispatcher are freed before the status check, so a failed attach does not
    // leave them allocated.
    dpb->dispose();
    d.provider->release();
    d.provider = nullptr;
    st.check(params_.database);
    // The attachment is stored only after the check passes, so connected() stays false after a
    // failed open.
    d.att = att;
}

void Connection::createDatabase(const QString& charset, int pageSize) {
    // Any current attachment is closed first, rolling back its transaction.
    close();
    Impl& d = *impl_;
    d.master = fb::masterFor(params_.clientLibrary);
    d.util = d.master->getUtilInterface();
    d.provider = d.master->getDispatcher();
    d.codec = fb::TextCodec::forCharset(params_.serverCharSet);
    fb::Status st(d.master);
    IXpbBuilder* dpb = buildDpb(d.master, st, params_, true, charset, pageSize);
    const QByteArray path = encodedPath(params_.database);
    IAttachment* att = d.provider->createDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                  dpb->getBuffer(&st));
    dpb->dispose();
    d.provider->release();
    d.provider = nullptr;
    st.check(params_.database);
    d.att = att;
}

void Connection::close() {
    Impl& d = *impl_;
    if (!d.att) return;
    // Clients are told before the transaction is rolled back and the attachment detached.
    for (auto* c : std::vector<ConnectionClient*>(d.clients)) c->connectionClosing();
    d.rollback(d.tra);
    fb::Status st(d.master);
    d.att->detach(&st);
    if (st.failed()) {
        // A lost connection cannot be detached cleanly; drop it all the same.
        st.clear();
        fb::clearStaleErrno();
        d.att->release();
    }
    d.att = nullptr;
    if (afterDisconnect) afterDisconnect(*this);
}

void Connection::startTransaction(Access access) {
    // Only one explicit transaction can be active at a time.
    if (impl_->tra) throw DatasetError("A transaction is already active");
    impl_->tra = impl_->startTransaction(access == Access::ReadOnly);
}

void Connection::commit() {
    if (!impl_->tra) throw DatasetError("No active transaction to commit");
    impl_->commit(impl_->tra);
}

// Rolling back without a transaction does nothing, whereas commit throws.
void Connection::rollback() { impl_->rollback(impl_->tra); }

bool Connection::inTransaction() const { return impl_->tra != nullptr; }

long long Connection::execute(const QString& sql) {
    Impl& d = *impl_;
    d.ensureOpen();
    // Encoded first: a text the database cannot hold leaves no transaction behind.
    const QByteArray text = d.codec.encode(sql);
    // Without an explicit transaction the statement gets its own, committed on success and rolled
    // back on failure.
    const bool own = d.tra == nullptr;
    ITransaction* t = own ? d.startTransaction() : d.tra;
    fb::Status st(d.master);
    IStatement* stmt =
        d.att->prepare(&st, t, text.size(), text.constData(), unsigned(params_.sqlDialect),
                       IStatement::PREPARE_PREFETCH_TYPE);
    long long affected = 0;
    if (!st.failed()) {
        ITransaction* r = stmt->execute(&st, t, nullptr, nullptr, nullptr, nullptr);
        (void)r;
        if (!st.failed()) {
            affected = (long long)stmt->getAffectedRecords(&st);
            // A row count that cannot be read is reported as 0 rather than as an error.
            if (st.failed()) {
                st.clear();
                affected = 0;
            }
        }
    }
    // On failure the statement is released and only an own transaction rolled back; an explicit
    // one stays open for the caller.
    if (st.failed()) {
        DatabaseError e = st.error(params_.database);
        if (stmt) stmt->release();
        if (own) d.rollback(t);
        throw e;
    }
    // When freeing the statement fails, it is released instead.
    stmt->free(&st);
    if (st.failed()) {
        st.clear();
        stmt->release();
    }
    // The own transaction is committed only after the statement has been freed.
    if (own) d.commit(t);
    return affected;
}

}  // namespace platform::sql
