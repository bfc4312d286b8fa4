// Weighted choice of an index, drawn from a WELL-512 stream kept for the process.
#pragma once

#include <cstddef>
#include <vector>

class ProbSelector {
public:
    /// An index into the weights chosen with their weight as probability, or -1 (empty list, a
    /// total below 1, or the rare not-a-number draw).
    static int sel(std::vector<float> weights);
    /// The same for weights passed as doubles; the list ends at the first later 0.0, which is not
    /// a weight. The first argument is always a weight.
    static int sel(double first, ...);

    /// The choice both forms make for one draw r: the first index whose running single-precision
    /// sum exceeds r, or -1.
    static int choose(float r, const float* weights, std::size_t count);
};
