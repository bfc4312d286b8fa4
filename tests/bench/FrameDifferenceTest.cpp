// The benchmarks compare each baseline's frame with ours before timing it; the comparison must see
// a wrong frame, an empty one or one of another size.
#include <gtest/gtest.h>

#include <functional>

#include "bench/render/FrameDifference.h"

namespace {

// Fills the pixels with a repeatable byte pattern that wraps at 256 (byte 36 is 252, byte 37 is
// 3), so two calls with the same size give equal frames and neighbouring bytes differ.
engine::Image frame(int w, int h) {
    engine::Image image(w, h);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7);
    return image;
}

}  // namespace

TEST(FrameDifference, FailsOnAWrongFrameAndPassesTheSameOne) {
    // The tolerance goes to both compareFrames() and sameFrame(). The cases stay well clear of it:
    // one level off must pass, while the wrong pixel and the wrong alpha are off by 100 or more.
    constexpr int kSame = 8;
    const engine::Image drawn = frame(40, 30);
    struct Case {
        const char* name;
        std::function<engine::Image()> other;
        bool same;
    };
    const Case cases[] = {
        {"the same frame", [&] { return drawn; }, true},
        {"a level off everywhere",
         [&] {
             engine::Image f = drawn;
             // 255 steps down instead of up, because 255 + 1 would wrap to 0 and turn a one-level
             // change into a difference of 255.
             for (uint8_t& c : f.rgba) c = static_cast<uint8_t>(c < 255 ? c + 1 : c - 1);
             return f;
         },
         true},
        {"one pixel wrong in the last corner",
         [&] {
             engine::Image f = drawn;
             // Even if the sum wraps, the byte ends up 100 or 156 levels away, both far above
             // kSame.
             f.pixel(39, 29)[2] = static_cast<uint8_t>(f.pixel(39, 29)[2] + 100);
             return f;
         },
         false},
        {"a wrong alpha",
         [&] {
             engine::Image f = drawn;
             // Flipping the top bit moves alpha by exactly 128, whatever its value was.
             f.pixel(0, 0)[3] = static_cast<uint8_t>(f.pixel(0, 0)[3] ^ 0x80);
             return f;
         },
         false},
        {"an empty frame (a target nothing drew)", [] { return engine::Image(); }, false},
        {"a shorter frame", [] { return frame(40, 29); }, false},
        {"a narrower frame", [] { return frame(39, 30); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Image other = c.other();
        EXPECT_EQ(bench::sameFrame(bench::compareFrames(drawn, other, kSame), kSame), c.same);
        // Swapped arguments must give the same verdict, so a size mismatch is caught whichever
        // side is the smaller or empty one.
        EXPECT_EQ(bench::sameFrame(bench::compareFrames(other, drawn, kSame), kSame), c.same);
    }
    // Two empty frames agree in size and content and must still fail, otherwise two renderers that
    // both drew nothing would count as a match.
    EXPECT_FALSE(bench::sameFrame(bench::compareFrames(engine::Image(), engine::Image(), kSame), kSame));
}
