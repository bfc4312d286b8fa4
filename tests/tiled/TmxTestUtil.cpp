// Helpers for the TMX tests.
#include "tests/tiled/TmxTestUtil.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace tmxtest {

// Turns GIDs into the forms a TMX file can hold them in, dumps parsed maps as comparable text and
// manages scratch files. For tile data the calls chain from the inside out: gidBytes makes the raw
// bytes, compress optionally packs them, and base64 makes them fit for XML text. wrapMap then puts
// a map element around the result. Shifting by 8 * i puts the low byte first whatever the host's
// byte order, so 0x80000004 becomes 04 00 00 80.
std::string gidBytes(const std::vector<uint32_t>& gids) {
    std::string out;
    for (uint32_t g : gids)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((g >> (8 * i)) & 0xff));
    return out;
}

std::string base64(const std::string& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge number for input
    // shorter than two bytes. Empty input skips the loop and both tails and gives an empty string.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form one 24-bit number, which is cut into four 6-bit digits. The casts to
        // unsigned char matter: a negative char would spread its sign over the higher bits.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], abc[v & 63]};
    }
    // One byte is left over: its 8 bits need two digits, and two '=' fill the group. A last byte
    // of 9 gives v = 0x090000, digits 2 and 16, so "CQ==".
    if (i + 1 == bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {abc[v >> 18], abc[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        // Two bytes are left over: 16 bits need three digits and one '='. Bytes 1 and 2 give
        // digits 0, 16 and 8, so "AQI=".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1])
                                                                      << 8;
        out += {abc[v >> 18], abc[(v >> 12) & 63], abc[(v >> 6) & 63], '='};
    }
    return out;
}

namespace {
std::string deflateWith(int windowBits, const std::string& bytes, std::size_t zeroes) {
    z_stream zs{};
    // Run-length matching: quick over long runs of zeroes and still about 1000:1.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, zeroes ? Z_RLE : Z_DEFAULT_STRATEGY);
    std::string out;
    std::vector<unsigned char> buf(1 << 16);
    std::vector<unsigned char> zero(1 << 20, 0);
    // Hands one piece of input to zlib and collects what comes out. The stream state carries over
    // between calls, so the pieces join into one stream.
    auto pump = [&](const unsigned char* data, std::size_t n, int flush) {
        zs.next_in = const_cast<unsigned char*>(data);
        zs.avail_in = static_cast<uInt>(n);
        // A completely filled buffer means zlib may hold more output, so deflate is called again
        // until it leaves some room. Stopping after one call would cut off output longer than 64
        // KB.
        do {
            zs.next_out = buf.data();
            zs.avail_out = static_cast<uInt>(buf.size());
            deflate(&zs, flush);
            out.append(reinterpret_cast<char*>(buf.data()), buf.size() - zs.avail_out);
        } while (zs.avail_out == 0);
    };
    pump(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), Z_NO_FLUSH);
    for (std::size_t left = zeroes; left > 0;) {
        std::size_t n = std::min(left, zero.size());
        pump(zero.data(), n, Z_NO_FLUSH);
        left -= n;
    }
    // Z_FINISH writes what is still held back and the checksum trailer; without it the stream
    // would be incomplete.
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&zs);
    return out;
}
}  // namespace

std::string compress(const std::string& bytes, const std::string& method) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    // A method other than "gzip" gives a zlib stream.
    return deflateWith(method == "gzip" ? 15 + 16 : 15, bytes, 0);
}

std::string zeroBomb(std::size_t size) {
    // Deflate one megabyte of zeroes after another with a sync flush between them: once the window is
    // all zeroes, every further megabyte compresses to the same bytes, so they are repeated rather than
    // recomputed, and the trailer's checksum is combined arithmetically.
    const std::size_t mb = 1 << 20;
    std::vector<unsigned char> zero(mb, 0), buf(mb);
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_RLE);
    // One deflate call is enough here, without a loop: a megabyte of zeroes shrinks to about a
    // kilobyte, far below the size of buf.
    auto feed = [&](std::size_t n, int flush) {
        zs.next_in = zero.data();
        zs.avail_in = static_cast<uInt>(n);
        zs.next_out = buf.data();
        zs.avail_out = static_cast<uInt>(buf.size());
        deflate(&zs, flush);
        return std::string(reinterpret_cast<char*>(buf.data()), buf.size() - zs.avail_out);
    };
    // The first piece carries the zlib header and starts with no earlier byte to repeat, so it
    // differs from those after it. The sync flush ends a piece on a byte boundary, which is what
    // lets pieces be joined as plain strings.
    std::string out = feed(mb, Z_SYNC_FLUSH);
    std::string steady = feed(mb, Z_SYNC_FLUSH);
    std::string tail = feed(0, Z_FINISH);
    deflateEnd(&zs);
    std::size_t blocks = size / mb;
    // Starts at 1 because out already holds the first megabyte: for 3 MB, steady is added twice.
    for (std::size_t i = 1; i < blocks; ++i) out += steady;
    uLong adler = adler32(1L, zero.data(), static_cast<uInt>(mb));
    uLong whole = adler;
    for (std::size_t i = 1; i < blocks; ++i) whole = adler32_combine(whole, adler, static_cast<z_off_t>(mb));
    // The last four bytes are the checksum of the two megabytes really fed in. They are replaced
    // with the one for the full length, high byte first as zlib stores it.
    tail.resize(tail.size() - 4);
    for (int shift = 24; shift >= 0; shift -= 8) tail.push_back(static_cast<char>((whole >> shift) & 0xff));
    return out + tail;
}

