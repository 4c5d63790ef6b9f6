#include "platform/sql/Connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sql/Statements.h"
#include "platform/sql/Transaction.h"

namespace platform::sql {

namespace {

constexpr std::size_t kMaxCachedStatements = 64;

using detail::InUse;

// Creates a missing database file readable and writable by its owner only, whatever the umask.
// SQLite gives the -wal, -shm and journal files it makes beside a database the database file's
// own mode, so they come out owner-only as well. A file that exists is left as it is; a path that
// cannot be created is left to SQLite, which reports it.
void createOwnerOnly(const std::filesystem::path& path) {
    if (path.empty() || path == ":memory:") return;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return;
    (void)::fchmod(fd, S_IRUSR | S_IWUSR);  // the umask may have taken bits away from the mode
    ::close(fd);
}

}  // namespace

struct Connection::State {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    // The shape (table and columns) of the last insert and its statement, one of `statements`: a
    // rewrite's inserts of that shape reuse it without their SQL text being written.
    struct InsertShape {
        std::optional<Identifier> table;
        std::vector<Identifier> columns;
        sqlite3_stmt* statement = nullptr;

        static bool same(Identifier a, Identifier b) {
            return (a.text().data() == b.text().data() && a.text().size() == b.text().size()) || a == b;
        }
        bool matches(const Insert& insert) const {
            const auto& assignments = insert.assignments();
            if (statement == nullptr || !same(*table, insert.table()) || columns.size() != assignments.size())
                return false;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (!same(columns[i], assignments[i].column)) return false;
            }
            return true;
        }
    } lastInsert;

    ~State() {
        for (auto& entry : statements) sqlite3_finalize(entry.second);
        sqlite3_close_v2(db);
    }

    Result<sqlite3_stmt*> prepare(const std::string& sql) {
        if (auto found = statements.find(sql); found != statements.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                    &statement, nullptr);
        if (rc != SQLITE_OK) return detail::lastError(db, rc);
        if (statements.size() >= kMaxCachedStatements) {
            for (auto& entry : statements) sqlite3_finalize(entry.second);
            statements.clear();
            lastInsert.statement = nullptr;
        }
        statements.emplace(sql, statement);
        return statement;
    }

    Result<sqlite3_stmt*> prepare(const Insert& insert) {
        if (lastInsert.matches(insert)) return lastInsert.statement;
        auto statement = prepare(insert.sql());
        if (!statement) return statement.error();
        lastInsert.table = insert.table();
        lastInsert.columns.clear();
        for (const Assignment& a : insert.assignments()) lastInsert.columns.push_back(a.column);
        lastInsert.statement = *statement;
        return statement;
    }

    // Binds every value by position; `valueAt(i)` gives the i-th.
    template <class ValueAt>
    Result<void> bind(sqlite3_stmt* statement, std::size_t count, ValueAt valueAt) {
        for (std::size_t i = 0; i < count; ++i) {
            int rc = detail::bind(statement, static_cast<int>(i) + 1, valueAt(i));
            if (rc != SQLITE_OK) return detail::lastError(db, rc);
        }
        return {};
    }
    Result<void> bind(sqlite3_stmt* statement, const std::vector<Value>& values) {
        return detail::bindAll(db, statement, values);
    }

    // Runs a prepared statement that returns no rows, once its values are bound by `bindValues`.
    template <class BindValues>
    Result<void> change(sqlite3_stmt* statement, BindValues bindValues) {
        InUse use{statement};
        if (auto bound = bindValues(); !bound) return bound;
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) return detail::lastError(db, rc);
        return {};
    }

    Result<std::vector<Row>> query(const std::string& sql, const std::vector<Value>& values) {
        auto statement = prepare(sql);
        if (!statement) return statement.error();
        InUse use{*statement};
        if (auto bound = bind(*statement, values); !bound) return bound.error();
        int count = sqlite3_column_count(*statement);
        auto names = std::make_shared<std::vector<std::string>>();
        for (int i = 0; i < count; ++i) names->emplace_back(sqlite3_column_name(*statement, i));
        std::vector<Row> rows;
        for (;;) {
            int rc = sqlite3_step(*statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) return detail::lastError(db, rc);
            std::vector<Value> row;
            row.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) row.push_back(RowCursor::valueAt(*statement, i));
            rows.emplace_back(names, std::move(row));
        }
        return rows;
    }
};

Result<Connection> Connection::open(const std::filesystem::path& path) {
    createOwnerOnly(path);
    sqlite3* db = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Error error = detail::lastError(db, rc);
        sqlite3_close_v2(db);
        return error;
    }
    auto state = std::make_unique<State>();
    state->db = db;
    sqlite3_busy_timeout(db, 1000);
    // SQLite reads the file only at the first statement. Read its header now, so that a file that
    // is not a database fails the open instead of every later statement.
    rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return detail::lastError(db, rc);
    // Write-ahead logging with NORMAL sync: a commit appends to the log without waiting for the
    // disk, so the app's rewrites (one commit per statement) stay fast; the file stays consistent
    // after a crash, and the log is folded back into the file when the last connection closes.
    // Both are only speed settings: when they cannot be applied the connection works as it is.
    // Pages are read with read calls, never through a memory map of the file: another program
    // (a backup tool copying an older file over it, a second copy of the app) may cut the file
    // short while it is read, and a read from a map past the file's new end kills the process
    // (SIGBUS), where a read call only comes up short and the statement fails.
    (void)sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA mmap_size = 0",
                       nullptr, nullptr, nullptr);
    return Connection(std::move(state));
}

