#include "platform/sql/Select.h"

namespace platform::sql {

Select Select::where(const Filter& filter) const {
    Select copy = *this;
    copy.filter_ = filter_ ? (*filter_ && filter) : filter;
    return copy;
}

Select Select::orderBy(Ordering key) const {
    Select copy = *this;
    copy.order_.push_back(key);
    return copy;
}

Select Select::orderBy(const std::vector<Ordering>& keys) const {
    Select copy = *this;
    copy.order_.insert(copy.order_.end(), keys.begin(), keys.end());
    return copy;
}

Select Select::limit(std::int64_t count) const {
    Select copy = *this;
    copy.limit_ = count;
    return copy;
}

Select Select::groupBy(Identifier column) const {
    Select copy = *this;
    copy.groups_.push_back(column);
    return copy;
}

std::string Select::sql() const {
    std::string text = "SELECT ";
    if (columns_.empty()) text += "*";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) text += ", ";
        columns_[i].appendQuoted(text);
    }
    text += " FROM " + table_.quoted();
    if (filter_) text += " WHERE " + filter_->sql();
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        text += i == 0 ? " GROUP BY " : ", ";
        text += groups_[i].quoted();
    }
    for (std::size_t i = 0; i < order_.size(); ++i) {
        text += i == 0 ? " ORDER BY " : ", ";
        text += order_[i].column.quoted() + (order_[i].descending ? " DESC" : " ASC");
    }
    if (limit_) text += " LIMIT ?";
    return text;
}

std::vector<Value> Select::values() const {
    std::vector<Value> values = filter_ ? filter_->values() : std::vector<Value>{};
    if (limit_) values.emplace_back(*limit_);
    return values;
}

}  // namespace platform::sql
