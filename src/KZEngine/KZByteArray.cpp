// KZByteArray: bounds-checked sequential and absolute access over one KZMemory block.
#include "KZEngine/KZByteArray.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Stores and loads numbers, text and raw bytes in a growable block, in a selectable byte order.
// Sequential calls work at readerIndex and writerIndex and move them; absolute calls take a
// position, move neither index and never grow the block. The numeric methods of both kinds end in
// decode or encode, behind available, ensureRoom or inBlock as the bounds check. Sizes are 32-bit,
// so growth is summed in 64 bits and compared with this limit before it is narrowed.
constexpr uint64_t kMaxCapacity = std::numeric_limits<uint32_t>::max();

// Reinterprets the bits without converting the value: the float 1.0 becomes 0x3F800000, not 1.
// Copying through memcpy avoids the undefined behaviour of a pointer cast between unrelated types.
template <typename To, typename From>
To bitCast(From from) {
    static_assert(sizeof(To) == sizeof(From), "same width");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace

KZByteArray::KZByteArray() {
    setCapacity(256);
}

KZByteArray::~KZByteArray() {
    delete memory;
}

unsigned KZByteArray::getCapacity() {
    return capacity();
}

// Growing leaves both indexes alone. Shrinking cuts the writer first and then the reader against
// the new writer: with reader 150 and writer 200, a capacity of 100 leaves both at 100.
void KZByteArray::setCapacity(unsigned n) {
    if (!memory) {
        memory = new KZMemory(n);
        return;
    }
    if (n > memory->len) {
        memory->enlarge(n - memory->len);
    } else if (n < memory->len) {
        memory->realloc(n, true);
        if (writerIndex > n) writerIndex = n;
        if (readerIndex > writerIndex) readerIndex = writerIndex;
    }
}

// Only the indexes go back to zero; capacity and stored bytes stay, so absolute reads still see
// the old contents.
void KZByteArray::clear() {
    writerIndex = 0;
    readerIndex = 0;
}

// Slides the unread bytes to the front so their space can be written again. With reader 10 and
// writer 30, 20 bytes move to offset 0 and the writer becomes 20. The ranges may overlap, hence
// memmove.
void KZByteArray::discardReadBytes() {
    const uint32_t end = std::min(writerIndex, capacity());
    const uint32_t start = std::min(readerIndex, end);
    if (block() && end > start) std::memmove(block(), block() + start, end - start);
    writerIndex = end - start;
    readerIndex = 0;
}

bool KZByteArray::isReadabled() {
    return readerIndex < writerIndex;
}

// The sum is widened to 64 bits because readerIndex + n could wrap in 32 and make a huge n look
// readable.
bool KZByteArray::isReadabled(unsigned n) {
    return uint64_t(writerIndex) >= uint64_t(readerIndex) + n;
}

bool KZByteArray::isWriteable() {
    return writerIndex < capacity();
}

bool KZByteArray::isWriteable(unsigned n) {
    return uint64_t(capacity()) >= uint64_t(writerIndex) + n;
}

_enByteOrder KZByteArray::getOrder() {
    return order;
}

void KZByteArray::setOrder(_enByteOrder o) {
    order = o;
}

unsigned KZByteArray::readableBytes() {
    return isReadabled() ? writerIndex - readerIndex : 0u;
}

unsigned KZByteArray::writeableBytes() {
    return isWriteable() ? capacity() - writerIndex : 0u;
}

// The bound the sequential reads rely on: unlike readableBytes, it also caps the writer at the
// capacity.
uint32_t KZByteArray::available() const {
    const uint32_t end = std::min(writerIndex, capacity());
    return readerIndex < end ? end - readerIndex : 0u;
}

// Testing pos first keeps the subtraction from wrapping, and no sum can overflow. The limit is the
// capacity, not writerIndex, so absolute calls also reach bytes not yet written sequentially.
bool KZByteArray::inBlock(unsigned pos, unsigned n) const {
    return block() && pos <= capacity() && n <= capacity() - pos;
}

// Grows by n + 256 on top of the whole capacity, so a run of small writes does not resize each
// time: capacity 256, writer 250 and n 8 give 520. On false the caller must not write.
bool KZByteArray::ensureRoom(unsigned n) {
    if (isWriteable(n) && block()) return true;
    const uint64_t grown = uint64_t(capacity()) + n + 256u;
    if (grown > kMaxCapacity) return false;
    setCapacity(static_cast<unsigned>(grown));
    return block() != nullptr;
}

// Builds the value by shifts, so the result does not depend on the machine's own byte order. Bytes
// 12 34 (hex) give 0x1234 in big-endian order and 0x3412 otherwise.
uint64_t KZByteArray::decode(const unsigned char* p, unsigned width) const {
    uint64_t bits = 0;
    if (order == KZ_BIG_ENDIAN) {
        for (unsigned i = 0; i < width; ++i) bits = (bits << 8) | p[i];
    } else {
        for (unsigned i = 0; i < width; ++i) bits |= uint64_t(p[i]) << (8 * i);
    }
    return bits;
}

// The inverse of decode. For width 4 the big-endian shifts are 24, 16, 8, 0; higher bits of the
// value are dropped.
void KZByteArray::encode(unsigned char* p, uint64_t bits, unsigned width) const {
    for (unsigned i = 0; i < width; ++i) {
        const unsigned shift = order == KZ_BIG_ENDIAN ? 8 * (width - 1 - i) : 8 * i;
        p[i] = static_cast<unsigned char>(bits >> shift);
    }
}

// When fewer than width bytes remain it returns 0 and the reader stays put. A stored zero looks
// the same, so callers who care must check isReadabled(n) first.
uint64_t KZByteArray::readBits(unsigned width) {
    if (available() < width) return 0;
    const uint64_t bits = decode(block() + readerIndex, width);
    readerIndex += width;
    return bits;
}

void KZByteArray::writeBits(uint64_t bits, unsigned width) {
    if (!ensureRoom(width)) return;
    encode(block() + writerIndex, bits, width);
    writerIndex += width;
}

uint64_t KZByteArray::getBits(unsigned pos, unsigned width) const {
    if (!inBlock(pos, width)) return 0;
    return decode(block() + pos, width);
}

void KZByteArray::setBits(unsigned pos, uint64_t bits, unsigned width) {
    if (!inBlock(pos, width)) return;
    encode(block() + pos, bits, width);
}

// --- sequential reads ---

void KZByteArray::readBytes(KZIByteBuffer* target, unsigned n) {
    auto* other = dynamic_cast<KZByteArray*>(target);
    if (!other) return;
    if (n == 0) n = available();
    if (n == 0 || n > available()) return;
    const unsigned room = other->writeableBytes();
    if (room < n) {
        // Adds just the missing bytes: capacity 256 with 6 free and n 20 gives 270.
        const uint64_t grown = uint64_t(other->capacity()) + n - room;
        if (grown > kMaxCapacity) return;
        other->setCapacity(static_cast<unsigned>(grown));
        if (!other->block()) return;
    }
    // Block pointers are fetched only after the resize, and memmove allows the target to be this
    // same array.
    std::memmove(other->block() + other->writerIndex, block() + readerIndex, n);
    other->writerIndex += n;
    readerIndex += n;
}

void KZByteArray::readBytes(char* dst, unsigned n) {
    if (!dst) return;
    if (n == 0) n = available();
    if (n == 0) return;
    // A short read zeroes the destination and consumes nothing, so the caller never sees stale
    // bytes.
    if (n > available()) {
        std::memset(dst, 0, n);
        return;
    }
    std::memcpy(dst, block() + readerIndex, n);
    readerIndex += n;
}

bool KZByteArray::readBoolean() {
    return readBits(1) != 0;
}

char KZByteArray::readChar() {
    return static_cast<char>(readBits(1));
}

// Reads a 4-byte length, then the text, and returns the bytes stored. The reader passes the whole
// text even if dst is smaller: "hello" with its zero (length 6) into 4 bytes leaves "hel" plus a
// zero, returns 4 and moves the reader by 10. A null dst skips the text.
unsigned KZByteArray::readUTF(char* dst, unsigned dstCapacity) {
    if (!dst) dstCapacity = 0;
    if (dstCapacity > 0) dst[0] = '\0';
    if (available() < 4) return 0;
    const uint32_t length = readUnsignedInt();
    // A length larger than the remaining data is cut to what is there.
    const uint32_t taken = std::min(length, available());
    const uint32_t stored = std::min(taken, dstCapacity);
    if (stored > 0) std::memcpy(dst, block() + readerIndex, stored);
    readerIndex += taken;
    // The text written by writeUTF carries its own zero byte; anything cut short is terminated
    // here, giving up its last byte when the destination is full.
    if (stored > 0 && dst[stored - 1] != '\0') dst[stored < dstCapacity ? stored : dstCapacity - 1] = '\0';
    return stored;
}

unsigned char KZByteArray::readUnsignedChar() {
    return static_cast<unsigned char>(readBits(1));
}

short KZByteArray::readShort() {
    return static_cast<short>(static_cast<uint16_t>(readBits(2)));
}

unsigned short KZByteArray::readUnsignedShort() {
    return static_cast<unsigned short>(readBits(2));
}

int KZByteArray::readInt() {
    return static_cast<int>(static_cast<uint32_t>(readBits(4)));
}

unsigned int KZByteArray::readUnsignedInt() {
    return static_cast<uint32_t>(readBits(4));
}

float KZByteArray::readFloat() {
    return bitCast<float>(static_cast<uint32_t>(readBits(4)));
}

double KZByteArray::readDouble() {
    return bitCast<double>(readBits(8));
}

// --- sequential writes ---

void KZByteArray::writeBytes(KZIByteBuffer* source, unsigned n) {
    if (!ensureRoom(n)) return;
    if (auto* other = dynamic_cast<KZByteArray*>(source)) other->readBytes(this, n);
}

// Here n of 0 writes nothing. src must not overlap the destination, as memcpy does not allow it.
void KZByteArray::writeBytes(const char* src, unsigned n) {
    if (!src || n == 0 || !ensureRoom(n)) return;
    std::memcpy(block() + writerIndex, src, n);
    writerIndex += n;
}

void KZByteArray::writeBoolean(bool value) {
    writeBits(value ? 1u : 0u, 1);
}

void KZByteArray::writeChar(char value) {
    writeBits(static_cast<unsigned char>(value), 1);
}

// The length prefix counts the closing zero: "abc" is written as 4 followed by 4 bytes, 8 in all.
void KZByteArray::writeUTF(const char* text) {
    if (!text) return;
    const std::size_t length = std::strlen(text) + 1;
    if (length > kMaxCapacity) return;
    writeUnsignedInt(static_cast<uint32_t>(length));
    writeBytes(text, static_cast<unsigned>(length));
}

void KZByteArray::writeUnsignedChar(unsigned char value) {
    writeBits(value, 1);
}

void KZByteArray::writeShort(short value) {
    writeBits(static_cast<uint16_t>(value), 2);
}

void KZByteArray::writeUnsignedShort(unsigned short value) {
    writeBits(value, 2);
}

void KZByteArray::writeInt(int value) {
    writeBits(static_cast<uint32_t>(value), 4);
}

void KZByteArray::writeUnsignedInt(unsigned int value) {
    writeBits(value, 4);
}

void KZByteArray::writeFloat(float value) {
    writeBits(bitCast<uint32_t>(value), 4);
}

void KZByteArray::writeDouble(double value) {
    writeBits(bitCast<uint64_t>(value), 8);
}

// --- absolute access ---

void KZByteArray::getBytes(unsigned pos, KZIByteBuffer* target, unsigned n, unsigned off) {
    auto* other = dynamic_cast<KZByteArray*>(target);
    if (!other || !inBlock(pos, n) || !other->inBlock(off, n)) return;
    std::memmove(other->block() + off, block() + pos, n);
}

// A bad range zeroes the n bytes at dst + off instead. The caller must provide off + n bytes,
// since the size of dst is not known here.
void KZByteArray::getBytes(unsigned pos, char* dst, unsigned n, unsigned off) {
    if (!dst) return;
    if (!inBlock(pos, n)) {
        std::memset(dst + off, 0, n);
        return;
    }
    std::memcpy(dst + off, block() + pos, n);
}

// Returns the raw byte, so a stored 7 comes back as 7, where readBoolean would give true.
unsigned char KZByteArray::getBoolean(unsigned pos) {
    return static_cast<unsigned char>(getBits(pos, 1));
}

char KZByteArray::getChar(unsigned pos) {
    return static_cast<char>(getBits(pos, 1));
}

unsigned char KZByteArray::getUnsignedChar(unsigned pos) {
    return static_cast<unsigned char>(getBits(pos, 1));
}

short KZByteArray::getShort(unsigned pos) {
    return static_cast<short>(static_cast<uint16_t>(getBits(pos, 2)));
}

unsigned short KZByteArray::getUnsignedShort(unsigned pos) {
    return static_cast<unsigned short>(getBits(pos, 2));
}

int KZByteArray::getInt(unsigned pos) {
    return static_cast<int>(static_cast<uint32_t>(getBits(pos, 4)));
}

unsigned int KZByteArray::getUnsignedInt(unsigned pos) {
    return static_cast<uint32_t>(getBits(pos, 4));
}

float KZByteArray::getFloat(unsigned pos) {
    return bitCast<float>(static_cast<uint32_t>(getBits(pos, 4)));
}

double KZByteArray::getDouble(unsigned pos) {
    return bitCast<double>(getBits(pos, 8));
}

// Leaves writerIndex alone: bytes placed beyond it become readable in sequence only once the
// writer is moved past them.
void KZByteArray::setBytes(unsigned pos, KZIByteBuffer* source, unsigned n, unsigned off) {
    auto* other = dynamic_cast<KZByteArray*>(source);
    if (!other || !inBlock(pos, n) || !other->inBlock(off, n)) return;
    std::memmove(block() + pos, other->block() + off, n);
}

void KZByteArray::setBytes(unsigned pos, const char* src, unsigned n, unsigned off) {
    if (!src || !inBlock(pos, n)) return;
    std::memcpy(block() + pos, src + off, n);
}

void KZByteArray::setBoolean(unsigned pos, bool value) {
    setBits(pos, value ? 1u : 0u, 1);
}

void KZByteArray::setChar(unsigned pos, char value) {
    setBits(pos, static_cast<unsigned char>(value), 1);
}

void KZByteArray::setUnsignedChar(unsigned pos, unsigned char value) {
    setBits(pos, value, 1);
}

void KZByteArray::setShort(unsigned pos, short value) {
    setBits(pos, static_cast<uint16_t>(value), 2);
}

void KZByteArray::setUnsignedShort(unsigned pos, unsigned short value) {
    setBits(pos, value, 2);
}

void KZByteArray::setInt(unsigned pos, int value) {
    setBits(pos, static_cast<uint32_t>(value), 4);
}

void KZByteArray::setUnsignedInt(unsigned pos, unsigned int value) {
    setBits(pos, value, 4);
}

void KZByteArray::setFloat(unsigned pos, float value) {
    setBits(pos, bitCast<uint32_t>(value), 4);
}

void KZByteArray::setDouble(unsigned pos, double value) {
    setBits(pos, bitCast<uint64_t>(value), 8);
}

// --- block and indexes ---

char* KZByteArray::getBuffer() {
    return reinterpret_cast<char*>(block());
}

char* KZByteArray::getBuffer2() {
    return reinterpret_cast<char*>(block());
}

unsigned KZByteArray::getReaderIndex() {
    return readerIndex;
}

// Clamped to the capacity, not to the writer; a reader beyond the writer simply has nothing
// available.
void KZByteArray::setReaderIndex(unsigned index) {
    readerIndex = std::min(index, capacity());
}

unsigned KZByteArray::getWriterIndex() {
    return writerIndex;
}

void KZByteArray::setWriterIndex(unsigned index) {
    writerIndex = std::min(index, capacity());
}
