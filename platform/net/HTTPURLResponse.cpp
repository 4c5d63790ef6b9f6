#include "platform/net/HTTPURLResponse.h"

#include <strings.h>

namespace platform::net {

std::optional<std::string> HTTPURLResponse::value(std::string_view field) const {
    for (const auto& [name, value] : headerFields) {
        if (name.size() == field.size() && strncasecmp(name.data(), field.data(), field.size()) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

std::string HTTPURLResponse::description() const {
    std::string address = url.substr(0, url.find_first_of("?#"));
    std::string out = "<HTTPURLResponse> { URL: " + address +
                      " } { Status Code: " + std::to_string(statusCode) + ", Headers {";
    for (std::size_t i = 0; i < headerFields.size(); ++i) {
        out += i == 0 ? " " : "; ";
        out += headerFields[i].first + ": " + headerFields[i].second;
    }
    out += headerFields.empty() ? "} }" : " } }";
    return out;
}

}  // namespace platform::net
