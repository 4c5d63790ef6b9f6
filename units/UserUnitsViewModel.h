#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "backend/APIService.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "storage/UserUnitsViewLocalDB.h"
#include "units/UnitCategory.h"

// The rows of one category that a unit operation hands out: never empty,
// either the stored rows in table order or the placeholder row alone.
using UnitRows = std::vector<UserUnitsViewLocalDB>;

// The six lists a fetch hands out, in the order the fetch names them.
struct UnitRowLists {
    UnitRows temperature;
    UnitRows distance;
    UnitRows pressure;
    UnitRows time;
    UnitRows precipitation;
    UnitRows wind;

    const UnitRows& of(UnitCategory category) const;
    UnitRows& of(UnitCategory category) {
        return const_cast<UnitRows&>(static_cast<const UnitRowLists&>(*this).of(category));
    }
    static UnitRowLists placeholders();
};

// The user's unit choices. The backend keeps them; the local table
// `user_units_view` mirrors the last successful fetch, and the loads read it
// for the screens that show values in the user's units. Every screen makes
// its own instance (held by a shared_ptr); a request keeps the model alive
// until its reply has been handled. Everything runs on the main thread.
class UserUnitsViewModel : public platform::observe::ObservableObject,
                           public std::enable_shared_from_this<UserUnitsViewModel> {
  public:
    using FetchCompletion = std::function<void(std::int64_t status, const UnitRowLists& lists)>;
    using UpdateCompletion = std::function<void(std::int64_t status)>;
    using LoadCompletion = std::function<void(const UnitRows& rows)>;

    // Reads the signed-in user's id from a new `Store`; fetches nothing.
    UserUnitsViewModel();

    platform::observe::Published<std::int64_t> id_user;
    APIService apiservice;
    // Rows of the last read-back or load, per category. Plain fields: refilling
    // them notifies no observer.
    UnitRows userUnitsTemperatureLocalDB;
    UnitRows userUnitsDistanceLocalDB;
    UnitRows userUnitsPressureLocalDB;
    UnitRows userUnitsPrecipitationLocalDB;
    UnitRows userUnitsTimeLocalDB;
    UnitRows userUnitsWindLocalDB;

    // Asks the backend for the user's choices. The completion runs at once,
    // before this returns, with status 0 and placeholder lists; then at most
    // once more, in a later turn of the main queue: 1 after the table has been
    // rewritten from the reply (the lists read back from it), 0 or 2 when the
    // backend answers so (placeholder lists, table untouched). A transport
    // failure or a reply with another status or none brings no second call.
    void fetchUserUnits(FetchCompletion completion);

    // Sends one new choice. The completion runs once, on the main queue, with
    // the backend's status (0 when the reply has none or does not decode);
    // never after a transport failure. The table is not touched.
    void updateUserUnit(std::int64_t unitId, std::int64_t unitsId, UpdateCompletion completion);

    // The stored rows of one category, handed to the completion before the
    // call returns; the placeholder row alone when none can be read.
    void loadTemperatureUnit(const LoadCompletion& completion);
    void loadDistanceUnit(const LoadCompletion& completion);
    void loadPressureUnit(const LoadCompletion& completion);
    void loadPrecipitationUnit(const LoadCompletion& completion);
    void loadTimeUnit(const LoadCompletion& completion);
    void loadWindUnit(const LoadCompletion& completion);

    // The active option of a category as stored by the last fetch, or the
    // category's default: what a card needs to format a value.
    std::int64_t activeUnit(UnitCategory category);

    // For a tile that reads its units at every new value: from now on a load hands the rows
    // this model last read of the category, as long as this process has not written the table
    // since, instead of reading them again. A new reading in the same units costs no database
    // read, and a choice stored since shows at the next load. `forgetKeptRows` makes the next
    // load of every category take the table as it stands (a tile that comes on screen): the
    // rows another such tile read, while the file is unwritten since, or else a read.
    void keepLoadedRows() { keepsRows_ = true; }
    void forgetKeptRows();

  private:
    struct Fetch;
    std::shared_ptr<UserUnitsViewModel> retained();
    UnitRows& listOf(UnitCategory category);
    void load(UnitCategory category, const LoadCompletion& completion);
    void storeUserUnits(const UserUnitsViewResponse& reply, Fetch& fetch);

    // The rows of a category's last read, and the table's write count before it.
    struct Kept {
        std::uint64_t writes = 0;
        UnitRows rows;
    };
    bool keepsRows_ = false;
    std::array<std::optional<Kept>, 7> kept_;  // by category
};