namespace {
// Declared ahead because maps and values print each other: a value may hold a map, whose entries
// are values again.
void dumpValue(std::ostringstream& out, const engine::Value& v);

void dumpMap(std::ostringstream& out, const engine::ValueMap& m) {
    // Sorting by key makes the text independent of the map's own iteration order. Only pointers
    // are sorted, so the values are not copied.
    std::map<std::string, const engine::Value*> sorted;
    for (const auto& e : m) sorted[e.first] = &e.second;
    out << "{";
    for (const auto& e : sorted) {
        out << e.first << "=";
        dumpValue(out, *e.second);
        out << ";";
    }
    out << "}";
}

void dumpValue(std::ostringstream& out, const engine::Value& v) {
    switch (v.getType()) {
        case engine::Value::Type::MAP:
            dumpMap(out, v.asValueMap());
            break;
        case engine::Value::Type::VECTOR:
            out << "[";
            for (const auto& e : v.asValueVector()) dumpValue(out, e), out << ",";
            out << "]";
            break;
        default:
            // The type number goes in front of the text, so the integer 1 and the string "1" print
            // differently.
            out << static_cast<int>(v.getType()) << ":" << v.asString();
    }
}
}  // namespace

std::string describe(const TiledMapInfo& info) {
    std::ostringstream out;
    out << "orientation " << info.mapOrientation << " size " << info.mapSizeInTiles.width << "x"
        << info.mapSizeInTiles.height << " tile " << info.mapTileSize.width << "x" << info.mapTileSize.height
        << "\nproperties ";
    dumpMap(out, info.mapProperties);
    for (const auto* s : info.tilesetInfos)
        out << "\ntileset " << s->tilesetName << " first " << s->firstGID << " " << s->tilesetTileSize.width
            << "x" << s->tilesetTileSize.height << " spacing " << s->tileSpacing << " margin "
            << s->tileMargin << " image " << s->imagePath;
    // Sorted by GID, for the same reason dumpMap sorts by name. Tilesets, layers, groups and
    // objects stay in list order, since a change of order there is a real difference.
    std::map<int, const engine::Value*> tiles;
    for (const auto& e : info.tileProperties) tiles[e.first] = &e.second;
    for (const auto& e : tiles) {
        out << "\ntile " << e.first << " ";
        dumpValue(out, *e.second);
    }
    for (const auto* l : info.layerInfos) {
        out << "\nlayer " << l->layerName << " " << l->layerSizeInTiles.width << "x"
            << l->layerSizeInTiles.height << " visible " << l->isVisible << " opacity "
            << int(l->layerOpacity) << " offset " << l->layerOffset.x << "," << l->layerOffset.y << " props ";
        dumpMap(out, l->layerProperties);
        out << " gids";
        // A layer without tile data prints "none", which keeps it apart from a layer whose cells
        // are 0. GIDs are printed with their flip flags.
        if (l->tileGIDs)
            for (std::size_t i = 0; i < l->tileCount; ++i) out << " " << l->tileGIDs[i];
        else
            out << " none";
    }
    for (const auto* g : info.objectGroupList) {
        out << "\ngroup " << g->groupName << " offset " << g->groupOffset.x << "," << g->groupOffset.y
            << " props ";
        dumpMap(out, g->groupProperties);
        for (const auto& o : g->objects) {
            out << "\n  ";
            dumpValue(out, o);
        }
    }
    return out.str();
}

ScratchDir::ScratchDir(const std::string& name) {
    // One folder per process: ctest runs the tests of one fixture side by side.
    _path = std::string(ICICLE_BINARY_DIR) + "/test-scratch/" + name + "-" + std::to_string(getpid());
    // Process ids are reused, so a folder left behind by a crashed run may have the same name; it
    // is emptied before use.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the whole test program.
    std::filesystem::remove_all(_path, ec);
}

std::string ScratchDir::write(const std::string& name, const std::string& content) const {
    std::string full = _path + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the file is complete when its
    // path is returned. Binary mode keeps the bytes as given. Folders inside name are not created.
    std::ofstream(full, std::ios::binary) << content;
    return full;
}

std::string wrapMap(const std::string& body, const std::string& mapAttributes) {
    // Attributes given by the caller are not merged with the defaults: a caller who passes some
    // must pass all that the map needs.
    std::string attrs =
        mapAttributes.empty()
            ? "version=\"1.0\" orientation=\"orthogonal\" width=\"16\" height=\"4\" tilewidth=\"40\" "
              "tileheight=\"40\""
            : mapAttributes;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map " + attrs + ">\n" + body + "\n</map>\n";
}

}  // namespace tmxtest
