#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// A URL-encoded form body built from ordered (key, value) pairs:
//
//   FormBody form;
//   form.addInteger("id_user", 42).addText("name", "Anna & Co");
//   form.text();   // "id_user=42&name=Anna%20%26%20Co"
//
// Keys and text values are percent-encoded (see percentEncode), so a value
// always stays the one value of its key. Pairs keep the order they were added
// in and are joined by "&", with nothing before the first or after the last.
class FormBody {
  public:
    // A text value, percent-encoded.
    FormBody& addText(std::string_view key, std::string_view value);
    // An integer in plain decimal, "-" for negative values: -1 -> "-1".
    FormBody& addInteger(std::string_view key, std::int64_t value);
    // A number in the shortest decimal form that reads back as the same
    // value, always with a point or an exponent: 2.0 -> "2.0", 0.5 -> "0.5",
    // 1e20 -> "1e+20". Not finite: "nan", "inf", "-inf".
    FormBody& addNumber(std::string_view key, double value);
    // Integers joined with literal commas: {1, 2, 3} -> "1,2,3".
    FormBody& addIntegerList(std::string_view key, std::span<const std::int64_t> values);

    // The body text, e.g. for URLRequest::httpBody.
    std::string text() const;
    bool empty() const { return pairs_.empty(); }

    // How addNumber writes a number.
    static std::string formatNumber(double value);

  private:
    // Key and value, both already in their encoded form.
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace platform::net
