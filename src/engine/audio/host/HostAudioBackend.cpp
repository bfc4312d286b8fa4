// Host audio over JNI: each call looks the static method up, calls it and drops its local references;
// a Java exception thrown by the host is cleared so a failing host stays silent.
#include "engine/audio/host/HostAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/FileUtils.h"

namespace engine {

HostAudioBackend::HostAudioBackend(std::string hostClass) : _class(std::move(hostClass)) {}

bool HostAudioBackend::method(JniMethodInfo& info, const char* name, const char* signature) const {
    if (JniHelper::getStaticMethodInfo(info, _class.c_str(), name, signature)) return true;
    if (!_reportedMissing) {
        log("Audio: the host has no %s.%s%s; playing without sound", _class.c_str(), name, signature);
        _reportedMissing = true;
    }
    return false;
}

std::string HostAudioBackend::hostPath(const std::string& path, const char* kind) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) log("Audio: cannot load %s \"%s\": no such file", kind, path.c_str());
    return full;
}

void HostAudioBackend::callVoid(const char* name) {
    JniMethodInfo m;
    if (!method(m, name, "()V")) return;
    JniLocalRef cls(m.env, m.classID);
    m.env->CallStaticVoidMethod(m.classID, m.methodID);
    JniHelper::clearException(m.env);
}

void HostAudioBackend::callPath(const char* name, const std::string& file) {
    JniMethodInfo m;
    if (!method(m, name, "(Ljava/lang/String;)V")) return;
    JniLocalRef cls(m.env, m.classID);
    JniString jfile(m.env, file.c_str());
    m.env->CallStaticVoidMethod(m.classID, m.methodID, jfile.get());
    JniHelper::clearException(m.env);
}

void HostAudioBackend::callVolume(const char* name, float volume) {
    JniMethodInfo m;
    if (!method(m, name, "(F)V")) return;
    JniLocalRef cls(m.env, m.classID);
    m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jfloat>(volume));
    JniHelper::clearException(m.env);
}

void HostAudioBackend::preloadBackgroundMusic(const std::string& path) {
    std::string file = hostPath(path, "music");
    if (!file.empty()) callPath("preloadMusic", file);
}

void HostAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    std::string file = hostPath(path, "music");
    if (file.empty()) {
        stopBackgroundMusic(false);  // a new music replaces the old one even when it cannot play
        return;
    }
    JniMethodInfo m;
    if (!method(m, "playMusic", "(Ljava/lang/String;Z)V")) return;
    JniLocalRef cls(m.env, m.classID);
    JniString jfile(m.env, file.c_str());
    m.env->CallStaticVoidMethod(m.classID, m.methodID, jfile.get(), loop ? JNI_TRUE : JNI_FALSE);
    JniHelper::clearException(m.env);
}

void HostAudioBackend::stopBackgroundMusic(bool releaseData) {
    JniMethodInfo m;
    if (!method(m, "stopMusic", "(Z)V")) return;
    JniLocalRef cls(m.env, m.classID);
    m.env->CallStaticVoidMethod(m.classID, m.methodID, releaseData ? JNI_TRUE : JNI_FALSE);
    JniHelper::clearException(m.env);
}

void HostAudioBackend::pauseBackgroundMusic() {
    callVoid("pauseMusic");
}

void HostAudioBackend::resumeBackgroundMusic() {
    callVoid("resumeMusic");
}

bool HostAudioBackend::isBackgroundMusicPlaying() const {
    JniMethodInfo m;
    if (!method(m, "isMusicPlaying", "()Z")) return false;
    JniLocalRef cls(m.env, m.classID);
    jboolean playing = m.env->CallStaticBooleanMethod(m.classID, m.methodID);
    if (JniHelper::clearException(m.env)) return false;
    return playing == JNI_TRUE;
}

void HostAudioBackend::setBackgroundMusicVolume(float v) {
    _musicVolume = clampVolume(v);
    callVolume("setMusicVolume", _musicVolume);
}

void HostAudioBackend::setEffectsVolume(float v) {
    _effectsVolume = clampVolume(v);
    callVolume("setEffectsVolume", _effectsVolume);
}

unsigned HostAudioBackend::playEffect(std::string_view path, bool loop, float pitch, float pan, float gain) {
    std::string file = hostPath(std::string(path), "effect");
    if (file.empty()) return 0;
    JniMethodInfo m;
    if (!method(m, "playEffect", "(Ljava/lang/String;ZFFF)I")) return 0;
    JniLocalRef cls(m.env, m.classID);
    JniString jfile(m.env, file.c_str());
    jint id = m.env->CallStaticIntMethod(m.classID, m.methodID, jfile.get(), loop ? JNI_TRUE : JNI_FALSE,
                                         static_cast<jfloat>(pitch), static_cast<jfloat>(pan),
                                         static_cast<jfloat>(clampVolume(gain)));
    if (JniHelper::clearException(m.env) || id <= 0) return 0;
    return static_cast<unsigned>(id);
}

void HostAudioBackend::stopEffect(unsigned id) {
    // Ids the host never gave (0, or beyond its int range) name no stream.
    if (id == 0 || id > 0x7fffffffu) return;
    JniMethodInfo m;
    if (!method(m, "stopEffect", "(I)V")) return;
    JniLocalRef cls(m.env, m.classID);
    m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jint>(id));
    JniHelper::clearException(m.env);
}

void HostAudioBackend::pauseAllEffects() {
    callVoid("pauseAllEffects");
}

void HostAudioBackend::resumeAllEffects() {
    callVoid("resumeAllEffects");
}

void HostAudioBackend::preloadEffect(const std::string& path) {
    std::string file = hostPath(path, "effect");
    if (!file.empty()) callPath("preloadEffect", file);
}

void HostAudioBackend::unloadEffect(const std::string& path) {
    std::string file = FileUtils::getInstance()->fullPathForFilename(path);
    if (!file.empty()) callPath("unloadEffect", file);
}

}  // namespace engine
