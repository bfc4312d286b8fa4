// ResourceLoader: task queue driven by the engine scheduler, and the static file readers.
#include "KZEngine/ResourceLoader.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "KZEngine/KZString.h"
#include "KZEngine/ResourceManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace {

// Names the scheduler entry of this loader. run(), doLoad() and the destructor must all use the
// same key, or the unschedule calls would not match the entry that run() made.
const char* const kDoLoadKey = "doLoad";

// A null format gives an empty string instead of reaching withFormat. Both integers are passed on
// each call, whichever of them the format uses.
std::string formatted(const char* format, int a, int b) {
    return format ? KZString::withFormat(format, a, b).str() : std::string();
}

// Both ends are included, and a range with first > last appends nothing. For 1 to 3 the format
// receives (1, 3), (2, 3), (3, 3).
void appendFrameNames(std::vector<std::string>& names, const char* format, int first, int last) {
    for (int i = first; i <= last; ++i) names.push_back(formatted(format, i, last));
}

}  // namespace

void ResourceLoader::MusicTask::load() {
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(path);
}

void ResourceLoader::EffectTask::load() {
    engine::AudioEngine::getInstance()->preloadEffect(path);
}

void ResourceLoader::ImageLoadTask::load() {
    engine::TextureCache::getInstance()->addImage(path);
}

void ResourceLoader::ZwoptexLoadTask::load() {
    // Goes through ResourceManager, not straight to the sprite-frame cache, so that the atlas's
    // frame names are also recorded for getSpriteFrames.
    ResourceManager::getInstance()->addZwoptexData(path.c_str());
}

ResourceLoader::ResourceLoader(ResourceLoaderListener* l) : listener(l) {}

ResourceLoader::~ResourceLoader() {
    // A loader dropped mid-way must not be called back by the scheduler.
    if (scheduled) {
        // At shutdown the director may already be gone; there is then no scheduler to leave.
        if (engine::Director* director = engine::Director::getInstanceIfExists())
            director->getScheduler()->unschedule(kDoLoadKey, this);
    }
    // Finished tasks are deleted here too: doLoad only moves nextIndex past them, so pointers from
    // getTask stay valid for the loader's lifetime.
    for (LoadTask* task : tasks) delete task;
}

ResourceLoader* ResourceLoader::create() {
    return nullptr;
}

ResourceLoader* ResourceLoader::create(ResourceLoaderListener*) {
    return nullptr;
}

void ResourceLoader::addMusicTask(const std::string& path, float d) {
    addLoadTask(new MusicTask(path, d));
}

void ResourceLoader::addEffectTask(const std::string& path, float d) {
    addLoadTask(new EffectTask(path, d));
}

void ResourceLoader::addImageTask(const std::string& path, float d) {
    addLoadTask(new ImageLoadTask(path, d));
}

void ResourceLoader::addImageTask(const std::string& path, ResourceDecoder decoder, float d) {
    // This task keeps the empty base load(), yet it still takes a frame, observes its pause and
    // counts towards the percentage.
    addLoadTask(new EncryptedImageLoadTask(path, decoder, d));
}

void ResourceLoader::addBMFontTask(const std::string& path, float d) {
    addLoadTask(new BMFontLoadTask(path, d));
}

void ResourceLoader::addBMFontTask(const std::string& path, ResourceDecoder decoder, float d) {
    addLoadTask(new EncryptedBMFontLoadTask(path, decoder, d));
}

void ResourceLoader::addZwoptexTask(const std::string& path, float d) {
    addLoadTask(new ZwoptexLoadTask(path, d));
}

void ResourceLoader::addZwoptexTask(const std::string& path, const std::string& texturePath,
                                    ResourceDecoder decoder, float d) {
    addLoadTask(new EncryptedZwoptexLoadTask(path, texturePath, decoder, d));
}

void ResourceLoader::addZwoptexTask(const char* format, int first, int last, float d) {
    // Each atlas is a task of its own with the full pause d, so 1 to 3 with d = 0.1 adds three
    // tasks and three pauses. The format's second argument is 0 here, not last as for animation
    // frames.
    for (int i = first; i <= last; ++i) addZwoptexTask(formatted(format, i, 0), d);
}

void ResourceLoader::addZwoptexTask(const char* format, const char* textureFormat, int first, int last,
                                    ResourceDecoder decoder, float d) {
    for (int i = first; i <= last; ++i)
        addZwoptexTask(formatted(format, i, 0), formatted(textureFormat, i, 0), decoder, d);
}

void ResourceLoader::addZwoptexAnimTask(const std::string& name, float frameDelay, const char* frameFormat,
                                        int first, int last, bool flag, float d) {
    std::vector<std::string> names;
    appendFrameNames(names, frameFormat, first, last);
    auto* task = new ZwoptexAnimLoadTask(name, frameDelay, std::move(names), flag);
    // The constructor sets a pause of 0.1 seconds; the caller's value replaces it.
    task->delay = d;
    addLoadTask(task);
}

