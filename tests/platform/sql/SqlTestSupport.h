#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/Sql.h"

namespace sqltest {

namespace sql = platform::sql;

// A table shaped like the app's place table: key, integers, texts, a nullable text, a real.
namespace place {
constexpr sql::Table table{"place"};
constexpr sql::Column<std::int64_t> id{"id"};
constexpr sql::Column<std::int64_t> current{"current"};
constexpr sql::Column<std::int64_t> locationOrder{"location_order"};
constexpr sql::Column<std::string> name{"name"};
constexpr sql::Column<std::optional<std::string>> nameTag{"name_tag"};
constexpr sql::Column<double> utcOffset{"utc_offset"};

inline sql::CreateTable create() {
    return table.create({sql::primaryKey(id), current, locationOrder, name, nameTag, utcOffset})
        .ifNotExists();
}

struct Row {
    std::int64_t id;
    std::int64_t current;
    std::int64_t locationOrder;
    std::string name;
    std::optional<std::string> nameTag;
    double utcOffset;
};

inline sql::Insert insert(const Row& r) {
    return table.insert({id.set(r.id), current.set(r.current), locationOrder.set(r.locationOrder),
                         name.set(r.name), nameTag.set(r.nameTag), utcOffset.set(r.utcOffset)});
}

inline sql::Result<Row> read(const sql::Row& row) {
    return row.as<Row>(id, current, locationOrder, name, nameTag, utcOffset);
}
}  // namespace place

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stratovane-sql-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Opens a connection that the test needs to succeed, failing the test with the error otherwise.
inline sql::Connection openOrFail(const std::filesystem::path& path) {
    auto db = sql::Connection::open(path);
    if (!db) {
        ADD_FAILURE() << "open failed: " << db.error().description();
        std::abort();
    }
    return std::move(*db);
}

// Every row of `place`, in id order, read back typed.
inline std::vector<place::Row> placeRows(sql::Connection& db) {
    std::vector<place::Row> result;
    auto rows = db.run(place::table.select().orderBy(place::id.asc()));
    if (!rows) {
        ADD_FAILURE() << "select failed: " << rows.error().description();
        return result;
    }
    for (const sql::Row& row : *rows) {
        auto r = place::read(row);
        if (!r) {
            ADD_FAILURE() << "read failed: " << r.error().description();
            continue;
        }
        result.push_back(*r);
    }
    return result;
}

inline std::vector<std::int64_t> ids(const std::vector<place::Row>& rows) {
    std::vector<std::int64_t> result;
    for (const auto& r : rows) result.push_back(r.id);
    return result;
}

}  // namespace sqltest
