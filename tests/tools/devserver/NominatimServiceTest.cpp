// The devserver's reverse geocoding in the Nominatim JSON form, over real HTTP.
#include <gtest/gtest.h>

#include "JsonShape.h"
#include "support/DevserverFixture.h"

namespace {

using devserver_test::expectShape;
using devserver_test::Json;
using devserver_test::Kind;
using devserver_test::parse;
using testing_support::DevserverSuite;

class NominatimServiceTest : public DevserverSuite {};

TEST_F(NominatimServiceTest, ACoordinateNearACityIsThatCity) {
    auto reply =
        devserver().get("reverse?lat=45.4700&lon=9.2000&format=json&addressdetails=1&accept-language=en");
    ASSERT_EQ(reply.status, 200);
    Json place = parse(reply.body);
    expectShape(place,
                {{"place_id", Kind::Number},
                 {"licence", Kind::String},
                 {"lat", Kind::String},
                 {"lon", Kind::String},
                 {"display_name", Kind::String},
                 {"address", Kind::Object},
                 {"boundingbox", Kind::Array}},
                "reverse");
    EXPECT_EQ(place["address"]["city"], "Milan");
    EXPECT_EQ(place["address"]["country"], "Italy");
    EXPECT_EQ(place["display_name"], "Milan, Lombardia, Italy");
}

TEST_F(NominatimServiceTest, FarFromEveryCityAndBadCoordinatesAreRefused) {
    struct Case {
        const char* query;
        long status;
        const char* error;  // the text of "error", or of "error.message"
    };
    const Case cases[] = {
        {"lat=0&lon=-30", 200, "Unable to geocode"},
        {"lat=91&lon=9", 200, "Unable to geocode"},
        {"lat=abc&lon=9", 400, "Parameter 'lat' not a number."},
        {"lon=9", 400, "Parameter 'lat' not a number."},
        {"lat=45", 400, "Parameter 'lon' not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto reply = devserver().get(std::string("reverse?format=json&") + c.query);
        EXPECT_EQ(reply.status, c.status);
        Json body = parse(reply.body);
        Json error = body["error"].is_object() ? body["error"]["message"] : body["error"];
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
