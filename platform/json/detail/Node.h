#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::json::detail {

class Context;
class ArrayCursor;
class MemberCursor;
class ObjectNode;

// One value of a parsed document, valid while the Decoder that parsed it is
// decoding. An opaque handle over the parser's own value type, so that record
// decoders do not compile the parser's headers.
//
// The read functions apply the strict rules and, on a mismatch, record the
// reason in the context and return false.
class Node {
  public:
    enum class Kind : unsigned char { null, boolean, number, string, array, object };

    Kind kind() const;
    bool isNull() const { return kind() == Kind::null; }

    // Text: a JSON string only.
    bool read(std::string& out, Context& context) const;
    // Boolean: true or false only.
    bool read(bool& out, Context& context) const;
    // Double: any JSON number.
    bool read(double& out, Context& context) const;
    // Float: any JSON number within the range of a 32-bit float.
    bool read(float& out, Context& context) const;
    // Integers: a whole number (85 or 85.0, not 85.5) within [min, max];
    // `type` names the integer type in the failure reason.
    bool readSigned(std::int64_t& out, std::int64_t min, std::int64_t max, const char* type,
                    Context& context) const;
    bool readUnsigned(std::uint64_t& out, std::uint64_t max, const char* type, Context& context) const;

    // Start walking an array or an object; fail unless the value is one.
    bool elements(ArrayCursor& cursor, Context& context) const;
    bool members(MemberCursor& cursor, Context& context) const;
    // Open an object for lookups by key; fail unless the value is one.
    bool object(ObjectNode& object, Context& context) const;

    // Record a type mismatch: "expected <what>, found <kind>".
    bool mismatch(const char* what, Context& context) const;

  private:
    friend struct Access;
    alignas(8) unsigned char bytes_[16] = {};
};

// Walks the elements of an array in order.
class ArrayCursor {
  public:
    // The number of elements (exact for arrays below 16 million elements).
    std::size_t size() const { return size_; }
    bool next(Node& element);

  private:
    friend struct Access;
    alignas(8) unsigned char current_[16] = {};
    alignas(8) unsigned char end_[16] = {};
    std::size_t size_ = 0;
};

// Walks the members of an object in document order.
class MemberCursor {
  public:
    bool next(std::string_view& key, Node& value);

  private:
    friend struct Access;
    alignas(8) unsigned char current_[16] = {};
    alignas(8) unsigned char end_[16] = {};
};

// An object opened for lookups by key. The first lookup lists the object's
// members once (in the context's scratch space); later lookups first try the
// position where the same key was found in the previous object of this
// decoding, which is where it usually is, since objects of one kind share
// their key order. Any order of keys works; only speed depends on it.
class ObjectNode {
  public:
    bool find(std::string_view key, Node& value, Context& context);
    bool members(MemberCursor& cursor) const;

  private:
    friend struct Access;
    alignas(8) unsigned char object_[16] = {};
    std::size_t first_ = 0;  // this object's members in the context's scratch space
    std::size_t count_ = 0;
    bool listed_ = false;
};

const char* kindName(Node::Kind kind);

}  // namespace platform::json::detail
