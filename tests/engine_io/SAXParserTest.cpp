// SAX parser: events, malformed documents and entity declarations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/SAXParser.h"
#include "tests/support/TempDir.h"

namespace {

// Records the events as one string; adjacent text pieces are merged.
class Recorder : public engine::SAXDelegator {
public:
    // Writes the tag without quotes, so x="5" y="-3" on an object becomes <object x=5 y=-3>. The
    // attributes arrive as name and value pointers in turn, ended by a null; a null list is
    // accepted too.
    void startElement(void* ctx, const char* name, const char** atts) override {
        lastCtx = ctx;
        trace += "<";
        trace += name;
        for (const char** a = atts; a && *a; a += 2) trace += std::string(" ") + a[0] + "=" + a[1];
        trace += ">";
    }
    void endElement(void*, const char* name) override { trace += std::string("</") + name + ">"; }
    // Text comes with a length, so it is appended by length and not as a zero-terminated string.
    void textHandler(void*, const char* s, int len) override { trace.append(s, static_cast<size_t>(len)); }

    std::string trace;
    // The context of the latest start event, kept so that a test can compare it with the parser's
    // address.
    void* lastCtx = nullptr;
};

// Mixes what the first test looks for: escaped characters in an attribute and in text, base64 with
// line breaks around it, a comment, an empty element and a two-byte UTF-8 character.
const char* const kMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<map version=\"1.0\" width=\"2\">\n"
    " <layer name=\"l&amp;1\"><data encoding=\"base64\">\n   AQAAAA==\n  </data></layer>\n"
    " <!-- comment --><object x=\"5\" y=\"-3\"/>caf\xc3\xa9 &lt;ok&gt;\n"
    "</map>\n";

TEST(SAXParser, DeliversElementsAttributesAndTextWithParserAsContext) {
    Recorder r;
    engine::SAXParser p;
    ASSERT_TRUE(p.init("UTF-8"));
    p.setDelegator(&r);
    ASSERT_TRUE(p.parse(kMap, std::strlen(kMap)));
    // The context handed to the delegator is the parser itself.
    EXPECT_EQ(r.lastCtx, &p);
    EXPECT_NE(r.trace.find("<layer name=l&1>"), std::string::npos) << r.trace;
    // An empty element gives a start and an end event, and the text after it arrives decoded, with
    // the comment before it leaving no trace.
    EXPECT_NE(r.trace.find("<object x=5 y=-3></object>caf\xc3\xa9 <ok>"), std::string::npos) << r.trace;
    // The line breaks and spaces around the base64 are passed on, so a delegator that wants the
    // bare text has to strip them itself.
    EXPECT_NE(r.trace.find("\n   AQAAAA==\n  </data>"), std::string::npos) << r.trace;
}

TEST(SAXParser, DecodesCharacterReferencesAndKeepsWhitespaceOnlyContent) {
    // The references cover decimal and hexadecimal forms and characters of two, three and four
    // UTF-8 bytes: U+00E9, U+20AC and U+1F600.
    const char* doc = "<a t=\"&#65;&#x42;&quot;\">&#233;&#x20AC;&#x1F600;<s>  </s>\n  <e/></a>";
    Recorder r;
    engine::SAXParser p;
    p.init("UTF-8");
    p.setDelegator(&r);
    ASSERT_TRUE(p.parse(doc, std::strlen(doc)));
    // Whitespace that is an element's whole content is reported; indentation between elements is not.
    EXPECT_EQ(r.trace, "<a t=AB\">\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80<s>  </s><e></e></a>");
}

TEST(SAXParser, MalformedDocumentsFailWithLineNumber) {
    // Besides broken nesting, duplicate attributes and text outside the root, the cases hold bytes
    // that are not UTF-8, characters XML forbids, a surrogate (D800), a number one past the last
    // code point (110000 hexadecimal) and a reference without its semicolon.
    const char* cases[] = {
        "",
        "<a>",
        "<a></b>",
        "<a x=\"1\" x=\"2\"/>",
        "<a>\n\n<b>&undefined;</b></a>",
        "<a/><b/>",
        "<a>\xff\xfe</a>",
        "<a b=\"<\"/>",
        "<a>\x01</a>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>&#x110000;</a>",
        "<a>&amp</a>",
        "text<a/>",
        "<a/>text",
        " ",
    };
    for (const char* doc : cases) {
        SCOPED_TRACE(doc);
        Recorder r;
        engine::SAXParser p;
        p.init("UTF-8");
        p.setDelegator(&r);
        engine::LogCapture cap;
        EXPECT_FALSE(p.parse(doc, std::strlen(doc)));
        // The first captured line is printed to help with a failure; the check for an empty list
        // keeps the index valid when nothing was logged.
        EXPECT_TRUE(cap.contains("line")) << (cap.lines().empty() ? "" : cap.lines()[0]);
    }
}

TEST(SAXParser, EntityDeclarationsAreRejected) {
    // Each level refers ten times to the one below, so &lol3; would expand to 100 copies of "lol",
    // or 300 characters, and one more level would make it ten times that.
    const std::string laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
        " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
        "]>\n<lolz>&lol3;</lolz>\n";
    const std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE x [ <!ENTITY ext SYSTEM \"file:///etc/passwd\"> ]>\n<x>&ext;</x>";
    for (const std::string& doc : {laughs, external}) {
        Recorder r;
        engine::SAXParser p;
        p.init("UTF-8");
        p.setDelegator(&r);
        engine::LogCapture cap;
        EXPECT_FALSE(p.parse(doc.data(), doc.size()));
        EXPECT_TRUE(cap.contains("entity")) << doc;
        // The refusal has to come at the declaration, before the root element, so the delegator
        // must not have seen a single event.
        EXPECT_TRUE(r.trace.empty()) << r.trace;
    }
}

TEST(SAXParser, PlistDoctypeWithExternalDtdIsAccepted) {
    // Names an external DTD but declares no entity of its own. Property lists usually open this
    // way, so refusing each DOCTYPE would shut them out.
    const char* doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict/></plist>";
    Recorder r;
    engine::SAXParser p;
    p.init("UTF-8");
    p.setDelegator(&r);
    EXPECT_TRUE(p.parse(doc, std::strlen(doc)));
    EXPECT_EQ(r.trace, "<plist version=1.0><dict></dict></plist>");
}

TEST(SAXParser, ParsesFilesAndFailsOnMissingOnes) {
    harness::TempDir dir;
    harness::writeFile(dir.file("doc.xml"), "<root><item/></root>");
    Recorder r;
    engine::SAXParser p;
    p.init("UTF-8");
    p.setDelegator(&r);
    // This overload takes a file path, here an absolute one, instead of text and a length.
    EXPECT_TRUE(p.parse(dir.file("doc.xml")));
    EXPECT_EQ(r.trace, "<root><item></item></root>");
    engine::LogCapture cap;
    EXPECT_FALSE(p.parse(dir.file("missing.xml")));
    EXPECT_TRUE(cap.contains("missing.xml"));
}

}  // namespace
