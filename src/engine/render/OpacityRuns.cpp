// Rows of the same opacity pattern make a band; neighbouring bands then merge, the pair that saves
// most first, while drawing them as one costs less than drawing them apart; last, each band's
// columns are split into the cheapest sequence of skipped, copied and blended spans.
#include "engine/render/OpacityRuns.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <queue>

namespace engine {

namespace {

// What a pixel needs, or every pixel of a column of a band: a band's column is clear or solid
// only when each of its pixels is.
constexpr uint8_t kClear = 0, kSolid = 1, kMixed = 2;

uint8_t meet(uint8_t a, uint8_t b) {
    return a == b ? a : kMixed;
}

uint8_t opacityOf(uint8_t alpha) {
    // kClear for 0, kSolid for 255, kMixed between, without a branch to mispredict.
    return static_cast<uint8_t>((alpha != 0) + (alpha != 0 && alpha != 255));
}

// Columns of one opacity, from the end of the previous span to end.
struct Span {
    int end;
    uint8_t opacity;
};
using Spans = std::vector<Span>;

Spans spansOf(const std::vector<uint8_t>& row) {
    Spans spans;
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
        if (spans.empty() || spans.back().opacity != row[x])
            spans.push_back({x + 1, row[x]});
        else
            spans.back().end = x + 1;
    }
    return spans;
}

// The meet of a and b into out (reused, so that weighing a merge allocates nothing).
void meetSpans(const Spans& a, const Spans& b, Spans& out) {
    out.clear();
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int end = std::min(a[i].end, b[j].end);
        const uint8_t opacity = meet(a[i].opacity, b[j].opacity);
        if (!out.empty() && out.back().opacity == opacity)
            out.back().end = end;
        else
            out.push_back({end, opacity});
        if (a[i].end == end) ++i;
        if (b[j].end == end) ++j;
    }
}

// Costs in pixels copied, as SDL's software renderer measures them: a pixel blended 1.3 ns, a pixel
// copied 0.2 ns, and a part drawn on its own about a thousand pixels copied. (The call alone takes
// 55 ns; over the game's frames, with its state changes and the rows' setup, splitting paid best at
// this price, for the ES 2 renderer too.)
constexpr long kCallCost = 1024;
constexpr long kBlendCost = 6;
constexpr long kCopyCost = 1;
constexpr long kNever = LONG_MAX / 4;

enum Draw : uint8_t { kSkip, kCopy, kBlend };

struct Segment {
    int x0, x1;
    Draw draw;
};

// The least cost of drawing spans h rows high: every drawn segment is a call, a clear span may be
// skipped, a solid one copied, and anything blended. With segments, also the segments that cost it.
long plan(const Spans& spans, int h, std::vector<Segment>* segments) {
    long best[3] = {kNever, kNever, kNever};  // the spans so far, the last drawn each way
    std::vector<std::array<uint8_t, 3>> from(segments ? spans.size() : 0);
    int x0 = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const long pixels = static_cast<long>(spans[i].end - x0) * h;
        const uint8_t opacity = spans[i].opacity;
        long next[3];
        for (int k = kSkip; k <= kBlend; ++k) {
            next[k] = kNever;
            if ((k == kSkip && opacity != kClear) || (k == kCopy && opacity != kSolid)) continue;
            const long own = k == kSkip ? 0 : pixels * (k == kCopy ? kCopyCost : kBlendCost);
            const long call = k == kSkip ? 0 : kCallCost;  // a drawn segment begins here
            long before = i == 0 ? call : kNever;
            uint8_t came = static_cast<uint8_t>(k);
            for (int j = kSkip; i > 0 && j <= kBlend; ++j) {
                const long cost = best[j] + (j == k ? 0 : call);
                if (cost < before) {
                    before = cost;
                    came = static_cast<uint8_t>(j);
                }
            }
            next[k] = before + own;
            if (segments) from[i][k] = came;
        }
        std::copy(next, next + 3, best);
        x0 = spans[i].end;
    }
    int k = static_cast<int>(std::min_element(best, best + 3) - best);
    const long cost = spans.empty() ? 0 : best[k];
    if (!segments) return cost;
    std::vector<Draw> draws(spans.size());
    for (std::size_t i = spans.size(); i-- > 0;) {
        draws[i] = static_cast<Draw>(k);
        k = from[i][k];
    }
    segments->clear();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const int start = i == 0 ? 0 : spans[i - 1].end;
        if (!segments->empty() && segments->back().draw == draws[i])
            segments->back().x1 = spans[i].end;
        else
            segments->push_back({start, spans[i].end, draws[i]});
    }
    return cost;
}

struct Band {
    int y, h;
    Spans spans;
    long cost;
    int next;     // the band below, -1 for none
    int prev;     // the band above, -1 for none
    int version;  // changes with every merge, so older offers to merge are known stale
    bool merged;  // into the band above it
};

