#include "platform/json/detail/Node.h"

#include <cmath>
#include <limits>

#include "platform/json/detail/Context.h"

namespace platform::json::detail {

namespace {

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

bool Node::mismatch(const char* what, Context& context) const {
    return context.fail(std::string("expected ") + what + ", found " + kindName(kind()));
}

bool Node::read(float& out, Context& context) const {
    double value = 0;
    if (!read(value, context)) return false;
    if (std::fabs(value) > double(std::numeric_limits<float>::max())) return outOfRange("float", context);
    out = static_cast<float>(value);
    return true;
}

bool Node::readSignedOther(std::int64_t& out, std::int64_t min, std::int64_t max, const char* type,
                           Context& context) const {
    std::int64_t value = 0;
    switch (Tape::type(word_)) {
        case 'l':
            value = bits<std::int64_t>();
            break;
        case 'u':
            return outOfRange(type, context);
        case 'd': {
            double number = bits<double>();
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

bool Node::readUnsignedOther(std::uint64_t& out, std::uint64_t max, const char* type,
                             Context& context) const {
    std::uint64_t value = 0;
    switch (Tape::type(word_)) {
        case 'l': {
            std::int64_t number = bits<std::int64_t>();
            if (number < 0) return outOfRange(type, context);
            value = static_cast<std::uint64_t>(number);
            break;
        }
        case 'u':
            value = bits<std::uint64_t>();
            break;
        case 'd': {
            double number = bits<double>();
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

bool ObjectNode::findListed(std::string_view key, Node& value, Context& context) {
    const Tape& tape = context.tape();
    auto& keys = context.keys();
    if (!listed_) {
        first_ = keys.size();
        keys.reserve(first_ + Tape::count(word_));  // exact below 16 million members
        for (const std::uint64_t *word = word_ + 1, *end = tape.end(word_); word != end;
             word = tape.after(word + 1)) {
            keys.push_back(word);
        }
        count_ = keys.size() - first_;
        listed_ = true;
    }
    const std::uint64_t* const* list = keys.data() + first_;
    std::uint16_t& hint = context.hint(key);
    if (hint < count_ && tape.textIs(list[hint], key)) {
        value = Node(list[hint] + 1);
        return true;
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (tape.textIs(list[i], key)) {
            hint = i < Context::kNoHint ? std::uint16_t(i) : Context::kNoHint;
            value = Node(list[i] + 1);
            return true;
        }
    }
    return false;
}

}  // namespace platform::json::detail
