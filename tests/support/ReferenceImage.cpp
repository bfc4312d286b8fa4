// Reference PNG comparison: per-channel tolerance, and a small share of pixels allowed to differ.
#include "tests/support/ReferenceImage.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace screenshots {

namespace {

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and a pixel takes 4, so a pitch of 2560 means 640 pixels per row. Only
    // 32-bit surfaces can be read this way.
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}
}  // namespace

Difference compare(SDL_Surface* a, SDL_Surface* b, int channelTolerance) {
    Difference d;
    // On a size mismatch the counts stay 0, so callers must check sameSize before trusting
    // differing.
    if (a->w != b->w || a->h != b->h) return d;
    d.sameSize = true;
    d.total = a->w * a->h;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            Uint8 ca[4], cb[4];
            SDL_GetRGBA(pixelAt(a, x, y), a->format, &ca[0], &ca[1], &ca[2], &ca[3]);
            SDL_GetRGBA(pixelAt(b, x, y), b->format, &cb[0], &cb[1], &cb[2], &cb[3]);
            for (int c = 0; c < 4; ++c) {
                // The limit is inclusive: with a tolerance of 40, a difference of 40 passes and 41
                // counts. The break keeps a pixel with several bad channels from counting twice.
                if (std::abs(ca[c] - cb[c]) > channelTolerance) {
                    ++d.differing;
                    break;
                }
            }
        }
    }
    return d;
}

bool updatingReferences() {
    const char* flag = std::getenv("ICICLE_UPDATE_REFERENCES");
    return flag && std::strcmp(flag, "1") == 0;
}

void expectMatchesReference(SDL_Surface* actual, const std::string& referencePath, const std::string& name,
                            double maxDifferingShare, bool rewrites) {
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_NE(actual, nullptr) << name << ": nothing was drawn";
    if (updatingReferences()) {
        // During an update, a caller that does not rewrite returns here without any comparison.
        if (!rewrites) return;
        EXPECT_EQ(IMG_SavePNG(actual, referencePath.c_str()), 0) << IMG_GetError();
        std::printf("rewrote %s\n", referencePath.c_str());
        return;
    }
    SDL_Surface* loaded = IMG_Load(referencePath.c_str());
    ASSERT_NE(loaded, nullptr) << "missing reference " << referencePath
                               << " (run with ICICLE_UPDATE_REFERENCES=1 to make it)";
    // A PNG may load in another pixel layout, such as 24-bit, which pixelAt could not read.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr) << SDL_GetError();
    Difference d = compare(actual, expected, kChannelTolerance);
    SDL_FreeSurface(expected);
    // For 640 by 960, 614400 pixels times 0.004 gives 2457.6, so 2457 differing pixels pass and
    // 2458 fail. The truncated limit in EXPECT_LE below draws the same line.
    const bool matches = d.sameSize && d.differing <= d.total * maxDifferingShare;
    EXPECT_TRUE(d.sameSize) << name << ": " << actual->w << "x" << actual->h << " drawn";
    EXPECT_LE(d.differing, static_cast<int>(d.total * maxDifferingShare))
        << name << ": " << d.differing << " of " << d.total << " pixels differ";
    // The EXPECT checks above do not stop the function, so a failing frame still gets here to be
    // saved.
    if (!matches) {
        std::string kept = std::string(ICICLE_BINARY_DIR) + "/" + name + ".actual.png";
        IMG_SavePNG(actual, kept.c_str());
        ADD_FAILURE() << "the frame drawn is kept as " << kept;
    }
}

}  // namespace screenshots
