#include "platform/json/detail/Context.h"

namespace platform::json::detail {

bool Context::fail(std::string reason) {
    failed_ = true;
    reason_ = std::move(reason);
    path_.clear();
    return false;
}

bool Context::atKey(std::string_view key) {
    path_.push_back(Segment{std::string(key), 0, false});
    return false;
}

bool Context::atIndex(std::size_t index) {
    path_.push_back(Segment{{}, index, true});
    return false;
}

void Context::reset() {
    failed_ = false;
    reason_.clear();
    path_.clear();
}

DecodeError Context::error() const {
    DecodeError error;
    error.reason = failed_ ? reason_ : "invalid value";
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        if (it->isIndex) {
            error.path += '[';
            error.path += std::to_string(it->index);
            error.path += ']';
        } else {
            if (!error.path.empty()) error.path += '.';
            error.path += it->key;
        }
    }
    return error;
}

}  // namespace platform::json::detail
