// Growable byte buffer with reader and writer positions and a selectable byte order.
//
// Every access stays inside the memory block whatever the caller passes: a read that wants more
// than the readable bytes (sequential) or than the block holds (absolute) yields zeros and moves
// nothing, a write outside the block is dropped, and the index setters clamp to the capacity.
#pragma once

#include <cstdint>

#include "KZEngine/KZIByteBuffer.h"
#include "KZEngine/KZMemory.h"

class KZByteArray : public KZIByteBuffer {
public:
    /// A new array: 256 bytes of capacity, both indexes 0, big-endian.
    KZByteArray();
    virtual ~KZByteArray();
    KZByteArray(const KZByteArray&) = delete;
    KZByteArray& operator=(const KZByteArray&) = delete;

    /// Size of the block in bytes.
    unsigned getCapacity() override;
    /// Grows keeping the contents, or shrinks truncating them and clamping both indexes.
    void setCapacity(unsigned capacity) override;
    /// Both indexes to 0; the contents stay.
    void clear() override;
    /// Moves the unread bytes to the start of the block.
    void discardReadBytes() override;
    /// Whether any byte is left to read.
    bool isReadabled() override;
    /// Whether n bytes are left to read.
    bool isReadabled(unsigned n) override;
    /// Whether the writer index is below the capacity.
    bool isWriteable() override;
    /// Whether n bytes fit without growing.
    bool isWriteable(unsigned n) override;
    _enByteOrder getOrder() override;
    void setOrder(_enByteOrder order) override;
    /// Writer minus reader, or 0.
    unsigned readableBytes() override;
    /// Capacity minus writer, or 0.
    unsigned writeableBytes() override;

    /// Moves n bytes (0 = all readable) to another KZByteArray's writer index, growing it.
    void readBytes(KZIByteBuffer* target, unsigned n) override;
    /// Copies n bytes (0 = all readable) to dst; fewer readable than n gives n zero bytes.
    void readBytes(char* dst, unsigned n) override;
    bool readBoolean() override;
    char readChar() override;
    /// Reads a length-prefixed text into dst, storing at most dstCapacity bytes, always
    /// terminated; consumes no more than the readable bytes. Returns the bytes taken from the data.
    unsigned readUTF(char* dst, unsigned dstCapacity) override;
    unsigned char readUnsignedChar() override;
    short readShort() override;
    unsigned short readUnsignedShort() override;
    int readInt() override;
    unsigned int readUnsignedInt() override;
    float readFloat() override;
    double readDouble() override;

    /// Makes room for n bytes, then reads them from a KZByteArray source into this array.
    void writeBytes(KZIByteBuffer* source, unsigned n) override;
    /// Appends n bytes from src.
    void writeBytes(const char* src, unsigned n) override;
    void writeBoolean(bool value) override;
    void writeChar(char value) override;
    /// Appends the 32-bit length strlen(text) + 1, then the text with its zero byte.
    void writeUTF(const char* text) override;
    void writeUnsignedChar(unsigned char value) override;
    void writeShort(short value) override;
    void writeUnsignedShort(unsigned short value) override;
    void writeInt(int value) override;
    void writeUnsignedInt(unsigned int value) override;
    void writeFloat(float value) override;
    void writeDouble(double value) override;

    /// Copies n bytes at pos into another KZByteArray's block at off; nothing if either range
    /// leaves its block.
    void getBytes(unsigned pos, KZIByteBuffer* other, unsigned n, unsigned off) override;
    /// Copies n bytes at pos to dst + off; zeros when the range leaves the block.
    void getBytes(unsigned pos, char* dst, unsigned n, unsigned off) override;
    /// The raw byte at pos.
    unsigned char getBoolean(unsigned pos) override;
    char getChar(unsigned pos) override;
    unsigned char getUnsignedChar(unsigned pos) override;
    short getShort(unsigned pos) override;
    unsigned short getUnsignedShort(unsigned pos) override;
    int getInt(unsigned pos) override;
    unsigned int getUnsignedInt(unsigned pos) override;
    float getFloat(unsigned pos) override;
    double getDouble(unsigned pos) override;

    /// Copies n bytes from another KZByteArray's block at off to pos; nothing if either range
    /// leaves its block.
    void setBytes(unsigned pos, KZIByteBuffer* other, unsigned n, unsigned off) override;
    /// Copies n bytes from src + off to pos; nothing when the range leaves the block.
    void setBytes(unsigned pos, const char* src, unsigned n, unsigned off) override;
    void setBoolean(unsigned pos, bool value) override;
    void setChar(unsigned pos, char value) override;
    void setUnsignedChar(unsigned pos, unsigned char value) override;
    void setShort(unsigned pos, short value) override;
    void setUnsignedShort(unsigned pos, unsigned short value) override;
    void setInt(unsigned pos, int value) override;
    void setUnsignedInt(unsigned pos, unsigned int value) override;
    void setFloat(unsigned pos, float value) override;
    void setDouble(unsigned pos, double value) override;

    /// Start of the block, or null without one.
    virtual char* getBuffer();
    /// Start of the block, or null without one.
    virtual char* getBuffer2();
    virtual unsigned getReaderIndex();
    /// Sets the reader index, at most the capacity.
    virtual void setReaderIndex(unsigned index);
    virtual unsigned getWriterIndex();
    /// Sets the writer index, at most the capacity.
    virtual void setWriterIndex(unsigned index);

private:
    unsigned char* block() const { return memory ? memory->buffer : nullptr; }
    uint32_t capacity() const { return memory ? memory->len : 0u; }
    uint32_t available() const;
    bool inBlock(unsigned pos, unsigned n) const;
    bool ensureRoom(unsigned n);
    uint64_t decode(const unsigned char* p, unsigned width) const;
    void encode(unsigned char* p, uint64_t bits, unsigned width) const;
    uint64_t readBits(unsigned width);
    void writeBits(uint64_t bits, unsigned width);
    uint64_t getBits(unsigned pos, unsigned width) const;
    void setBits(unsigned pos, uint64_t bits, unsigned width);

    uint32_t writerIndex = 0;
    uint32_t readerIndex = 0;
    _enByteOrder order = KZ_BIG_ENDIAN;
    KZMemory* memory = nullptr;
};
