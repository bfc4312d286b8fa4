// The settings store: entries in memory, saved whole on every change (or once per batch) through
// write-temp/fsync/rename/directory sync, with a last-good backup and unreadable files kept aside
// instead of overwritten.
#include "engine/platform/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/SAXParser.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

const char* const kFileName = "UserDefault.xml";
const char* const kRootElement = "userDefaultRoot";

int realOpen(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t realWrite(int fd, const void* buf, size_t count) {
    return ::write(fd, buf, count);
}
int realFsync(int fd) {
    return ::fsync(fd);
}
int realClose(int fd) {
    return ::close(fd);
}
int realRename(const char* from, const char* to) {
    return ::rename(from, to);
}
int realSyncDirectory(const char* dir) {
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = ::fsync(fd);
    int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return result;
}

const UserDefault::FileOps kRealOps = {realOpen,  realWrite,  realFsync,
                                       realClose, realRename, realSyncDirectory};
const UserDefault::FileOps* s_ops = &kRealOps;

std::function<void()>& savedHook() {
    static std::function<void()> hook;
    return hook;
}

UserDefault* s_instance = nullptr;

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// True when s is UTF-8 made only of characters XML 1.0 can carry (in an attribute, via escapes).
bool isXmlSafe(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size();
    for (size_t i = 0; i < n;) {
        unsigned c = p[i];
        unsigned cp;
        size_t len;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            i += 1;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static const unsigned kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[len] || cp > 0x10FFFF) return false;  // overlong or out of range
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return false;
        i += len;
    }
    return true;
}

void appendEscaped(std::string& out, const std::string& s) {
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // Character references survive attribute-value normalisation; raw ones become spaces.
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                out += ch;
                break;
        }
    }
}

std::string base64Encode(const std::string& in) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < in.size()) {
        unsigned v = p[i] << 16;
        if (i + 1 < in.size()) v |= p[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// One attribute: name="escaped" for XML-safe text, name64="base64" for anything else.
void appendAttribute(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    if (isXmlSafe(value)) {
        out += "=\"";
        appendEscaped(out, value);
    } else {
        out += "64=\"";
        out += base64Encode(value);
    }
    out += '"';
}

std::string serialize(const std::map<std::string, std::string>& entries) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<";
    out += kRootElement;
    out += ">\n";
    for (const auto& kv : entries) {
        out += "  <entry";
        appendAttribute(out, "key", kv.first);
        appendAttribute(out, "value", kv.second);
        out += "/>\n";
    }
    out += "</";
    out += kRootElement;
    out += ">\n";
    return out;
}

// Reads the store's document; rejects anything that is not a complete, well-formed store file.
class StoreReader : public SAXDelegator {
public:
    explicit StoreReader(std::map<std::string, std::string>& entries) : _entries(entries) {}

    void startElement(void*, const char* name, const char** atts) override {
        ++_depth;
        if (_depth == 1) {
            _sawRoot = std::strcmp(name, kRootElement) == 0;
            return;
        }
        if (_depth != 2 || std::strcmp(name, "entry") != 0) return;
        std::string key, value;
        bool hasKey = false, hasValue = false;
        for (const char** a = atts; a && a[0] && a[1]; a += 2) {
            if (std::strcmp(a[0], "key") == 0) {
                key = a[1];
                hasKey = true;
            } else if (std::strcmp(a[0], "key64") == 0) {
                hasKey = decode(a[1], key);
            } else if (std::strcmp(a[0], "value") == 0) {
                value = a[1];
                hasValue = true;
            } else if (std::strcmp(a[0], "value64") == 0) {
                hasValue = decode(a[1], value);
            }
        }
        if (hasKey && hasValue)
            _entries[key] = value;
        else
            _badEntry = true;
    }
    void endElement(void*, const char*) override { --_depth; }
    void textHandler(void*, const char*, int) override {}

    bool valid() const { return _sawRoot && !_badEntry; }

private:
    static bool decode(const char* text, std::string& out) {
        std::vector<unsigned char> bytes;
        size_t len = std::strlen(text);
        if (!base64Decode(text, len, bytes, len)) return false;
        out.assign(bytes.begin(), bytes.end());
        return true;
    }

    std::map<std::string, std::string>& _entries;
    int _depth = 0;
    bool _sawRoot = false;
    bool _badEntry = false;
};

enum class ReadResult { Missing, Ok, Unreadable };

ReadResult readStoreFile(const std::string& path, std::map<std::string, std::string>& entries,
                         std::string& why) {
    if (!pathExists(path)) return ReadResult::Missing;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    // The size is asked before reading: a huge (or sparse) file would otherwise be read whole,
    // only to be refused by the parser. Reading stops past the bound too, in case the file grows.
    const std::string tooLarge = "larger than " + std::to_string(UserDefault::kMaxFileBytes) + " bytes";
    struct stat st;
    if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > UserDefault::kMaxFileBytes) {
        why = tooLarge;
        ::close(fd);
        return ReadResult::Unreadable;
    }
    std::string data;
    char buf[16 * 1024];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::Unreadable;
        }
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > UserDefault::kMaxFileBytes) {
            why = tooLarge;
            ::close(fd);
            return ReadResult::Unreadable;
        }
    }
    ::close(fd);
    if (data.empty()) {
        why = "empty file";
        return ReadResult::Unreadable;
    }
    std::map<std::string, std::string> parsed;
    StoreReader reader(parsed);
    SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&reader);
    if (!parser.parse(data.data(), data.size())) {
        why = "not well-formed XML (truncated or damaged)";
        return ReadResult::Unreadable;
    }
    if (!reader.valid()) {
        why = "not a settings document";
        return ReadResult::Unreadable;
    }
    entries.swap(parsed);
    return ReadResult::Ok;
}

