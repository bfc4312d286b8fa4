// A picture in memory (RGBA pixels) with its opacity runs; renderers upload it on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "engine/render/OpacityRuns.h"

namespace engine {

class Texture2D : public Ref {
public:
    /// Takes over a decoded picture; returns an autoreleased texture, or null for an empty picture.
    static Texture2D* createWithImage(Image image, const std::string& name);
    /// The PNG picture at path (read through FileUtils); an autoreleased texture, or null when the
    /// file cannot be read or decoded, or its pixels would take more than maxBytes.
    static Texture2D* createWithFile(const std::string& path, std::size_t maxBytes = SIZE_MAX);
    /// The shared plain white texture used by sprites without a picture.
    static Texture2D* getWhiteTexture();

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    /// Size in pixels.
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    /// The file path or name the texture was made from.
    const std::string& getPath() const { return _path; }
    /// The pixels, read from the file again if they were released; empty (and a log line) when the
    /// file no longer gives the same picture.
    const Image& getImage() const;
    /// Frees the pixels of a picture read from a file: a renderer that keeps its own copy calls this
    /// once it has uploaded them, and getImage reads the file again for any later upload.
    void releaseImage() const;
    /// Whether the pixels are in memory.
    bool holdsImage() const { return !_image.empty(); }
    /// The parts of the picture to draw, and which of them need no blending.
    const OpacityRuns& getOpacityRuns() const { return _runs; }
    /// Unique id, stable for the texture's life (renderers key their uploads by it).
    uint64_t getId() const { return _id; }

    /// Registers a function called with the id of every texture destroyed (renderers drop their
    /// uploads); returns the token that removes it.
    static int addDestroyObserver(std::function<void(uint64_t)> observer);
    /// Removes the observer registered under token.
    static void removeDestroyObserver(int token);

    ~Texture2D() override;

private:
    Texture2D(Image image, std::string path, bool fromFile);
    mutable Image _image;  // released and read again without changing the picture
    int _width, _height;
    OpacityRuns _runs;
    std::string _path;
    bool _fromFile;
    uint64_t _id;
};

}  // namespace engine
