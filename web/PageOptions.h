// What the page's address asks of the game: `?autopilot` plays by itself (for a demo and the long
// test), `seed=N` repeats a run, `sandbox-store` makes purchases succeed (for trying the coin shop).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct PageOptions {
    bool autopilot = false;
    bool sandboxStore = false;
    bool seeded = false;
    uint32_t seed = 0;
    /// One line for each part of the address that was not taken, to be shown in the console.
    std::vector<std::string> ignored;
};

/// Reads the query part of the page's address ("?a&b=c", the "?" optional). Unknown names, a seed
/// that is not a decimal number from 0 to 4294967295, and names given more than once are ignored
/// (and said so): the address is anyone's to type, and only changes what these options change.
PageOptions readPageOptions(std::string_view query);

}  // namespace web