Connection::Connection(std::unique_ptr<State> state) : state_(std::move(state)) {}
Connection::Connection(Connection&& other) noexcept = default;
Connection& Connection::operator=(Connection&& other) noexcept = default;
Connection::~Connection() = default;

sqlite3* Connection::handle() const {
    return state_->db;
}

Result<void> Connection::run(const CreateTable& statement) {
    // Run once and dropped: a create is not worth keeping prepared.
    sqlite3_stmt* prepared = nullptr;
    std::string sql = statement.sql();
    int rc = sqlite3_prepare_v2(state_->db, sql.c_str(), static_cast<int>(sql.size()), &prepared, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(prepared);
    Result<void> result;
    if (rc != SQLITE_DONE) result = detail::lastError(state_->db, rc);
    sqlite3_finalize(prepared);
    return result;
}

Result<std::int64_t> Connection::run(const Insert& statement) {
    auto prepared = state_->prepare(statement);
    if (!prepared) return prepared.error();
    const auto& assignments = statement.assignments();
    auto done = state_->change(*prepared, [&] {
        return state_->bind(*prepared, assignments.size(),
                            [&](std::size_t i) -> const Value& { return assignments[i].value; });
    });
    if (!done) return done.error();
    return static_cast<std::int64_t>(sqlite3_last_insert_rowid(state_->db));
}

Result<std::int64_t> Connection::run(const Delete& statement) {
    std::vector<Value> values = statement.values();
    auto prepared = state_->prepare(statement.sql());
    if (!prepared) return prepared.error();
    auto done = state_->change(*prepared, [&] { return state_->bind(*prepared, values); });
    if (!done) return done.error();
    return static_cast<std::int64_t>(sqlite3_changes64(state_->db));
}

Result<std::vector<Row>> Connection::run(const Select& statement) {
    std::vector<Value> values = statement.values();
    return state_->query(statement.sql(), values);
}

Result<void> Connection::each(const Select& statement,
                              const std::function<void(const RowCursor& row)>& body) {
    auto prepared = state_->prepare(statement.sql());
    if (!prepared) return prepared.error();
    return detail::eachRow(state_->db, *prepared, statement.values(), statement.selectedColumns(), body);
}

Result<PreparedSelect> Connection::prepare(const Select& statement) {
    // Kept by the caller, not in the connection's cache, which may drop its statements.
    const std::string sql = statement.sql();
    sqlite3_stmt* prepared = nullptr;
    const int rc = sqlite3_prepare_v3(state_->db, sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    if (rc != SQLITE_OK) return detail::lastError(state_->db, rc);
    return PreparedSelect(state_->db, prepared, statement.selectedColumns());
}

Result<void> Connection::execute(SqlText statement) {
    std::string sql(statement.text());
    int rc = sqlite3_exec(state_->db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return detail::lastError(state_->db, rc);
    return {};
}

Result<void> Connection::transaction(const std::function<Result<void>(Transaction& tx)>& body) {
    auto tx = Transaction::begin(*this);
    if (!tx) return tx.error();
    Result<void> outcome;
    try {
        outcome = body(*tx);
    } catch (const std::exception& e) {
        outcome = Error{SQLITE_ABORT, SQLITE_ABORT, std::string("transaction body threw: ") + e.what()};
    } catch (...) {
        outcome = Error{SQLITE_ABORT, SQLITE_ABORT, "transaction body threw"};
    }
    if (!tx->isOpen()) return outcome;  // the body committed or rolled back itself
    if (!outcome) {
        (void)tx->rollback();
        return outcome;
    }
    return tx->commit();
}

bool Connection::isInTransaction() const {
    return sqlite3_get_autocommit(state_->db) == 0;
}

Result<std::vector<ColumnInfo>> Connection::tableInfo(const Table& table) {
    static const std::string sql =
        "SELECT \"name\", \"type\", \"notnull\", \"pk\", \"dflt_value\" FROM pragma_table_info(?) ORDER BY "
        "\"cid\"";
    auto rows = state_->query(sql, {Value{std::string(table.name().text())}});
    if (!rows) return rows.error();
    std::vector<ColumnInfo> columns;
    for (const Row& row : *rows) {
        const auto& v = row.values();
        ColumnInfo info;
        if (auto* s = std::get_if<std::string>(&v[0])) info.name = *s;
        if (auto* s = std::get_if<std::string>(&v[1])) info.type = *s;
        if (auto* i = std::get_if<std::int64_t>(&v[2])) info.notNull = *i != 0;
        if (auto* i = std::get_if<std::int64_t>(&v[3])) info.primaryKey = static_cast<int>(*i);
        if (auto* s = std::get_if<std::string>(&v[4])) info.defaultValue = *s;
        columns.push_back(std::move(info));
    }
    return columns;
}

Result<std::vector<std::string>> Connection::tableNames() {
    static const std::string sql =
        "SELECT \"name\" FROM \"sqlite_schema\" WHERE \"type\" = 'table' ORDER BY \"name\"";
    auto rows = state_->query(sql, {});
    if (!rows) return rows.error();
    std::vector<std::string> names;
    for (const Row& row : *rows) {
        if (auto* s = std::get_if<std::string>(&row.values()[0])) names.push_back(*s);
    }
    return names;
}

}  // namespace platform::sql
