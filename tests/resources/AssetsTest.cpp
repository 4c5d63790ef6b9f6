#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "instruments/forecast/ForecastConditionIcons.h"
#include "ui/ImageLookup.h"
#include "weather/ConditionCodeTable.h"

namespace {

std::filesystem::path assetPath(const std::string& name) {
    return std::filesystem::path(STRATOVANE_SOURCE_DIR) / "resources" / "assets" / (name + ".svg");
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every icon name the condition table can hand out: both day flags for each
// code it knows, and the fallback for a code it does not.
std::set<std::string> conditionIconNames() {
    std::set<std::string> names;
    for (std::int64_t code = 0; code < 1000; ++code) {
        if (!ConditionCodeTable::assetNumber(code)) continue;
        names.insert(conditionIconName(1, code));
        names.insert(conditionIconName(0, code));
    }
    names.insert(conditionIconName(1, 999999));
    return names;
}

const std::vector<std::string> kOnboardingImages = {"Intro_1", "Intro_2", "Intro_3"};
const std::vector<std::string> kAppIcons = {"AppIcon", "ActualIcon", "First", "Premium", "ProIcon"};

// What librsvg makes of one file: whether it parsed, its view box, how much
// of a rendering at `pixels` wide is covered, and how opaque its corners and
// its centre come out.
struct Rendering {
    bool loaded = false;
    std::string error;
    double viewBoxWidth = 0;
    double viewBoxHeight = 0;
    double intrinsicWidth = 0;
    double intrinsicHeight = 0;
    double coveredFraction = 0;
    unsigned cornerAlpha = 0;  // the most opaque of the four corner pixels
    unsigned centreAlpha = 0;
    std::vector<unsigned> probeAlpha;  // at the probes asked for, in order
};

// Points of a picture by their view-box coordinates.
using Probes = std::vector<std::pair<double, double>>;

Rendering render(const std::filesystem::path& file, int pixels, const Probes& probes = {}) {
    Rendering result;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle) {
        result.error = error ? error->message : "no handle";
        g_clear_error(&error);
        return result;
    }
    result.loaded = true;
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox) {
        result.viewBoxWidth = viewBox.width;
        result.viewBoxHeight = viewBox.height;
    }
    rsvg_handle_get_intrinsic_size_in_pixels(handle, &result.intrinsicWidth, &result.intrinsicHeight);

    int height = result.viewBoxWidth > 0
                     ? static_cast<int>(pixels * result.viewBoxHeight / result.viewBoxWidth)
                     : pixels;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(pixels), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        result.error = error ? error->message : "render failed";
        g_clear_error(&error);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    long covered = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < pixels; ++x) covered += (row[x] >> 24) > 0 ? 1 : 0;
    }
    result.coveredFraction = static_cast<double>(covered) / (static_cast<double>(pixels) * height);
    auto alphaAt = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24;
    };
    for (auto [x, y] : {std::pair{0, 0}, {pixels - 1, 0}, {0, height - 1}, {pixels - 1, height - 1}}) {
        result.cornerAlpha = std::max(result.cornerAlpha, alphaAt(x, y));
    }
    result.centreAlpha = alphaAt(pixels / 2, height / 2);
    for (auto [vx, vy] : probes) {
        const int x = std::clamp(static_cast<int>(vx / result.viewBoxWidth * pixels), 0, pixels - 1);
        const int y = std::clamp(static_cast<int>(vy / result.viewBoxHeight * height), 0, height - 1);
        result.probeAlpha.push_back(alphaAt(x, y));
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return result;
}

// The drawing rules every asset keeps: self-contained vector art with no
// words in it.
void expectSelfContained(const std::string& name) {
    auto text = readText(assetPath(name));
    for (const char* forbidden : {"<image", "<text", "<foreignObject", "href=\"http", "href=\"file",
                                  "<filter", "data:image", "@import"}) {
        EXPECT_EQ(text.find(forbidden), std::string::npos) << name << " contains " << forbidden;
    }
    // Any reference points into the file itself.
    for (auto at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
        EXPECT_EQ(text.compare(at + 6, 1, "#"), 0) << name << " refers outside itself";
    }
}

