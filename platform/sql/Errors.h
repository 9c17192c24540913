#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform::sql {

// The errors the data-access layer raises with a wording of its own, each of one kind. Code
// that tells an error in other words (the program's error handler) looks at the kind and the
// subject, never at the text, so the wording can change without breaking its translation.
enum class ErrorKind {
    Other,  // a text of whoever raised it
    // Conversions (ConversionError); the subject is the value as it was given.
    InvalidInteger,
    InvalidFloat,
    InvalidMoney,
    MoneyOutOfRange,
    MoneyOverflow,  // a sum, product or rounding whose result a money value cannot hold
    InvalidDate,
    InvalidDateTime,
    InvalidTime,
    InvalidBoolean,
    // Misuse of a dataset (DatasetError); the subject is the field's name, where there is one.
    FieldNotFound,
    FieldRequired,
    DatasetClosed,
    DatasetNotEditing,
    DatasetEmpty,
    // The database refused a number beyond its column's type or a text longer than its column
    // (DatabaseError with Firebird's arithmetic-exception code; the text is Firebird's own).
    ArithmeticOverflow,
};

// The wording of each kind, "%1" standing for the subject; empty where the text is not ours.
struct ErrorText {
    ErrorKind kind;
    std::string_view text;
};
inline constexpr std::array<ErrorText, std::size_t(ErrorKind::ArithmeticOverflow) + 1> kErrorTexts =
    {{
        {ErrorKind::Other, ""},
        {ErrorKind::InvalidInteger, "'%1' is not a valid integer value"},
        {ErrorKind::InvalidFloat, "'%1' is not a valid floating point value"},
        {ErrorKind::InvalidMoney, "'%1' is not a valid money value"},
        {ErrorKind::MoneyOutOfRange, "'%1' is out of the range of a money value"},
        {ErrorKind::MoneyOverflow, "the result is out of the range of a money value"},
        {ErrorKind::InvalidDate, "'%1' is not a valid date value"},
        {ErrorKind::InvalidDateTime, "'%1' is not a valid date and time value"},
        {ErrorKind::InvalidTime, "'%1' is not a valid time value"},
        {ErrorKind::InvalidBoolean, "'%1' is not a valid boolean value"},
        {ErrorKind::FieldNotFound, "Field '%1' not found"},
        {ErrorKind::FieldRequired, "Field '%1' must have a value"},
        {ErrorKind::DatasetClosed, "Cannot perform this operation on a closed dataset"},
        {ErrorKind::DatasetNotEditing, "Dataset not in edit or insert mode"},
        {ErrorKind::DatasetEmpty, "Cannot perform this operation on an empty dataset"},
        {ErrorKind::ArithmeticOverflow, ""},
    }};

// Every kind has its row, in the order of the enumeration.
constexpr bool errorTextsInOrder() {
    for (std::size_t i = 0; i < kErrorTexts.size(); ++i)
        if (kErrorTexts[i].kind != ErrorKind(i)) return false;
    return true;
}
static_assert(errorTextsInOrder(), "one wording per error kind, in the enumeration's order");

constexpr std::string_view errorText(ErrorKind kind) { return kErrorTexts[std::size_t(kind)].text; }

// The kinds of a value that could not be converted to the type asked for.
constexpr bool isConversion(ErrorKind kind) {
    return kind >= ErrorKind::InvalidInteger && kind <= ErrorKind::InvalidBoolean;
}

// Base of every error raised by the data-access layer.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    // An error of one of the layer's own kinds: its wording with `subject` in place of "%1".
    Error(ErrorKind kind, const QString& subject) : Error(worded(kind, subject)) {
        kind_ = kind;
        subject_ = subject;
    }
    const QString& message() const { return message_; }
    ErrorKind kind() const { return kind_; }
    // The value or field the error is about (empty for an error of another kind).
    const QString& subject() const { return subject_; }

protected:
    void setKind(ErrorKind kind) { kind_ = kind; }

private:
    static QString worded(ErrorKind kind, const QString& subject) {
        const std::string_view t = errorText(kind);
        QString s = QString::fromUtf8(t.data(), qsizetype(t.size()));
        return s.contains(QLatin1String("%1")) ? s.arg(subject) : s;
    }

    QString message_;
    ErrorKind kind_ = ErrorKind::Other;
    QString subject_;
};

// An error reported by Firebird: its first status code (isc_* value, e.g.
// 335544569 for a dynamic SQL error), the SQL code, and Firebird's full
// formatted text (all status lines joined by '\n').
class DatabaseError : public Error {
public:
    DatabaseError(const QString& text, long statusCode, int sqlCode, const QString& database = {})
        : Error(text), statusCode_(statusCode), sqlCode_(sqlCode), database_(database) {
        classify(statusCode);
    }
    long statusCode() const { return statusCode_; }
    int sqlCode() const { return sqlCode_; }
    // The database path the failing connection names, when known.
    const QString& database() const { return database_; }
    // True when any status vector entry equals `code` (not only the first).
    bool hasCode(long code) const;
    void addCode(long code) {
        codes_.push_back(code);
        classify(code);
    }
    // Every isc_* code of the status vector, in order.
    const std::vector<long>& codes() const { return codes_; }

    // The attachment is gone: the network failed, or the server or the database was shut
    // down. Nothing more goes through the connection until it is opened again.
    bool lostConnection() const;
    // A row this transaction tried to change is held by another transaction: the wait for it
    // ran out (the lock timeout), or the other transaction committed its own change (or its
    // deletion: "cannot update erased record") first.
    bool updateConflict() const;
    // A primary or unique key (or unique index) already holds the value being stored.
    bool duplicateKey() const;
    // The lock manager found transactions waiting on each other (and no row-level conflict
    // is named).
    bool deadlock() const;

private:
    // Firebird's code of an arithmetic overflow or a string right truncation (isc_arith_except).
    static constexpr long kArithmeticException = 335544321;
    void classify(long code) {
        if (code == kArithmeticException) setKind(ErrorKind::ArithmeticOverflow);
    }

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

// A value that cannot be converted to the asked type (ErrorKind::InvalidInteger: "'abc' is not
// a valid integer value").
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
