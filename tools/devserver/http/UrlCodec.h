#pragma once

#include <map>
#include <string>

namespace devserver {

// Percent-decoding of query texts and form bodies. A "%" that is not followed
// by two hexadecimal digits stays as it is; "+" is a space only where asked.
class UrlCodec {
  public:
    static std::string decode(const std::string& text, bool plusAsSpace);
    // "a=1&b=x%20y" -> {a: 1, b: "x y"}; a key without "=" gets the empty value.
    static std::multimap<std::string, std::string> parsePairs(const std::string& text);
    // The path with runs of "/" collapsed, so "//map/x" and "/map/x" route alike.
    static std::string normalisePath(const std::string& path);
};

}  // namespace devserver
