// The game's native-start hook as the engine glue calls it: the JNI host, then the application object.
#include "engine/jni/glue/AndroidGlue.h"

#include "app/NativeStart.h"
#include "platform/android/AndroidHost.h"
#include "platform/platformHelper.h"

void icicleNativeStart(JNIEnv*, jobject) {
    static AndroidHost host;
    platformHelper::setHost(&host);
    nativeStart();
}
