// XML property-list reader: SAX events build a Value tree with a stack of open containers.
#include "engine/io/PropertyList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/SAXParser.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Deeper nesting than any data file needs; bounds the recursion of Value's copy and destruction.
constexpr size_t kMaxDepth = 256;

// Values are built from the inside out: startElement pushes a Frame for a container, endElement
// pops it once its children are in, and add() hands the finished value to the Frame then on top.
// Elements with unknown names, such as an enclosing plist, open no Frame, so their children go to
// whatever encloses them.
class PlistBuilder : public SAXDelegator {
public:
    void startElement(void*, const char* name, const char**) override {
        if (_failed) return;
        _text.clear();
        _inText = false;
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            // Checked before the push, so 256 containers may be open at once and the 257th fails
            // the document.
            if (_stack.size() >= kMaxDepth) return fail("nesting too deep");
            Frame f;
            f.isDict = name[0] == 'd';
            _stack.push_back(std::move(f));
        } else if (isScalar(name)) {
            _inText = true;
        }
    }

    void endElement(void*, const char* name) override {
        if (_failed) return;
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            if (_stack.empty()) return;
            Frame f = std::move(_stack.back());
            _stack.pop_back();
            // The Frame is already off the stack here, so add() sees the parent container, or an
            // empty stack for the root.
            add(f.isDict ? Value(std::move(f.map)) : Value(std::move(f.vec)));
        } else if (std::strcmp(name, "key") == 0) {
            if (!_stack.empty() && _stack.back().isDict) {
                // The key waits in its Frame while the value is read, even through nested
                // containers, which have Frames of their own. A key directly inside an array is
                // ignored.
                _stack.back().key = _text;
                _stack.back().hasKey = true;
            }
        } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
                   std::strcmp(name, "data") == 0) {
            add(Value(_text));
        } else if (std::strcmp(name, "integer") == 0) {
            // strtoll sets errno on overflow but does not clear it on success, so an old error
            // would look like one of its own. A number outside int becomes a double: 3000000000
            // exceeds INT_MAX and is stored as 3000000000.0.
            errno = 0;
            long long v = std::strtoll(_text.c_str(), nullptr, 10);
            if (errno == 0 && v >= INT_MIN && v <= INT_MAX)
                add(Value(static_cast<int>(v)));
            else
                add(Value(std::strtod(_text.c_str(), nullptr)));
        } else if (std::strcmp(name, "real") == 0) {
            add(Value(std::strtod(_text.c_str(), nullptr)));
        } else if (std::strcmp(name, "true") == 0) {
            add(Value(true));
        } else if (std::strcmp(name, "false") == 0) {
            add(Value(false));
        }
        _inText = false;
        _text.clear();
    }

    void textHandler(void*, const char* s, int len) override {
        // Appends, since one run of text may come in several calls.
        if (_inText && !_failed) _text.append(s, static_cast<size_t>(len));
    }

    bool failed() const { return _failed; }
    bool hasRoot() const { return _hasRoot; }
    Value& root() { return _root; }

private:
    struct Frame {
        bool isDict = false;
        ValueMap map;
        ValueVector vec;
        std::string key;
        bool hasKey = false;
    };

    static bool isScalar(const char* name) {
        static const char* const kNames[] = {"key", "string", "integer", "real", "date", "data"};
        for (const char* n : kNames)
            if (std::strcmp(name, n) == 0) return true;
        return false;
    }

    // The parser cannot be stopped from a handler, so later events still arrive and are ignored
    // through _failed.
    void fail(const char* why) {
        log("PropertyList: %s", why);
        _failed = true;
        _stack.clear();
    }

    // Puts a finished value into the innermost open container, or makes it the document's root.
    void add(Value&& v) {
        // Only the first value outside a container becomes the root; later ones are dropped.
        if (_stack.empty()) {
            if (!_hasRoot) {
                _root = std::move(v);
                _hasRoot = true;
            }
            return;
        }
        Frame& f = _stack.back();
        if (!f.isDict) {
            f.vec.push_back(std::move(v));
        } else if (f.hasKey) {
            f.map[f.key] = std::move(v);
            // Each key serves one value: after key a, the integers 1 and 2 leave a = 1 and drop
            // the 2. A repeated key replaces the earlier value.
            f.hasKey = false;
        }
    }

    std::vector<Frame> _stack;
    std::string _text;
    bool _inText = false;
    bool _failed = false;
    bool _hasRoot = false;
    Value _root;
};

}  // namespace

ValueMap readPlistDictionaryFromData(const char* data, size_t length) {
    PlistBuilder builder;
    SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&builder);
    // Both tests are needed: parse() can succeed on well-formed XML that the builder gave up on.
    if (!parser.parse(data, length) || builder.failed()) {
        log("PropertyList: cannot read property list");
        return ValueMap();
    }
    if (!builder.hasRoot() || builder.root().getType() != Value::Type::MAP) {
        log("PropertyList: top level is not a dictionary");
        return ValueMap();
    }
    return std::move(builder.root().asValueMap());
}

ValueMap readPlistDictionary(const std::string& fullPathOrRelative) {
    std::vector<unsigned char> data;
    if (!FileUtils::getInstance()->getFileData(fullPathOrRelative, data)) {
        log("PropertyList: cannot open %s", fullPathOrRelative.c_str());
        return ValueMap();
    }
    // An empty file makes parse() fail, so it too ends as an empty map.
    return readPlistDictionaryFromData(reinterpret_cast<const char*>(data.data()), data.size());
}

}  // namespace engine
