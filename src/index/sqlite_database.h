#pragma once

// A thin RAII layer over one SQLite connection. Statements are constant SQL; every value
// from outside (paths, words) goes in as a bound parameter.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace melovia::index {

// How long a connection waits for another one's lock before it gives up with `locked`.
inline constexpr int busyTimeoutMilliseconds = 10000;

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }
    // The file is no database or a damaged one (a broken constraint included).
    bool damaged() const;
    // Another connection holds a lock.
    bool locked() const;

private:
    int code_;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int parameter, std::string_view text);
    SqliteStatement& bind(int parameter, std::int64_t value);
    // True while a row is there to read.
    bool step();
    void run(); // steps to the end
    void reset();
    std::string_view text(int column) const;
    std::int64_t integer(int column) const;

private:
    void check(int result) const;

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
public:
    // An empty path opens a database in memory. A symbolic link is never followed.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void execute(std::string_view sql);
    SqliteStatement prepare(std::string_view sql) { return SqliteStatement(database_, sql); }

private:
    sqlite3* database_ = nullptr;
};

} // namespace melovia::index
