// Process-wide single instances created on first use and deleted at teardown (main thread only).
#pragma once

template <typename T>
class KZSingleton {
public:
    /// The instance, constructed on first use.
    static T* getInstance() {
        if (!s_instance) s_instance = new T();
        return s_instance;
    }
    /// The instance if it was ever created and not yet destroyed, else null.
    static T* getInstanceIfExists() { return s_instance; }
    /// Deletes the instance if it exists; a later getInstance builds a new one.
    static void destroyInstance() {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

protected:
    KZSingleton() = default;
    ~KZSingleton() = default;

private:
    static inline T* s_instance = nullptr;
};
