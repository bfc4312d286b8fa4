// Event-driven XML parsing (on pugixml): element starts, ends and text go to a delegator.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// Equality of two element or attribute names, inline: names are short and most differ at their
/// first letter, so this beats a library strcmp.
inline bool sameName(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == '\0') return true;
    return false;
}

/// Receives the parse events; ctx is the SAXParser* doing the parse.
class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    /// An element opens; atts holds name, value, ..., nullptr.
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    /// An element closes.
    virtual void endElement(void* ctx, const char* name) = 0;
    /// Character data; one text run may arrive in several pieces.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

class SAXParser {
public:
    /// Largest document parsed: the parsed tree takes a few times its size.
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{64} << 20;

    /// Chooses the document encoding: "UTF-8" (or US-ASCII, a part of it); false for any other.
    bool init(const char* encoding);
    /// Sets who receives the events (not owned).
    void setDelegator(SAXDelegator* d) { _delegator = d; }
    /// Parses a whole document in memory; false (and a log line) on any XML error.
    bool parse(const char* xmlData, size_t length);
    /// Reads the file through FileUtils and parses it; false if missing or malformed.
    bool parse(const std::string& fullPath);

private:
    std::string _encoding = "UTF-8";
    SAXDelegator* _delegator = nullptr;
};

}  // namespace engine
