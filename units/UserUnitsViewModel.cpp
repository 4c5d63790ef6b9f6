#include "units/UserUnitsViewModel.h"

#include <sys/stat.h>

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "state/Store.h"
#include "storage/LocalDatabase.h"
#include "storage/UserUnitsWrites.h"
#include "units/UserUnitsTable.h"

using platform::core::consoleLog;
using platform::core::mainAsync;

const UnitRows& UnitRowLists::of(UnitCategory category) const {
    switch (category) {
        case UnitCategory::temperature:
            return temperature;
        case UnitCategory::distance:
            return distance;
        case UnitCategory::pressure:
            return pressure;
        case UnitCategory::time:
            return time;
        case UnitCategory::precipitation:
            return precipitation;
        case UnitCategory::wind:
            break;
    }
    return wind;
}

UnitRowLists UnitRowLists::placeholders() {
    UnitRows one{UserUnitsViewLocalDB::placeholder()};
    return {one, one, one, one, one, one};
}

// One fetch's own result, shared by its immediate call and its reply.
struct UserUnitsViewModel::Fetch {
    std::int64_t status = 0;
    UnitRowLists lists = UnitRowLists::placeholders();
    FetchCompletion completion;

    void complete(std::int64_t newStatus) {
        status = newStatus;
        if (completion) completion(status, lists);
    }
};

UserUnitsViewModel::UserUnitsViewModel() : id_user(this, Store().idUser.get()) {}

std::shared_ptr<UserUnitsViewModel> UserUnitsViewModel::retained() {
    if (auto self = weak_from_this().lock()) return self;
    // Not owned by a shared_ptr: a non-owning handle; the owner keeps the model alive.
    return std::shared_ptr<UserUnitsViewModel>(std::shared_ptr<void>(), this);
}

UnitRows& UserUnitsViewModel::listOf(UnitCategory category) {
    switch (category) {
        case UnitCategory::temperature:
            return userUnitsTemperatureLocalDB;
        case UnitCategory::distance:
            return userUnitsDistanceLocalDB;
        case UnitCategory::pressure:
            return userUnitsPressureLocalDB;
        case UnitCategory::time:
            return userUnitsTimeLocalDB;
        case UnitCategory::precipitation:
            return userUnitsPrecipitationLocalDB;
        case UnitCategory::wind:
            break;
    }
    return userUnitsWindLocalDB;
}

void UserUnitsViewModel::fetchUserUnits(FetchCompletion completion) {
    auto fetch = std::make_shared<Fetch>();
    fetch->completion = std::move(completion);
    apiservice.postUserUnits(
        {id_user.get()}, [self = retained(), fetch](std::optional<UserUnitsViewResponse> reply) {
            if (!reply) return;
            // Stored in a later turn of the main queue than the one that delivered it.
            mainAsync([self, fetch, reply = std::move(*reply)] { self->storeUserUnits(reply, *fetch); });
        });
    fetch->complete(0);
}

void UserUnitsViewModel::storeUserUnits(const UserUnitsViewResponse& reply, Fetch& fetch) {
    if (!reply.response) return;
    const std::int64_t status = *reply.response;
    if (status == 0 || status == 2) return fetch.complete(status);
    if (status != 1) return;

    auto rows = UserUnitsTable::rowsOf(reply);
    if (!rows) {
        consoleLog("units_user reply does not line up with its ids: user_units_view kept");
        return fetch.complete(0);
    }
    {
        auto db = LocalDatabase::open();
        if (!db) {
            consoleLog(db.error().description());
            return fetch.complete(1);
        }
        UserUnitsTable::rewrite(*db, *rows);
        // Read back in the order the fetch hands the lists out.
        for (UnitCategory category :
             {UnitCategory::temperature, UnitCategory::distance, UnitCategory::pressure, UnitCategory::time,
              UnitCategory::precipitation, UnitCategory::wind}) {
            UnitRows& list = listOf(category);
            auto read = UserUnitsTable::readCategory(*db, static_cast<std::int64_t>(category), list);
            if (!read) {
                consoleLog(read.error().description());
                break;
            }
            if (!list.empty()) fetch.lists.of(category) = list;
        }
    }
    fetch.complete(1);
}

