// A picture in memory (RGBA pixels); renderers upload it on first use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D : public Ref {
public:
    /// Takes over a decoded picture; returns an autoreleased texture, or null for an empty picture.
    static Texture2D* createWithImage(Image image, const std::string& name);
    /// The shared plain white texture used by sprites without a picture.
    static Texture2D* getWhiteTexture();

    int getPixelsWide() const { return _image.width; }
    int getPixelsHigh() const { return _image.height; }
    /// Size in pixels.
    Size getContentSize() const {
        return Size(static_cast<float>(_image.width), static_cast<float>(_image.height));
    }
    /// The file path or name the texture was made from.
    const std::string& getPath() const { return _path; }
    /// The pixels (never empty for a live texture).
    const Image& getImage() const { return _image; }
    /// Unique id, stable for the texture's life (renderers key their uploads by it).
    uint64_t getId() const { return _id; }

    /// Registers a function called with the id of every texture destroyed (renderers drop their
    /// uploads); returns the token that removes it.
    static int addDestroyObserver(std::function<void(uint64_t)> observer);
    /// Removes the observer registered under token.
    static void removeDestroyObserver(int token);

    ~Texture2D() override;

private:
    Texture2D(Image image, std::string path);
    Image _image;
    std::string _path;
    uint64_t _id;
};

}  // namespace engine
