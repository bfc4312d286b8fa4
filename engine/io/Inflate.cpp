// Bounded zlib/gzip inflate: output stops at the caller's limit, whatever the stream claims.
#include "engine/io/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace engine {

namespace {

// 15 + 32: the largest window, with the gzip or zlib header detected automatically.
constexpr int kWindowBits = 15 + 32;

// One stream per thread, reset for each inflate: making one allocates its state and window, which
// costs more than inflating a map layer.
class Stream {
public:
    ~Stream() {
        if (_ready) inflateEnd(&_zs);
    }
    // The stream reset for a new inflate, or null when zlib cannot make one.
    z_stream* fresh() {
        if (_ready) {
            // A reset leaves the buffers of the last inflate, which may have stopped early.
            _zs.next_in = nullptr;
            _zs.avail_in = 0;
            _zs.next_out = nullptr;
            _zs.avail_out = 0;
            return inflateReset2(&_zs, kWindowBits) == Z_OK ? &_zs : nullptr;
        }
        _zs = z_stream{};
        _ready = inflateInit2(&_zs, kWindowBits) == Z_OK;
        return _ready ? &_zs : nullptr;
    }

private:
    z_stream _zs{};
    bool _ready = false;
};

}  // namespace

InflateResult inflateData(const unsigned char* in, size_t len, size_t limit) {
    InflateResult result;
    if (!in || len == 0) return result;

    thread_local Stream stream;
    z_stream* zsp = stream.fresh();
    if (!zsp) return result;
    z_stream& zs = *zsp;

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
    if (!result.ok) result.data.clear();
    return result;
}

}  // namespace engine
