#include "platform/json/DecodeError.h"

namespace platform::json {

std::string DecodeError::description() const {
    if (path.empty()) return reason;
    return path + ": " + reason;
}

}  // namespace platform::json
