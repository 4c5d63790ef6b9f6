#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/Geometry.h"
#include "platform/view/View.h"

namespace platform::view {

// What a drag carries: a text of a type ("public.text", "public.url"), loaded asynchronously
// on the main queue like the platform's item providers.
class ItemProvider {
  public:
    static constexpr const char* kTextType = "public.text";
    static constexpr const char* kURLType = "public.url";

    ItemProvider() = default;
    explicit ItemProvider(std::string text, std::string type = kTextType)
        : text_(std::move(text)), type_(std::move(type)) {}

    const std::string& type() const { return type_; }
    bool conforms(const std::vector<std::string>& types) const;
    // Delivers the text from the main queue, after the call returns.
    void loadText(std::function<void(const std::string&)> completion) const;
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::string type_ = kTextType;
};

// Where a drag is over a drop target, and what it carries.
struct DropInfo {
    Point location;  // in the target's own coordinates
    std::vector<ItemProvider> providers;
    bool hasItemsConforming(const std::vector<std::string>& types) const;
    std::vector<ItemProvider> itemProviders(const std::vector<std::string>& types) const;
};

enum class DropOperation { cancel, forbidden, copy, move };
struct DropProposal {
    DropOperation operation = DropOperation::copy;
};

// The reactions of a drop target. The target calls the delegate built by its latest render, so
// a delegate may hold the values of that render.
class DropDelegate {
  public:
    virtual ~DropDelegate() = default;
    virtual bool validateDrop(const DropInfo&) { return true; }
    virtual void dropEntered(const DropInfo&) {}
    virtual std::optional<DropProposal> dropUpdated(const DropInfo&) { return std::nullopt; }
    virtual void dropExited(const DropInfo&) {}
    virtual bool performDrop(const DropInfo&) = 0;
};

namespace dragdrop {
// How long a press lasts before the view lifts and follows the finger.
inline constexpr double kLiftDuration = 0.5;
}  // namespace dragdrop

}  // namespace platform::view
