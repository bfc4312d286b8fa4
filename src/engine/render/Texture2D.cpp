#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
int g_nextToken = 1;
// Never destroyed: textures may die during static destruction, after any function-local static.
std::vector<std::pair<int, std::function<void(uint64_t)>>>& destroyObservers() {
    static auto* observers = new std::vector<std::pair<int, std::function<void(uint64_t)>>>();
    return *observers;
}
}  // namespace

Texture2D::Texture2D(Image image, std::string path)
    : _image(std::move(image)), _path(std::move(path)), _id(g_nextId++) {}

Texture2D::~Texture2D() {
    for (auto& observer : destroyObservers()) observer.second(_id);
}

Texture2D* Texture2D::createWithImage(Image image, const std::string& name) {
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return nullptr;
    auto* texture = new Texture2D(std::move(image), name);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::getWhiteTexture() {
    static Texture2D* white = [] {
        Image image(2, 2);
        std::fill(image.rgba.begin(), image.rgba.end(), uint8_t{255});
        return new Texture2D(std::move(image), "<white>");  // lives for the whole process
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
