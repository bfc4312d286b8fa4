// Bounded zlib/gzip inflate: output stops at the caller's limit, whatever the stream claims.
// libdeflate inflates a whole stream at once, straight into the result. A stream holding more than
// the limit (only a damaged or hostile file) is inflated once more by zlib, whose streaming inflate
// can stop at the limit and keep what came before it.
#include "engine/io/Inflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine {

namespace {

// Deflate turns one input byte into at most 1032 output bytes (two-bit codes for 258-byte
// matches): a buffer of that size fits any stream of the input, so a large limit costs nothing.
constexpr size_t kMostOutputPerByte = 1032;

// One decompressor per thread: making one sets up its tables, which costs more than a map layer.
class Decompressor {
public:
    ~Decompressor() { libdeflate_free_decompressor(_d); }
    libdeflate_decompressor* get() {
        if (!_d) _d = libdeflate_alloc_decompressor();
        return _d;
    }

private:
    libdeflate_decompressor* _d = nullptr;
};

bool isGzip(const unsigned char* in, size_t len) {
    return len >= 2 && in[0] == 0x1f && in[1] == 0x8b;
}

// 15 + 32: the largest window, with the gzip or zlib header detected automatically.
constexpr int kWindowBits = 15 + 32;

// The first limit bytes of a stream that holds more, through zlib's streaming inflate.
InflateResult firstBytes(const unsigned char* in, size_t len, size_t limit) {
    InflateResult result;
    z_stream zs{};
    if (inflateInit2(&zs, kWindowBits) != Z_OK) return result;
    const size_t chunk = size_t{64} * 1024;
    result.data.reserve(std::min(limit, std::max(chunk, len * 4)));
    size_t consumed = 0;
    int ret = Z_OK;
    unsigned char buf[chunk];
    while (true) {
        if (zs.avail_in == 0 && consumed < len) {
            size_t take = std::min<size_t>(len - consumed, UINT_MAX);
            zs.next_in = const_cast<Bytef*>(in + consumed);
            zs.avail_in = static_cast<uInt>(take);
            consumed += take;
        }
        size_t room = limit - result.data.size();
        // Ask for one byte past the limit so a stream that holds more is noticed.
        size_t want = std::min(chunk, room + 1);
        zs.next_out = buf;
        zs.avail_out = static_cast<uInt>(want);
        ret = inflate(&zs, Z_NO_FLUSH);
        size_t produced = want - zs.avail_out;
        if (produced > room) {
            result.data.insert(result.data.end(), buf, buf + room);
            result.exceededLimit = true;
            result.ok = true;
            break;
        }
        result.data.insert(result.data.end(), buf, buf + produced);
        if (ret == Z_STREAM_END) {
            result.ok = true;
            break;
        }
        if (ret == Z_BUF_ERROR && zs.avail_in == 0 && consumed >= len) break;  // truncated
        if (ret != Z_OK && ret != Z_BUF_ERROR) break;                          // corrupt
        if (produced == 0 && zs.avail_in == 0 && consumed >= len) break;       // truncated
    }
    inflateEnd(&zs);
    if (!result.ok) result.data.clear();
    return result;
}

}  // namespace

InflateResult inflateData(const unsigned char* in, size_t len, size_t limit) {
    InflateResult result;
    if (!in || len == 0) return result;

    thread_local Decompressor decompressor;
    libdeflate_decompressor* d = decompressor.get();
    if (!d) return result;

    const size_t most = len < SIZE_MAX / kMostOutputPerByte ? (len + 1) * kMostOutputPerByte : SIZE_MAX;
    result.data.resize(std::min(limit, most));
    // An empty vector may hold no buffer at all, and libdeflate does pointer arithmetic on the one
    // it is given even when it may write nothing there.
    unsigned char none = 0;
    unsigned char* out = result.data.empty() ? &none : result.data.data();
    size_t produced = 0;
    const libdeflate_result r =
        isGzip(in, len) ? libdeflate_gzip_decompress(d, in, len, out, result.data.size(), &produced)
                        : libdeflate_zlib_decompress(d, in, len, out, result.data.size(), &produced);
    if (r == LIBDEFLATE_SUCCESS) {
        result.data.resize(produced);
        result.ok = true;
        return result;
    }
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE) return firstBytes(in, len, limit);
    result.data.clear();
    return result;
}

}  // namespace engine
