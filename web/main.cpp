// The page's module: reads the address's options, starts the game and hands its frames to the
// browser's animation frames.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "web/PageOptions.h"
#include "web/WebGame.h"

extern "C" {
// WebPage.js.
char* icicle_page_query();
void icicle_page_ended(int started);
}

namespace {

web::WebGame* g_game = nullptr;

void frame() {
    if (!g_game->frame(emscripten_get_now())) emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    char* query = icicle_page_query();
    const web::PageOptions options = web::readPageOptions(query ? query : "");
    std::free(query);
    g_game = new web::WebGame(options);  // lives as long as the page
    if (!g_game->start()) {
        icicle_page_ended(0);
        return 1;
    }
    // 0 frames per second: one step of the loop per animation frame of the browser.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
