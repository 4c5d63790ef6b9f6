#include "platform/json/detail/Node.h"

#include <cmath>
#include <limits>

#include "platform/json/detail/Access.h"
#include "platform/json/detail/Context.h"

namespace platform::json::detail {

namespace {

using simdjson::dom::element_type;

// The largest double below 2^63 and 2^64 are exact; the range tests below
// compare against those powers of two, which doubles hold exactly.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

bool outOfRange(const char* type, Context& context) {
    return context.fail(std::string("number out of range for ") + type);
}

}  // namespace

const char* kindName(Node::Kind kind) {
    switch (kind) {
        case Node::Kind::null:
            return "null";
        case Node::Kind::boolean:
            return "boolean";
        case Node::Kind::number:
            return "number";
        case Node::Kind::string:
            return "string";
        case Node::Kind::array:
            return "array";
        case Node::Kind::object:
            return "object";
    }
    return "value";
}

Node::Kind Node::kind() const {
    switch (Access::element(*this).type()) {
        case element_type::ARRAY:
            return Kind::array;
        case element_type::OBJECT:
            return Kind::object;
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return Kind::number;
        case element_type::STRING:
            return Kind::string;
        case element_type::BOOL:
            return Kind::boolean;
        case element_type::NULL_VALUE:
            return Kind::null;
    }
    return Kind::null;
}

bool Node::mismatch(const char* what, Context& context) const {
    return context.fail(std::string("expected ") + what + ", found " + kindName(kind()));
}

bool Node::read(std::string& out, Context& context) const {
    std::string_view text;
    if (Access::element(*this).get_string().get(text) != simdjson::SUCCESS)
        return mismatch("string", context);
    out.assign(text.data(), text.size());
    return true;
}

bool Node::read(bool& out, Context& context) const {
    if (Access::element(*this).get_bool().get(out) != simdjson::SUCCESS) return mismatch("boolean", context);
    return true;
}

bool Node::read(double& out, Context& context) const {
    auto element = Access::element(*this);
    switch (element.type()) {
        case element_type::DOUBLE:
            out = double(element.get_double().value_unsafe());
            return true;
        case element_type::INT64:
            out = double(element.get_int64().value_unsafe());
            return true;
        case element_type::UINT64:
            out = double(element.get_uint64().value_unsafe());
            return true;
        default:
            return mismatch("number", context);
    }
}

bool Node::read(float& out, Context& context) const {
    double value = 0;
    if (!read(value, context)) return false;
    if (std::fabs(value) > double(std::numeric_limits<float>::max())) return outOfRange("float", context);
    out = static_cast<float>(value);
    return true;
}

bool Node::readSigned(std::int64_t& out, std::int64_t min, std::int64_t max, const char* type,
                      Context& context) const {
    auto element = Access::element(*this);
    std::int64_t value = 0;
    switch (element.type()) {
        case element_type::INT64:
            value = element.get_int64().value_unsafe();
            break;
        case element_type::UINT64:
            return outOfRange(type, context);
        case element_type::DOUBLE: {
            double number = element.get_double().value_unsafe();
            if (std::trunc(number) != number) return mismatch("integer", context);
            if (number < -kTwoPow63 || number >= kTwoPow63) return outOfRange(type, context);
            value = static_cast<std::int64_t>(number);
            break;
        }
        default:
            return mismatch("integer", context);
    }
    if (value < min || value > max) return outOfRange(type, context);
    out = value;
    return true;
}

bool Node::readUnsigned(std::uint64_t& out, std::uint64_t max, const char* type, Context& context) const {
    auto element = Access::element(*this);
    std::uint64_t value = 0;
    switch (element.type()) {
        case element_type::INT64: {
            std::int64_t number = element.get_int64().value_unsafe();
            if (number < 0) return outOfRange(type, context);
            value = static_cast<std::uint64_t>(number);
            break;
        }
        case element_type::UINT64:
            value = element.get_uint64().value_unsafe();
            break;
        case element_type::DOUBLE: {
            double number = element.get_double().value_unsafe();
            if (std::trunc(number) != number) return mismatch("integer", context);
            if (number < 0 || number >= kTwoPow64) return outOfRange(type, context);
            value = static_cast<std::uint64_t>(number);
            break;
        }
        default:
            return mismatch("integer", context);
    }
    if (value > max) return outOfRange(type, context);
    out = value;
    return true;
}

bool Node::elements(ArrayCursor& cursor, Context& context) const {
    simdjson::dom::array array;
    if (Access::element(*this).get_array().get(array) != simdjson::SUCCESS) return mismatch("array", context);
    Access::init(cursor, array);
    return true;
}

bool Node::members(MemberCursor& cursor, Context& context) const {
    simdjson::dom::object object;
    if (Access::element(*this).get_object().get(object) != simdjson::SUCCESS) {
        return mismatch("object", context);
    }
    Access::init(cursor, object);
    return true;
}

bool Node::object(ObjectNode& object, Context& context) const {
    simdjson::dom::object value;
    if (Access::element(*this).get_object().get(value) != simdjson::SUCCESS) {
        return mismatch("object", context);
    }
    Access::init(object, value);
    return true;
}

bool ObjectNode::find(std::string_view key, Node& value, Context& context) {
    auto& members = context.members();
    if (!listed_) {
        first_ = members.size();
        auto object = Access::load<simdjson::dom::object>(object_);
        for (auto it = object.begin(), end = object.end(); it != end; ++it) {
            members.push_back(Context::Member{it.key(), Access::node(it.value())});
        }
        count_ = members.size() - first_;
        listed_ = true;
    }
    const Context::Member* list = members.data() + first_;
    Context::Hint& hint = context.hint(key.data());
    if (hint.key == key.data() && hint.position < count_ && list[hint.position].key == key) {
        value = list[hint.position].value;
        return true;
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (list[i].key == key) {
            hint = Context::Hint{key.data(), i};
            value = list[i].value;
            return true;
        }
    }
    return false;
}

bool ObjectNode::members(MemberCursor& cursor) const {
    Access::init(cursor, Access::load<simdjson::dom::object>(object_));
    return true;
}

bool ArrayCursor::next(Node& element) {
    return Access::next(*this, element);
}

bool MemberCursor::next(std::string_view& key, Node& value) {
    return Access::next(*this, key, value);
}

}  // namespace platform::json::detail
