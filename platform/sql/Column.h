#pragma once

#include "platform/sql/ColumnType.h"
#include "platform/sql/Filter.h"
#include "platform/sql/Identifier.h"
#include "platform/sql/Value.h"

namespace platform::sql {

// One column value of an insert: made by `column.set(value)`.
struct Assignment {
    Identifier column;
    Value value;
};

// One key of a select's order: made by `column.asc()` or `column.desc()`.
struct Ordering {
    Identifier column;
    bool descending = false;
};

// A typed column expression: a column name fixed at compile time and the C++ type of its values
// (std::int64_t, double, std::string, or std::optional of one of them for a nullable column; see
// ColumnType.h). Declare columns once, as constants beside their table:
//
//   constexpr sql::Column<std::int64_t> id{"id"};
//   constexpr sql::Column<std::optional<std::string>> nameTag{"name_tag"};
//
// Comparisons with a value give a Filter with the value bound. On an optional column, == and !=
// take an optional and compare with IS / IS NOT, so `nameTag == std::nullopt` finds NULLs.
template <typename T>
class Column {
    using Type = ColumnType<T>;
    using Inner = typename Type::Inner;

  public:
    using ValueType = T;

    constexpr explicit Column(Identifier name) : name_(name) {}

    constexpr Identifier name() const { return name_; }

    Assignment set(const T& value) const { return Assignment{name_, Type::bind(value)}; }
    Ordering asc() const { return Ordering{name_, false}; }
    Ordering desc() const { return Ordering{name_, true}; }

    friend Filter operator==(const Column& c, const T& v) { return cmp(c, equalOp(), Type::bind(v)); }
    friend Filter operator!=(const Column& c, const T& v) { return cmp(c, notEqualOp(), Type::bind(v)); }
    friend Filter operator<(const Column& c, const Inner& v) { return cmp(c, Op::less, bindInner(v)); }
    friend Filter operator>(const Column& c, const Inner& v) { return cmp(c, Op::greater, bindInner(v)); }
    friend Filter operator<=(const Column& c, const Inner& v) {
        return cmp(c, Op::lessOrEqual, bindInner(v));
    }
    friend Filter operator>=(const Column& c, const Inner& v) {
        return cmp(c, Op::greaterOrEqual, bindInner(v));
    }

    friend Filter operator==(const Column& a, const Column& b) {
        return detail::compare(a.name_, equalOp(), b.name_);
    }
    friend Filter operator!=(const Column& a, const Column& b) {
        return detail::compare(a.name_, notEqualOp(), b.name_);
    }
    friend Filter operator<(const Column& a, const Column& b) {
        return detail::compare(a.name_, Op::less, b.name_);
    }
    friend Filter operator>(const Column& a, const Column& b) {
        return detail::compare(a.name_, Op::greater, b.name_);
    }

  private:
    using Op = detail::Comparison;
    static constexpr Op equalOp() { return Type::nullable ? Op::is : Op::equal; }
    static constexpr Op notEqualOp() { return Type::nullable ? Op::isNot : Op::notEqual; }
    static Value bindInner(const Inner& v) { return ColumnType<Inner>::bind(v); }
    static Filter cmp(const Column& c, Op op, Value v) { return detail::compare(c.name_, op, std::move(v)); }

    Identifier name_;
};

}  // namespace platform::sql
