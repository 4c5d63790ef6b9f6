#pragma once

#include "platform/observe/ObservableObject.h"

// Creates the local database's tables. Constructing one runs `createTables`
// at once, on the calling thread; the tab root makes one each time it is
// built, so every run after the first finds the tables and changes nothing.
class DatabaseViewModel : public platform::observe::ObservableObject {
  public:
    DatabaseViewModel();

    // Opens the database file (creating it when missing) and creates each of
    // the eight tables that does not exist yet, in table order. An existing
    // table is never altered. The first failure is written to the console as
    // one line and ends the run; the tables created before it stay.
    void createTables();
};
