#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/net/URL.h"

namespace platform::net {

// One name and optional value of a query.
struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;

    bool operator==(const URLQueryItem&) const = default;
};

// Builds a URL from its parts. Names and values of query items are
// percent-encoded (see percentEncode), so no value can end itself or start
// another item; the path keeps "/" and encodes what a path may not hold.
//
//   URLComponents parts;
//   parts.scheme = "https";
//   parts.host = "api.example.com";
//   parts.path = "/autocomplete";
//   parts.queryItems = {{"access_key", key}, {"query", "São Paulo & co"}};
//   parts.string();  //
//   "https://api.example.com/autocomplete?access_key=...&query=S%C3%A3o%20Paulo%20%26%20co" parts.url(); //
//   the parsed URL, or nothing when scheme or host are not valid
class URLComponents {
  public:
    std::string scheme;
    std::string host;
    std::optional<int> port;
    // Unencoded path; a non-empty path that lacks a leading "/" gets one.
    std::string path;
    // No items: no "?". An item without a value is written as its name alone.
    std::vector<URLQueryItem> queryItems;

    // The URL text: scheme "://" host [":" port] path ["?" items joined by "&"].
    std::string string() const;
    // The same text parsed; nothing when it is not a valid URL.
    std::optional<URL> url() const;

    // The parts of a URL, with its query items decoded (a "+" is kept as a
    // "+"). Nothing when the query holds a broken escape.
    static std::optional<URLComponents> from(const URL& url);
    // The query text of `items` alone: "a=1&b=x%20y".
    static std::string encodeQuery(const std::vector<URLQueryItem>& items);
};

}  // namespace platform::net
