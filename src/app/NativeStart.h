// The hook the platform glue calls once when the host loads the library.
#pragma once

class AppDelegate;

/// Logs one debug line under the tag "main" and creates the application object (owned by the
/// glue from then on, which deletes it at process end).
AppDelegate* nativeStart();
