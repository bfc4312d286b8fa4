// Fuzz target: the property-list reader on arbitrary bytes, then a walk over whatever it returns.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/PropertyList.h"

namespace {

size_t walk(const engine::Value& v) {
    size_t n = 1;
    (void)v.asString();
    (void)v.asInt();
    (void)v.asBool();
    for (const auto& e : v.asValueVector()) n += walk(e);
    for (const auto& kv : v.asValueMap()) n += walk(kv.second);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Malformed inputs log a line each; millions of them would only bury a crash report.
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ValueMap root = engine::readPlistDictionaryFromData(reinterpret_cast<const char*>(data), size);
    engine::Value copy(root);
    walk(copy);
    return 0;
}