// A condition-style icon: a 64-unit square that loads and renders, a real drawing (not an
// empty canvas, not a filled square), self-contained.
void expectIconDrawing(const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(assetPath(name)));
    auto picture = render(assetPath(name), 64);
    ASSERT_TRUE(picture.loaded) << picture.error;
    EXPECT_TRUE(picture.error.empty()) << picture.error;
    EXPECT_EQ(picture.viewBoxWidth, 64);
    EXPECT_EQ(picture.viewBoxHeight, 64);
    EXPECT_GT(picture.intrinsicWidth, 0);
    EXPECT_GT(picture.intrinsicHeight, 0);
    EXPECT_GT(picture.coveredFraction, 0.08);
    EXPECT_LT(picture.coveredFraction, 0.9);
    expectSelfContained(name);
}

}  // namespace

TEST(AssetsTest, EveryConditionIconTheTableNamesLoadsAsA64UnitSquare) {
    auto names = conditionIconNames();
    ASSERT_TRUE(names.count("0000"));
    // "0000" and a day and a night picture for each of the 48 codes.
    EXPECT_EQ(names.size(), 97u);
    for (const auto& name : names) expectIconDrawing(name);
}

TEST(AssetsTest, TheHourlyStripsSunCellsAreDrawnLikeTheConditionIcons) {
    const std::string sunrise = forecastIconName(1, 1000), sunset = forecastIconName(0, 1001);
    expectIconDrawing(sunrise);
    expectIconDrawing(sunset);
    EXPECT_NE(readText(assetPath(sunrise)), readText(assetPath(sunset)));
}

TEST(AssetsTest, EveryPictureTheObservationAndForecastViewsNameIsInTheCatalogue) {
    for (const char* name :
         {"components_components_current_observations_simple",
          "components_components_current_observations_complex", "components_components_forecast_daily.png",
          "components_components_forecast_hourly.png", "components_components_temperature.png",
          "components_components_humidity.png", "components_components_pressure.png",
          "components_components_uv.png", "components_components_rain.png", "components_components_wind.png",
          "components_components_visibility.png", "sunrise", "sunset", "0000"})
        EXPECT_TRUE(ImageLookup::imageNamed(name)) << name;
}

TEST(AssetsTest, NightPicturesDifferFromTheirDayPictures) {
    for (std::int64_t code = 0; code < 1000; ++code) {
        if (!ConditionCodeTable::assetNumber(code)) continue;
        auto day = readText(assetPath(conditionIconName(1, code)));
        auto night = readText(assetPath(conditionIconName(0, code)));
        EXPECT_NE(day, night) << code;
    }
}

TEST(AssetsTest, OnboardingImagesAreSquareEmblemsOnARoundedBackdrop) {
    std::set<std::string> drawings;
    for (const auto& name : kOnboardingImages) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(assetPath(name)));
        // The onboarding page stretches each one into a 60 point square, so it
        // must be square itself, drawn like the condition icons.
        auto picture = render(assetPath(name), 60);
        ASSERT_TRUE(picture.loaded) << picture.error;
        EXPECT_TRUE(picture.error.empty()) << picture.error;
        EXPECT_EQ(picture.viewBoxWidth, 64);
        EXPECT_EQ(picture.viewBoxHeight, 64);
        EXPECT_GT(picture.intrinsicWidth, 0);
        EXPECT_GT(picture.intrinsicHeight, 0);
        // An opaque backdrop under the drawing keeps it legible over a light
        // or a dark sky; its corners are rounded off, so the sky shows there.
        EXPECT_GT(picture.coveredFraction, 0.75);
        EXPECT_EQ(picture.centreAlpha, 255u);
        EXPECT_EQ(picture.cornerAlpha, 0u);
        expectSelfContained(name);
        drawings.insert(readText(assetPath(name)));
    }
    EXPECT_EQ(drawings.size(), kOnboardingImages.size());
}

