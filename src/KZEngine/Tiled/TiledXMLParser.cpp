// TMX map reader: SAX callbacks that build the map description element by element.
#include "KZEngine/Tiled/TiledXMLParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "KZEngine/Tiled/TiledAssert.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/Base64.h"
#include "engine/io/Inflate.h"
#include "engine/platform/FileUtils.h"

using engine::sameName;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The director's content scale factor; reading a map must not create the director, and without one
// map pixels are design pixels.
float contentScaleFactor() {
    engine::Director* director = engine::Director::getInstanceIfExists();
    return director ? director->getContentScaleFactor() : 1.f;
}

// External tileset files read for one map, all nesting levels together.
constexpr int kMaxExternalTilesets = 64;

// Attributes copied verbatim into every object dictionary (the fourth point has no y key).
const char* const kObjectKeys[] = {
    "name",     "type", "width", "height", "gid",  "top",  "bottom", "left", "right",     "special",   "prob",
    "rectType", "ptX0", "ptY0",  "ptX1",   "ptY1", "ptX2", "ptY2",   "ptX3", "rectWidth", "rectHeight"};
constexpr std::size_t kObjectKeyCount = sizeof kObjectKeys / sizeof kObjectKeys[0];
// Where width and height sit in that list: they are stored as floats, not as read.
constexpr std::size_t kWidthKey = 2;
constexpr std::size_t kHeightKey = 3;

// For each first letter, the copied keys that start with it (bit k for kObjectKeys[k]): an object's
// attribute is compared with those alone.
using KeySet = uint32_t;
static_assert(kObjectKeyCount <= 32, "one bit per copied key");
const std::array<KeySet, 128> kObjectKeysByLetter = [] {
    std::array<KeySet, 128> byLetter{};
    for (std::size_t k = 0; k < kObjectKeyCount; ++k)
        byLetter[static_cast<unsigned char>(kObjectKeys[k][0])] |= KeySet{1} << k;
    return byLetter;
}();

// Plain whole numbers of up to nine digits, optionally negative: nearly every number a map holds.
// They are read here, exactly as strtol and strtof read them; false for any other text.
inline bool plainNumber(const char* s, int* value) {
    const char* digits = s + (*s == '-');
    int v = 0, n = 0;
    for (; n < 9 && digits[n] >= '0' && digits[n] <= '9'; ++n) v = v * 10 + (digits[n] - '0');
    if (n == 0 || digits[n] != '\0') return false;
    *value = *s == '-' ? -v : v;
    return true;
}

// Integer text by strtol rules, as the engine's Value reads strings.
inline int toInt(const char* s) {
    int v = 0;
    return plainNumber(s, &v) ? v : static_cast<int>(std::strtol(s, nullptr, 10));
}

// Decimal text by strtof rules ("-0" is negative zero there too).
inline float toFloat(const char* s) {
    int v = 0;
    if (!plainNumber(s, &v)) return std::strtof(s, nullptr);
    return *s == '-' ? -static_cast<float>(-v) : static_cast<float>(v);
}

// One "x,y" pair of a points list as {"x", "y"} with the group offset added.
Value pointValue(const char* begin, const char* end, int dx, int dy) {
    std::string pair(begin, end);
    std::size_t comma = pair.find(',');
    long x = std::strtol(pair.c_str(), nullptr, 10);
    long y = comma == std::string::npos ? 0 : std::strtol(pair.c_str() + comma + 1, nullptr, 10);
    // strtol saturates at the long range; the sum is taken in double so that it cannot overflow.
    ValueMap point;
    point["x"] = Value(engine::saturatingCast<int>(static_cast<double>(x) + dx));
    point["y"] = Value(engine::saturatingCast<int>(static_cast<double>(y) + dy));
    return Value(std::move(point));
}

}  // namespace

// Read-only view of an element's attributes; absent ones read as the empty string.
class TiledMapInfo::Attributes {
public:
    explicit Attributes(const char** atts) : _atts(atts) {}

    const char* get(const char* name) const {
        for (const char** p = _atts; p && p[0]; p += 2)
            if (sameName(p[0], name)) return p[1] ? p[1] : "";
        return "";
    }
    bool has(const char* name) const {
        for (const char** p = _atts; p && p[0]; p += 2)
            if (sameName(p[0], name)) return true;
        return false;
    }
    std::string str(const char* name) const { return get(name); }
    template <typename F>
    void forEach(F&& f) const {
        for (const char** p = _atts; p && p[0]; p += 2) f(p[0], p[1] ? p[1] : "");
    }
    int integer(const char* name) const { return toInt(get(name)); }
    float number(const char* name) const { return toFloat(get(name)); }
    // False only for "0" and "false"; absent reads true.
    bool boolean(const char* name) const {
        const char* v = get(name);
        return std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
    }

private:
    const char** _atts;
};

