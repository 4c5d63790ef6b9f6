#pragma once

#include <cairo.h>

namespace videogen {

// A sky that loops: the first and the last frame are the same picture, so a
// clip that restarts from zero shows no jump.
enum class SkyMood {
    dawn,  // warm morning sky with drifting clouds (the onboarding)
    dusk,  // deep evening sky with stars (the login screen)
};

void drawSkyFrame(cairo_t* cr, int width, int height, double phase /* 0..1 */, SkyMood mood);

}  // namespace videogen