// Moves an unreadable file to <path>.corrupt-<n> (first free n) so nothing overwrites it.
void keepAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (pathExists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            warn("UserDefault: kept unreadable %s as %s", path.c_str(), aside.c_str());
        } else {
            warn("UserDefault: cannot move unreadable %s aside: %s", path.c_str(), std::strerror(errno));
        }
        return;
    }
    warn("UserDefault: too many kept-aside copies of %s", path.c_str());
}

// Temporary files are "<file>.tmp-<pid>-<tag>": the writer's process and a tag drawn once per store,
// which keeps two stores apart where processes share an id (the browser's tabs all have one).
const char* const kTempSuffix = ".tmp";

std::string drawTag() {
    std::random_device device;
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(device()));
    return tag;
}

// Whether the writer of the temporary file "<file>.tmp<rest>" has gone, so that its save can never
// be finished: rest is "-<pid>-<tag>", or empty in the name older versions used. A process that
// cannot be asked about is taken to be running.
bool writerGone(const std::string& rest) {
    if (rest.empty()) return true;
    if (rest[0] != '-') return false;
    char* end = nullptr;
    errno = 0;
    long pid = std::strtol(rest.c_str() + 1, &end, 10);
    if (errno != 0 || end == rest.c_str() + 1 || *end != '-' || pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the unfinished saves of target whose writers have gone.
void removeLeftovers(const std::string& target) {
    const std::string folder = directoryOf(target);
    const std::string base = target.substr(target.rfind('/') + 1) + kTempSuffix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> gone;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, base.size(), base) == 0 && writerGone(name.substr(base.size())))
            gone.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& tmp : gone) {
        warn("UserDefault: discarding unfinished save %s", tmp.c_str());
        ::unlink(tmp.c_str());
    }
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!s_instance) s_instance = new UserDefault(getXMLFilePath());
    return s_instance;
}

void UserDefault::destroyInstance() {
    if (s_instance && s_instance->_dirty) s_instance->save();
    delete s_instance;
    s_instance = nullptr;
}

std::string UserDefault::getXMLFilePath() {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

bool UserDefault::isXMLFileExist() {
    return pathExists(getXMLFilePath());
}

bool UserDefault::isWithinSizeBound(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_size) <= kMaxFileBytes;
}

bool UserDefault::readFile(const std::string& path, std::map<std::string, std::string>& entries) {
    std::string why;
    return readStoreFile(path, entries, why) == ReadResult::Ok;
}

const UserDefault::FileOps& UserDefault::realFileOps() {
    return kRealOps;
}

void UserDefault::setSavedHook(std::function<void()> hook) {
    savedHook() = std::move(hook);
}

void UserDefault::setFileOpsForTesting(const FileOps* ops) {
    s_ops = ops ? ops : &kRealOps;
}

UserDefault::UserDefault(const std::string& path) : _path(path), _tempTag(drawTag()) {
    reportUnwritableFolder();
    load();
}

// Said once when the store opens, so a player whose progress cannot be kept learns it at start
// and not from a line at every change.
void UserDefault::reportUnwritableFolder() {
    const std::string folder = directoryOf(_path);
    struct stat st;
    // A file in the folder's place is said in the system's words, as every other reason is.
    int error = 0;
    if (::stat(folder.c_str(), &st) != 0 || (S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK) != 0))
        error = errno;
    else if (!S_ISDIR(st.st_mode))
        error = ENOTDIR;
    if (error == 0) return;
    warn("UserDefault: cannot write settings in %s (%s); progress will not be kept until it can be written",
         folder.c_str(), std::strerror(error));
    _failureReported = true;
}