void UserUnitsViewModel::updateUserUnit(std::int64_t unitId, std::int64_t unitsId,
                                        UpdateCompletion completion) {
    apiservice.postUserUnitsUpdate({id_user.get(), unitId, unitsId},
                                   [self = retained(), completion = std::move(completion)](
                                       std::optional<UserUnitsViewUpdateResponse> reply) {
                                       if (!reply) return;
                                       mainAsync([self, completion, status = reply->response.value_or(0)] {
                                           if (completion) completion(status);
                                       });
                                   });
}

namespace {

// What a file looks like from outside: any write to it (a commit appends to its log) changes
// its size or its time of change, and a file put in its place is another file.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec changed{};
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};
FileStamp stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino, info.st_size, info.st_ctim};
}

// The database file and its write-ahead log, as they stand.
struct TableStamp {
    std::string path;
    FileStamp file, log;
    bool operator==(const TableStamp&) const = default;
    static std::optional<TableStamp> now() {
        TableStamp stamp{LocalDatabase::path().string(), {}, {}};
        stamp.file = stampOf(stamp.path);
        if (stamp.file.size < 0) return std::nullopt;
        stamp.log = stampOf(stamp.path + "-wal");
        return stamp;
    }
};

// The last rows read of each category by any tile, with the table as it stood before the read.
struct SharedRead {
    std::uint64_t writes = 0;
    TableStamp stamp;
    UnitRows list, rows;
};
std::mutex sharedReadsLock;
std::array<std::optional<SharedRead>, 7> sharedReads;

}  // namespace

void UserUnitsViewModel::load(UnitCategory category, const LoadCompletion& completion) {
    const std::size_t index = static_cast<std::size_t>(category) % kept_.size();
    auto& kept = kept_[index];
    const std::uint64_t writes = UserUnitsWrites::count();
    if (keepsRows_ && kept && kept->writes == writes) {
        if (completion) completion(kept->rows);
        return;
    }
    // A tile that comes on screen reads the table as it stands; when another tile has read it
    // so and nobody has written it since (not this process, nor another, nor a file put in its
    // place), those rows are what it would read: opening the database for them would cost a
    // connection's reading of the whole schema, for each tile scrolled to.
    const std::optional<TableStamp> stamp = keepsRows_ ? TableStamp::now() : std::nullopt;
    if (stamp) {
        std::optional<SharedRead> shared;
        {
            std::lock_guard lock(sharedReadsLock);
            shared = sharedReads[index];
        }
        if (shared && shared->writes == writes && shared->stamp == *stamp) {
            listOf(category) = shared->list;
            kept = Kept{writes, shared->rows};
            if (completion) completion(shared->rows);
            return;
        }
    }
    UnitRows result{UserUnitsViewLocalDB::placeholder()};
    bool read = false;
    {
        auto db = LocalDatabase::open();
        if (!db) {
            consoleLog(db.error().description());
        } else {
            UnitRows& list = listOf(category);
            auto rows = UserUnitsTable::readCategory(*db, static_cast<std::int64_t>(category), list);
            if (!rows)
                consoleLog(rows.error().description());
            else if (!list.empty())
                result = list;
            read = bool(rows);
        }
    }
    // Only what was read is kept: a failure is met, and told, again at the next load.
    if (keepsRows_ && read) {
        kept = Kept{writes, result};
        if (stamp) {
            std::lock_guard lock(sharedReadsLock);
            sharedReads[index] = SharedRead{writes, *stamp, listOf(category), result};
        }
    }
    if (completion) completion(result);
}

void UserUnitsViewModel::forgetKeptRows() {
    for (auto& kept : kept_) kept.reset();
}

void UserUnitsViewModel::loadTemperatureUnit(const LoadCompletion& c) {
    load(UnitCategory::temperature, c);
}
void UserUnitsViewModel::loadDistanceUnit(const LoadCompletion& c) {
    load(UnitCategory::distance, c);
}
void UserUnitsViewModel::loadPressureUnit(const LoadCompletion& c) {
    load(UnitCategory::pressure, c);
}
void UserUnitsViewModel::loadPrecipitationUnit(const LoadCompletion& c) {
    load(UnitCategory::precipitation, c);
}
void UserUnitsViewModel::loadTimeUnit(const LoadCompletion& c) {
    load(UnitCategory::time, c);
}
void UserUnitsViewModel::loadWindUnit(const LoadCompletion& c) {
    load(UnitCategory::wind, c);
}

std::int64_t UserUnitsViewModel::activeUnit(UnitCategory category) {
    std::int64_t option = unitCategoryInfo(category).defaultOption();
    load(category, [&](const UnitRows& rows) { option = activeUnitOption(category, rows); });
    return option;
}
