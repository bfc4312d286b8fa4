// SAX events from pugixml: the document is parsed in place in one go, then walked in document
// order. pugixml never expands declared entities and is lenient where XML is strict, so the walk
// adds what the reader relies on: entity declarations refused, only the predefined and numeric
// references decoded (an unknown one is an error), valid UTF-8 without control characters,
// attributes named once, and exactly one root element.
#include "engine/io/SAXParser.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr std::size_t kMaxDocumentBytes = SAXParser::kMaxDocumentBytes;

// Whitespace between elements is dropped (no reader of ours looks at it); an element whose only
// content is whitespace still reports it. Entity references are decoded by the walk. As a
// fragment, text outside the root element is kept, for the walk to refuse.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol |
                                   pugi::parse_ws_pcdata_single | pugi::parse_doctype | pugi::parse_fragment;

unsigned long lineAt(const char* data, std::ptrdiff_t offset) {
    unsigned long line = 1;
    for (std::ptrdiff_t i = 0; i < offset; ++i)
        if (data[i] == '\n') ++line;
    return line;
}

// Sixteen bytes side by side (GCC and Clang vector extensions: SSE2 on x86, NEON on ARM).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// True when all sixteen bytes at s are printable ASCII, tab, newline or return.
bool plainAscii16(const unsigned char* s) {
    Bytes16 v;
    std::memcpy(&v, s, sizeof v);
    const auto odd = ((v < 0x20) & (v != '\t') & (v != '\n') & (v != '\r')) | (v >= 0x80);
    uint64_t words[2];
    std::memcpy(words, &odd, sizeof words);
    return (words[0] | words[1]) == 0;
}

// Valid UTF-8 without the control characters XML forbids; the offset of the first bad byte or -1.
std::ptrdiff_t firstInvalidByte(const unsigned char* s, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        if (i + 16 <= n && plainAscii16(s + i)) {
            i += 16;
            continue;
        }
        const unsigned char c = s[i];
        if (c >= 0x20 && c < 0x80) {
            ++i;
            continue;
        }
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r') return static_cast<std::ptrdiff_t>(i);
            ++i;
            continue;
        }
        const std::size_t more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
        if (more == 0 || c > 0xF4 || i + more >= n) return static_cast<std::ptrdiff_t>(i);
        unsigned long cp = c & (0x3F >> more);
        for (std::size_t k = 1; k <= more; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return static_cast<std::ptrdiff_t>(i);
            cp = cp << 6 | (s[i + k] & 0x3F);
        }
        const unsigned long least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE ||
            cp == 0xFFFF)
            return static_cast<std::ptrdiff_t>(i);
        i += more + 1;
    }
    return -1;
}

char* putUtf8(char* out, unsigned long cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | cp >> 6);
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | cp >> 12);
        *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | cp >> 18);
        *out++ = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// One reference after '&' (p points at its first character); the code point, or -1 when it is not
// a predefined or a valid numeric reference. end is left after the ';'.
long reference(const char* p, const char** end) {
    static const struct {
        const char* name;
        char value;
    } kPredefined[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto& e : kPredefined) {
        const std::size_t n = std::strlen(e.name);
        if (std::strncmp(p, e.name, n) == 0) {
            *end = p + n;
            return e.value;
        }
    }
    if (*p != '#') return -1;
    const bool hex = p[1] == 'x';
    const char* q = p + (hex ? 2 : 1);
    unsigned long cp = 0;
    const char* digits = q;
    for (; *q != ';'; ++q) {
        int d = *q >= '0' && *q <= '9'          ? *q - '0'
                : hex && *q >= 'a' && *q <= 'f' ? *q - 'a' + 10
                : hex && *q >= 'A' && *q <= 'F' ? *q - 'A' + 10
                                                : -1;
        if (d < 0 || cp > 0x10FFFF) return -1;
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
    }
    if (q == digits || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF ||
        (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r'))
        return -1;
    *end = q + 1;
    return static_cast<long>(cp);
}

// Decodes the references of a string of the in-place buffer where it lies (it only shrinks);
// false on an unknown or malformed one.
bool decodeInPlace(const char* text) {
    char* out = const_cast<char*>(std::strchr(text, '&'));
    if (!out) return true;
    const char* in = out;
    while (*in) {
        if (*in != '&') {
            *out++ = *in++;
            continue;
        }
        const char* after = nullptr;
        const long cp = reference(in + 1, &after);
        if (cp < 0) return false;
        out = putUtf8(out, static_cast<unsigned long>(cp));
        in = after;
    }
    *out = '\0';
    return true;
}

// The first '<' or '&' of an attribute value, or null; values are short, so a plain loop beats strpbrk.
const char* firstMarkup(const char* s) {
    for (; *s; ++s)
        if (*s == '<' || *s == '&') return s;
    return nullptr;
}

class Walk {
public:
    Walk(SAXParser* owner, SAXDelegator* delegator, const char* data)
        : _owner(owner), _d(delegator), _data(data) {
        _atts.reserve(32);
    }

    // Checks, then reports every node in document order; false (and a log line) on the first fault.
    bool run(const pugi::xml_document& doc) {
        int roots = 0;
        for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_element) ++roots;
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                return fail(n, "text outside the root element");
            if (n.type() == pugi::node_doctype && std::strstr(n.value(), "<!ENTITY"))
                return fail(n, "entity declarations are not allowed");
        }
        if (roots == 0) return fail(doc, "no element found");
        if (roots > 1) return fail(doc.last_child(), "junk after document element");
        for (pugi::xml_node n = doc.first_child(); n;) {
            if (n.type() == pugi::node_element) {
                if (!start(n)) return false;
                if (pugi::xml_node child = n.first_child()) {
                    n = child;
                    continue;
                }
                if (_d) _d->endElement(_owner, n.name());
            } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                if (n.type() == pugi::node_pcdata && !decodeInPlace(n.value()))
                    return fail(n, "undefined entity");
                if (_d) _d->textHandler(_owner, n.value(), static_cast<int>(std::strlen(n.value())));
            }
            while (!n.next_sibling()) {
                n = n.parent();
                if (n.type() == pugi::node_document) return true;
                if (_d) _d->endElement(_owner, n.name());
            }
            n = n.next_sibling();
        }
        return true;
    }

