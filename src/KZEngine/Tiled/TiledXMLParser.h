// TMX map reader: builds a map description (tilesets, tile layers, object groups, properties) from a
// TMX file with the engine's SAX parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KZEngine/Tiled/TiledLayerInfo.h"
#include "KZEngine/Tiled/TiledObjectGroup.h"
#include "KZEngine/Tiled/TiledSetInfo.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/io/SAXParser.h"

/// Flip flags in the top three bits of a GID; the tile number is the low 29 bits.
enum : uint32_t {
    TMX_TILE_HORIZONTAL_FLAG = 0x80000000u,
    TMX_TILE_VERTICAL_FLAG = 0x40000000u,
    TMX_TILE_DIAGONAL_FLAG = 0x20000000u,
    TMX_TILE_GID_MASK = 0x1FFFFFFFu,
};

/// Map orientations as `mapOrientation` holds them.
enum : int { TMX_ORIENTATION_ORTHO = 0, TMX_ORIENTATION_HEX = 1, TMX_ORIENTATION_ISO = 2 };

/// Which element receives `property` elements.
enum : int {
    TMX_PROPERTY_NONE = 0,
    TMX_PROPERTY_MAP = 1,
    TMX_PROPERTY_LAYER = 2,
    TMX_PROPERTY_OBJECTGROUP = 3,
    TMX_PROPERTY_OBJECT = 4,
    TMX_PROPERTY_TILE = 5,
};

/// Tile data encodings seen so far in `dataFlags`.
enum : int { TMX_DATA_XML = 1, TMX_DATA_BASE64 = 2, TMX_DATA_GZIP = 4, TMX_DATA_ZLIB = 8 };

class TiledMapInfo : public engine::Ref, public engine::SAXDelegator {
public:
    /// Most tiles the layers of one map may hold together; a layer beyond it is refused with a log line.
    static constexpr std::size_t kMaxLayerTiles = std::size_t{16} * 1024 * 1024;
    /// How deeply external tilesets may refer to further tileset files.
    static constexpr int kMaxTilesetDepth = 4;
    /// Most objects one map keeps, all its groups together (each costs about a kilobyte); further
    /// ones are counted in objectsLeftOut and not read.
    static constexpr std::size_t kMaxObjects = 1000;

    /// Reads the TMX file; autoreleased description, or null when it cannot be parsed.
    static TiledMapInfo* create(const std::string& file);
    /// Reads a TMX document held in memory; relative paths in it resolve against resourcePath.
    static TiledMapInfo* createWithXML(const std::string& tmx, const std::string& resourcePath);

    TiledMapInfo() = default;
    ~TiledMapInfo() override;

    /// Resets the parse state and parses the file; true when the XML parser succeeded.
    bool initWithTMXFile(const std::string& file);
    /// Resets the parse state and parses the document in memory.
    bool initWithXML(const std::string& tmx, const std::string& resourcePath);
    /// Resolves the map path (when given) and the resource folder, and clears the parse state.
    void internalInit(const std::string& file, const std::string& resources);
    /// Parses a map or external tileset file with this description as delegate.
    bool parseXMLFile(const std::string& file);

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    int mapOrientation = TMX_ORIENTATION_ORTHO;
    engine::Size mapSizeInTiles;
    engine::Size mapTileSize;
    std::vector<TiledLayerInfo*> layerInfos;
    std::vector<TiledSetInfo*> tilesetInfos;
    std::vector<TiledObjectGroup*> objectGroupList;
    int openElement = TMX_PROPERTY_NONE;
    unsigned openTileGID = 0;
    int dataFlags = 0;
    bool collectingText = false;
    engine::ValueMap mapProperties;
    int xmlTileCursor = 0;
    std::string mapFilePath;
    std::string resourcePath;
    std::string pendingText;
    /// Tile GID -> dictionary of that tile's properties.
    engine::ValueMapIntKey tileProperties;
    int externalFirstGID = -1;
    bool takeFirstGIDFromTileset = true;
    /// Objects of this map beyond kMaxObjects, with their properties and points, left unread.
    std::size_t objectsLeftOut = 0;

private:
    class Attributes;

    void startMap(const Attributes& a);
    void startTileset(const Attributes& a);
    void startExternalTileset(const Attributes& a);
    void startImage(const Attributes& a);
    void startTile(const Attributes& a);
    void startLayer(const Attributes& a);
    void startObjectGroup(const Attributes& a);
    void startData(const Attributes& a);
    void startObject(const Attributes& a);
    void startProperty(const Attributes& a);
    void startPoints(const Attributes& a, const char* key);
    void endBase64Data();

    /// The dictionary of the newest object, or null.
    engine::ValueMap* lastObject();

    int _tilesetDepth = 0;
    int _externalTilesetsRead = 0;
    std::size_t _objectsRead = 0;
    /// The open object was left out: its properties and points go nowhere.
    bool _skippingObject = false;
    /// Tiles that later layers of this map may still take (all layers share kMaxLayerTiles).
    std::size_t _tilesBudget = kMaxLayerTiles;
};