TEST(AssetsTest, AppIconsAreFullSquaresAndThePreviewMatchesThePrimaryIcon) {
    std::set<std::string> drawings;
    for (const auto& name : kAppIcons) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(assetPath(name)));
        auto picture = render(assetPath(name), 128);
        ASSERT_TRUE(picture.loaded) << picture.error;
        EXPECT_TRUE(picture.error.empty()) << picture.error;
        EXPECT_EQ(picture.viewBoxWidth, 1024);
        EXPECT_EQ(picture.viewBoxHeight, 1024);
        EXPECT_GT(picture.intrinsicWidth, 0);
        // An icon fills its square (the platform rounds the corners).
        EXPECT_GT(picture.coveredFraction, 0.99);
        expectSelfContained(name);
        drawings.insert(readText(assetPath(name)));
    }
    EXPECT_EQ(readText(assetPath("ActualIcon")), readText(assetPath("AppIcon")));
    // AppIcon and ActualIcon are one drawing; the three alternates each differ.
    EXPECT_EQ(drawings.size(), kAppIcons.size() - 1);
}

TEST(AssetsTest, AFileThatIsNotAnSvgDoesNotLoad) {
    // The checks above rely on librsvg refusing a broken file rather than
    // handing back an empty picture.
    auto file = std::filesystem::temp_directory_path() / "stratovane-assets-test-broken.svg";
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\"><path d=";
    auto picture = render(file, 64);
    std::filesystem::remove(file);
    EXPECT_FALSE(picture.loaded && picture.error.empty());
}

TEST(AssetsTest, ComponentIconsAreBlackDrawingsOnA64UnitSquareAndTheTabPicturesLoad) {
    // The cards show their icon with its colours inverted: the drawing is black on nothing.
    for (const char* key : {"temperature",
                            "pressure",
                            "humidity",
                            "uv",
                            "sunrise",
                            "sunset",
                            "wind",
                            "rain",
                            "thermometer",
                            "barometer",
                            "hygrometer",
                            "anemometer",
                            "pluviometer",
                            "uv_meter",
                            "sky",
                            "visibility",
                            "air_quality",
                            "compass",
                            "sun",
                            "moon",
                            "twilight",
                            "photography",
                            "maps_current",
                            "current_observations_simple",
                            "current_observations_complex",
                            "forecast_hourly",
                            "forecast_daily"}) {
        const std::string name = std::string("components_components_") + key;
        SCOPED_TRACE(name);
        auto picture = render(assetPath(name), 64);
        ASSERT_TRUE(picture.loaded) << picture.error;
        EXPECT_EQ(picture.viewBoxWidth, 64);
        EXPECT_EQ(picture.viewBoxHeight, 64);
        EXPECT_GT(picture.coveredFraction, 0.08);
        EXPECT_LT(picture.coveredFraction, 0.6);
        EXPECT_EQ(picture.cornerAlpha, 0u);
        auto text = readText(assetPath(name));
        for (const char* colour : {"=\"#FFF", "=\"#fff", "=\"white"})
            EXPECT_EQ(text.find(colour), std::string::npos);
        expectSelfContained(name);
    }
    for (const char* name : {"server_error", "no_components"}) {
        SCOPED_TRACE(name);
        auto picture = render(assetPath(name), 60);
        ASSERT_TRUE(picture.loaded) << picture.error;
        EXPECT_EQ(picture.viewBoxWidth, 64);
        EXPECT_GT(picture.centreAlpha, 200u);
        expectSelfContained(name);
    }
}

