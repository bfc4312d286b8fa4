// The native-start hook.
#include "app/NativeStart.h"

#include "app/AppDelegate.h"
#include "engine/log/AndroidLog.h"

// Logs a line, then hands the caller a newly allocated application object.
AppDelegate* nativeStart() {
    engine::androidLogDebug("main", "nativeStart: creating the application");
    return new AppDelegate();
}
