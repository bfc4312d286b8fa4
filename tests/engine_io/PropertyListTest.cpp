// Property lists: every value kind, sprite-frame atlas shape, and failure cases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

// Gives property list text to the engine's reader and checks the tree of values that comes back,
// or the empty map and log line that stand for failure. This one document serves both the
// in-memory test and the test that reads from a file. Its frames part has the shape of a sprite
// atlas, while its metadata part gathers the remaining value kinds, among them an escaped
// ampersand, an integer too large for 32 bits and empty containers.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>hero_01.png</key>
        <dict>
            <key>frame</key><string>{{2,2},{64,80}}</string>
            <key>offset</key><string>{0,-1}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{64,82}</string>
        </dict>
        <key>hero_02.png</key>
        <dict>
            <key>frame</key><string>{{68,2},{64,80}}</string>
            <key>rotated</key><true/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>scale</key><real>0.5</real>
        <key>big</key><integer>9999999999</integer>
        <key>textureFileName</key><string>hero &amp; co.png</string>
        <key>created</key><date>2014-03-01T10:00:00Z</date>
        <key>blob</key><data>AQID</data>
        <key>list</key><array><integer>1</integer><string>two</string><array/><dict/></array>
        <key>empty</key><string></string>
    </dict>
</dict>
</plist>
)";

TEST(PropertyList, ReadsAtlasFramesAndEveryValueKind) {
    engine::ValueMap root = engine::readPlistDictionaryFromData(kAtlas, std::strlen(kAtlas));
    const auto& frames = root["frames"].asValueMap();
    ASSERT_EQ(frames.size(), 2u);
    const auto& hero = frames.at("hero_01.png").asValueMap();
    EXPECT_EQ(hero.at("frame").asString(), "{{2,2},{64,80}}");
    EXPECT_EQ(hero.at("offset").asString(), "{0,-1}");
    // A false result alone would not show that the element was read as a boolean, so the type is
    // checked as well.
    EXPECT_EQ(hero.at("rotated").getType(), engine::Value::Type::BOOLEAN);
    EXPECT_FALSE(hero.at("rotated").asBool());
    EXPECT_TRUE(frames.at("hero_02.png").asValueMap().at("rotated").asBool());

    const auto& meta = root["metadata"].asValueMap();
    EXPECT_EQ(meta.at("format").getType(), engine::Value::Type::INTEGER);
    EXPECT_EQ(meta.at("format").asInt(), 2);
    EXPECT_DOUBLE_EQ(meta.at("scale").asDouble(), 0.5);
    // The number is above 2147483647, the largest 32-bit integer, so it is read as a double, which
    // holds it exactly.
    EXPECT_DOUBLE_EQ(meta.at("big").asDouble(), 9999999999.0);
    EXPECT_EQ(meta.at("textureFileName").asString(), "hero & co.png");
    // Dates and data blocks come back as the text they were written with; the base64 is not
    // decoded.
    EXPECT_EQ(meta.at("created").asString(), "2014-03-01T10:00:00Z");
    EXPECT_EQ(meta.at("blob").asString(), "AQID");
    // An empty string element is still a string entry, not a missing or untyped one.
    EXPECT_EQ(meta.at("empty").getType(), engine::Value::Type::STRING);
    const auto& list = meta.at("list").asValueVector();
    // The count includes the empty array and the empty dictionary, which must keep their places in
    // the list.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_EQ(list[2].getType(), engine::Value::Type::VECTOR);
    EXPECT_EQ(list[3].getType(), engine::Value::Type::MAP);
}

TEST(PropertyList, FailuresGiveAnEmptyMapAndALogLine) {
    // 100000 open arrays make about 700 KB of text without a single closing tag. The reader has to
    // turn this down with a log line instead of running out of stack.
    std::string nested = "<plist>";
    for (int i = 0; i < 100000; ++i) nested += "<array>";
    // The last case points into the nested string, which therefore must neither change nor go away
    // while the loop runs.
    const char* cases[] = {
        "",
        "<plist><dict><key>a</key><string>x</string>",        // truncated
        "<plist><array><string>x</string></array></plist>",   // top level not a dictionary
        "<plist><dict><key>a</key></string></dict></plist>",  // malformed
        nested.c_str(),                                       // nesting bomb
    };
    for (const char* doc : cases) {
        // The trace is cut to 60 characters; otherwise a failure in the nested case would print
        // the whole 700 KB.
        SCOPED_TRACE(std::string(doc).substr(0, 60));
        // A new capture for each document keeps a line logged for an earlier one from satisfying
        // the check.
        engine::LogCapture cap;
        EXPECT_TRUE(engine::readPlistDictionaryFromData(doc, std::strlen(doc)).empty());
        EXPECT_TRUE(cap.contains("PropertyList"));
    }
}

TEST(PropertyList, ReadsFromTheSearchRootAndSurvivesMissingFiles) {
    harness::TempDir dir;
    harness::writeFile(dir.file("atlas.plist"), kAtlas);
    auto* fu = engine::FileUtils::getInstance();
    // The file singleton outlives this test, so its search root is remembered here and put back at
    // the end.
    const std::string oldRoot = fu->getSearchRoot();
    fu->setSearchRoot(dir.path());
    // The returned map is a temporary that lives until the end of the whole expression, which is
    // long enough for the chained lookups.
    EXPECT_EQ(engine::readPlistDictionary("atlas.plist")["frames"].asValueMap().size(), 2u);
    // The capture starts after the good read, so the name it looks for can only come from the
    // failed one.
    engine::LogCapture cap;
    EXPECT_TRUE(engine::readPlistDictionary("nope.plist").empty());
    EXPECT_TRUE(cap.contains("nope.plist"));
    fu->setSearchRoot(oldRoot);
}

}  // namespace
