#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLError.h"

namespace platform::net {

// What a load ends with, the three values a completion receives:
// - a reply of any status: data (the body, possibly empty) and response, no error;
// - a transport failure or a cancellation: no data, no response, an error.
struct URLResult {
    std::optional<std::string> data;
    std::optional<HTTPURLResponse> response;
    std::optional<URLError> error;
};

// The completion of a data task: called once, on the session's delivery thread.
using DataTaskCompletion = std::function<void(
    std::optional<std::string> data, std::optional<HTTPURLResponse> response, std::optional<URLError> error)>;

}  // namespace platform::net