TEST(AssetsTest, InstrumentLayersShareTheirCanvasAndNeedlesRestOnTheScalesStart) {
    struct Drawing {
        std::vector<std::string> layers;
        double width, height;
    };
    const std::vector<Drawing> drawings = {
        {{"Thermometer_background", "Thermometer_ball_red", "Thermometer_ball_blue", "Thermometer_scale",
          "Thermometer_top_layer"},
         115,
         115},
        {{"Barometer_mbar", "Barometer_inhg", "Barometer_mmhg", "Barometer_hpa", "Barometer_kpa",
          "Barometer_torr", "Barometer_needle"},
         200,
         200},
        {{"Hygrometer", "Hygrometer_needle"}, 200, 200},
        {{"instruments_hygrometer_odrin_background", "instruments_hygrometer_odrin_3",
          "instruments_hygrometer_odrin_1", "instruments_hygrometer_odrin_2"},
         190,
         320},
        {{"instruments_hygrometer_odrin_description"}, 300, 300},
        {{"Anemometer_kmh", "Anemometer_mph", "Anemometer_ms", "Anemometer_knots", "Anemometer_beaufort",
          "Anemometer_compass", "Anemometer_direction", "Anemometer_needle"},
         200,
         200},
        {{"instruments_anemometer_brisal_ring", "instruments_anemometer_brisal_turbine",
          "instruments_anemometer_brisal_ring_3", "instruments_anemometer_brisal_ring_2",
          "instruments_anemometer_brisal_direction"},
         200,
         200},
        {{"instruments_anemometer_brisal_description"}, 300, 300},
        {{"instruments_pluviometer_quenta_sphere"}, 200, 200},
        {{"instruments_pluviometer_quenta_description"}, 300, 300},
        {{"UV_meter", "UV_meter_needle"}, 200, 200},
        {{"instruments_uv_meter_tessor_background", "instruments_uv_meter_tessor_ring",
          "instruments_uv_meter_tessor_needle", "instruments_uv_meter_tessor_indicator"},
         190,
         320},
        {{"instruments_uv_meter_tessor_description"}, 300, 300},
        {{"Sun", "Sun_day", "Sun_night", "Sun_transparent"}, 200, 200},
        {{"instruments_sun_sabrel_background", "instruments_sun_sabrel_sun_day",
          "instruments_sun_sabrel_sun_night", "instruments_sun_sabrel_axis"},
         190,
         320},
        {{"instruments_sun_sabrel_description"}, 300, 300},
        {{"Twilight", "Twilight_sun_day", "Twilight_sun_night"}, 175, 120},
        {{"Compass_direction"}, 150, 150},
    };
    for (const Drawing& drawing : drawings)
        for (const std::string& name : drawing.layers) {
            SCOPED_TRACE(name);
            auto picture = render(assetPath(name), 200);
            ASSERT_TRUE(picture.loaded) << picture.error;
            EXPECT_TRUE(picture.error.empty()) << picture.error;
            EXPECT_EQ(picture.viewBoxWidth, drawing.width);
            EXPECT_EQ(picture.viewBoxHeight, drawing.height);
            expectSelfContained(name);
        }

    // Each turning picture, unturned, points from its canvas's centre at its scale's start (and
    // not at the mirrored end): angles clockwise from 12 o'clock.
    struct Needle {
        const char* name;
        double cx, cy, radius, startDegrees;
    };
    for (const Needle n :
         {Needle{"Barometer_needle", 100, 100, 60, -130}, Needle{"Hygrometer_needle", 100, 100, 60, -150},
          Needle{"instruments_hygrometer_odrin_1", 95, 160, 60, -50},
          Needle{"instruments_uv_meter_tessor_needle", 95, 138, 50, -124},
          Needle{"Sun_day", 100, 100, 80, -90}, Needle{"instruments_sun_sabrel_sun_day", 95, 160, 76, -90}}) {
        SCOPED_TRACE(n.name);
        auto at = [&](double degrees) {
            const double a = degrees * M_PI / 180;
            return std::pair{n.cx + n.radius * std::sin(a), n.cy - n.radius * std::cos(a)};
        };
        auto picture = render(assetPath(n.name), 400, {at(n.startDegrees), at(-n.startDegrees)});
        ASSERT_EQ(picture.probeAlpha.size(), 2u);
        EXPECT_GT(picture.probeAlpha[0], 200u);
        EXPECT_EQ(picture.probeAlpha[1], 0u);
    }
    // The anemometer's needle and arrow and the UV pointer, unturned, point up from the centre, not down.
    for (const auto& [name, radius] :
         {std::pair{"Anemometer_needle", 60.0}, std::pair{"Anemometer_direction", 92.0},
          std::pair{"instruments_anemometer_brisal_direction", 92.0}, std::pair{"UV_meter_needle", 84.0}}) {
        SCOPED_TRACE(name);
        auto picture = render(assetPath(name), 400, {{100, 100 - radius}, {100, 100 + radius}});
        ASSERT_EQ(picture.probeAlpha.size(), 2u);
        EXPECT_GT(picture.probeAlpha[0], 200u);
        EXPECT_EQ(picture.probeAlpha[1], 0u);
    }
}
