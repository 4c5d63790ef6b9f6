#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sql/Result.h"
#include "platform/sql/Value.h"

namespace platform::sql {

// The value types a column can have, with their declared SQL type and how a stored value is read
// back. A read never invents a value: NULL in a non-optional column, or a value of another type
// (text in an integer column, say), is an Error with code SQLITE_MISMATCH.
//
//   std::int64_t                 INTEGER NOT NULL
//   double                       REAL NOT NULL      (an integer value reads as a double)
//   std::string                  TEXT NOT NULL
//   std::optional<one of these>  the same type, NULL allowed (NULL reads as std::nullopt)
template <typename T>
struct ColumnType {
    static_assert(sizeof(T) == 0,
                  "a column holds std::int64_t, double, std::string or a std::optional of one of them");
};

namespace detail {
Error mismatch(std::string_view column, std::string_view expected, const Value& found);
}

template <>
struct ColumnType<std::int64_t> {
    using Inner = std::int64_t;
    static constexpr std::string_view declared = "INTEGER";
    static constexpr bool nullable = false;
    static Value bind(std::int64_t v) { return v; }
    static Result<std::int64_t> read(const Value& v, std::string_view column) {
        if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
        return detail::mismatch(column, declared, v);
    }
};

template <>
struct ColumnType<double> {
    using Inner = double;
    static constexpr std::string_view declared = "REAL";
    static constexpr bool nullable = false;
    static Value bind(double v) { return v; }
    static Result<double> read(const Value& v, std::string_view column) {
        if (auto* d = std::get_if<double>(&v)) return *d;
        if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        return detail::mismatch(column, declared, v);
    }
};

template <>
struct ColumnType<std::string> {
    using Inner = std::string;
    static constexpr std::string_view declared = "TEXT";
    static constexpr bool nullable = false;
    static Value bind(const std::string& v) { return v; }
    static Result<std::string> read(const Value& v, std::string_view column) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return detail::mismatch(column, declared, v);
    }
};

template <typename U>
struct ColumnType<std::optional<U>> {
    using Inner = U;
    static constexpr std::string_view declared = ColumnType<U>::declared;
    static constexpr bool nullable = true;
    static Value bind(const std::optional<U>& v) { return v ? ColumnType<U>::bind(*v) : Value{}; }
    static Result<std::optional<U>> read(const Value& v, std::string_view column) {
        if (std::holds_alternative<std::monostate>(v)) return std::optional<U>{};
        auto inner = ColumnType<U>::read(v, column);
        if (!inner) return inner.error();
        return std::optional<U>{std::move(*inner)};
    }
};

}  // namespace platform::sql
