#pragma once

#include <optional>
#include <tuple>
#include <utility>

#include "platform/sql/Column.h"
#include "platform/sql/Result.h"

namespace platform::sql {

// `read` and `as` for a row type that reads one column with `get(column)` (Row, RowCursor):
//
//   Result<std::tuple<std::int64_t, std::string>> both = row.read(id, nameColumn);
//   Result<UserLocalDB> user = row.as<UserLocalDB>(id, email, name, surname, active);
//
// Both report the first column that does not fit.
template <typename RowType>
class ColumnReads {
  public:
    template <typename... T>
    Result<std::tuple<T...>> read(const Column<T>&... columns) const {
        std::optional<Error> failure;
        auto one = [&]<typename U>(const Column<U>& column) -> U {
            if (failure) return U{};
            Result<U> value = static_cast<const RowType&>(*this).get(column);
            if (!value) {
                failure = value.error();
                return U{};
            }
            return std::move(*value);
        };
        std::tuple<T...> values{one(columns)...};  // braces: evaluated left to right
        if (failure) return *failure;
        return values;
    }

    // Builds R{value...} from the columns' values, in the order given.
    template <typename R, typename... T>
    Result<R> as(const Column<T>&... columns) const {
        auto values = read(columns...);
        if (!values) return values.error();
        return std::apply([](auto&&... v) { return R{std::move(v)...}; }, std::move(*values));
    }
};

}  // namespace platform::sql
