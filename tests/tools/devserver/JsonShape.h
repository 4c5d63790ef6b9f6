#pragma once

// Checks of JSON reply shapes: which keys a record needs and of which JSON
// type each must be, as the app's strict decoders read them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace devserver_test {

using Json = nlohmann::json;

enum class Kind { String, Number, Integer, Object, Array };

inline bool hasKind(const Json& value, Kind kind) {
    switch (kind) {
        case Kind::String:
            return value.is_string();
        case Kind::Number:
            return value.is_number();
        case Kind::Integer:
            return value.is_number_integer();
        case Kind::Object:
            return value.is_object();
        case Kind::Array:
            return value.is_array();
    }
    return false;
}

inline const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::String:
            return "string";
        case Kind::Number:
            return "number";
        case Kind::Integer:
            return "whole number";
        case Kind::Object:
            return "object";
        case Kind::Array:
            return "array";
    }
    return "?";
}

// Every key present, not null, and of its kind.
inline void expectShape(const Json& object, std::initializer_list<std::pair<const char*, Kind>> fields,
                        const std::string& where) {
    ASSERT_TRUE(object.is_object()) << where << " is not an object: " << object.dump().substr(0, 200);
    for (const auto& [key, kind] : fields) {
        auto it = object.find(key);
        if (it == object.end()) {
            ADD_FAILURE() << where << " lacks \"" << key << "\"";
            continue;
        }
        EXPECT_TRUE(hasKind(*it, kind))
            << where << "." << key << " should be a " << kindName(kind) << ", is " << it->dump();
    }
}

inline Json parse(const std::string& body) {
    return Json::parse(body, nullptr, false);
}

}  // namespace devserver_test
