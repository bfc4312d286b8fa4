// SAX parsing on expat, with entity declarations refused so no document can expand without bound.
#include "engine/io/SAXParser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Lives on runParser's stack and reaches the callbacks through expat's user data pointer, so it is
// valid only while that parse runs.
struct ParseContext {
    SAXParser* owner;
    SAXDelegator* delegator;
    XML_Parser parser;
    bool entityDeclared = false;
};

// Without a delegator the events are dropped, but the document is still parsed and its errors
// still reported.
void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** atts) {
    auto* c = static_cast<ParseContext*>(user);
    if (c->delegator) c->delegator->startElement(c->owner, name, atts);
}

void XMLCALL onEnd(void* user, const XML_Char* name) {
    auto* c = static_cast<ParseContext*>(user);
    if (c->delegator) c->delegator->endElement(c->owner, name);
}

// The text is not null-terminated, and expat may split one run of text over several calls, so a
// delegator must use len and join the pieces itself.
void XMLCALL onText(void* user, const XML_Char* s, int len) {
    auto* c = static_cast<ParseContext*>(user);
    if (c->delegator) c->delegator->textHandler(c->owner, s, len);
}

// Any entity declaration stops the parse: our documents never need them and nested ones can explode.
void XMLCALL onEntityDecl(void* user, const XML_Char* /*entityName*/, int /*isParameterEntity*/,
                          const XML_Char* /*value*/, int /*valueLength*/, const XML_Char* /*base*/,
                          const XML_Char* /*systemId*/, const XML_Char* /*publicId*/,
                          const XML_Char* /*notationName*/) {
    auto* c = static_cast<ParseContext*>(user);
    // Set before stopping so that runParser can tell this refusal from a syntax error. The stop is
    // not resumable and makes the XML_Parse call in progress return an error.
    c->entityDeclared = true;
    XML_StopParser(c->parser, XML_FALSE);
}

// Feeds data in pieces of at most chunkSize bytes; true when the whole document parsed.
bool runParser(SAXParser* owner, SAXDelegator* delegator, const std::string& encoding, const char* data,
               size_t length, size_t chunkSize) {
    // A null encoding leaves the choice to expat, which goes by the document itself.
    XML_Parser parser = XML_ParserCreate(encoding.empty() ? nullptr : encoding.c_str());
    if (!parser) {
        log("SAXParser: cannot create parser");
        return false;
    }
    ParseContext ctx{owner, delegator, parser};
    XML_SetUserData(parser, &ctx);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    XML_SetEntityDeclHandler(parser, onEntityDecl);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // XML_Parse takes its length as an int, hence the upper bound. The lower bound of 1 keeps a
    // chunk size of 0 from looping without progress.
    chunkSize = std::max<size_t>(1, std::min<size_t>(chunkSize, INT_MAX));
    bool ok = true;
    size_t pos = 0;
    // The body runs at least once, so an empty document still gets its final call and fails as
    // having no root element. With length 10 and chunks of 4 the pieces are 4, 4 and 2 bytes, and
    // only the third, where 8 + 2 equals length, is marked last.
    do {
        size_t n = std::min(chunkSize, length - pos);
        bool last = pos + n == length;
        if (XML_Parse(parser, data + pos, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK) {
            ok = false;
            break;
        }
        pos += n;
    } while (pos < length);

    // The error code and line number are read from the parser, so logging has to come before
    // XML_ParserFree.
    if (!ok) {
        if (ctx.entityDeclared)
            log("SAXParser: entity declarations are not allowed (line %lu)",
                static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
        else
            log("SAXParser: %s at line %lu", XML_ErrorString(XML_GetErrorCode(parser)),
                static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
    }
    XML_ParserFree(parser);
    return ok;
}

}  // namespace

// Makes a trial parser and frees it at once; each parse creates its own. On failure the encoding
// set earlier stays in place.
bool SAXParser::init(const char* encoding) {
    std::string enc = encoding ? encoding : "";
    XML_Parser probe = XML_ParserCreate(enc.empty() ? nullptr : enc.c_str());
    if (!probe) return false;
    XML_ParserFree(probe);
    _encoding = enc;
    return true;
}

bool SAXParser::parse(const char* xmlData, size_t length) {
    if (!xmlData) {
        log("SAXParser: no data");
        return false;
    }
    // The whole buffer goes as one chunk, unless it exceeds INT_MAX and runParser splits it.
    return runParser(this, _delegator, _encoding, xmlData, length, length ? length : 1);
}

bool SAXParser::parse(const std::string& fullPath) {
    std::vector<unsigned char> data;
    if (!FileUtils::getInstance()->getFileData(fullPath, data)) {
        log("SAXParser: cannot read %s", fullPath.c_str());
        return false;
    }
    return runParser(this, _delegator, _encoding, reinterpret_cast<const char*>(data.data()), data.size(),
                     data.size() ? data.size() : 1);
}

bool SAXParser::parseInChunks(const char* xmlData, size_t length, size_t chunkSize) {
    if (!xmlData) {
        log("SAXParser: no data");
        return false;
    }
    return runParser(this, _delegator, _encoding, xmlData, length, chunkSize);
}

}  // namespace engine
