// The numbered save keys: key n is stored as "KEY_n" in the engine's settings store.
#pragma once

#include <string>

#include "app/KZSingleton.h"

class UserDefaultManager : public KZSingleton<UserDefaultManager> {
public:
    ~UserDefaultManager() = default;
    UserDefaultManager(const UserDefaultManager&) = delete;
    UserDefaultManager& operator=(const UserDefaultManager&) = delete;

    /// The store's name of key: "KEY_%d".
    static std::string keyName(int key);
    /// Written through to the store at once.
    void setIntegerForKey(int key, int value);
    /// 0 when absent.
    int getIntegerForKey(int key);
    void setBoolForKey(int key, bool value);
    /// false when absent.
    bool getBoolForKey(int key);
    void setStringForKey(int key, const std::string& value);
    /// Empty when absent.
    std::string getStringForKey(int key);
    /// Whether the engine's settings file exists.
    bool isFileExist();

private:
    friend class KZSingleton<UserDefaultManager>;
    UserDefaultManager() = default;
};
