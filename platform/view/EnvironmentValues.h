#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>

#include "platform/view/Color.h"
#include "platform/view/Font.h"
#include "platform/view/ShapeStyle.h"
#include "platform/view/SizeClass.h"

namespace platform::view {

enum class TextAlignment { leading, center, trailing };
enum class TruncationMode { head, middle, tail };

// The values a view inherits from its ancestors. A modifier changes them for its subtree:
// `.font(...)`, `.foregroundColor(...)`, `.environment([](EnvironmentValues& e) { ... })`.
struct EnvironmentValues {
    Font font = Font::body();
    bool bold = false;
    // `.fontWeight(...)`: a weight that holds whichever font is chosen inside or outside it.
    std::optional<FontWeight> fontWeight;
    ShapeStyle foregroundStyle = ShapeStyle::primary();
    // What controls draw in: button labels without a colour of their own, the selected tab.
    Color accentColor = Color::blue();
    ColorScheme colorScheme = ColorScheme::light;
    DynamicTypeSize dynamicTypeSize = DynamicTypeSize::large;
    std::optional<int> lineLimit;
    double minimumScaleFactor = 1;
    TextAlignment multilineTextAlignment = TextAlignment::leading;
    TruncationMode truncationMode = TruncationMode::tail;
    bool redactedPlaceholder = false;
    bool isEnabled = true;
    // The window's size classes, as the host reports them; none where it has not.
    std::optional<UserInterfaceSizeClass> horizontalSizeClass;
    std::optional<UserInterfaceSizeClass> verticalSizeClass;

    // Environment objects, by type.
    template <typename T>
    std::shared_ptr<T> object() const {
        auto it = objects_.find(std::type_index(typeid(T)));
        return it == objects_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <typename T>
    void setObject(std::shared_ptr<T> object) {
        objects_[std::type_index(typeid(T))] = std::move(object);
    }

    // Values of the app's own keys: a key is a type with `using Value = ...` and
    // `static Value defaultValue()`.
    template <typename Key>
    typename Key::Value get() const {
        auto it = values_.find(std::type_index(typeid(Key)));
        if (it == values_.end()) return Key::defaultValue();
        return *std::static_pointer_cast<const typename Key::Value>(it->second.value);
    }
    template <typename Key>
    void set(typename Key::Value value) {
        using V = typename Key::Value;
        KeyValue entry{std::make_shared<const V>(std::move(value)), nullptr};
        if constexpr (std::equality_comparable<V>)
            entry.equal = [](const void* a, const void* b) {
                return *static_cast<const V*>(a) == *static_cast<const V*>(b);
            };
        values_[std::type_index(typeid(Key))] = std::move(entry);
    }

    // The same values, the same objects (by identity) and equal values of the app's keys; a
    // key value that cannot be compared (an action) is equal only to itself.
    friend bool operator==(const EnvironmentValues& a, const EnvironmentValues& b);

    // The font as it is drawn: the bold flag and the category applied.
    Font resolvedFont() const;
    // The foreground as a plain colour in this environment.
    Color::Components foregroundColor() const;

  private:
    struct KeyValue {
        std::shared_ptr<const void> value;
        bool (*equal)(const void*, const void*);
        bool operator==(const KeyValue& o) const {
            return value == o.value || (equal && equal == o.equal && equal(value.get(), o.value.get()));
        }
    };
    std::map<std::type_index, std::shared_ptr<void>> objects_;
    std::map<std::type_index, KeyValue> values_;
};

}  // namespace platform::view
