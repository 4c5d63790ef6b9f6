#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/Router.h"

namespace devserver {

// Replies keep their keys in the order they are written.
using BackendJson = nlohmann::ordered_json;

// One backend operation: reads the form of a request, answers a JSON object.
using BackendOperation = std::function<BackendJson(const Request&)>;
using BackendOperationList = std::vector<std::pair<std::string, BackendOperation>>;

// Typed reading of a request's form values. Every getter is empty when the key is
// missing or its value does not read as the type, so that an operation can answer a
// failure status instead of guessing.
class BackendForm {
  public:
    explicit BackendForm(const Request& request) : request_(request) {}

    std::optional<std::string> text(const std::string& key) const;
    // Decimal integer with an optional leading minus sign, nothing else.
    std::optional<std::int64_t> integer(const std::string& key) const;
    // Finite decimal number ("2.0", "-3.5", "5").
    std::optional<double> number(const std::string& key) const;
    // Integers joined by "," ("12,3,40"); empty for an empty value or any bad element.
    std::optional<std::vector<std::int64_t>> integerList(const std::string& key) const;

    static std::optional<std::int64_t> parseInteger(const std::string& text);
    static std::optional<double> parseNumber(const std::string& text);

  private:
    const Request& request_;
};

// {"response": status}
inline BackendJson backendStatus(int status) {
    BackendJson reply = BackendJson::object();
    reply["response"] = status;
    return reply;
}

}  // namespace devserver
