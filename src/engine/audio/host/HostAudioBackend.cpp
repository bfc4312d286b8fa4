// Host audio over JNI: each call looks the static method up, calls it and drops its local references;
// a Java exception thrown by the host is cleared so a failing host stays silent.
#include "engine/audio/host/HostAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/jni/HostContract.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// Fills info for the caller to use only when this returns true. The reported flag is shared by all
// calls: once one missing method has been logged, a different missing method fails without a line.
// The flag is mutable because the const isBackgroundMusicPlaying also comes through here.
bool HostAudioBackend::method(JniMethodInfo& info, HostCall call) const {
    const HostMethod& m = hostMethod(call);
    if (JniHelper::getStaticMethodInfo(info, m.javaClass, m.name, m.signature)) return true;
    if (!_reportedMissing) {
        log("Audio: the host has no %s.%s%s; playing without sound", m.javaClass, m.name, m.signature);
        _reportedMissing = true;
    }
    return false;
}

// An empty result is the only sign of a missing file, so callers test it before going to the host.
// kind appears only in the log line.
std::string HostAudioBackend::hostPath(const std::string& path, const char* kind) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) log("Audio: cannot load %s \"%s\": no such file", kind, path.c_str());
    return full;
}

void HostAudioBackend::callVoid(HostCall call) {
    JniMethodInfo m;
    if (!method(m, call)) return;
    // Made only after the lookup succeeded, because until then there is no class reference to
    // drop.
    JniLocalRef cls(m.env, m.classID);
    m.env->CallStaticVoidMethod(m.classID, m.methodID);
    // JNI permits very few calls while an exception is pending, so it is cleared before anything
    // else uses the env.
    JniHelper::clearException(m.env);
}

// file must already be resolved by the caller; it goes to the host as it is. Serves the host
// methods that take a single string.
void HostAudioBackend::callPath(HostCall call, const std::string& file) {
    JniMethodInfo m;
    if (!method(m, call)) return;
    JniLocalRef cls(m.env, m.classID);
    JniString jfile(m.env, file.c_str());
    m.env->CallStaticVoidMethod(m.classID, m.methodID, jfile.get());
    JniHelper::clearException(m.env);
}

// Both callers clamp the volume before passing it, so the host receives a value in 0..1.
void HostAudioBackend::callVolume(HostCall call, float volume) {
    JniMethodInfo m;
    if (!method(m, call)) return;
    JniLocalRef cls(m.env, m.classID);
    m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jfloat>(volume));
    JniHelper::clearException(m.env);
}

void HostAudioBackend::preloadBackgroundMusic(const std::string& path) {
    std::string file = hostPath(path, "music");
    if (!file.empty()) callPath(HostCall::PreloadMusic, file);
}

void HostAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    // Resolved before the method lookup, so a missing file still stops the old music through the
    // host's stop method.
    std::string file = hostPath(path, "music");
    if (file.empty()) {
        stopBackgroundMusic(false);  // a new music replaces the old one even when it cannot play
        return;
    }
    JniMethodInfo m;
    if (!method(m, HostCall::PlayMusic)) return;
    JniLocalRef cls(m.env, m.classID);
    JniString jfile(m.env, file.c_str());
    // The arguments are variadic and the compiler does not check them against the Java method;
    // their order and types must follow the signature in the host contract. The same holds for the
    // other calls here.
    m.env->CallStaticVoidMethod(m.classID, m.methodID, jfile.get(), loop ? JNI_TRUE : JNI_FALSE);
    JniHelper::clearException(m.env);
}

void HostAudioBackend::stopBackgroundMusic(bool releaseData) {
    JniMethodInfo m;
    if (!method(m, HostCall::StopMusic)) return;
    JniLocalRef cls(m.env, m.classID);
    m.env->CallStaticVoidMethod(m.classID, m.methodID, releaseData ? JNI_TRUE : JNI_FALSE);
    JniHelper::clearException(m.env);
}

void HostAudioBackend::pauseBackgroundMusic() {
    callVoid(HostCall::PauseMusic);
}

void HostAudioBackend::resumeBackgroundMusic() {
    callVoid(HostCall::ResumeMusic);
}

bool HostAudioBackend::isBackgroundMusicPlaying() const {
    JniMethodInfo m;
    if (!method(m, HostCall::IsMusicPlaying)) return false;
    JniLocalRef cls(m.env, m.classID);
    jboolean playing = m.env->CallStaticBooleanMethod(m.classID, m.methodID);
    // After an exception the returned value means nothing, so the answer is false rather than
    // whatever playing holds.
    if (JniHelper::clearException(m.env)) return false;
    return playing == JNI_TRUE;
}

void HostAudioBackend::setBackgroundMusicVolume(float v) {
    // Kept on this side so that the getter answers without a JNI call, and kept even when the host
    // cannot be reached. 1.5 is stored as 1 and NaN as 0.
    _musicVolume = clampVolume(v);
    callVolume(HostCall::SetMusicVolume, _musicVolume);
}

void HostAudioBackend::setEffectsVolume(float v) {
    _effectsVolume = clampVolume(v);
    callVolume(HostCall::SetEffectsVolume, _effectsVolume);
}

unsigned HostAudioBackend::playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) {
    std::string file = hostPath(std::string(path), "effect");
    if (file.empty()) return 0;
    JniMethodInfo m;
    if (!method(m, HostCall::PlayEffect)) return 0;
    JniLocalRef cls(m.env, m.classID);
    JniString jfile(m.env, file.c_str());
    // Only the gain is limited, so 2 arrives as 1; pitch and pan reach the host as given.
    jint id = m.env->CallStaticIntMethod(m.classID, m.methodID, jfile.get(), loop ? JNI_TRUE : JNI_FALSE,
                                         static_cast<jfloat>(pitch), static_cast<jfloat>(pan),
                                         static_cast<jfloat>(clampVolume(gain)));
    // clearException stands first so that it runs whatever the id is. Zero and negative ids become
    // 0; without the test, -1 would turn into 4294967295 and look like a real stream.
    if (JniHelper::clearException(m.env) || id <= 0) return 0;
    return static_cast<unsigned>(id);
}

void HostAudioBackend::stopEffect(unsigned id) {
    // Ids the host never gave (0, or beyond its int range) name no stream.
    if (id == 0 || id > 0x7fffffffu) return;
    JniMethodInfo m;
    if (!method(m, HostCall::StopEffect)) return;
    JniLocalRef cls(m.env, m.classID);
    // The range test above makes this cast exact: 0x7fffffff is the largest jint.
    m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jint>(id));
    JniHelper::clearException(m.env);
}

void HostAudioBackend::pauseAllEffects() {
    callVoid(HostCall::PauseAllEffects);
}

void HostAudioBackend::resumeAllEffects() {
    callVoid(HostCall::ResumeAllEffects);
}

void HostAudioBackend::preloadEffect(const std::string& path) {
    std::string file = hostPath(path, "effect");
    if (!file.empty()) callPath(HostCall::PreloadEffect, file);
}

void HostAudioBackend::unloadEffect(const std::string& path) {
    // Resolved directly instead of through hostPath, so unloading a file that does not exist
    // passes without that function's log line.
    std::string file = FileUtils::getInstance()->fullPathForFilename(path);
    if (!file.empty()) callPath(HostCall::UnloadEffect, file);
}

}  // namespace engine
