#include "platform/sql/CreateTable.h"

namespace platform::sql {

CreateTable CreateTable::ifNotExists() const {
    CreateTable copy = *this;
    copy.ifNotExists_ = true;
    return copy;
}

std::string CreateTable::sql() const {
    std::string text = ifNotExists_ ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ";
    text += table_.quoted() + " (";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) text += ", ";
        text += columns_[i].sql();
    }
    return text + ")";
}

}  // namespace platform::sql
