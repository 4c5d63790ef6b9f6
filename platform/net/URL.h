#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// An absolute URL, parsed and checked once. `URL::parse` accepts exactly the
// texts that are well-formed absolute URIs (RFC 3986): a scheme, then an
// optional "//" authority (host, optional port), a path, an optional "?" query
// and an optional "#" fragment, written only with the characters URIs allow
// and with every "%" followed by two hexadecimal digits. Anything else (a
// blank, a non-ASCII letter, "<", a bad port, an address without a scheme,
// an "http" or "https" address without a host) gives no URL:
//
//   URL::parse("https://api.example.com/v1/current.json?key=k&q=45.46,9.19")  // a URL
//   URL::parse("https://api.example.com/a b")                               // nothing
//
// The text is kept exactly as given (no normalisation, no re-encoding), so
// what the caller wrote is what goes on the wire.
class URL {
  public:
    static std::optional<URL> parse(std::string_view text);

    const std::string& absoluteString() const { return text_; }
    // Lower-cased scheme: "https".
    const std::string& scheme() const { return scheme_; }
    // The host as written ("[::1]" keeps its brackets); empty without an authority.
    const std::string& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    // The percent-encoded path: "/v1/current.json"; may be empty.
    const std::string& path() const { return path_; }
    // The percent-encoded query without its "?": "key=k&q=45.46,9.19".
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    bool operator==(const URL& other) const { return text_ == other.text_; }

  private:
    URL() = default;

    std::string text_;
    std::string scheme_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace platform::net
