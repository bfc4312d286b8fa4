// Every Java host in the tree keeps the host contract the library's callers read (engine/jni/HostContract.h):
// a host that lacks one of its static methods, or declares one with another signature, would only go quiet
// at run time, since the library skips a method it cannot find.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/jni/contract/JavaHost.h"

namespace {

using contract::contractFindings;

const std::filesystem::path kTree = ICICLE_SOURCE_DIR;

struct Host {
    const char* root;
    std::vector<std::string> lacks;
};

// Every host in the tree with what it lacks: nothing, but for the one the missing-host test keeps
// incomplete, which has no game services or sound class and of the activity only one method, with an int.
const std::vector<Host> kHosts = {
    {"android/app/src/main/java", {}},
    {"fuzz/host", {}},
    {"tests/jni/host/recording", {}},
    {"tests/jni/host/missing",
     {"HopperActivity.cppShowIntersitial()V: missing", "HopperActivity.cppShowBanner()V: missing",
      "HopperActivity.cppHideBanner()V: missing", "HopperActivity.cppGetAdSize()V: missing",
      "HopperActivity.cppShowMiddleBanner()V: missing", "HopperActivity.cppHideMiddleBanner()V: missing",
      "HopperActivity.cppBuyItem(I)V: missing", "HopperActivity.cppGooglePlayLogin()V: missing",
      "HopperActivity.cppTrackScene(Ljava/lang/String;)V: declared (I)V",
      "HopperActivity.cppTrackEvent(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V: missing",
      "HopperActivity.cppAppEnd()V: missing", "GameServices: no class", "SoundHost: no class"}},
};

// One faulty class each, beside this test.
struct Fixture {
    const char* root;
    const char* javaClass;
    std::vector<std::string> findings;
};

const std::vector<Fixture> kFixtures = {
    {"tests/jni/contract/fixtures/misspelled",
     "com/icicle/hopper/HopperActivity",
     {"HopperActivity.cppShowIntersitial()V: missing"}},
    {"tests/jni/contract/fixtures/wrong_signature",
     "com/icicle/hopper/GameServices",
     {"GameServices.submitScore(Ljava/lang/String;I)V: declared (Ljava/lang/String;J)V"}},
};

TEST(HostContract, EveryJavaHostKeepsItOrLacksExactlyWhatItIsMeantTo) {
    for (const Host& host : kHosts) {
        EXPECT_EQ(contractFindings(kTree / host.root), host.lacks) << host.root;
    }
}

TEST(HostContract, NoJavaHostInTheTreeGoesUnchecked) {
    std::vector<std::string> listed;
    for (const Host& host : kHosts) listed.emplace_back(host.root);
    for (const Fixture& fixture : kFixtures) listed.emplace_back(fixture.root);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(contract::javaHostRoots(kTree), listed);
}

TEST(HostContract, AMisspelledMethodOrAnotherSignatureFailsTheCheck) {
    for (const Fixture& fixture : kFixtures) {
        EXPECT_EQ(contractFindings(kTree / fixture.root, fixture.javaClass), fixture.findings)
            << fixture.root;
    }
}

// Declarations as JNI sees them: what the check would be fooled by if it read them wrong.
TEST(HostContract, StaticMethodsReadAsJniFindsThem) {
    struct Case {
        const char* what;
        const char* body;
        std::vector<std::string> methods;
    };
    const std::vector<Case> cases = {
        {"primitives, strings and modifiers in any order",
         "public static synchronized int a(String s, boolean z, float f) { return 0; }\n"
         "final static private long b(byte b, char c, short s, double d) { return 0; }",
         {"a(Ljava/lang/String;ZF)I", "b(BCSD)J"}},
        {"instance methods, constructors, natives and initializers are not static methods",
         "public Host() {}\npublic void a(int i) {}\npublic native void nativeB(int w);\n"
         "static { System.loadLibrary(\"x\"); }\npublic static native void c();",
         {"c()V"}},
        {"comments and literals hide nothing and invent nothing",
         "// public static void commented() {}\n/* public static void blocked() {} */\n"
         "private static final String BRACE = \"{ static void inString() {\";\n"
         "private static final char QUOTE = '\"';\n"
         "public static void real(@Deprecated String s) { String t = \"}\"; }",
         {"real(Ljava/lang/String;)V"}},
        {"nested, anonymous and lambda bodies are skipped; a method may be named record",
         "static class Inner { static void inner() {} }\nrecord Pair(int a, int b) {}\n"
         "static void record(int i) {}\n"
         "private static final Runnable R = new Runnable() { public void run() {} };\n"
         "private static final Runnable L = () -> { };\n"
         "@SuppressWarnings({\"unused\"}) static void after(int[] a, String... rest) {}",
         {"record(I)V", "after([I[Ljava/lang/String;)V"}},
        {"types by import, package, java.lang or full name; generics erased",
         "static List<Map<String, Integer>> a(Helper h, Map.Entry<String, Integer> e, java.io.File f, "
         "Object o[]) { return null; }\nstatic <T> void overload(int i) {}\nstatic void overload(long j) {}",
         {"a(Lcom/icicle/hopper/Helper;Ljava/util/Map$Entry;Ljava/io/File;[Ljava/lang/Object;)Ljava/util/"
          "List;",
          "overload(I)V", "overload(J)V"}},
    };
    for (const Case& c : cases) {
        std::string source =
            std::string("package com.icicle.hopper;\nimport java.util.List;\nimport java.util.Map;\n") +
            "public class Host {\n" + c.body + "\n}\nclass Other { static void other() {} }\n";
        std::optional<contract::JavaClass> host = contract::readJavaClass(source, "Host", {"Host", "Helper"});
        ASSERT_TRUE(host) << c.what;
        EXPECT_EQ(host->package, "com/icicle/hopper") << c.what;
        std::vector<std::string> methods;
        for (const contract::JavaMethod& m : host->staticMethods) methods.push_back(m.name + m.descriptor);
        EXPECT_EQ(methods, c.methods) << c.what;
    }
    EXPECT_FALSE(contract::readJavaClass("package p; class Other {}", "Host", {}));
}

}  // namespace
