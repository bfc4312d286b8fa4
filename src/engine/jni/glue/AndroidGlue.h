// The engine's Android entry points call into the game through this one hook.
#pragma once

#include <jni.h>

/// The game's native-start hook: creates the application object. The glue calls it once, before
/// the start-up hook, with the calling thread's environment and the host activity.
void icicleNativeStart(JNIEnv* env, jobject activity);
