// The browser glue's own rules, natively: what the page's address may ask, and device motion turned
// into the game's tilt whichever way the screen is turned.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "web/DeviceMotion.h"
#include "web/PageOptions.h"

namespace {

TEST(PageOptions, TakesOnlyWhatItKnowsAndSaysWhatItLeft) {
    const struct {
        const char* query;
        bool autopilot, sandbox, seeded;
        uint32_t seed;
        size_t ignored;
    } cases[] = {
        {"", false, false, false, 0, 0},
        {"?", false, false, false, 0, 0},
        {"?autopilot&seed=7", true, false, true, 7, 0},
        {"autopilot&&sandbox-store", true, true, false, 0, 0},
        {"?seed=4294967295", false, false, true, 4294967295u, 0},
        {"?seed=4294967296", false, false, false, 0, 1},  // beyond 32 bits
        {"?seed=-1", false, false, false, 0, 1},          // no sign
        {"?seed=12abc", false, false, false, 0, 1},       // digits only
        {"?seed=", false, false, false, 0, 1},            // no number
        {"?seed=99999999999999999999", false, false, false, 0, 1},
        {"?seed=3&seed=4", false, false, true, 3, 1},   // the first is taken
        {"?autopilot=yes", false, false, false, 0, 1},  // a flag takes no value
        {"?x=%2F..%2F&rm", false, false, false, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const web::PageOptions o = web::readPageOptions(c.query);
        EXPECT_EQ(o.autopilot, c.autopilot);
        EXPECT_EQ(o.sandboxStore, c.sandbox);
        EXPECT_EQ(o.seeded, c.seeded);
        if (c.seeded) {
            EXPECT_EQ(o.seed, c.seed);
        }
        EXPECT_EQ(o.ignored.size(), c.ignored);
    }
}

// The device's right edge down by 30 degrees in each screen turn: the game always sees +0.5 g.
TEST(DeviceMotion, TiltFollowsTheScreenNotTheDevice) {
    const double g = 9.80665, half = 0.5 * g, rest = g * std::sqrt(0.75);
    const struct {
        int angle;
        double x, y;
    } cases[] = {
        {0, -half, 0.0},    // portrait: the reading's x falls as the right edge goes down
        {90, 0.0, half},    // turned left: the screen's right edge is the device's bottom
        {180, half, 0.0},   // upside down
        {270, 0.0, -half},  // turned right
        {-90, 0.0, -half},  // the same turn, told the other way round
        {450, 0.0, half},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        std::optional<double> tilt = web::tiltFromMotion(c.x, c.y, rest, c.angle);
        ASSERT_TRUE(tilt.has_value());
        EXPECT_NEAR(*tilt, 0.5, 1e-9);
    }
}

TEST(DeviceMotion, AnEmptyReadingIsNoReading) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(web::tiltFromMotion(nan, nan, nan, 0).has_value());  // no sensor: the values are missing
    EXPECT_FALSE(web::tiltFromMotion(0.0, 0.0, 0.0, 0).has_value());  // or come as nulls
    EXPECT_FALSE(web::tiltFromMotion(1.0, std::numeric_limits<double>::infinity(), 9.0, 0).has_value());
    EXPECT_TRUE(web::tiltFromMotion(0.0, 0.0, 9.8, 0).has_value());  // lying flat is a reading
}

}  // namespace
