#include "platform/net/URLRequest.h"

#include <strings.h>

namespace platform::net {

void URLRequest::setValue(std::string value, std::string_view field) {
    for (auto& [name, existing] : headerFields) {
        if (name.size() == field.size() && strncasecmp(name.data(), field.data(), field.size()) == 0) {
            existing = std::move(value);
            return;
        }
    }
    headerFields.emplace_back(std::string(field), std::move(value));
}

}  // namespace platform::net