TiledMapInfo* TiledMapInfo::create(const std::string& file) {
    auto* info = new TiledMapInfo();
    if (info->initWithTMXFile(file)) {
        info->autorelease();
        return info;
    }
    info->release();
    return nullptr;
}

TiledMapInfo* TiledMapInfo::createWithXML(const std::string& tmx, const std::string& resourcePath) {
    auto* info = new TiledMapInfo();
    if (info->initWithXML(tmx, resourcePath)) {
        info->autorelease();
        return info;
    }
    info->release();
    return nullptr;
}

TiledMapInfo::~TiledMapInfo() {
    for (auto* layer : layerInfos) layer->release();
    for (auto* set : tilesetInfos) set->release();
    for (auto* group : objectGroupList) group->release();
}

bool TiledMapInfo::initWithTMXFile(const std::string& file) {
    internalInit(file, "");
    return parseXMLFile(mapFilePath);
}

bool TiledMapInfo::initWithXML(const std::string& tmx, const std::string& resourcePath) {
    internalInit("", resourcePath);
    engine::SAXParser parser;
    if (!parser.init("UTF-8")) return false;
    parser.setDelegator(this);
    return parser.parse(tmx.data(), tmx.size());
}

void TiledMapInfo::internalInit(const std::string& file, const std::string& resources) {
    if (!file.empty()) mapFilePath = engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (!resources.empty()) resourcePath = resources;
    pendingText.clear();
    collectingText = false;
    openElement = TMX_PROPERTY_NONE;
    dataFlags = TMX_DATA_XML;
    externalFirstGID = -1;
    _tilesetDepth = 0;
    _externalTilesetsRead = 0;
    _tilesBudget = kMaxLayerTiles;
    _objectsRead = 0;
    objectsLeftOut = 0;
    _skippingObject = false;
}

bool TiledMapInfo::parseXMLFile(const std::string& file) {
    std::string full =
        file.empty() ? std::string() : engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (full.empty()) return false;
    engine::SAXParser parser;
    if (!parser.init("UTF-8")) return false;
    parser.setDelegator(this);
    return parser.parse(full);
}

ValueMap* TiledMapInfo::lastObject() {
    if (objectGroupList.empty()) return nullptr;
    ValueVector& objects = objectGroupList.back()->objects;
    if (objects.empty()) return nullptr;
    return &objects.back().asValueMap();
}

void TiledMapInfo::startElement(void* /*ctx*/, const char* name, const char** atts) {
    Attributes a(atts);
    // Tile elements dominate XML layer data, so they are told apart first.
    switch (name[0]) {
        case 't':
            if (sameName(name, "tile"))
                startTile(a);
            else if (sameName(name, "tileset"))
                *a.get("source") == '\0' ? startTileset(a) : startExternalTileset(a);
            break;
        case 'm':
            if (sameName(name, "map")) startMap(a);
            break;
        case 'i':
            if (sameName(name, "image")) startImage(a);
            break;
        case 'l':
            if (sameName(name, "layer")) startLayer(a);
            break;
        case 'd':
            if (sameName(name, "data")) startData(a);
            break;
        case 'o':
            if (sameName(name, "object"))
                startObject(a);
            else if (sameName(name, "objectgroup"))
                startObjectGroup(a);
            break;
        case 'p':
            if (sameName(name, "property"))
                startProperty(a);
            else if (sameName(name, "polygon"))
                startPoints(a, "points");
            else if (sameName(name, "polyline"))
                startPoints(a, "polylinePoints");
            break;
        default:
            break;
    }
}

void TiledMapInfo::startMap(const Attributes& a) {
    const char* version = a.get("version");
    if (std::strcmp(version, "1.0") != 0)
        engine::log("vandor: TMXFormat: Unsupported TMX version: %s", version);
    const char* orientation = a.get("orientation");
    if (std::strcmp(orientation, "orthogonal") == 0)
        mapOrientation = TMX_ORIENTATION_ORTHO;
    else if (std::strcmp(orientation, "isometric") == 0)
        mapOrientation = TMX_ORIENTATION_ISO;
    else if (std::strcmp(orientation, "hexagonal") == 0)
        mapOrientation = TMX_ORIENTATION_HEX;
    else
        engine::log("vandor: TMXFomat: Unsupported orientation: %d", mapOrientation);
    mapSizeInTiles = engine::Size(a.number("width"), a.number("height"));
    mapTileSize = engine::Size(a.number("tilewidth"), a.number("tileheight"));
    openElement = TMX_PROPERTY_MAP;
}