void ResourceLoader::addZwoptexAnimTask(const std::string& name, float frameDelay, const char* frameFormat,
                                        int first1, int last1, int first2, int last2, bool flag, float d) {
    std::vector<std::string> names;
    appendFrameNames(names, frameFormat, first1, last1);
    // Each range passes its own end to the format: 1 to 3 and 5 to 6 give (1, 3), (2, 3), (3, 3),
    // (5, 6), (6, 6), all in one list.
    appendFrameNames(names, frameFormat, first2, last2);
    auto* task = new ZwoptexAnimLoadTask(name, frameDelay, std::move(names), flag);
    task->delay = d;
    addLoadTask(task);
}

void ResourceLoader::addZwoptexAnimTask(const std::string& name, const char* frameFormat, int first, int last,
                                        const engine::ValueVector& values, bool flag, float d) {
    std::vector<std::string> names;
    appendFrameNames(names, frameFormat, first, last);
    // The constructor takes values by value, so the task holds its own copy and the caller's array
    // need not outlive the call.
    auto* task = new ZwoptexAnimLoadTask2(name, std::move(names), values, flag);
    task->delay = d;
    addLoadTask(task);
}

void ResourceLoader::addLoadTask(LoadTask* task) {
    // Null is ignored, so doLoad can use every entry unchecked. A task added while loading runs is
    // still picked up, because doLoad reads the queue's size again each frame.
    if (task) tasks.push_back(task);
}

void ResourceLoader::run() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The callback captures a bare this and nothing here retains the loader, which is why the
    // destructor has to unschedule it.
    scheduler->schedule([this](float dt) { doLoad(dt); }, this, 0.f, engine::Scheduler::REPEAT_FOREVER, delay,
                        false, kDoLoadKey);
    scheduled = true;
}

void ResourceLoader::doLoad(float dt) {
    // The frame that uses up the pause still returns, so the next task starts one frame later.
    // With a pause of 0.1 and dt = 0.04 the value goes 0.06, 0.02, -0.02, and the task runs on the
    // fourth frame.
    if (waitTime > 0.f) {
        waitTime -= dt;
        return;
    }
    const int count = static_cast<int>(tasks.size());
    if (nextIndex < count) {
        LoadTask* task = tasks[static_cast<std::size_t>(nextIndex)];
        // Advanced before the notice below so that the percentage includes this task.
        ++nextIndex;
        waitTime = task->delay;
        task->load();
        // The division is done in integers before the cast: three tasks report 33, 66 and 100.
        if (listener) listener->onResourceLoadingProgress(static_cast<float>(nextIndex * 100 / count), dt);
        return;
    }
    // Unscheduled before the notice, so a listener may drop the loader from inside it.
    if (engine::Director* director = engine::Director::getInstanceIfExists())
        director->getScheduler()->unschedule(kDoLoadKey, this);
    scheduled = false;
    if (listener) listener->onResourceLoadingDone();
}

float ResourceLoader::getDelay() {
    return delay;
}

void ResourceLoader::setDelay(float d) {
    // This is the wait before the first task, read when run() schedules; the pauses between tasks
    // come from each task's own delay.
    delay = d;
}

unsigned char* ResourceLoader::loadRaw(const std::string& path, unsigned long* outSize,
                                       ResourceDecoder decoder) {
    // Cleared first, so that each failure return below leaves the caller with a size of 0.
    if (outSize) *outSize = 0;
    std::vector<unsigned char> data;
    if (!engine::FileUtils::getInstance()->getFileData(path, data)) return nullptr;
    // malloc(0) may return null, which would look like a failure. Asking for at least one byte
    // lets an empty file give a valid block with size 0.
    auto* raw = static_cast<unsigned char*>(std::malloc(data.size() ? data.size() : 1));
    if (!raw) return nullptr;
    if (!data.empty()) std::memcpy(raw, data.data(), data.size());
    unsigned long size = data.size();
    if (decoder) {
        // The decoder takes its size as an int, so a larger file is refused before the cast could
        // change its value.
        if (data.size() > static_cast<std::size_t>(INT_MAX)) {
            std::free(raw);
            return nullptr;
        }
        int decodedSize = 0;
        unsigned char* decoded = decoder(raw, static_cast<int>(data.size()), decodedSize);
        // A decoder may hand back its input, so raw is freed only when the result is another
        // block; a null result also counts as different, and raw is released before the return.
        if (decoded != raw) std::free(raw);
        if (!decoded) return nullptr;
        if (decodedSize < 0) {
            // Whether decoded is the old block or a new one, it is the only one left to free at
            // this point.
            std::free(decoded);
            return nullptr;
        }
        raw = decoded;
        size = static_cast<unsigned long>(decodedSize);
    }
    if (outSize) *outSize = size;
    return raw;
}

char* ResourceLoader::loadCString(const std::string& path, ResourceDecoder decoder) {
    unsigned long size = 0;
    unsigned char* raw = loadRaw(path, &size, decoder);
    if (!raw) return nullptr;
    // The extra byte holds the terminator, since loadRaw's block has no room for one. If this
    // allocation fails, raw is still freed below and null is returned.
    auto* text = static_cast<char*>(std::malloc(size + 1));
    if (text) {
        std::memcpy(text, raw, size);
        text[size] = '\0';
    }
    std::free(raw);
    return text;
}

void ResourceLoader::loadImage(const std::string&, ResourceDecoder) {}

void ResourceLoader::loadZwoptex(const std::string&, const std::string&, ResourceDecoder) {}
