#pragma once

// Internal to platform/json/*.cpp: moves the parser's value types in and out
// of the opaque handles. Not for use outside this folder.

#include <simdjson.h>

#include <cstring>
#include <type_traits>

#include "platform/json/detail/Node.h"

namespace platform::json::detail {

struct Access {
    template <class T, std::size_t N>
    static T load(const unsigned char (&bytes)[N]) {
        static_assert(sizeof(T) <= N && std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(static_cast<void*>(&value), bytes, sizeof(T));
        return value;
    }
    template <class T, std::size_t N>
    static void store(unsigned char (&bytes)[N], const T& value) {
        static_assert(sizeof(T) <= N && std::is_trivially_copyable_v<T>);
        std::memcpy(bytes, static_cast<const void*>(&value), sizeof(T));
    }

    static simdjson::dom::element element(const Node& node) {
        return load<simdjson::dom::element>(node.bytes_);
    }
    static Node node(simdjson::dom::element element) {
        Node node;
        store(node.bytes_, element);
        return node;
    }
    static void init(ArrayCursor& cursor, simdjson::dom::array array) {
        store(cursor.current_, array.begin());
        store(cursor.end_, array.end());
        cursor.size_ = array.size();
    }
    static void init(MemberCursor& cursor, simdjson::dom::object object) {
        store(cursor.current_, object.begin());
        store(cursor.end_, object.end());
    }
    static void init(ObjectNode& node, simdjson::dom::object object) {
        store(node.object_, object);
        node.listed_ = false;
    }
    static bool next(ArrayCursor& cursor, Node& element) {
        auto current = load<simdjson::dom::array::iterator>(cursor.current_);
        if (current == load<simdjson::dom::array::iterator>(cursor.end_)) return false;
        element = node(*current);
        store(cursor.current_, ++current);
        return true;
    }
    static bool next(MemberCursor& cursor, std::string_view& key, Node& value) {
        auto current = load<simdjson::dom::object::iterator>(cursor.current_);
        if (current == load<simdjson::dom::object::iterator>(cursor.end_)) return false;
        key = current.key();
        value = node(current.value());
        store(cursor.current_, ++current);
        return true;
    }
};

}  // namespace platform::json::detail
