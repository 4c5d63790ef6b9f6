#pragma once

#include <string>

#include "platform/view/View.h"

namespace platform::view {

enum class TemplateRenderingMode { original, template_ };

// A picture from the asset catalogue (`Image("thermometer")`) or a system symbol
// (`Image::systemName("sun.max.fill")`). Without `.resizable()` it keeps its own size; resizable,
// it takes the space offered (use `.scaledToFit()` to keep its proportions). Symbols and
// template images are tinted with the foreground colour and sized by the font.
class Image : public View {
  public:
    explicit Image(std::string name);
    static Image systemName(std::string symbolName);

    Image resizable() const;
    Image renderingMode(TemplateRenderingMode mode) const;

  private:
    struct Options {
        std::string name;
        bool symbol = false;
        bool resizable = false;
        bool tinted = false;
    };
    explicit Image(Options options);
    Options options_;
};

}  // namespace platform::view
