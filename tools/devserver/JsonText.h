#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace devserver {

// Compact JSON text of a reply. Texts that came from a request may hold bytes
// that are not UTF-8; they are written with replacement characters instead
// of failing the reply.
template <typename Json>
std::string jsonText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace devserver
