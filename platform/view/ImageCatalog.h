#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/view/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform::view {

// The app's pictures: assets from resources/assets/<name>.svg or .png, and the system symbols
// drawn for the app in resources/symbols/<name>.svg. Loaded once and kept. A missing picture
// logs one line the first time it is asked for and draws nothing.
class ImageCatalog {
  public:
    class Picture {
      public:
        virtual ~Picture() = default;
        virtual Size size() const = 0;
        // Draws the picture stretched to `rect`.
        virtual void draw(cairo_t* cr, const Rect& rect) const = 0;
    };

    static ImageCatalog& shared();
    const Picture* asset(const std::string& name);
    const Picture* symbol(const std::string& name);

  private:
    const Picture* load(const std::string& name, const std::string& folder, bool pngToo);
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
};

}  // namespace platform::view
