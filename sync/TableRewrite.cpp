#include "sync/TableRewrite.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/sql/Transaction.h"

namespace sql = platform::sql;
using platform::core::consoleLog;

sql::Result<void> TableRewrite::replaceRows(sql::Connection& db, const sql::Table& table, std::size_t rows,
                                            const RowInsert& insert, std::string_view lineName) {
    auto written = db.transaction([&](sql::Transaction&) -> sql::Result<void> {
        auto replaced = replaceRowsWithin(db, table, rows, insert, lineName);
        return replaced ? sql::Result<void>{} : replaced.error();
    });
    if (!written) consoleLog(written.error().description());
    return written;
}

sql::Result<void> TableRewrite::replaceRowsWithin(sql::Connection& db, const sql::Table& table,
                                                  std::size_t rows, const RowInsert& insert,
                                                  std::string_view lineName) {
    const std::string name(lineName.empty() ? table.name().text() : lineName);
    auto deleted = db.run(table.deleteRows());
    if (!deleted)
        consoleLog("delete failed: ", deleted.error().description());
    else if (*deleted > 0)
        consoleLog("deleted ", name);
    else
        consoleLog(name, " not found");
    for (std::size_t i = 0; i < rows; ++i) {
        auto inserted = db.run(insert(i));
        if (!inserted) {
            consoleLog("insertion failed: ", inserted.error().description());
            // The rows before it stay; the transaction goes on unless the file ended it.
            if (!db.isInTransaction()) return inserted.error();
            return {};
        }
    }
    return {};
}
