#pragma once

#include <cstddef>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/json/DecodeError.h"
#include "platform/json/Object.h"

namespace platform::json {

// Decodes a whole JSON text into a value of type T (a record, a
// std::vector of records, a std::map<std::string, T> ... see Object.h):
//
//   std::optional<Current> current = platform::json::decode<Current>(body);
//   platform::json::DecodeError error;
//   auto places = platform::json::decode<std::vector<WeatherResponse>>(body, error);
//   if (!places) console.log("forecast reply: " + error.description());
//
// The result is empty when the text is not JSON (also an empty body or an
// HTML page), when the top-level value has the wrong type, or when any value
// inside it fails its rule: one failure anywhere fails the whole value, a
// whole list included. Nothing throws. `error` receives the description of
// a failure, and is cleared on success.
//
// A Decoder keeps its parser's buffers between calls, as long as they are
// those of a text of at most `keptLength` bytes: the buffers take some fifteen
// times the text, so those a longer text needs go once it is decoded (the
// next long text makes them anew). The free functions use one Decoder per
// thread, which keeps those of kThreadKeptLength: the small replies that
// come often reuse them, and a forecast of many places leaves none behind.
// A Decoder is not shared between threads.
class Decoder {
  public:
    static constexpr std::size_t kThreadKeptLength = 64 * 1024;
    static constexpr std::size_t kKeepAll = std::numeric_limits<std::size_t>::max();

    explicit Decoder(std::size_t keptLength = kKeepAll);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    template <class T>
    std::optional<T> decode(std::string_view text, DecodeError* error = nullptr);

    template <class T>
    std::optional<T> decode(std::string_view text, DecodeError& error) {
        return decode<T>(text, &error);
    }

    // The length of text the parser's buffers are made for now (0 before the first text).
    std::size_t capacity() const;

  private:
    struct Parser;
    // Parses `text` and gives its top-level value; false and the reason in
    // `context` when it is not JSON.
    bool parse(std::string_view text, detail::Node& root, detail::Context& context);
    static void report(const detail::Context& context, DecodeError* error);
    static void report(const char* reason, DecodeError* error);
    // Lets the buffers go when they are larger than the kept length.
    void trim();

    std::unique_ptr<Parser> parser_;
    std::size_t keptLength_;
    bool busy_ = false;
};

// The decoder of the calling thread.
Decoder& threadDecoder();

template <class T>
std::optional<T> decode(std::string_view text, DecodeError* error = nullptr) {
    Decoder& decoder = threadDecoder();
    return decoder.decode<T>(text, error);
}

template <class T>
std::optional<T> decode(std::string_view text, DecodeError& error) {
    return decode<T>(text, &error);
}

template <class T>
std::optional<T> Decoder::decode(std::string_view text, DecodeError* error) {
    if (busy_) {
        // A record decoder decoding an embedded JSON text: the document being
        // walked stays in this decoder's parser, so use a fresh one.
        Decoder nested;
        return nested.decode<T>(text, error);
    }
    // Done with the text, however it ends: the buffers are trimmed to the kept length.
    struct Busy {
        Decoder& decoder;
        explicit Busy(Decoder& d) : decoder(d) { decoder.busy_ = true; }
        ~Busy() {
            decoder.busy_ = false;
            decoder.trim();
        }
    } busy(*this);
    try {
        detail::Context context;
        detail::Node root;
        if (!parse(text, root, context)) {
            report(context, error);
            return std::nullopt;
        }
        std::optional<T> value;
        value.emplace();
        if (!detail::Decoding<T>::decode(root, *value, context)) {
            report(context, error);
            return std::nullopt;
        }
        if (error) *error = DecodeError{};
        return value;
    } catch (const std::bad_alloc&) {
        report("out of memory", error);
    } catch (...) {
        report("exception while decoding", error);
    }
    return std::nullopt;
}

}  // namespace platform::json
