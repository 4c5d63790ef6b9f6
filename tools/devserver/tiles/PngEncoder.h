#pragma once

#include <cairo.h>

#include <string>

namespace devserver {

// A cairo image surface as the bytes of a PNG file.
class PngEncoder {
  public:
    static std::string encode(cairo_surface_t* surface);
};

}  // namespace devserver
