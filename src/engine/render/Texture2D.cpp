/*
 * Makes textures from pixels or PNG files, and lets the pixels of file-backed ones be dropped and
 * read again on demand. Size and opacity runs are computed once in the constructor and stay valid
 * while the pixels are away. Destruction reports the texture's id to the registered observers.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/decode/PngCodec.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
int g_nextToken = 1;
// Never destroyed: textures may die during static destruction, after any function-local static.
std::vector<std::pair<int, std::function<void(uint64_t)>>>& destroyObservers() {
    static auto* observers = new std::vector<std::pair<int, std::function<void(uint64_t)>>>();
    return *observers;
}

bool wellFormed(const Image& image) {
    // Four bytes a pixel: a 2x2 picture must have 16. Widening the width first keeps the product
    // out of int.
    return !image.empty() && image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

Image readPicture(const std::string& path, std::size_t maxBytes = SIZE_MAX) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance()->getFileData(path, bytes)) return Image();
    return decodePng(bytes, maxBytes);
}
}  // namespace

// Members are initialised in the order the header declares them, so the size and runs read _image
// after the move has filled it.
Texture2D::Texture2D(Image image, std::string path, bool fromFile)
    : _image(std::move(image)),
      _width(_image.width),
      _height(_image.height),
      _runs(findOpacityRuns(_image)),
      _path(std::move(path)),
      _fromFile(fromFile),
      _id(g_nextId++) {}

Texture2D::~Texture2D() {
    // An observer must not add or remove observers from within this call, as that would change the
    // list being walked.
    for (auto& observer : destroyObservers()) observer.second(_id);
}

Texture2D* Texture2D::createWithImage(Image image, const std::string& name) {
    if (!wellFormed(image)) return nullptr;
    auto* texture = new Texture2D(std::move(image), name, false);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& path, std::size_t maxBytes) {
    Image image = readPicture(path, maxBytes);
    if (!wellFormed(image)) return nullptr;
    auto* texture = new Texture2D(std::move(image), path, true);
    texture->autorelease();
    return texture;
}

const Image& Texture2D::getImage() const {
    if (_image.empty() && _fromFile) {
        _image = readPicture(_path);
        // The stored size and runs describe the first picture, so one of another size is rejected.
        // The image is then left empty, and the next call tries the file again.
        if (_image.width != _width || _image.height != _height || !wellFormed(_image)) {
            log("Texture2D: \"%s\" no longer holds its %dx%d picture", _path.c_str(), _width, _height);
            _image = Image();
        }
    }
    return _image;
}

void Texture2D::releaseImage() const {
    // Pixels that came from memory are kept, since there is no file to read them from again.
    if (_fromFile) _image = Image();
}

Texture2D* Texture2D::getWhiteTexture() {
    static Texture2D* white = [] {
        Image image(2, 2);
        std::fill(image.rgba.begin(), image.rgba.end(), uint8_t{255});
        // Not autoreleased: the creation reference is what keeps it alive.
        return new Texture2D(std::move(image), "<white>", false);  // lives for the whole process
    }();
    return white;
}

int Texture2D::addDestroyObserver(std::function<void(uint64_t)> observer) {
    destroyObservers().emplace_back(g_nextToken, std::move(observer));
    return g_nextToken++;
}

void Texture2D::removeDestroyObserver(int token) {
    auto& observers = destroyObservers();
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [token](const auto& observer) { return observer.first == token; }),
                    observers.end());
}

}  // namespace engine
