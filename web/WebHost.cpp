// Analytics lines to the console, as the desktop writes them to its file.
#include "web/WebHost.h"

#include <emscripten/console.h>

namespace web {

void WebHost::writeAnalytics(const std::string& line) {
    emscripten_console_log(("analytics " + line).c_str());
}

}  // namespace web
