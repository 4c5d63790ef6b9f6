#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/UserUnitsViewResponse.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Result.h"
#include "storage/UserUnitsViewLocalDB.h"

// The unit model's statements on `user_units_view`, each on a connection that
// the calling operation opened and drops.
class UserUnitsTable {
  public:
    // The rows of a units_user reply, element i of every list making row i.
    // Nothing when the reply does not line up: a list is missing or shorter
    // than `id`, which gives the number of rows.
    static std::optional<std::vector<UserUnitsViewLocalDB>> rowsOf(const UserUnitsViewResponse& reply);

    // Deletes every row, then inserts `rows` in order, all in one transaction
    // so that the table is never left empty half-way. Logs "deleted
    // user_units_view" or "user_units_view not found"; a failed delete logs
    // "delete failed: " and the inserts still run; a failed insert logs
    // "insertion failed: ", ends the inserting and keeps the rows before it.
    static void rewrite(platform::sql::Connection& db, const std::vector<UserUnitsViewLocalDB>& rows);

    // Replaces `into` with the rows of category `unitId` in table order,
    // skipping without a line any row with a column that cannot be read. The
    // error when the select cannot be run (`into` is then empty).
    static platform::sql::Result<void> readCategory(platform::sql::Connection& db, std::int64_t unitId,
                                                    std::vector<UserUnitsViewLocalDB>& into);
};