private:
    bool start(const pugi::xml_node& element) {
        _atts.clear();
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
            const char* name = a.name();
            for (std::size_t k = 0; k < _atts.size(); k += 2)
                if (sameName(_atts[k], name)) return fail(element, "duplicate attribute");
            if (const char* special = firstMarkup(a.value())) {
                if (std::strchr(special, '<')) return fail(element, "'<' in an attribute value");
                if (!decodeInPlace(special)) return fail(element, "undefined entity");
            }
            _atts.push_back(name);
            _atts.push_back(a.value());
        }
        _atts.push_back(nullptr);
        if (_d) _d->startElement(_owner, element.name(), _atts.data());
        return true;
    }

    bool fail(const pugi::xml_node& at, const char* what) {
        const std::ptrdiff_t offset = at.offset_debug();
        log("SAXParser: %s at line %lu", what, lineAt(_data, offset < 0 ? 0 : offset));
        return false;
    }

    SAXParser* _owner;
    SAXDelegator* _d;
    const char* _data;
    std::vector<const char*> _atts;  // name, value, ..., nullptr
};

// Parses buffer, a copy of original (length bytes) that pugixml keeps its strings in and changes.
bool parseCopy(SAXParser* owner, SAXDelegator* delegator, const char* original, char* buffer,
               std::size_t length) {
    if (length > kMaxDocumentBytes) {
        log("SAXParser: document of %zu bytes refused (at most %zu)", length, kMaxDocumentBytes);
        return false;
    }
    const std::ptrdiff_t bad = firstInvalidByte(reinterpret_cast<const unsigned char*>(original), length);
    if (bad >= 0) {
        log("SAXParser: not well-formed (invalid character) at line %lu", lineAt(original, bad));
        return false;
    }
    if (length == 0) {
        log("SAXParser: no element found at line 1");
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result result =
        doc.load_buffer_inplace(buffer, length, kParseOptions, pugi::encoding_utf8);
    if (!result) {
        log("SAXParser: %s at line %lu", result.description(), lineAt(original, result.offset));
        return false;
    }
    return Walk(owner, delegator, original).run(doc);
}

}  // namespace

bool SAXParser::init(const char* encoding) {
    // Documents are read as UTF-8 (of which US-ASCII is a part).
    const std::string enc = encoding ? encoding : "";
    if (!enc.empty() && enc != "UTF-8" && enc != "utf-8" && enc != "US-ASCII") return false;
    _encoding = enc;
    return true;
}

bool SAXParser::parse(const char* xmlData, size_t length) {
    if (!xmlData) {
        log("SAXParser: no data");
        return false;
    }
    // One working copy per thread, kept: a fresh one for every small document costs a large
    // allocation each time. A nested parse (an external tileset) gets its own.
    thread_local std::vector<char> scratch;
    thread_local bool scratchInUse = false;
    std::vector<char> own;
    std::vector<char>& buffer = scratchInUse ? own : scratch;
    const bool borrowed = &buffer == &scratch;
    if (borrowed) scratchInUse = true;
    buffer.assign(xmlData, xmlData + length);
    const bool ok = parseCopy(this, _delegator, xmlData, buffer.data(), length);
    if (borrowed) scratchInUse = false;
    return ok;
}

bool SAXParser::parse(const std::string& fullPath) {
    std::vector<unsigned char> data;
    if (!FileUtils::getInstance()->getFileData(fullPath, data)) {
        log("SAXParser: cannot read %s", fullPath.c_str());
        return false;
    }
    const char* original = reinterpret_cast<const char*>(data.data());
    return parse(original, data.size());
}

}  // namespace engine