void UserDefault::load() {
    const std::string backup = _path + ".bak";
    // A temporary file is only ever an uncommitted save: the file it was meant to replace is current.
    // Another process's may still be on its way to its rename, so only those of gone ones go.
    removeLeftovers(_path);
    removeLeftovers(backup);

    std::string why;
    ReadResult main = readStoreFile(_path, _entries, why);
    if (main == ReadResult::Ok) return;
    if (main == ReadResult::Unreadable) {
        warn("UserDefault: cannot read %s (%s)", _path.c_str(), why.c_str());
        keepAside(_path);
    }

    std::string backupWhy;
    ReadResult bak = readStoreFile(backup, _entries, backupWhy);
    if (bak == ReadResult::Ok) {
        warn("UserDefault: restored settings from backup %s", backup.c_str());
        save();
        return;
    }
    if (bak == ReadResult::Unreadable) {
        warn("UserDefault: cannot read backup %s (%s)", backup.c_str(), backupWhy.c_str());
        keepAside(backup);
    }
    _entries.clear();
    if (main == ReadResult::Unreadable || bak == ReadResult::Unreadable)
        warn("UserDefault: no readable settings left; starting with defaults");
}

const std::string* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

void UserDefault::setRaw(const char* key, const std::string& value) {
    if (!key) return;
    if (_batchDepth > 0) {
        auto it = _entries.find(key);
        if (it != _entries.end() && it->second == value) return;
        _entries[key] = value;
        _batchChanged = true;
        return;
    }
    _entries[key] = value;
    save();
}

UserDefault::Batch::Batch() {
    ++UserDefault::getInstance()->_batchDepth;
}

UserDefault::Batch::~Batch() {
    UserDefault::getInstance()->endBatch();
}

void UserDefault::endBatch() {
    if (_batchDepth == 0 || --_batchDepth > 0) return;
    if (_batchChanged || _dirty) save();
    _batchChanged = false;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const std::string* v = find(key);
    return v ? static_cast<int>(std::strtol(v->c_str(), nullptr, 10)) : defaultValue;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    setRaw(key, std::to_string(value));
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const std::string* v = find(key);
    return v ? *v == "true" : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    setRaw(key, value ? "true" : "false");
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const std::string* v = find(key);
    return v ? *v : defaultValue;
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    setRaw(key, value);
}

bool UserDefault::save() {
    const std::string content = serialize(_entries);
    std::string why;
    if (!writeFileAtomically(_path, content, why)) {
        _dirty = true;
        // One line per run of failures: a full disk or a read-only folder fails every change alike.
        if (!_failureReported)
            warn(
                "UserDefault: cannot save settings in %s (%s); progress is kept in memory and will not be "
                "kept until it can be written",
                directoryOf(_path).c_str(), why.c_str());
        _failureReported = true;
        return false;
    }
    if (_failureReported) warn("UserDefault: settings saved again in %s", directoryOf(_path).c_str());
    _dirty = false;
    _failureReported = false;
    // The backup follows the main file; if this fails the main file is still current and complete.
    const bool backupSaved = writeFileAtomically(_path + ".bak", content, why);
    if (!backupSaved && !_backupStale)
        warn("UserDefault: could not refresh backup %s.bak (%s)", _path.c_str(), why.c_str());
    _backupStale = !backupSaved;
    if (savedHook()) savedHook()();
    return true;
}

// Writes content to target through a temporary file; on failure why says which step failed and how.
bool UserDefault::writeFileAtomically(const std::string& target, const std::string& content,
                                      std::string& why) {
    // Named for this process and this store, so no other ever removes or renames it.
    const std::string tmp = target + kTempSuffix + "-" + std::to_string(::getpid()) + "-" + _tempTag;
    const FileOps& ops = *s_ops;
    const char* step = "open";
    int fd = ops.open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    size_t done = 0;
    while (ok && done < content.size()) {
        ssize_t n = ops.write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            step = "write";
            if (n == 0) errno = EIO;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (ok && ops.fsync(fd) != 0) {
        step = "fsync";
        ok = false;
    }
    int savedErrno = errno;
    if (fd >= 0 && ops.close(fd) != 0 && ok) {
        step = "close";
        savedErrno = errno;
        ok = false;
    }
    if (ok && ops.rename(tmp.c_str(), target.c_str()) != 0) {
        step = "rename";
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        why = std::string(step) + " of " + tmp + " failed: " + std::strerror(savedErrno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable; until then a power loss may bring back the old file.
    if (ops.syncDirectory(directoryOf(target).c_str()) != 0) {
        why = "directory sync of " + directoryOf(target) + " failed: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine
