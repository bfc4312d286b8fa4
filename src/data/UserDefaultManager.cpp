// Numbered save keys over the engine's settings store.
#include "data/UserDefaultManager.h"

#include <cstdio>

#include "engine/platform/UserDefault.h"

namespace {
engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}
}  // namespace

std::string UserDefaultManager::keyName(int key) {
    // Room for the longest name: 4 characters of prefix, up to 11 for a negative int such as
    // -2147483648, and the terminator make 16.
    char name[24];
    std::snprintf(name, sizeof name, "KEY_%d", key);
    return name;
}

void UserDefaultManager::setIntegerForKey(int key, int value) {
    // The temporary string from keyName lives until the end of the full expression, so the pointer
    // stays valid for the whole call. Do not split it into a saved c_str() pointer.
    store()->setIntegerForKey(keyName(key).c_str(), value);
}

int UserDefaultManager::getIntegerForKey(int key) {
    return store()->getIntegerForKey(keyName(key).c_str(), 0);
}

void UserDefaultManager::setBoolForKey(int key, bool value) {
    store()->setBoolForKey(keyName(key).c_str(), value);
}

bool UserDefaultManager::getBoolForKey(int key) {
    return store()->getBoolForKey(keyName(key).c_str(), false);
}

void UserDefaultManager::setStringForKey(int key, const std::string& value) {
    store()->setStringForKey(keyName(key).c_str(), value);
}

std::string UserDefaultManager::getStringForKey(int key) {
    return store()->getStringForKey(keyName(key).c_str(), "");
}

bool UserDefaultManager::isFileExist() {
    return engine::UserDefault::isXMLFileExist();
}
