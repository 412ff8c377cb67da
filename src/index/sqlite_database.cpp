/*
 * Runs SQL over one SQLite connection and turns failing result codes into exceptions. A statement
 * is prepared, bound, stepped row by row and read by column, then reset before it is used again.
 * Statements hold the raw connection pointer, so each must be destroyed before its database:
 * sqlite3_close refuses while one is left.
 */
#include "index/sqlite_database.h"

#include <sqlite3.h>

namespace melovia::index {

namespace {

[[noreturn]] void fail(sqlite3* database, int code) {
    throw SqliteError(code, database ? sqlite3_errmsg(database) : sqlite3_errstr(code));
}

} // namespace

bool SqliteError::damaged() const {
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, masks to 19,
    // SQLITE_CONSTRAINT.
    const int primary = code_ & 0xFF;
    // A constraint our own writes keep can only break in a damaged file.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_CONSTRAINT;
}

bool SqliteError::locked() const {
    const int primary = code_ & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : database_(database) {
    const int result = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()),
                                          &statement_, nullptr);
    if (result != SQLITE_OK) {
        fail(database, result);
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::check(int result) const {
    if (result != SQLITE_OK) {
        fail(database_, result);
    }
}

SqliteStatement& SqliteStatement::bind(int parameter, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before step.
    // Parameters count from 1, columns from 0.
    check(sqlite3_bind_text(statement_, parameter, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int parameter, std::int64_t value) {
    check(sqlite3_bind_int64(statement_, parameter, value));
    return *this;
}

bool SqliteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    // Ends the failed run so that it holds no lock; the connection's error message survives the
    // reset for fail to read.
    sqlite3_reset(statement_);
    fail(database_, result);
}

void SqliteStatement::run() {
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset keeps bound values; without this a parameter left unbound next time would
    // reuse the old one.
    sqlite3_clear_bindings(statement_);
}

std::string_view SqliteStatement::text(int column) const {
    // Text is fetched before its length, because fetching may convert the value. The view lasts
    // only until the next step, reset or destruction; NULL reads as empty.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data ? std::string_view(
                      data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string_view();
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    const std::u8string name = file.empty() ? u8":memory:" : file.u8string();
    const int result = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &database_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                           SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                       nullptr);
    if (result != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // can still leave a handle, and the destructor does not run when the constructor throws.
        const SqliteError error(result,
                                database_ ? sqlite3_errmsg(database_) : sqlite3_errstr(result));
        sqlite3_close(database_);
        throw error;
    }
    // Another process on the same index (a second window, the command line) holds its lock
    // while it writes: wait for it, but not for ever.
    sqlite3_busy_timeout(database_, busyTimeoutMilliseconds);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(database_);
}

void SqliteDatabase::execute(std::string_view sql) {
    // Only the first statement in the text is compiled, so pass one per call.
    SqliteStatement statement(database_, sql);
    statement.run();
}

} // namespace melovia::index
