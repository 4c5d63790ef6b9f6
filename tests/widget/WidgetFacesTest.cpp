/*
 * Mounts the widgets' entry views in a test scene and checks what a user would see: the texts, the
 * tap link and single pixels. The helper class sets the widget family in the environment, wraps
 * the view in the widget face root and lets the scene settle before anything is read. The tests
 * cover the rule that picks a face's content from the authorization and error fields, the families
 * each widget draws, and the way numbers are written. The last one checks the colour, state and
 * text helpers without a scene.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "WidgetTestSupport.h"
#include "platform/core/Localization.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/Snapshot.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "platform/widgetkit/WidgetFace.h"
#include "platform/widgetkit/WidgetFamily.h"
#include "widget/MediumCurrentWidgetView.h"
#include "widget/WidgetEntryViews.h"
#include "widget/WidgetFaceParts.h"
#include "widget/WidgetText.h"

namespace {

using namespace platform::view;
using platform::widgetkit::WidgetFaceRecord;
using platform::widgetkit::WidgetFamily;

// Channel values from 0 to 255.
struct Pixel {
    int r, g, b, a;
};

// One mounted face: its texts, its link and its pixels.
class Face {
  public:
    // The family has to be set outside the entry view, because the view reads it to choose its
    // layout. The same family also gives the size, passed to both the face root and the scene so
    // that they agree.
    Face(View entryView, WidgetFamily family)
        : record_(std::make_shared<WidgetFaceRecord>()),
          scene_(platform::widgetkit::widgetFaceRoot(entryView.environment([family](EnvironmentValues& e) {
                     e.set<platform::widgetkit::WidgetFamilyKey>(family);
                 }),
                                                     platform::widgetkit::widgetFaceSize(family), false,
                                                     false, record_),
                 platform::widgetkit::widgetFaceSize(family)) {
        scene_.runUntilIdle();
    }
    std::vector<std::string> texts() const { return scene_.texts(); }
    bool shows(const std::string& text) const { return scene_.findText(text) != nullptr; }
    std::optional<std::string> url() const { return record_->url(); }
    // Renders the whole scene anew at each call. At scale 1 a point is a pixel, so x and y count
    // from the top left and must lie inside the face.
    Pixel at(double x, double y) {
        cairo_surface_t* image = platform::view::renderImage(scene_.graph(), 1);
        const int stride = cairo_image_surface_get_stride(image);
        // Rows are stride bytes apart and a pixel takes four bytes, so (4, 4) starts at 4 * stride
        // + 16. Cairo stores a pixel as a native 32-bit word, which on a little-endian machine
        // puts blue first, hence the order 2, 1, 0, 3.
        const unsigned char* p = cairo_image_surface_get_data(image) + int(y) * stride + int(x) * 4;
        Pixel pixel{p[2], p[1], p[0], p[3]};
        // The bytes belong to the surface, so the pixel is copied out before it is destroyed.
        cairo_surface_destroy(image);
        return pixel;
    }
    platform::view::testing::Scene& scene() { return scene_; }

  private:
    // Declared before scene_ because members are built in this order and the scene's root view is
    // given the record.
    std::shared_ptr<WidgetFaceRecord> record_;
    platform::view::testing::Scene scene_;
};

class WidgetFacesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The expected texts are looked up through the same tables as the faces, so bundle and
        // language must be set before any view is made.
        widget_testing::useWidgetBundle();
        platform::core::Localization::shared().setLanguage("en");
        platform::core::ManualMainQueue::installNew();
    }
    static View current(CurrentWeatherViewStruct record) {
        return CurrentWidgetEntryView{CurrentEntry{{}, std::move(record)}};
    }
    static View forecast(ForecastWeatherViewStruct record) {
        return ForecastWidgetEntryView{ForecastEntry{{}, std::move(record)}};
    }
};

TEST_F(WidgetFacesTest, TheStateRuleChoosesEveryFacesContent) {
    const std::string location = localize("localization_services_not_active", "");
    const std::string network = localize("network_error", "");
    const std::string provider = localize("weather_provider_error", "");
    // Authorization is judged first: anything but 1 shows the location text, even with a network
    // error as in {0, 1}. Only then does the error count: 0 shows the weather, 1 the network text,
    // 2 the provider text, and any other value such as 3 leaves the face empty.
    struct Case {
        std::int64_t authorized, error;
        std::string homeText;  // "" for no content
        bool lockSymbol;
    } cases[] = {
        {0, 1, location, true}, {2, 0, location, true}, {1, 0, "30°", false},
        {1, 1, network, true},  {1, 2, provider, true}, {1, 3, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.authorized) + "," + std::to_string(c.error));
        CurrentWeatherViewStruct now = sampleCurrentWeather();
        now.is_location_authorized = c.authorized;
        now.is_network_error = c.error;
        ForecastWeatherViewStruct today = sampleWeather();
        today.is_location_authorized = c.authorized;
        today.is_network_error = c.error;
        // Both widgets get the same state, since the rule must not differ between them.
        const std::pair<View, WidgetFamily> homeFaces[] = {{current(now), WidgetFamily::systemSmall},
                                                           {current(now), WidgetFamily::systemMedium},
                                                           {forecast(today), WidgetFamily::systemSmall}};
        for (const auto& [view, family] : homeFaces) {
            Face face(view, family);
            // The link is there in every state, even when the face has no content.
            EXPECT_EQ(face.url(), kWidgetURL);
            if (c.homeText.empty())
                EXPECT_TRUE(face.texts().empty());
            else
                EXPECT_TRUE(face.shows(c.homeText)) << face.scene().dump();
            // A point near the corner lies clear of the content, so it shows the bare background
            // colour 0x3B4B53.
            const Pixel corner = face.at(4, 4);  // the slate background in every state
            EXPECT_EQ(corner.r, 0x3B);
            EXPECT_EQ(corner.g, 0x4B);
            EXPECT_EQ(corner.b, 0x53);
        }
        for (View view : {current(now), forecast(today)}) {
            Face face(view, WidgetFamily::accessoryCircular);
            EXPECT_EQ(face.url(), kWidgetURL);
            EXPECT_EQ(face.at(2, 2).r, 0);  // black
            // The round face has no room for messages: error states must show no text at all, and
            // only {1, 0} is left out of this check.
            if (c.lockSymbol || c.homeText.empty()) {
                EXPECT_TRUE(face.texts().empty());
            }
        }
    }
}

TEST_F(WidgetFacesTest, EachWidgetDrawsOnlyItsFamilies) {
    // The forecast widget has no medium face: an empty view, no background, no link.
    Face medium(forecast(sampleWeather()), WidgetFamily::systemMedium);
    EXPECT_FALSE(medium.url());
    EXPECT_NE(medium.at(4, 4).r, 0x3B);  // the scene's own white shows
    Face small(forecast(sampleWeather()), WidgetFamily::systemSmall);
    for (const char* text : {"Rome", "30°", "35°", "25°", "Clear"}) EXPECT_TRUE(small.shows(text)) << text;
    Face circular(forecast(sampleWeather()), WidgetFamily::accessoryCircular);
    // The round face writes the extremes without the degree sign, unlike the small one.
    for (const char* text : {"30°", "25", "35"}) EXPECT_TRUE(circular.shows(text)) << text;
    EXPECT_FALSE(circular.shows("Rome"));
    Face lock(current(sampleCurrentWeather()), WidgetFamily::accessoryCircular);
    // Compares the full list, so any text beyond the temperature fails.
    EXPECT_EQ(lock.texts(), std::vector<std::string>{"30°"});
}

TEST_F(WidgetFacesTest, NumbersAreWrittenPlainly) {
    CurrentWeatherViewStruct record = sampleCurrentWeather();
    record.temperature = -3;
    record.feelslike = -4;
    record.pressure = 1013;
    // With no wind direction the space after the unit remains, so the expected text is "15 km/h "
    // with a blank at its end.
    record.wind_dir = "";
    record.wind_speed = 15;
    record.is_current_location = 0;
    Face medium(current(record), WidgetFamily::systemMedium);
    for (const char* text : {"-3°", "-4°", "1013 mBar", "0.0 mm", "15 km/h ", "80%", "10 km", "7"})
        EXPECT_TRUE(medium.shows(text)) << text << "\n" << medium.scene().dump();
    EXPECT_TRUE(medium.shows(localize("current_widget_feelslike", "")));

    ForecastWeatherViewStruct today = sampleWeather();
    today.temperature = 1000;
    today.forecast_today_max_temp = 10;
    today.forecast_today_min_temp = 12;  // shown as it is
    Face small(forecast(today), WidgetFamily::systemSmall);
    for (const char* text : {"1000°", "10°", "12°"}) EXPECT_TRUE(small.shows(text)) << text;

    struct Case {
        // Whole amounts get one decimal, so 2 gives "2.0 mm", while others keep just the digits
        // they need: 0.25 is neither rounded nor padded.
        double precip;
        const char* text;
    } rows[] = {{0, "0.0 mm"}, {2, "2.0 mm"}, {0.25, "0.25 mm"}, {1.5, "1.5 mm"}};
    for (const Case& c : rows) {
        CurrentWeatherViewStruct r = sampleCurrentWeather();
        r.precip = c.precip;
        // Rows are picked by position: 5 is precipitation and 6 is wind. Reordering detailRows
        // breaks these checks.
        EXPECT_EQ(MediumCurrentWidgetView::detailRows(r)[5].value, c.text);
    }
    CurrentWeatherViewStruct r = sampleCurrentWeather();
    r.wind_dir = "NNE";
    r.wind_speed = 7;
    EXPECT_EQ(MediumCurrentWidgetView::detailRows(r)[6].value, "7 km/h NNE");
}

TEST_F(WidgetFacesTest, ColoursFromHex) {
    const auto slate = UIColor(0x3B4B53).resolve(ColorScheme::light);
    // The hex pairs 3B, 4B and 53 are 59, 75 and 83, each divided by 255.
    EXPECT_DOUBLE_EQ(slate.red, 59.0 / 255);
    EXPECT_DOUBLE_EQ(slate.green, 75.0 / 255);
    EXPECT_DOUBLE_EQ(slate.blue, 83.0 / 255);
    EXPECT_DOUBLE_EQ(slate.alpha, 1);
    // Bits above the lowest 24 are ignored: the leading 7F changes neither red nor blue.
    const auto high = UIColor(0x7F3B4B53).resolve(ColorScheme::light);
    EXPECT_DOUBLE_EQ(high.red, slate.red);
    EXPECT_DOUBLE_EQ(high.blue, slate.blue);
    // A negative error is as unknown as 3 and gives no content.
    EXPECT_EQ(faceState(1, -1), FaceState::none);
    // The second argument has no influence on the text, and an unknown key comes back as itself.
    EXPECT_EQ(localize("network_error", "a"), localize("network_error", "b"));
    EXPECT_EQ(localize("no_such_widget_key", ""), "no_such_widget_key");
}

}  // namespace