void TiledMapInfo::startTileset(const Attributes& a) {
    auto* set = new TiledSetInfo();
    set->tilesetName = a.str("name");
    if (takeFirstGIDFromTileset) {
        set->firstGID = static_cast<unsigned>(std::max(0, a.integer("firstgid")));
    } else {
        set->firstGID = static_cast<unsigned>(externalFirstGID);
        externalFirstGID = 0;
    }
    set->tileSpacing = a.integer("spacing");
    set->tileMargin = a.integer("margin");
    set->tilesetTileSize = engine::Size(a.number("tilewidth"), a.number("tileheight"));
    tilesetInfos.push_back(set);
}

void TiledMapInfo::startExternalTileset(const Attributes& a) {
    std::string source = a.str("source");
    std::string path = mapFilePath.find('/') == std::string::npos ? resourcePath + "/" + source
                                                                  : engine::folderOf(mapFilePath) + source;
    // A tileset file may name further tileset files, itself included: bound both depth and count.
    if (_tilesetDepth >= kMaxTilesetDepth || _externalTilesetsRead >= kMaxExternalTilesets) {
        engine::log("TMX: external tileset %s not read: nested too deeply", source.c_str());
        return;
    }
    externalFirstGID = std::max(0, a.integer("firstgid"));
    takeFirstGIDFromTileset = false;
    ++_tilesetDepth;
    ++_externalTilesetsRead;
    parseXMLFile(path);
    --_tilesetDepth;
}

void TiledMapInfo::startImage(const Attributes& a) {
    if (tilesetInfos.empty()) return;
    std::string source = a.str("source");
    std::string path;
    if (mapFilePath.find('/') == std::string::npos)
        path = resourcePath + (resourcePath.empty() ? "" : "/") + source;
    else
        path = engine::folderOf(mapFilePath) + source;
    tilesetInfos.back()->imagePath = path;
}

void TiledMapInfo::startTile(const Attributes& a) {
    if (openElement == TMX_PROPERTY_LAYER) {
        if (layerInfos.empty()) return;
        TiledLayerInfo* layer = layerInfos.back();
        if (layer->tileGIDs && xmlTileCursor >= 0 &&
            static_cast<std::size_t>(xmlTileCursor) < layer->tileCount) {
            layer->tileGIDs[xmlTileCursor] = static_cast<uint32_t>(std::strtoul(a.get("gid"), nullptr, 10));
            ++xmlTileCursor;
        }
        return;
    }
    if (tilesetInfos.empty()) return;
    openTileGID = tilesetInfos.back()->firstGID + static_cast<unsigned>(a.integer("id"));
    tileProperties[static_cast<int>(openTileGID)] = Value(ValueMap());
    openElement = TMX_PROPERTY_TILE;
}

void TiledMapInfo::startLayer(const Attributes& a) {
    auto* layer = new TiledLayerInfo();
    layer->layerName = a.str("name");
    layer->layerSizeInTiles = engine::Size(a.number("width"), a.number("height"));
    long long w = std::strtoll(a.get("width"), nullptr, 10);
    long long h = std::strtoll(a.get("height"), nullptr, 10);
    // Sizes come from the file: refuse what is negative, overflows or would not fit the budget.
    long long limit = static_cast<long long>(_tilesBudget);
    if (w < 0 || h < 0 || (w > 0 && h > limit / w)) {
        engine::log("TMX: layer '%s' of %lld x %lld tiles refused", layer->layerName.c_str(), w, h);
    } else {
        layer->tileCount = static_cast<std::size_t>(w * h);
        _tilesBudget -= layer->tileCount;
    }
    layer->isVisible = a.boolean("visible");
    if (a.has("opacity")) {
        float opacity = 255.f * a.number("opacity");
        layer->layerOpacity = static_cast<unsigned char>(opacity > 0.f ? std::min(opacity, 255.f) : 0.f);
    } else {
        layer->layerOpacity = 255;
    }
    layer->layerOffset = engine::Point(a.number("x"), a.number("y"));
    layerInfos.push_back(layer);
    openElement = TMX_PROPERTY_LAYER;
}

