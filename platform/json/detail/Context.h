#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/DecodeError.h"
#include "platform/json/detail/Node.h"

namespace platform::json::detail {

// The state of one decoding run: the parsed document, its failure, and
// scratch space for key lookups. The failure costs nothing while decoding succeeds: the reason is
// set where a value fails, and the path is collected while the failure
// returns outwards (innermost segment first).
class Context {
  public:
    // Records the reason and returns false, so callers can `return fail(...)`.
    bool fail(std::string reason);
    // Add one path segment while a failure returns outwards; return false.
    bool atKey(std::string_view key);
    bool atIndex(std::size_t index);

    bool failed() const { return failed_; }
    void reset();
    DecodeError error() const;

    // The document being decoded.
    const Tape& tape() const { return tape_; }
    void setTape(const Tape& tape) { tape_ = tape; }

    // Scratch space for the key lists of the objects being decoded (each
    // key's word; its value follows it); an object releases its list (and
    // those of the objects inside it) when its record is done.
    std::vector<const std::uint64_t*>& keys() { return keys_; }
    std::size_t keysMark() const { return keys_.size(); }
    void releaseKeys(std::size_t mark) { keys_.resize(mark); }

    // Where a key was last found among the members of its object, by the key's text: a record's
    // decode function asks for the same keys in every object of that record, which usually lists
    // them in the same order. The slot is a hash of the key's length and five of its bytes, so that
    // for the literal keys of a decode function it folds to a constant; two keys that share a slot
    // only cost each other a search. A position that does not fit is not kept.
    static constexpr std::uint16_t kNoHint = 0xFFFF;
    std::uint16_t& hint(std::string_view key) { return hints_[slotOf(key)]; }
    static std::size_t slotOf(std::string_view key) {
        const std::size_t n = key.size();
        const auto byte = [&](std::size_t at) { return n ? std::uint64_t(std::uint8_t(key[at])) : 0; };
        const std::uint64_t mixed = byte(0) | byte(n > 1 ? 1 : 0) << 8 | byte(n / 2) << 16 |
                                    byte(n > 1 ? n - 2 : 0) << 24 | byte(n ? n - 1 : 0) << 32 |
                                    std::uint64_t(n) << 40;
        return (mixed * 0x9E3779B97F4A7C15u) >> (64 - kHintBits);
    }

  private:
    struct Segment {
        std::string key;
        std::size_t index = 0;
        bool isIndex = false;
    };
    bool failed_ = false;
    std::string reason_;
    std::vector<Segment> path_;  // innermost first
    Tape tape_;
    std::vector<const std::uint64_t*> keys_;
    static constexpr int kHintBits = 12;
    std::array<std::uint16_t, std::size_t(1) << kHintBits> hints_ = filledHints();
    static std::array<std::uint16_t, std::size_t(1) << kHintBits> filledHints() {
        std::array<std::uint16_t, std::size_t(1) << kHintBits> hints;
        hints.fill(kNoHint);
        return hints;
    }
};

// ---- The usual cases of Node and ObjectNode, inlined into the decoders ----

inline bool Node::read(std::string& out, Context& context) const {
    if (Tape::type(word_) != '"') return mismatch("string", context);
    std::string_view text = context.tape().text(word_);
    out.assign(text.data(), text.size());
    return true;
}

inline bool Node::read(bool& out, Context& context) const {
    switch (Tape::type(word_)) {
        case 't':
            out = true;
            return true;
        case 'f':
            out = false;
            return true;
        default:
            return mismatch("boolean", context);
    }
}

inline bool Node::read(double& out, Context& context) const {
    switch (Tape::type(word_)) {
        case 'd':
            out = bits<double>();
            return true;
        case 'l':
            out = double(bits<std::int64_t>());
            return true;
        case 'u':
            out = double(bits<std::uint64_t>());
            return true;
        default:
            return mismatch("number", context);
    }
}

inline bool Node::readSigned(std::int64_t& out, std::int64_t min, std::int64_t max, const char* type,
                             Context& context) const {
    if (Tape::type(word_) == 'l') {
        auto value = bits<std::int64_t>();
        if (value >= min && value <= max) {
            out = value;
            return true;
        }
    }
    return readSignedOther(out, min, max, type, context);
}

inline bool Node::readUnsigned(std::uint64_t& out, std::uint64_t max, const char* type,
                               Context& context) const {
    if (Tape::type(word_) == 'l') {
        auto value = bits<std::int64_t>();
        if (value >= 0 && std::uint64_t(value) <= max) {
            out = std::uint64_t(value);
            return true;
        }
    }
    return readUnsignedOther(out, max, type, context);
}

inline bool Node::elements(ArrayCursor& cursor, Context& context) const {
    if (Tape::type(word_) != '[') return mismatch("array", context);
    cursor.tape_ = &context.tape();
    cursor.current_ = word_ + 1;
    cursor.end_ = context.tape().end(word_);
    cursor.size_ = Tape::count(word_);
    return true;
}

inline bool Node::members(MemberCursor& cursor, Context& context) const {
    if (Tape::type(word_) != '{') return mismatch("object", context);
    cursor.tape_ = &context.tape();
    cursor.current_ = word_ + 1;
    cursor.end_ = context.tape().end(word_);
    return true;
}

inline bool Node::object(ObjectNode& object, Context& context) const {
    if (Tape::type(word_) != '{') return mismatch("object", context);
    object.word_ = word_;
    object.listed_ = false;
    return true;
}

inline bool ObjectNode::find(std::string_view key, Node& value, Context& context) {
    if (listed_) {
        const std::uint16_t at = context.hint(key);
        if (at < count_) {
            const std::uint64_t* word = context.keys()[first_ + at];
            if (context.tape().textIs(word, key)) {
                value = Node(word + 1);
                return true;
            }
        }
    }
    return findListed(key, value, context);
}

inline void ObjectNode::members(MemberCursor& cursor, const Context& context) const {
    cursor.tape_ = &context.tape();
    cursor.current_ = word_ + 1;
    cursor.end_ = context.tape().end(word_);
}

}  // namespace platform::json::detail
