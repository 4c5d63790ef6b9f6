#include "platform/sql/Filter.h"

namespace platform::sql {

namespace detail {

namespace {
const char* symbol(Comparison op) {
    switch (op) {
        case Comparison::equal:
            return " = ";
        case Comparison::notEqual:
            return " <> ";
        case Comparison::less:
            return " < ";
        case Comparison::greater:
            return " > ";
        case Comparison::lessOrEqual:
            return " <= ";
        case Comparison::greaterOrEqual:
            return " >= ";
        case Comparison::is:
            return " IS ";
        case Comparison::isNot:
            return " IS NOT ";
    }
    return " = ";
}
}  // namespace

Filter compare(Identifier column, Comparison op, Value value) {
    std::vector<Value> values;
    values.push_back(std::move(value));
    return Filter(column.quoted() + symbol(op) + "?", std::move(values));
}

Filter compare(Identifier column, Comparison op, Identifier other) {
    return Filter(column.quoted() + symbol(op) + other.quoted(), {});
}

}  // namespace detail

Filter Filter::join(const Filter& a, const char* op, const Filter& b) {
    std::vector<Value> values = a.values_;
    values.insert(values.end(), b.values_.begin(), b.values_.end());
    return Filter("(" + a.sql_ + ")" + op + "(" + b.sql_ + ")", std::move(values));
}

Filter operator&&(const Filter& a, const Filter& b) {
    return Filter::join(a, " AND ", b);
}
Filter operator||(const Filter& a, const Filter& b) {
    return Filter::join(a, " OR ", b);
}
Filter operator!(const Filter& a) {
    return Filter("NOT (" + a.sql_ + ")", a.values_);
}

}  // namespace platform::sql
