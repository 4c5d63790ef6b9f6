#pragma once

#include <cstdint>

#include "backend/UserComponentsResponse.h"
#include "platform/sql/Connection.h"

// The two tables that mirror the dashboard layout, `force_upgrade` and `user_components_view`, and
// the status a layout reply (components_user) gives before anything is written.
//
//   std::int64_t status = LayoutTables::status(reply, ReplyTableRules::appBuildNumber());
//   if (status == 1) LayoutTables::rewrite(*db, reply);
class LayoutTables {
  public:
    // Which layout fetch reads the reply: the weather tab's own, or the reload of an editor, which
    // reports the client's failure replies as -1.
    enum class Fetch { main, editorReload };

    // The status of a layout reply:
    //    1  status 1, the build test passed and the lists line up: the tables are to be replaced;
    //    2  status 2 and the build test passed: no table changes;
    //   -2  status 1 or 2 but the first `force_upgrade_build` is above `appBuild`;
    //   -3  the client's reply for a failed transfer (an editor's reload: -1);
    //   -4  the client's reply for a status other than 200 (an editor's reload: -1);
    //   -1  anything else: no or another status, no build to test, or a status-1 reply whose
    //       lists do not line up (`id` or `force_upgrade_id` absent, or another list of its group
    //       absent or shorter). Such a reply changes no table.
    static std::int64_t status(const UserComponentsResponse& reply, std::int64_t appBuild,
                               Fetch fetch = Fetch::main);

    // Replaces the rows of `force_upgrade`, then those of `user_components_view`, both in one
    // transaction (TableRewrite::replaceRowsWithin, with its console lines), one row per element
    // of the group's lists in list order; a list shorter than the others ends the group there. A
    // row the file refuses stops its own table only; the rows before it are kept. False when the
    // transaction could not start or commit: both tables then keep the rows they had.
    static bool rewrite(platform::sql::Connection& db, const UserComponentsResponse& reply);
};
