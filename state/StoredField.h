#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/UserDefaults.h"
#include "platform/observe/Published.h"

// A published field backed by one key of the standard user defaults: read
// with the typed reader when the owner is created (absent: empty text, false,
// 0, 0.0), written with the typed setter after every assignment, also of an
// equal value. Observers see the assignment as with any published field.
template <typename T>
class StoredField final : public platform::observe::Publisher<T> {
  public:
    StoredField(platform::observe::ObservableObject* owner, std::string key)
        : key_(std::move(key)), published_(owner, read(key_)) {}

    const T& get() const { return published_.get(); }
    const T& operator*() const { return published_.get(); }
    const T* operator->() const { return &published_.get(); }
    operator const T&() const { return published_.get(); }
    const std::string& key() const { return key_; }

    StoredField& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    void set(T value) {
        published_.set(std::move(value));
        write(key_, published_.get());
    }

    template <typename Change>
    void modify(Change&& change) {
        T copy = published_.get();
        std::forward<Change>(change)(copy);
        set(std::move(copy));
    }

    platform::observe::AnyCancellable sink(std::function<void(const T&)> receive) override {
        return published_.sink(std::move(receive));
    }

  private:
    static T read(const std::string& key) {
        auto& defaults = platform::core::UserDefaults::standard();
        if constexpr (std::is_same_v<T, std::string>) return defaults.string(key).value_or("");
        if constexpr (std::is_same_v<T, bool>) return defaults.boolean(key);
        if constexpr (std::is_same_v<T, std::int64_t>) return defaults.integer(key);
        if constexpr (std::is_same_v<T, float>) return static_cast<float>(defaults.doubleValue(key));
        if constexpr (std::is_same_v<T, double>) return defaults.doubleValue(key);
    }
    static void write(const std::string& key, const T& value) {
        auto& defaults = platform::core::UserDefaults::standard();
        if constexpr (std::is_same_v<T, float>)
            defaults.set(key, static_cast<double>(value));
        else
            defaults.set(key, value);
    }

    std::string key_;
    platform::observe::Published<T> published_;
};
