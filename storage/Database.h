#pragma once

#include <string>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

// Names the app's one local database file. Every database operation makes one
// only to read the name and drops it again; nothing assigns or observes it.
class Database : public platform::observe::ObservableObject {
  public:
    platform::observe::Published<std::string> localDbName{this, "stratovane_1_4-0.sqlite3"};
};