void TiledMapInfo::startObjectGroup(const Attributes& a) {
    auto* group = new TiledObjectGroup();
    group->groupName = a.str("name");
    group->groupOffset = engine::Point(a.number("x") * mapTileSize.width, a.number("y") * mapTileSize.height);
    objectGroupList.push_back(group);
    openElement = TMX_PROPERTY_OBJECTGROUP;
}

void TiledMapInfo::startData(const Attributes& a) {
    const char* encoding = a.get("encoding");
    if (*encoding == '\0') {
        dataFlags |= TMX_DATA_XML;
        if (!layerInfos.empty()) layerInfos.back()->allocateTiles();
    } else if (std::strcmp(encoding, "base64") == 0) {
        dataFlags |= TMX_DATA_BASE64;
        collectingText = true;
        pendingText.clear();
        const char* compression = a.get("compression");
        if (std::strcmp(compression, "gzip") == 0)
            dataFlags |= TMX_DATA_GZIP;
        else if (std::strcmp(compression, "zlib") == 0)
            dataFlags |= TMX_DATA_ZLIB;
        else
            KZ_TMX_ASSERT(*compression == '\0', "TMX: unsupported compression method");
    }
}

void TiledMapInfo::startObject(const Attributes& a) {
    if (objectGroupList.empty()) return;
    openElement = TMX_PROPERTY_OBJECT;
    _skippingObject = _objectsRead >= kMaxObjects;
    if (_skippingObject) {
        ++objectsLeftOut;
        return;
    }
    ++_objectsRead;
    TiledObjectGroup* group = objectGroupList.back();
    // One pass over the attributes finds the copied keys the element has; each entry is then built
    // once with its final value (x, y, width and height as floats).
    const char* values[kObjectKeyCount] = {};
    const char* xText = "";
    const char* yText = "";
    a.forEach([&](const char* key, const char* value) {
        if (key[0] == 'x' && key[1] == '\0') xText = value;
        if (key[0] == 'y' && key[1] == '\0') yText = value;
        const unsigned char first = static_cast<unsigned char>(key[0]);
        for (KeySet candidates = first < 128 ? kObjectKeysByLetter[first] : 0; candidates != 0;
             candidates &= candidates - 1) {
            const auto k = static_cast<std::size_t>(__builtin_ctz(candidates));
            if (sameName(key, kObjectKeys[k])) {
                values[k] = value;
                break;
            }
        }
    });
    // TMX y runs down from the map top; the game wants the y-up lower-left corner.
    const char* absent = "";
    int ax = toInt(xText), ay = toInt(yText);
    int aw = toInt(values[kWidthKey] ? values[kWidthKey] : absent);
    int ah = toInt(values[kHeightKey] ? values[kHeightKey] : absent);
    float x = static_cast<float>(ax) + group->groupOffset.x;
    float y = mapSizeInTiles.height * mapTileSize.height - static_cast<float>(ay) - group->groupOffset.y -
              static_cast<float>(ah);
    // Every object starts as a copy of one dictionary holding all its keys in a known order (one
    // allocation for the values; the copies share the list of keys), whose values are then set by
    // position: the attributes it has, its position and size.
    constexpr std::size_t kXKey = kObjectKeyCount, kYKey = kObjectKeyCount + 1;
    static const ValueMap blank = [] {
        ValueMap m;
        m.reserve(kObjectKeyCount + 2);
        for (const char* key : kObjectKeys) m.emplace(key, "");
        m.emplace("x", 0.f);
        m.emplace("y", 0.f);
        m.at("width") = m.at("height") = Value(0.f);
        return m;
    }();
    const float scale = contentScaleFactor();
    ValueMap object(blank);
    auto set = [&object](std::size_t k, Value v) { (object.begin() + k)->second = std::move(v); };
    for (std::size_t k = 0; k < kObjectKeyCount; ++k)
        if (values[k] && k != kWidthKey && k != kHeightKey) set(k, Value(values[k]));
    set(kWidthKey, Value(static_cast<float>(aw) / scale));
    set(kHeightKey, Value(static_cast<float>(ah) / scale));
    set(kXKey, Value(x / scale));
    set(kYKey, Value(y / scale));
    group->objects.emplace_back(std::move(object));
}

