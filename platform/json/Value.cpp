#include "platform/json/Value.h"

#include <charconv>
#include <cmath>

namespace platform::json {

Value Value::array() {
    Value value;
    value.data_ = Elements{};
    return value;
}

Value Value::object() {
    Value value;
    value.data_ = Members{};
    return value;
}

Value::Kind Value::kind() const {
    switch (data_.index()) {
        case 0:
            return Kind::null;
        case 1:
            return Kind::boolean;
        case 2:
        case 3:
            return Kind::integer;
        case 4:
            return Kind::number;
        case 5:
            return Kind::string;
        case 6:
            return Kind::array;
        default:
            return Kind::object;
    }
}

Value& Value::set(std::string key, Value value) {
    if (kind() != Kind::object) data_ = Members{};
    auto& members = std::get<Members>(data_);
    for (auto& member : members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
    return *this;
}

Value& Value::push(Value value) {
    if (kind() != Kind::array) data_ = Elements{};
    std::get<Elements>(data_).push_back(std::move(value));
    return *this;
}

std::string Value::compact() const {
    std::string out;
    write(out, 0, 0);
    return out;
}

std::string Value::pretty() const {
    std::string out;
    write(out, 2, 0);
    return out;
}

namespace {

void newline(std::string& out, int indent, int depth) {
    if (indent == 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

}  // namespace

void Value::write(std::string& out, int indent, int depth) const {
    switch (kind()) {
        case Kind::null:
            out += "null";
            break;
        case Kind::boolean:
            out += std::get<bool>(data_) ? "true" : "false";
            break;
        case Kind::integer: {
            char buffer[24];
            auto result = std::holds_alternative<std::int64_t>(data_)
                              ? std::to_chars(buffer, buffer + sizeof buffer, std::get<std::int64_t>(data_))
                              : std::to_chars(buffer, buffer + sizeof buffer, std::get<std::uint64_t>(data_));
            out.append(buffer, result.ptr);
            break;
        }
        case Kind::number:
            writeDouble(out, std::get<double>(data_));
            break;
        case Kind::string:
            writeString(out, std::get<std::string>(data_));
            break;
        case Kind::array: {
            const auto& elements = std::get<Elements>(data_);
            out += '[';
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (i > 0) out += ',';
                newline(out, indent, depth + 1);
                elements[i].write(out, indent, depth + 1);
            }
            if (!elements.empty()) newline(out, indent, depth);
            out += ']';
            break;
        }
        case Kind::object: {
            const auto& members = std::get<Members>(data_);
            out += '{';
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0) out += ',';
                newline(out, indent, depth + 1);
                writeString(out, members[i].first);
                out += indent > 0 ? ": " : ":";
                members[i].second.write(out, indent, depth + 1);
            }
            if (!members.empty()) newline(out, indent, depth);
            out += '}';
            break;
        }
    }
}

void writeString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the run of characters written as is
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void writeDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace platform::json
