// Map tiles over real HTTP: the five weather layers and the base map as
// 256-pixel PNG files, the tile service's answer to a wrong application id,
// and the base map style that points at its own raster tiles.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "JsonShape.h"
#include "support/DevserverFixture.h"

namespace {

using devserver_test::Json;
using devserver_test::parse;
using testing_support::DevserverSuite;

const std::string kAppid = "appid=devserver-openweathermap-key";

// A decoded PNG, or a null surface when the bytes are no PNG.
class Png {
  public:
    explicit Png(const std::string& bytes) : bytes_(bytes) {
        surface_ = cairo_image_surface_create_from_png_stream(read, this);
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface_);
            surface_ = nullptr;
        }
    }
    ~Png() {
        if (surface_) cairo_surface_destroy(surface_);
    }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool valid() const { return surface_ != nullptr; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    std::uint32_t pixel(int x, int y) const {
        cairo_surface_flush(surface_);
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        std::uint32_t value;
        std::memcpy(&value, row + 4 * x, 4);
        return value;
    }

  private:
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* self = static_cast<Png*>(closure);
        if (self->offset_ + length > self->bytes_.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, self->bytes_.data() + self->offset_, length);
        self->offset_ += length;
        return CAIRO_STATUS_SUCCESS;
    }

    std::string bytes_;
    std::size_t offset_ = 0;
    cairo_surface_t* surface_ = nullptr;
};

class TileServiceTest : public DevserverSuite {};

TEST_F(TileServiceTest, EveryWeatherLayerGivesA256PixelPng) {
    const char* layers[] = {"clouds_new", "temp_new", "precipitation_new", "pressure_new", "wind_new"};
    const char* tiles[] = {"0/0/0", "3/4/2", "5/16/11", "22/2197815/1491681"};
    for (const char* layer : layers) {
        for (const char* tile : tiles) {
            std::string target = std::string("map/") + layer + "/" + tile + ".png?" + kAppid;
            auto reply = devserver().get(target);
            ASSERT_EQ(reply.status, 200) << target;
            EXPECT_EQ(reply.contentType, "image/png") << target;
            Png png(reply.body);
            ASSERT_TRUE(png.valid()) << target;
            EXPECT_EQ(png.width(), 256) << target;
            EXPECT_EQ(png.height(), 256) << target;
        }
    }
}

TEST_F(TileServiceTest, TemperatureLayerIsColouredSomewhere) {
    Png png(devserver().get("map/temp_new/0/0/0.png?" + kAppid).body);
    ASSERT_TRUE(png.valid());
    EXPECT_NE(png.pixel(128, 128) >> 24, 0u) << "the tropics carry a colour";
}

TEST_F(TileServiceTest, TilesAreDeterministicWithinTheHour) {
    std::string target = "map/clouds_new/2/1/1.png?" + kAppid;
    EXPECT_EQ(devserver().get(target).body, devserver().get(target).body);
}

TEST_F(TileServiceTest, WrongAppidIsRefusedAsTheTileServiceDoes) {
    for (const char* target : {"map/clouds_new/1/0/0.png?appid=wrong", "map/wind_new/1/0/0.png"}) {
        auto reply = devserver().get(target);
        EXPECT_EQ(reply.status, 401) << target;
        Json body = parse(reply.body);
        EXPECT_EQ(body["cod"], 401) << target;
        EXPECT_TRUE(body["message"].is_string()) << target;
    }
}

TEST_F(TileServiceTest, StylesWantOneOfTheMapTokens) {
    struct Case {
        std::string query;
        long status;
    };
    const Case cases[] = {
        {"", 401},
        {"?access_token=wrong", 401},
        {"?access_token=devserver-map-token", 200},
        {"?access_token=devserver-public-map-token", 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(devserver().get("styles/dark-v10/style.json" + c.query).status, c.status) << c.query;
}

TEST_F(TileServiceTest, BadTileAddressesAreRefused) {
    struct Case {
        std::string target;
        long status;
    };
    const Case cases[] = {
        {"map/clouds_new/1/2/0.png?" + kAppid, 400},   // x outside the zoom's grid
        {"map/clouds_new/23/0/0.png?" + kAppid, 400},  // beyond the deepest zoom
        {"map/clouds_new/1/0.png?" + kAppid, 400},    {"map/clouds_new/a/b/c.png?" + kAppid, 400},
        {"map/snow_new/1/0/0.png?" + kAppid, 404},    {"styles/neon-v1/style.json", 404},
        {"styles/light-v10/tiles/2/9/0.png", 400},
    };
    for (const Case& c : cases) EXPECT_EQ(devserver().get(c.target).status, c.status) << c.target;
}

TEST_F(TileServiceTest, BaseMapStylePointsAtItsOwnRasterTiles) {
    for (const char* style : {"light-v10", "dark-v10"}) {
        auto reply =
            devserver().get(std::string("styles/") + style + "/style.json?access_token=devserver-map-token");
        ASSERT_EQ(reply.status, 200) << style;
        Json json = parse(reply.body);
        EXPECT_EQ(json["version"], 8);
        const Json& source = json["sources"]["basemap"];
        EXPECT_EQ(source["type"], "raster");
        EXPECT_EQ(source["tileSize"], 256);
        std::string tiles = source["tiles"][0];
        std::string expected = devserver().baseUrl() + "styles/" + style + "/tiles/{z}/{x}/{y}.png";
        EXPECT_EQ(tiles, expected);

        std::string first = tiles.substr(devserver().baseUrl().size());
        first.replace(first.find("{z}/{x}/{y}"), 11, "1/1/0");
        Png png(devserver().get(first).body);
        ASSERT_TRUE(png.valid()) << first;
        EXPECT_EQ(png.width(), 256);
    }
}

TEST_F(TileServiceTest, BaseMapShowsLandAndSea) {
    Png png(devserver().get("styles/light-v10/tiles/0/0/0.png").body);
    ASSERT_TRUE(png.valid());
    // World tile: the Sahara (lon 15, lat 22) and the middle of the Pacific (lon -150, lat 0).
    std::uint32_t sahara = png.pixel(139, 112);
    std::uint32_t pacific = png.pixel(21, 128);
    EXPECT_NE(sahara & 0xffffff, pacific & 0xffffff);
    // At the deepest zoom the tile over central Paris is all land.
    Png paris(devserver().get("styles/light-v10/tiles/22/2123674/1442955.png").body);
    ASSERT_TRUE(paris.valid());
    EXPECT_EQ(paris.pixel(0, 0), paris.pixel(255, 255));
    EXPECT_EQ(paris.pixel(0, 0) & 0xffffff, sahara & 0xffffff);
}

}  // namespace