void TiledMapInfo::startProperty(const Attributes& a) {
    if (_skippingObject && openElement == TMX_PROPERTY_OBJECT) return;
    const char* key = "";
    const char* text = "";
    a.forEach([&](const char* name, const char* value) {
        if (sameName(name, "name"))
            key = value;
        else if (sameName(name, "value"))
            text = value;
    });
    Value value(text);
    switch (openElement) {
        case TMX_PROPERTY_NONE:
            engine::log(
                "TMX tile map: Parent element is unsupported. Cannot add property named '%s' with value '%s'",
                key, text);
            break;
        case TMX_PROPERTY_MAP:
            mapProperties[key] = std::move(value);
            break;
        case TMX_PROPERTY_LAYER:
            if (!layerInfos.empty()) layerInfos.back()->layerProperties[key] = std::move(value);
            break;
        case TMX_PROPERTY_OBJECTGROUP:
            if (!objectGroupList.empty()) objectGroupList.back()->groupProperties[key] = std::move(value);
            break;
        case TMX_PROPERTY_OBJECT:
            if (ValueMap* object = lastObject()) (*object)[key] = std::move(value);
            break;
        case TMX_PROPERTY_TILE:
            tileProperties[static_cast<int>(openTileGID)].asValueMap()[key] = std::move(value);
            break;
        default:
            break;
    }
}

void TiledMapInfo::startPoints(const Attributes& a, const char* key) {
    const char* points = a.get("points");
    if (*points == '\0' || _skippingObject) return;
    ValueMap* object = lastObject();
    if (!object) return;
    const engine::Point& offset = objectGroupList.back()->groupOffset;
    int dx = engine::saturatingCast<int>(offset.x), dy = engine::saturatingCast<int>(offset.y);
    ValueVector list;
    for (const char* p = points; *p;) {
        const char* end = std::strchr(p, ' ');
        if (!end) end = p + std::strlen(p);
        if (end > p) list.push_back(pointValue(p, end, dx, dy));
        p = *end ? end + 1 : end;
    }
    (*object)[key] = Value(std::move(list));
}

void TiledMapInfo::endElement(void* /*ctx*/, const char* name) {
    switch (name[0]) {
        case 'd':
            if (sameName(name, "data")) {
                if (dataFlags & TMX_DATA_BASE64)
                    endBase64Data();
                else if (dataFlags & TMX_DATA_XML)
                    xmlTileCursor = 0;
            }
            break;
        case 'm':
        case 'l':
        case 'o':
            if (sameName(name, "map") || sameName(name, "layer") || sameName(name, "objectgroup") ||
                sameName(name, "object")) {
                openElement = TMX_PROPERTY_NONE;
                _skippingObject = false;
            }
            break;
        case 't':
            if (sameName(name, "tileset")) takeFirstGIDFromTileset = true;
            break;
        default:
            break;
    }
}

void TiledMapInfo::endBase64Data() {
    collectingText = false;
    std::string text;
    text.swap(pendingText);
    TiledLayerInfo* layer = layerInfos.empty() ? nullptr : layerInfos.back();
    std::size_t expected = layer ? layer->tileCount * 4 : 0;
    bool compressed = (dataFlags & (TMX_DATA_GZIP | TMX_DATA_ZLIB)) != 0;

    // The decoded bytes are never more than the text holds, nor more than the layer takes when raw.
    std::vector<unsigned char> decoded;
    std::size_t bound = compressed || expected == 0 ? text.size() : expected;
    bool ok = engine::base64Decode(text.data(), text.size(), decoded, bound);
    if (!ok || decoded.empty()) {
        engine::log("vandor: TiledMap: decode data error");
        return;
    }
    if (compressed) {
        engine::InflateResult inflated = engine::inflateData(decoded.data(), decoded.size(), expected);
        if (!inflated.ok) {
            engine::log("vandor: TiledMap: inflate data error");
            return;
        }
        KZ_TMX_ASSERT(!inflated.exceededLimit && inflated.data.size() == expected, "");
        decoded.swap(inflated.data);
    }
    if (!layer || layer->tileCount == 0) return;
    // Short data keeps the GIDs it has; the rest stay zero.
    layer->allocateTiles();
    std::size_t words = std::min(decoded.size() / 4, layer->tileCount);
    const unsigned char* b = decoded.data();
    for (std::size_t i = 0; i < words; ++i, b += 4)
        layer->tileGIDs[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                             static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void TiledMapInfo::textHandler(void* /*ctx*/, const char* s, int len) {
    if (collectingText && len > 0) pendingText.append(s, static_cast<std::size_t>(len));
}
