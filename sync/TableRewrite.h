#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <string_view>

#include "platform/sql/Connection.h"
#include "platform/sql/Insert.h"
#include "platform/sql/Result.h"
#include "platform/sql/Table.h"

// How a mirrored table takes the rows of a backend reply: every row deleted, then the reply's rows
// inserted in list order, all in one transaction, so that a crash between the two never leaves the
// table empty or half written.
//
//   std::size_t rows = TableRewrite::rowCount(reply.id, reply.name);   // the shortest list
//   TableRewrite::replaceRows(db, t::table, rows, [&](std::size_t i) {
//       return t::table.insert({t::id.set((*reply.id)[i]), t::name.set((*reply.name)[i])});
//   });
class TableRewrite {
  public:
    // The number of rows a group of parallel reply lists can form: the length of the shortest list,
    // 0 when one is absent. Surplus elements of the longer lists are never read.
    template <typename... Lists>
    static std::size_t rowCount(const Lists&... lists) {
        static_assert(sizeof...(Lists) > 0);
        std::size_t rows = std::numeric_limits<std::size_t>::max();
        ((rows = std::min<std::size_t>(rows, lists ? lists->size() : 0)), ...);
        return rows;
    }

    // The insert of row i of the reply.
    using RowInsert = std::function<platform::sql::Insert(std::size_t i)>;

    // Empties `table` and inserts rows 0 to rows - 1, in one transaction on `db`. Console lines:
    // "deleted <table>" when rows went, "<table> not found" when none did, "delete failed: " and the
    // error (the inserts still run); at the first insert the file refuses, "insertion failed: " and
    // the error: no later row is written and the rows before it are committed. When the transaction
    // itself cannot start or commit, its error is printed alone and returned; the table then keeps
    // the rows it had.
    // `lineName`, when given, names the table in those lines instead (the two saved-place tables
    // both print "location").
    static platform::sql::Result<void> replaceRows(platform::sql::Connection& db,
                                                   const platform::sql::Table& table, std::size_t rows,
                                                   const RowInsert& insert, std::string_view lineName = {});

    // The same rewrite of one table inside a transaction the caller holds, so that several tables
    // of one reply are committed together: the same lines, and a refused row ends this table's
    // rows only. The error when the file ended the transaction itself (the caller's later
    // statements would then commit one by one); it is not printed.
    static platform::sql::Result<void> replaceRowsWithin(platform::sql::Connection& db,
                                                         const platform::sql::Table& table, std::size_t rows,
                                                         const RowInsert& insert,
                                                         std::string_view lineName = {});
};
