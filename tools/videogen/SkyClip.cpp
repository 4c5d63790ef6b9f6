#include "SkyClip.h"

#include <cmath>

namespace videogen {

namespace {

constexpr double kTau = 6.283185307179586;

void rgb(cairo_t* cr, unsigned hex, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0,
                          alpha);
}

void gradientStop(cairo_pattern_t* p, double offset, unsigned hex) {
    cairo_pattern_add_color_stop_rgb(p, offset, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0,
                                     (hex & 0xFF) / 255.0);
}

// A soft cloud of overlapping circles centred at (x, y).
void cloud(cairo_t* cr, double x, double y, double size, double alpha) {
    const double puffs[][3] = {
        {-0.9, 0.15, 0.45}, {-0.4, -0.2, 0.6}, {0.25, -0.3, 0.7}, {0.85, 0.05, 0.5}, {0.0, 0.2, 0.55}};
    rgb(cr, 0xFFFFFF, alpha);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, kTau);
    }
    cairo_fill(cr);
}

// Position along a loop: `lane` wraps a cloud across the width once per clip.
double wrap(double start, double phase, double width, double margin) {
    double span = width + 2 * margin;
    double x = std::fmod(start + phase * span, span);
    return x - margin;
}

}  // namespace

void drawSkyFrame(cairo_t* cr, int width, int height, double phase, SkyMood mood) {
    const double w = width, h = height;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    if (mood == SkyMood::dawn) {
        gradientStop(sky, 0.0, 0x7FB8F0);
        gradientStop(sky, 0.55, 0xBFDDF7);
        gradientStop(sky, 1.0, 0xFFE2C2);
    } else {
        gradientStop(sky, 0.0, 0x0E1A3A);
        gradientStop(sky, 0.6, 0x2A3F78);
        gradientStop(sky, 1.0, 0x6B5A8E);
    }
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    if (mood == SkyMood::dawn) {
        // The sun rises and sets a little, and breathes, so the loop closes.
        double sunY = h * 0.30 + std::sin(phase * kTau) * h * 0.02;
        cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.72, sunY, 0, w * 0.72, sunY, w * 0.45);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.86, 0.45, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.86, 0.45, 0.0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        rgb(cr, 0xFFC83D);
        cairo_arc(cr, w * 0.72, sunY, w * 0.09, 0, kTau);
        cairo_fill(cr);
    } else {
        // Stars that twinkle on their own rhythm, each a whole number of times per loop.
        for (int i = 0; i < 70; ++i) {
            double sx = std::fmod(i * 97.31, 1.0 * width);
            double sy = std::fmod(i * 53.77, h * 0.65);
            double twinkle = 0.55 + 0.45 * std::sin(phase * kTau * (1 + i % 3) + i);
            rgb(cr, 0xFFFFFF, 0.35 + 0.5 * twinkle);
            cairo_arc(cr, sx, sy, 1.0 + (i % 4) * 0.45, 0, kTau);
            cairo_fill(cr);
        }
        // A crescent: the moon's disc less a second disc, so the sky shows through.
        cairo_save(cr);
        cairo_arc(cr, w * 0.25, h * 0.22, w * 0.07, 0, kTau);
        cairo_clip(cr);
        cairo_arc(cr, w * 0.25, h * 0.22, w * 0.07, 0, kTau);
        cairo_new_sub_path(cr);
        cairo_arc(cr, w * 0.25 + w * 0.03, h * 0.22 - w * 0.015, w * 0.062, 0, kTau);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        rgb(cr, 0xF4E9B8);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Three lanes of clouds drifting right; each crosses a whole number of times per loop.
    struct Lane {
        double y, size, start, laps, alpha;
    };
    const Lane lanes[] = {{0.18, 0.10, 0.10, 1, 0.55},
                          {0.42, 0.16, 0.55, 1, 0.75},
                          {0.63, 0.12, 0.30, 2, 0.65},
                          {0.82, 0.20, 0.85, 1, 0.85}};
    for (const auto& lane : lanes) {
        double size = lane.size * w;
        double x = wrap(lane.start * w, phase * lane.laps, w, size * 2);
        cloud(cr, x, lane.y * h, size, mood == SkyMood::dawn ? lane.alpha : lane.alpha * 0.35);
    }

    // Hills at the bottom give the picture a ground.
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 40; ++i) {
        double x = w * i / 40.0;
        double y = h * 0.9 - std::sin(i / 40.0 * kTau * 1.5) * h * 0.03;
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    rgb(cr, mood == SkyMood::dawn ? 0x6FAF6B : 0x1B2748);
    cairo_fill(cr);
}

}  // namespace videogen
