/*
 * Builds the views around a widget's face and carries its link back to the drawing code.
 * widgetFaceRoot() puts a record in the environment, and a widgetURL() view inside the face writes
 * its link there when its body is evaluated, so the link is known only after that.
 */
#include "platform/widgetkit/WidgetFace.h"

#include "platform/view/Views.h"

namespace platform::widgetkit {

namespace {

struct WidgetURLView {
    view::View content;
    std::string url;

    view::View body(view::Context& context) const {
        // Without a record in the environment the link goes nowhere and the content shows
        // unchanged.
        if (auto record = context.environment().object<WidgetFaceRecord>()) record->setURL(url);
        return content;
    }
};

}  // namespace

std::optional<std::string> WidgetFaceRecord::url() const {
    std::lock_guard lock(mutex_);
    return url_;
}

void WidgetFaceRecord::setURL(std::string url) {
    std::lock_guard lock(mutex_);
    url_ = std::move(url);
}

view::View containerBackground(view::View content, view::View background) {
    using namespace platform::view;
    // The first view lies undermost, so the background has to come before the content.
    return ZStack({background, content}).frame(FlexibleFrame{.maxWidth = infinity, .maxHeight = infinity});
}

view::View widgetURL(view::View content, std::string url) {
    return view::View(WidgetURLView{std::move(content), std::move(url)});
}

view::View widgetFaceRoot(view::View face, view::Size size, bool dark, bool placeholder,
                          std::shared_ptr<WidgetFaceRecord> record) {
    using namespace platform::view;
    return face.frame(size.width, size.height)
        .redacted(placeholder)
        .environment(
            [dark](EnvironmentValues& e) { e.colorScheme = dark ? ColorScheme::dark : ColorScheme::light; })
        .environmentObject(std::move(record));
}

}  // namespace platform::widgetkit
