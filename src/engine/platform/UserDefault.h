// The key-value settings store: one XML file in the writable directory, every change saved atomically;
// a batch saves several changes as one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "engine/io/SAXParser.h"

namespace engine {

class UserDefault {
public:
    /// The store, opened from <writable>/UserDefault.xml on first use.
    static UserDefault* getInstance();
    /// Drops the instance; the next getInstance re-reads the file (from the writable path of that moment).
    static void destroyInstance();

    /// Integer entry, or defaultValue when the key is absent.
    int getIntegerForKey(const char* key, int defaultValue = 0);
    /// Stores an integer entry and saves the file at once.
    void setIntegerForKey(const char* key, int value);
    /// Boolean entry, or defaultValue when the key is absent.
    bool getBoolForKey(const char* key, bool defaultValue = false);
    /// Stores a boolean entry and saves the file at once.
    void setBoolForKey(const char* key, bool value);
    /// String entry, or defaultValue when the key is absent.
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");
    /// Stores a string entry and saves the file at once.
    void setStringForKey(const char* key, const std::string& value);

    /// Holds the store's saves while it lives: the changes made meanwhile are applied in memory at
    /// once and reach the disk together in one save when the outermost batch ends, so a crash leaves
    /// either all of them or none. A batch that changed nothing writes nothing.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    /// True when the settings file exists in the current writable directory.
    static bool isXMLFileExist();
    /// Path of the settings file in the current writable directory.
    static std::string getXMLFilePath();
    /// The entries of the settings file at path as the store reads them, without opening the store;
    /// false when the file is missing or unreadable.
    static bool readFile(const std::string& path, std::map<std::string, std::string>& entries);
    /// Largest settings file the store reads (the XML parser's bound); a larger one is refused
    /// before any of it is read, as unreadable.
    static constexpr std::size_t kMaxFileBytes = SAXParser::kMaxDocumentBytes;
    /// True when the file at path exists and holds at most kMaxFileBytes; asks the file system
    /// only (a sparse file of gigabytes costs nothing to ask about).
    static bool isWithinSizeBound(const std::string& path);

    /// The system calls a save goes through; tests replace them to inject failures.
    struct FileOps {
        int (*open)(const char* path, int flags, mode_t mode);
        ssize_t (*write)(int fd, const void* buf, size_t count);
        int (*fsync)(int fd);
        int (*close)(int fd);
        int (*rename)(const char* from, const char* to);
        /// Makes a rename in the directory durable (open, fsync, close of the directory).
        int (*syncDirectory)(const char* dir);
    };
    /// The real system calls, for tests that override only some of them.
    static const FileOps& realFileOps();
    /// Replaces the file operations used by saves; nullptr restores the real ones.
    static void setFileOpsForTesting(const FileOps* ops);

    /// Called after every save that reached the disk (the file and the attempt at its backup done),
    /// once per save: a host whose files live in memory until it copies them out (the browser's
    /// IndexedDB) copies them then. Empty for none.
    static void setSavedHook(std::function<void()> hook);

    /// True when the last save reached the disk (false while a failed change waits for the next save).
    bool isSaved() const { return !_dirty; }

private:
    explicit UserDefault(const std::string& path);
    void load();
    void reportUnwritableFolder();
    bool save();
    bool writeFileAtomically(const std::string& target, const std::string& content, std::string& why);
    void setRaw(const char* key, const std::string& value);
    void endBatch();
    const std::string* find(const char* key) const;

    std::string _path;
    std::string _tempTag;  // in the names of this store's temporary files
    std::map<std::string, std::string> _entries;
    bool _dirty = false;
    int _batchDepth = 0;
    bool _batchChanged = false;
    bool _failureReported = false;  // the current run of failed saves has been reported once
    bool _backupStale = false;      // the last backup refresh failed (and was reported)
};

}  // namespace engine
