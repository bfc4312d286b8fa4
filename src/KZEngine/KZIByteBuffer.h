// Interface of a byte buffer with reader and writer positions and a selectable byte order.
#pragma once

#include <cstdint>

/// 0 is big-endian (the default); any other value reads and writes little-endian. The fixed
/// underlying type makes every int a valid value, so an order other than 0 and 1 is well defined.
enum _enByteOrder : int {
    KZ_BIG_ENDIAN = 0,
    KZ_LITTLE_ENDIAN = 1,
};

// Access comes in two styles: the read and write methods work at the reader and writer index,
// while the get and set methods take an explicit pos. All the methods are pure virtual, so a
// concrete class such as KZByteArray must override them before it can be created.
class KZIByteBuffer {
public:
    virtual unsigned getCapacity() = 0;
    // Shrinking a KZByteArray to 100 bytes with the writer index at 200 pulls that index back to
    // 100 and drops the bytes beyond.
    virtual void setCapacity(unsigned capacity) = 0;
    virtual void clear() = 0;
    virtual void discardReadBytes() = 0;
    virtual bool isReadabled() = 0;
    virtual bool isReadabled(unsigned n) = 0;
    virtual bool isWriteable() = 0;
    virtual bool isWriteable(unsigned n) = 0;
    virtual _enByteOrder getOrder() = 0;
    // Matters for values wider than one byte: the int 0x01020304 is stored as 01 02 03 04 in
    // big-endian order and as 04 03 02 01 in little-endian, so reader and writer must agree.
    virtual void setOrder(_enByteOrder order) = 0;
    // With capacity 256, reader index 4 and writer index 10, 6 bytes are readable and 246
    // writeable.
    virtual unsigned readableBytes() = 0;
    virtual unsigned writeableBytes() = 0;

    // The two overloads differ only in pointer type, so a bare nullptr as first argument is
    // ambiguous and does not compile.
    virtual void readBytes(KZIByteBuffer* target, unsigned n) = 0;
    virtual void readBytes(char* dst, unsigned n) = 0;
    virtual bool readBoolean() = 0;
    virtual char readChar() = 0;
    virtual unsigned readUTF(char* dst, unsigned dstCapacity) = 0;
    virtual unsigned char readUnsignedChar() = 0;
    virtual short readShort() = 0;
    virtual unsigned short readUnsignedShort() = 0;
    virtual int readInt() = 0;
    virtual unsigned int readUnsignedInt() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;

    virtual void writeBytes(KZIByteBuffer* source, unsigned n) = 0;
    virtual void writeBytes(const char* src, unsigned n) = 0;
    virtual void writeBoolean(bool value) = 0;
    virtual void writeChar(char value) = 0;
    // In KZByteArray the stored length counts the zero byte: "abc" takes 4 bytes of length,
    // holding 4, and then 4 bytes of text.
    virtual void writeUTF(const char* text) = 0;
    virtual void writeUnsignedChar(unsigned char value) = 0;
    virtual void writeShort(short value) = 0;
    virtual void writeUnsignedShort(unsigned short value) = 0;
    virtual void writeInt(int value) = 0;
    virtual void writeUnsignedInt(unsigned int value) = 0;
    virtual void writeFloat(float value) = 0;
    virtual void writeDouble(double value) = 0;

    virtual void getBytes(unsigned pos, KZIByteBuffer* other, unsigned n, unsigned off) = 0;
    virtual void getBytes(unsigned pos, char* dst, unsigned n, unsigned off) = 0;
    // Returns unsigned char where readBoolean returns bool, so a stored 2 can come back as 2.
    virtual unsigned char getBoolean(unsigned pos) = 0;
    virtual char getChar(unsigned pos) = 0;
    virtual unsigned char getUnsignedChar(unsigned pos) = 0;
    virtual short getShort(unsigned pos) = 0;
    virtual unsigned short getUnsignedShort(unsigned pos) = 0;
    virtual int getInt(unsigned pos) = 0;
    virtual unsigned int getUnsignedInt(unsigned pos) = 0;
    virtual float getFloat(unsigned pos) = 0;
    virtual double getDouble(unsigned pos) = 0;

    virtual void setBytes(unsigned pos, KZIByteBuffer* other, unsigned n, unsigned off) = 0;
    virtual void setBytes(unsigned pos, const char* src, unsigned n, unsigned off) = 0;
    virtual void setBoolean(unsigned pos, bool value) = 0;
    virtual void setChar(unsigned pos, char value) = 0;
    virtual void setUnsignedChar(unsigned pos, unsigned char value) = 0;
    virtual void setShort(unsigned pos, short value) = 0;
    virtual void setUnsignedShort(unsigned pos, unsigned short value) = 0;
    virtual void setInt(unsigned pos, int value) = 0;
    virtual void setUnsignedInt(unsigned pos, unsigned int value) = 0;
    virtual void setFloat(unsigned pos, float value) = 0;
    virtual void setDouble(unsigned pos, double value) = 0;

protected:
    // Buffers are destroyed through their concrete type, never through this interface.
    ~KZIByteBuffer() = default;
};
