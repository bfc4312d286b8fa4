// Tolerant comparison of drawn frames with committed reference PNGs, shared by the screenshot
// tests. ICICLE_UPDATE_REFERENCES=1 rewrites the references from what is drawn instead.
#pragma once

#include <SDL.h>

#include <string>

namespace screenshots {

/// Result of comparing two pictures.
struct Difference {
    bool sameSize = false;
    int differing = 0;  // pixels where some channel differs by more than the tolerance
    int total = 0;
};

/// Compares two RGBA32 surfaces pixel by pixel; channelTolerance is per channel (0..255).
Difference compare(SDL_Surface* a, SDL_Surface* b, int channelTolerance);

/// Whether ICICLE_UPDATE_REFERENCES=1 asks for the references to be rewritten.
bool updatingReferences();

/// How far one channel of a pixel may be off before the pixel counts as differing: font rasterisers
/// and resampling differ by a few levels between machines and renderers; shapes must not.
constexpr int kChannelTolerance = 40;
/// Share of a picture's pixels that may differ beyond the channel tolerance.
constexpr double kMaxDifferingShare = 0.004;

/// Expects actual (RGBA32, not taken over) to match the PNG at referencePath within the
/// tolerance (or, when updating and rewrites holds, rewrites that PNG). A mismatching frame is kept
/// in the build tree as <name>.actual.png for inspection.
void expectMatchesReference(SDL_Surface* actual, const std::string& referencePath, const std::string& name,
                            double maxDifferingShare = kMaxDifferingShare, bool rewrites = true);

}  // namespace screenshots
