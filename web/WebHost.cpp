// Analytics lines to the console, as the desktop writes them to its file.
#include "web/WebHost.h"

#include <emscripten/console.h>

#include <string>

namespace web {

namespace {
void console(const std::string& line) {
    emscripten_console_log(("analytics " + line).c_str());
}
}  // namespace

void WebHost::GA_TrackScene(const char* name) {
    console("{\"type\":\"scene\",\"name\":" + jsonString(name) + "}");
}

void WebHost::GA_TrackEvent(const char* category, const char* action, const char* label, int value) {
    console("{\"type\":\"event\",\"category\":" + jsonString(category) + ",\"action\":" + jsonString(action) +
            ",\"label\":" + jsonString(label) + ",\"value\":" + std::to_string(value) + "}");
}

}  // namespace web
