#pragma once

#include <string>
#include <vector>

#include "platform/sql/Identifier.h"
#include "platform/sql/Value.h"

namespace platform::sql {

class Filter;

namespace detail {
enum class Comparison { equal, notEqual, less, greater, lessOrEqual, greaterOrEqual, is, isNot };
Filter compare(Identifier column, Comparison op, Value value);
Filter compare(Identifier column, Comparison op, Identifier other);
}  // namespace detail

// A condition on a table's rows, for `where` and `deleteRows`. Made by comparing a Column with a
// value or with another column of the same type (==, !=, <, >, <=, >=), and combined with &&, ||
// and !:
//
//   (unit_id == 2 && id_user != 7) || !(utc_offset < 0.0)
//
// The values are kept apart from the SQL text and bound as parameters when the statement runs.
class Filter {
  public:
    const std::string& sql() const { return sql_; }
    const std::vector<Value>& values() const { return values_; }

    friend Filter operator&&(const Filter& a, const Filter& b);
    friend Filter operator||(const Filter& a, const Filter& b);
    friend Filter operator!(const Filter& a);

  private:
    Filter(std::string sql, std::vector<Value> values) : sql_(std::move(sql)), values_(std::move(values)) {}
    friend Filter detail::compare(Identifier, detail::Comparison, Value);
    friend Filter detail::compare(Identifier, detail::Comparison, Identifier);
    static Filter join(const Filter& a, const char* op, const Filter& b);

    std::string sql_;
    std::vector<Value> values_;
};

}  // namespace platform::sql
