#include "platform/sql/Delete.h"

namespace platform::sql {

std::string Delete::sql() const {
    std::string text = "DELETE FROM " + table_.quoted();
    if (filter_) text += " WHERE " + filter_->sql();
    return text;
}

std::vector<Value> Delete::values() const {
    return filter_ ? filter_->values() : std::vector<Value>{};
}

}  // namespace platform::sql
