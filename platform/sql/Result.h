#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/sql/Error.h"

namespace platform::sql {

namespace detail {
[[noreturn]] inline void resultMisuse(const char* what) {
    std::fprintf(stderr, "platform::sql::Result: %s\n", what);
    std::abort();
}
}  // namespace detail

// The outcome of a database call: a value, or the Error that prevented it. Nothing in this layer
// throws; every call returns a Result.
//
//   auto rows = db.run(users.select());
//   if (!rows) { consoleLog(rows.error().description()); return; }
//   for (const Row& row : *rows) ...
//
// Asking a failed Result for its value (or a successful one for its error) is a programming
// error and aborts with a message.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : content_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return content_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return check(), std::get<0>(content_); }
    const T& value() const& { return check(), std::get<0>(content_); }
    T&& value() && { return check(), std::get<0>(std::move(content_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The value, or `fallback` when the call failed.
    T valueOr(T fallback) const& { return ok() ? std::get<0>(content_) : std::move(fallback); }

    const Error& error() const {
        if (ok()) detail::resultMisuse("error() called on a successful result");
        return std::get<1>(content_);
    }

  private:
    void check() const {
        if (!ok())
            detail::resultMisuse(("value() called on a failed result: " + error().description()).c_str());
    }
    std::variant<T, Error> content_;
};

// A call that gives no value: success, or an Error. `return {};` is success.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    const Error& error() const {
        if (ok()) detail::resultMisuse("error() called on a successful result");
        return *error_;
    }

  private:
    std::optional<Error> error_;
};

}  // namespace platform::sql
