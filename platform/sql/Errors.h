#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace platform::sql {

// Base of every error raised by the data-access layer.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// An error reported by Firebird: its first status code (isc_* value, e.g.
// 335544569 for a dynamic SQL error), the SQL code, and Firebird's full
// formatted text (all status lines joined by '\n').
class DatabaseError : public Error {
public:
    DatabaseError(const QString& text, long statusCode, int sqlCode, const QString& database = {})
        : Error(text), statusCode_(statusCode), sqlCode_(sqlCode), database_(database) {}
    long statusCode() const { return statusCode_; }
    int sqlCode() const { return sqlCode_; }
    // The database path the failing connection names, when known.
    const QString& database() const { return database_; }
    // True when any status vector entry equals `code` (not only the first).
    bool hasCode(long code) const;
    void addCode(long code) { codes_.push_back(code); }
    // Every isc_* code of the status vector, in order.
    const std::vector<long>& codes() const { return codes_; }

    // The attachment is gone: the network failed, or the server or the database was shut
    // down. Nothing more goes through the connection until it is opened again.
    bool lostConnection() const;
    // A row this transaction tried to change is held by another transaction: the wait for it
    // ran out (the lock timeout), or the other transaction committed its own change (or its
    // deletion: "cannot update erased record") first.
    bool updateConflict() const;
    // The lock manager found transactions waiting on each other (and no row-level conflict
    // is named).
    bool deadlock() const;

private:
    long statusCode_;
    int sqlCode_;
    QString database_;
    std::vector<long> codes_;
};

// Misuse of a dataset: a field that does not exist, a dataset not open, a
// required field left empty, an edit outside edit state, a corrupt data packet.
class DatasetError : public Error {
public:
    using Error::Error;
};

// A value that cannot be converted to the asked type ("'abc' is not a valid integer value").
class ConversionError : public Error {
public:
    using Error::Error;
};

// Text holding a character that the database's character set cannot store: the text is
// refused whole, before anything of it is written, instead of going in with the character
// replaced. The message names the character and, once known, the field it was typed in
// ("O caractere 'Ł' do campo NOME não pode ser gravado na base de dados").
class UnstorableCharacterError : public ConversionError {
public:
    explicit UnstorableCharacterError(const QString& character, const QString& field = {});
    // The character as typed (two UTF-16 units for one outside the basic plane).
    const QString& character() const { return character_; }
    const QString& field() const { return field_; }
    // The same refusal naming `field`.
    UnstorableCharacterError inField(const QString& field) const {
        return UnstorableCharacterError(character_, field);
    }

private:
    QString character_;
    QString field_;
};

}  // namespace platform::sql
