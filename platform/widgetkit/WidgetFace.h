#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/view/View.h"

namespace platform::widgetkit {

// What a face tells its host besides its pixels: the link a tap opens. The drawing code puts
// one in the environment of the face; `widgetURL` fills it.
class WidgetFaceRecord {
  public:
    std::optional<std::string> url() const;
    void setURL(std::string url);

  private:
    mutable std::mutex mutex_;
    std::optional<std::string> url_;
};

// The view `content` with `background` as the widget's container background: the background
// fills the whole face and the content sits centred on it.
view::View containerBackground(view::View content, view::View background);
// The view `content` whose tap opens `url` (the face's link).
view::View widgetURL(view::View content, std::string url);

// The face of a widget family as the host draws it: `face` at `size`, in `scheme`, redacted
// when `placeholder`, with `record` in its environment.
view::View widgetFaceRoot(view::View face, view::Size size, bool dark, bool placeholder,
                          std::shared_ptr<WidgetFaceRecord> record);

}  // namespace platform::widgetkit
