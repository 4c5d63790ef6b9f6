#include "platform/json/Object.h"

namespace platform::json {

bool Object::contains(std::string_view key) {
    detail::Node value;
    return node_.find(key, value, context_);
}

}  // namespace platform::json
