#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sql/ColumnInfo.h"
#include "platform/sql/CreateTable.h"
#include "platform/sql/Delete.h"
#include "platform/sql/Identifier.h"
#include "platform/sql/Insert.h"
#include "platform/sql/PreparedSelect.h"
#include "platform/sql/Result.h"
#include "platform/sql/Row.h"
#include "platform/sql/RowCursor.h"
#include "platform/sql/Select.h"
#include "platform/sql/Table.h"

struct sqlite3;

namespace platform::sql {

class Transaction;

// A connection to one SQLite database file, closed when the object is destroyed. The app opens
// one per database operation and drops it at the operation's end, so opening is cheap (one
// sqlite3_open_v2 and one read of the file header). Prepared statements are kept for the life of
// the connection, so a thousand inserts of the same shape prepare once.
//
// A connection is used from one thread at a time. Move it freely, but not while a Transaction
// on it is open; a moved-from connection can only be destroyed or assigned to.
class Connection {
  public:
    // Opens the file read-write, creating it when missing, readable and writable by its owner only
    // (0600, whatever the umask; its -wal and -shm files get the same mode). A path that cannot be
    // opened, or a file that is not a SQLite database, gives an Error here (not at the first
    // statement).
    static Result<Connection> open(const std::filesystem::path& path);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    Result<void> run(const CreateTable& statement);
    Result<std::int64_t> run(const Insert& statement);  // the new row's id
    Result<std::int64_t> run(const Delete& statement);  // the number of rows deleted
    Result<std::vector<Row>> run(const Select& statement);
    // Runs a select that names its columns (Select::columns) and hands each result row to `body`
    // as it is stepped, read in place through a RowCursor: no row is copied. The error of the
    // statement, when it fails.
    Result<void> each(const Select& statement, const std::function<void(const RowCursor& row)>& body);
    // Prepares a select that names its columns, to be run many times with new values
    // (PreparedSelect::each); it must not outlive the connection. The error when the statement
    // cannot be prepared.
    Result<PreparedSelect> prepare(const Select& statement);

    // Runs a fixed statement that binds nothing (a PRAGMA, a schema of a test's own).
    Result<void> execute(SqlText statement);

    // Runs `body` inside BEGIN IMMEDIATE ... COMMIT. The body's statements are committed together
    // when it returns success, and rolled back when it returns an Error or throws (the exception
    // is caught and becomes the Error). To keep what the body did so far and stop early, the body
    // returns `tx.commit()`. The result is the body's Error, or the Error of BEGIN or COMMIT.
    Result<void> transaction(const std::function<Result<void>(Transaction& tx)>& body);
    // Whether a transaction is open on the connection. SQLite ends one by itself on some errors
    // (a full disk, an I/O error), after which statements would commit one by one.
    bool isInTransaction() const;

    // The table's columns as the file declares them (PRAGMA table_info); empty when there is no
    // such table.
    Result<std::vector<ColumnInfo>> tableInfo(const Table& table);
    // Names of every table in the file, SQLite's own (sqlite_sequence) included, sorted.
    Result<std::vector<std::string>> tableNames();

  private:
    friend class Transaction;
    struct State;
    explicit Connection(std::unique_ptr<State> state);
    sqlite3* handle() const;

    std::unique_ptr<State> state_;
};

}  // namespace platform::sql