// A merge of band left with the band below it that saves saving.
struct Offer {
    long saving;
    int left, leftVersion, right, rightVersion;
    bool operator<(const Offer& o) const { return saving < o.saving; }
};

OpacityRuns runsOf(int width, int height, const std::function<void(int, std::vector<uint8_t>&)>& rowOpacity) {
    if (width <= 0 || height <= 0) return {};
    std::vector<Band> bands;
    std::vector<uint8_t> row(static_cast<std::size_t>(width)), last;
    for (int y = 0; y < height; ++y) {
        rowOpacity(y, row);
        if (y > 0 && row == last) {
            ++bands.back().h;
            continue;
        }
        const int n = static_cast<int>(bands.size());
        bands.push_back({y, 1, spansOf(row), 0, -1, n - 1, 0, false});
        if (n > 0) bands[n - 1].next = n;
        last.swap(row);
        row.resize(static_cast<std::size_t>(width));
    }
    for (Band& b : bands) b.cost = plan(b.spans, b.h, nullptr);

    std::priority_queue<Offer> offers;
    Spans merged;
    auto offer = [&](int left) {
        const int right = bands[left].next;
        if (right < 0) return;
        const Band &a = bands[left], &b = bands[right];
        meetSpans(a.spans, b.spans, merged);
        const long saving = a.cost + b.cost - plan(merged, a.h + b.h, nullptr);
        if (saving >= 0) offers.push({saving, left, a.version, right, b.version});
    };
    for (int i = 0; i < static_cast<int>(bands.size()); ++i) offer(i);
    while (!offers.empty()) {
        const Offer o = offers.top();
        offers.pop();
        Band &a = bands[o.left], &b = bands[o.right];
        if (a.merged || b.merged || a.version != o.leftVersion || b.version != o.rightVersion) continue;
        meetSpans(a.spans, b.spans, merged);
        a.spans.swap(merged);
        a.h += b.h;
        a.cost = plan(a.spans, a.h, nullptr);
        a.next = b.next;
        if (b.next >= 0) bands[b.next].prev = o.left;
        b.merged = true;
        ++a.version;
        if (a.prev >= 0) offer(a.prev);
        offer(o.left);
    }

    // A run continues down into the next band when it spans the same columns the same way.
    OpacityRuns runs;
    std::vector<std::size_t> above, here;
    std::vector<Segment> segments;
    for (int i = 0; i >= 0 && i < static_cast<int>(bands.size()); i = bands[i].next) {
        const Band& band = bands[i];
        plan(band.spans, band.h, &segments);
        here.clear();
        for (const Segment& s : segments) {
            if (s.draw == kSkip) continue;
            const OpacityRun run{s.x0, band.y, s.x1 - s.x0, band.h, s.draw == kCopy};
            auto same = std::find_if(above.begin(), above.end(), [&](std::size_t k) {
                return runs[k].x == run.x && runs[k].w == run.w && runs[k].opaque == run.opaque;
            });
            if (same != above.end()) {
                runs[*same].h += band.h;
                here.push_back(*same);
            } else {
                here.push_back(runs.size());
                runs.push_back(run);
            }
        }
        above.swap(here);
    }
    return runs;
}

}  // namespace

bool opaqueThroughout(const OpacityRuns& runs, int width, int height) {
    return runs.size() == 1 && runs[0] == OpacityRun{0, 0, width, height, true};
}

OpacityRuns findOpacityRuns(const uint8_t* pixels, int width, int height, int pitch) {
    return runsOf(width, height, [&](int y, std::vector<uint8_t>& row) {
        const uint8_t* alpha = pixels + static_cast<std::size_t>(y) * pitch + 3;
        for (int x = 0; x < width; ++x) row[x] = opacityOf(alpha[x * 4]);
    });
}

OpacityRuns findOpacityRuns(const Image& image) {
    return findOpacityRuns(image.rgba.data(), image.width, image.height, image.width * 4);
}

OpacityRuns findFilteredOpacityRuns(const Image& image) {
    const int w = image.width, h = image.height;
    // Each pixel met with its left and right neighbours, then each row with the rows around it.
    std::vector<uint8_t> beside(static_cast<std::size_t>(std::max(w, 0)));
    auto across = [&](int y, std::vector<uint8_t>& out) {
        const uint8_t* alpha = image.pixel(0, y) + 3;
        for (int x = 0; x < w; ++x) {
            uint8_t opacity = opacityOf(alpha[x * 4]);
            if (x > 0) opacity = meet(opacity, opacityOf(alpha[(x - 1) * 4]));
            if (x + 1 < w) opacity = meet(opacity, opacityOf(alpha[(x + 1) * 4]));
            out[x] = opacity;
        }
    };
    return runsOf(w, h, [&](int y, std::vector<uint8_t>& row) {
        across(y, row);
        for (int other : {y - 1, y + 1}) {
            if (other < 0 || other >= h) continue;
            across(other, beside);
            for (int x = 0; x < w; ++x) row[x] = meet(row[x], beside[x]);
        }
    });
}

}  // namespace engine
