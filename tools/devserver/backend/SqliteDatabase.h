#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

// Raised by SqliteDatabase and SqliteStatement when SQLite reports an error.
// It never leaves the backend: every operation handler catches it and answers a
// failure status.
class SqliteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One prepared statement. Values are always bound as parameters (1-based), so
// no outside text ever becomes part of the SQL.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, const std::string& value);
    SqliteStatement& bind(int index, const char* value) { return bind(index, std::string(value)); }

    // Advances to the next row; false when the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// One connection to the backend's own database file.
class SqliteDatabase {
  public:
    // `path` is a file path, or ":memory:".
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void exec(const std::string& sql);
    SqliteStatement prepare(const std::string& sql) { return SqliteStatement(db_, sql); }
    std::int64_t lastInsertId() const;
    int changes() const;

    // A single integer result of a query with bound parameters, if any row came back.
    template <typename... Args>
    std::optional<std::int64_t> queryInteger(const std::string& sql, const Args&... args) {
        SqliteStatement st = prepare(sql);
        bindAll(st, 1, args...);
        if (!st.step() || st.isNull(0)) return std::nullopt;
        return st.integer(0);
    }

    // Runs one statement with bound parameters.
    template <typename... Args>
    void run(const std::string& sql, const Args&... args) {
        SqliteStatement st = prepare(sql);
        bindAll(st, 1, args...);
        st.run();
    }

  private:
    static void bindAll(SqliteStatement&, int) {}
    template <typename T, typename... Rest>
    static void bindAll(SqliteStatement& st, int index, const T& first, const Rest&... rest) {
        st.bind(index, first);
        bindAll(st, index + 1, rest...);
    }

    sqlite3* db_ = nullptr;
};

// Begins a transaction that is rolled back unless commit() is called.
class SqliteTransaction {
  public:
    explicit SqliteTransaction(SqliteDatabase& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void commit();

  private:
    SqliteDatabase& db_;
    bool done_ = false;
};

}  // namespace devserver
