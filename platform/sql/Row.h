#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/ColumnReads.h"
#include "platform/sql/Result.h"
#include "platform/sql/Value.h"

namespace platform::sql {

// One result row of a select, read through typed columns:
//
//   Result<std::string> name = row.get(nameColumn);
//   Result<std::tuple<std::int64_t, std::string>> both = row.read(id, nameColumn);
//   Result<UserLocalDB> user = row.as<UserLocalDB>(id, email, name, surname, active);
//
// A value that does not fit the column's type (NULL in a non-optional column, text where an
// integer is expected, a column the row does not have) is an Error, never a made-up 0 or "".
// `read` and `as` report the first such column.
class Row : public ColumnReads<Row> {
  public:
    Row(std::shared_ptr<const std::vector<std::string>> names, std::vector<Value> values)
        : names_(std::move(names)), values_(std::move(values)) {}

    template <typename T>
    Result<T> get(const Column<T>& column) const {
        const Value* value = find(column.name().text());
        if (value == nullptr) return missing(column.name().text());
        return ColumnType<T>::read(*value, column.name().text());
    }

    std::size_t size() const { return values_.size(); }
    const std::vector<std::string>& columnNames() const { return *names_; }
    const std::vector<Value>& values() const { return values_; }

  private:
    const Value* find(std::string_view name) const;
    static Error missing(std::string_view name);

    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<Value> values_;
};

}  // namespace platform::sql
