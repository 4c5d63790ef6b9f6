// The compass dial's rules: the face of each window and orientation, the heading each face
// shows, and the position texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "instruments/compass/CompassDial.h"

using compass_dial::Face;
using O = compass_dial::DeviceOrientation;
using S = platform::view::UserInterfaceSizeClass;

TEST(CompassDialTest, TheSizeClassesAndTheOrientationChooseTheFace) {
    struct Case {
        std::optional<S> horizontal, vertical;
        O orientation;
        std::optional<Face> face;
    };
    const Face still{};
    const Case cases[] = {
        {S::compact, S::regular, O::faceUp, Face{0}},               // 1, whatever the orientation
        {S::compact, S::regular, O::portraitUpsideDown, Face{0}},   // 1
        {S::regular, S::compact, O::landscapeLeft, Face{270}},      // 2
        {S::regular, S::compact, O::landscapeRight, Face{90}},      // 3
        {S::regular, S::compact, O::portrait, still},               // 4
        {S::regular, S::regular, O::landscapeLeft, Face{180}},      // 5
        {S::regular, S::regular, O::landscapeRight, Face{0}},       // 6
        {S::regular, S::regular, O::portrait, Face{270}},           // 7
        {S::regular, S::regular, O::portraitUpsideDown, Face{90}},  // 8
        {S::regular, S::regular, O::faceDown, still},               // 9
        {S::compact, S::compact, O::landscapeLeft, Face{270}},      // 10
        {S::compact, S::compact, O::landscapeRight, Face{90}},      // 11
        {S::compact, S::compact, O::unknown, still},                // 12
        {std::nullopt, S::regular, O::portrait, std::nullopt},
        {S::compact, std::nullopt, O::portrait, std::nullopt},
        {std::nullopt, std::nullopt, O::landscapeLeft, std::nullopt},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++row);
        EXPECT_EQ(compass_dial::face(c.horizontal, c.vertical, c.orientation), c.face);
    }
}

TEST(CompassDialTest, EachFaceShowsTheHeadingLessItsOffsetCutBeforeTheWrap) {
    struct Case {
        double heading;
        std::int64_t at0, at90, at180, at270;
    };
    for (const Case c : {Case{0, 0, 270, 180, 90}, Case{359.7, 359, 269, 179, 89}, Case{0.7, 0, 271, 181, 91},
                         Case{45, 45, 315, 225, 135}}) {
        SCOPED_TRACE(c.heading);
        const double d = -c.heading;
        EXPECT_EQ(compass_dial::headingNumber(d, 0), c.at0);
        EXPECT_EQ(compass_dial::headingNumber(d, 90), c.at90);
        EXPECT_EQ(compass_dial::headingNumber(d, 180), c.at180);
        EXPECT_EQ(compass_dial::headingNumber(d, 270), c.at270);
    }
    for (const double heading : {89.4, 89.6, 90.4, 90.9})
        EXPECT_EQ(compass_dial::headingNumber(-heading, 90), 0) << heading;
    EXPECT_EQ(compass_dial::headingNumber(-91.2, 90), 1);
    for (double h = 0; h < 360; h += 0.25)
        for (const int offset : {0, 90, 180, 270}) {
            const auto n = compass_dial::headingNumber(-h, offset);
            ASSERT_TRUE(n);
            EXPECT_GE(*n, 0);
            EXPECT_LT(*n, 360) << h << " " << offset;
        }
    // No number: the static face.
    for (const double d : {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1e19, -9.3e18})
        for (const int offset : {0, 90}) EXPECT_FALSE(compass_dial::headingNumber(d, offset)) << d;
}

TEST(CompassDialTest, PositionsHaveTwoDecimalsWithAFullStopAndADashWithoutOne) {
    EXPECT_EQ(compass_dial::latitudeText("45.4642"), "45.46 lat.");
    EXPECT_EQ(compass_dial::longitudeText("9.19"), "9.19 lon.");
    EXPECT_EQ(compass_dial::latitudeText("-33.8688"), "-33.87 lat.");
    EXPECT_EQ(compass_dial::longitudeText("151.2093"), "151.21 lon.");
    EXPECT_EQ(compass_dial::latitudeText("0.005"), "0.00 lat.");  // just below 0.005 in single precision
    EXPECT_EQ(compass_dial::latitudeText("-0.004"), "-0.00 lat.");
    for (const char* missing : {"", "north", "45,46", "91", "-1e400"})
        EXPECT_EQ(compass_dial::latitudeText(missing), "- lat.") << missing;
    EXPECT_EQ(compass_dial::longitudeText("-180.5"), "- lon.");
    EXPECT_EQ(compass_dial::longitudeText("-180"), "-180.00 lon.");
}
