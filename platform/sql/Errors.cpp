#include "platform/sql/Errors.h"

#include <algorithm>

namespace platform::sql {

UnstorableCharacterError::UnstorableCharacterError(const QString& character, const QString& field)
    : ConversionError(field.isEmpty()
                          ? QStringLiteral("O caractere '%1' não pode ser gravado na base de dados")
                                .arg(character)
                          : QStringLiteral("O caractere '%1' do campo %2 não pode ser gravado na "
                                           "base de dados")
                                .arg(character, field)),
      character_(character),
      field_(field) {}

bool DatabaseError::hasCode(long code) const {
    return statusCode_ == code || std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

namespace {

// Firebird status codes (isc_* values of the client library).
constexpr long kNetworkError = 335544721;           // isc_network_error
constexpr long kNetConnectError = 335544722;        // isc_net_connect_err
constexpr long kNetReadError = 335544726;           // isc_net_read_err
constexpr long kNetWriteError = 335544727;          // isc_net_write_err
constexpr long kLostDbConnection = 335544741;       // isc_lost_db_connection
constexpr long kConnectionLost = 335544648;         // isc_conn_lost
constexpr long kAttachmentShutdown = 335544856;     // isc_att_shutdown ("connection shutdown")
constexpr long kDeadlock = 335544336;               // isc_deadlock
constexpr long kLockConflict = 335544345;           // isc_lock_conflict
constexpr long kUpdateConflict = 335544451;         // isc_update_conflict
constexpr long kLockTimeout = 335544510;            // isc_lock_timeout
constexpr long kConcurrentTransaction = 335544878;  // isc_concurrent_transaction
constexpr long kRecordLock = 335544476;             // isc_record_lock
constexpr long kReadConflict = 335545096;           // isc_read_conflict
constexpr long kRandom = 335544382;                 // isc_random: a text of the engine's own
constexpr long kUniqueKeyViolation = 335544665;     // isc_unique_key_violation
constexpr long kNoDuplicates = 335544349;           // isc_no_dup

// The engine reports a row that another transaction deleted and committed while this one
// waited on it under the generic code, with this text.
constexpr const char* kErasedRecord = "cannot update erased record";

}  // namespace

bool DatabaseError::lostConnection() const {
    for (long c : {kNetworkError, kNetConnectError, kNetReadError, kNetWriteError,
                   kLostDbConnection, kConnectionLost, kAttachmentShutdown})
        if (hasCode(c)) return true;
    return false;
}

bool DatabaseError::updateConflict() const {
    for (long c : {kUpdateConflict, kLockConflict, kLockTimeout, kConcurrentTransaction,
                   kRecordLock, kReadConflict})
        if (hasCode(c)) return true;
    return hasCode(kRandom) &&
           message().contains(QLatin1String(kErasedRecord), Qt::CaseInsensitive);
}

bool DatabaseError::duplicateKey() const {
    return hasCode(kUniqueKeyViolation) || hasCode(kNoDuplicates);
}

bool DatabaseError::deadlock() const { return hasCode(kDeadlock) && !updateConflict(); }

}  // namespace platform::sql
