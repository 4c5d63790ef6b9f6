#pragma once

#include <string>
#include <string_view>

namespace platform::sql {

// A table or column name. It can only be made from a compile-time constant (a string literal, a
// constexpr string), so no runtime text can ever become part of the SQL that this layer writes;
// values always travel as bound parameters. The name is checked at compile time: ASCII letters,
// digits and underscores, not starting with a digit. Generated SQL writes it in double quotes.
class Identifier {
  public:
    consteval Identifier(const char* name) : name_(name) {
        if (!isValid(name_)) throw "an SQL identifier is letters, digits and underscores";
    }

    constexpr std::string_view text() const { return name_; }
    std::string quoted() const { return "\"" + std::string(name_) + "\""; }
    void appendQuoted(std::string& sql) const {
        sql += '"';
        sql += name_;
        sql += '"';
    }

    friend constexpr bool operator==(Identifier a, Identifier b) { return a.name_ == b.name_; }

  private:
    static consteval bool isValid(std::string_view name) {
        if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
        for (char c : name) {
            bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            bool digit = c >= '0' && c <= '9';
            if (!letter && !digit && c != '_') return false;
        }
        return true;
    }

    std::string_view name_;
};

// A whole SQL statement fixed at compile time, for what the builder does not write itself
// (PRAGMA settings, a test's odd schema). Like Identifier it cannot be made from runtime text.
class SqlText {
  public:
    consteval SqlText(const char* text) : text_(text) {}
    constexpr std::string_view text() const { return text_; }

  private:
    std::string_view text_;
};

}  // namespace platform::sql
