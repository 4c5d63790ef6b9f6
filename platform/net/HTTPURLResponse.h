#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// The head of an HTTP reply: the address it came from (after redirects),
// its status code and its header fields in the order they arrived.
struct HTTPURLResponse {
    std::string url;
    int statusCode = 0;
    std::vector<std::pair<std::string, std::string>> headerFields;

    // The value of the first field of that name, compared without case.
    std::optional<std::string> value(std::string_view field) const;

    // A one-line text for diagnostics: address without its query (queries may
    // hold service keys), status code and header fields.
    std::string description() const;
};

}  // namespace platform::net
