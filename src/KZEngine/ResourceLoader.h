// Frame-spread loading queue (one task per frame, with pauses) and static whole-file readers.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

/// Turns a file's raw bytes into decoded bytes, writing their size to outSize. It may return its
/// input unchanged or a new block from malloc (which the reader then hands to its caller).
using ResourceDecoder = unsigned char* (*)(const unsigned char* data, int size, int& outSize);

class ResourceLoaderListener {
public:
    virtual ~ResourceLoaderListener() = default;
    /// After each task: the share of tasks done, 0..100 in whole percent.
    virtual void onResourceLoadingProgress(float percent, float dt) = 0;
    /// On the frame after the last task (and its pause).
    virtual void onResourceLoadingDone() = 0;
};

class ResourceLoader : public engine::Ref {
public:
    /// One unit of loading and the pause after it.
    class LoadTask {
    public:
        explicit LoadTask(float d = 0.f) : delay(d) {}
        virtual ~LoadTask() = default;
        /// Does the task's loading.
        virtual void load() {}
        float delay;
    };
    /// Preloads background music.
    class MusicTask : public LoadTask {
    public:
        MusicTask(std::string p, float d) : LoadTask(d), path(std::move(p)) {}
        void load() override;
        std::string path;
    };
    /// Preloads a sound effect.
    class EffectTask : public LoadTask {
    public:
        EffectTask(std::string p, float d) : LoadTask(d), path(std::move(p)) {}
        void load() override;
        std::string path;
    };
    /// Adds a picture to the texture cache.
    class ImageLoadTask : public LoadTask {
    public:
        ImageLoadTask(std::string p, float d) : LoadTask(d), path(std::move(p)) {}
        void load() override;
        std::string path;
    };
    /// Registers a sprite-frame atlas.
    class ZwoptexLoadTask : public LoadTask {
    public:
        ZwoptexLoadTask(std::string p, float d) : LoadTask(d), path(std::move(p)) {}
        void load() override;
        std::string path;
    };
    /// Bitmap-font preload: loads nothing.
    class BMFontLoadTask : public LoadTask {
    public:
        BMFontLoadTask(std::string p, float d) : LoadTask(d), path(std::move(p)) {}
        std::string path;
    };
    /// Encrypted picture: loads nothing.
    class EncryptedImageLoadTask : public LoadTask {
    public:
        EncryptedImageLoadTask(std::string p, ResourceDecoder dec, float d)
            : LoadTask(d), path(std::move(p)), decoder(dec) {}
        std::string path;
        ResourceDecoder decoder;
    };
    /// Encrypted bitmap font: loads nothing.
    class EncryptedBMFontLoadTask : public LoadTask {
    public:
        EncryptedBMFontLoadTask(std::string p, ResourceDecoder dec, float d)
            : LoadTask(d), path(std::move(p)), decoder(dec) {}
        std::string path;
        ResourceDecoder decoder;
    };
    /// Encrypted atlas: loads nothing.
    class EncryptedZwoptexLoadTask : public LoadTask {
    public:
        EncryptedZwoptexLoadTask(std::string p, std::string texture, ResourceDecoder dec, float d)
            : LoadTask(d), path(std::move(p)), texturePath(std::move(texture)), decoder(dec) {}
        std::string path;
        std::string texturePath;
        ResourceDecoder decoder;
    };
    /// Animation from atlas frames: loads nothing.
    class ZwoptexAnimLoadTask : public LoadTask {
    public:
        ZwoptexAnimLoadTask(std::string n, float fd, std::vector<std::string> names, bool f)
            : LoadTask(0.1f), name(std::move(n)), frameDelay(fd), frameNames(std::move(names)), flag(f) {}
        std::string name;
        float frameDelay;
        std::vector<std::string> frameNames;
        bool flag;
    };
    /// Animation from atlas frames with per-frame values: loads nothing.
    class ZwoptexAnimLoadTask2 : public LoadTask {
    public:
        ZwoptexAnimLoadTask2(std::string n, std::vector<std::string> names, engine::ValueVector v, bool f)
            : LoadTask(0.1f),
              name(std::move(n)),
              frameNames(std::move(names)),
              values(std::move(v)),
              flag(f) {}
        std::string name;
        std::vector<std::string> frameNames;
        engine::ValueVector values;
        bool flag;
    };

    /// A loader reporting to listener (not owned; may be null).
    explicit ResourceLoader(ResourceLoaderListener* listener);
    /// Stops loading and deletes the tasks.
    ~ResourceLoader() override;
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    /// Not offered: loaders are constructed with their listener.
    static ResourceLoader* create();
    /// Not offered: loaders are constructed with their listener.
    static ResourceLoader* create(ResourceLoaderListener* listener);

    void addMusicTask(const std::string& path, float delay);
    void addEffectTask(const std::string& path, float delay);
    void addImageTask(const std::string& path, float delay);
    void addImageTask(const std::string& path, ResourceDecoder decoder, float delay);
    void addBMFontTask(const std::string& path, float delay);
    void addBMFontTask(const std::string& path, ResourceDecoder decoder, float delay);
    void addZwoptexTask(const std::string& path, float delay);
    void addZwoptexTask(const std::string& path, const std::string& texturePath, ResourceDecoder decoder,
                        float delay);
    /// One atlas task per i in [first, last], the path formatted from format with i.
    void addZwoptexTask(const char* format, int first, int last, float delay);
    /// As above with a texture path format and a decoder.
    void addZwoptexTask(const char* format, const char* textureFormat, int first, int last,
                        ResourceDecoder decoder, float delay);
    /// One animation task; frame names are frameFormat formatted with (i, last) for i in [first, last].
    void addZwoptexAnimTask(const std::string& name, float frameDelay, const char* frameFormat, int first,
                            int last, bool flag, float delay);
    /// As above with two ranges, the second appended after the first.
    void addZwoptexAnimTask(const std::string& name, float frameDelay, const char* frameFormat, int first1,
                            int last1, int first2, int last2, bool flag, float delay);
    /// One animation task carrying values from an engine array.
    void addZwoptexAnimTask(const std::string& name, const char* frameFormat, int first, int last,
                            const engine::ValueVector& values, bool flag, float delay);
    /// Appends any task, taking ownership.
    void addLoadTask(LoadTask* task);

    /// Starts loading: doLoad every frame from `delay` seconds on, until done.
    void run();
    /// One frame of loading: wait out a pause, run one task, or report done and stop.
    void doLoad(float dt);
    virtual float getDelay();
    virtual void setDelay(float delay);

    /// The whole file through the engine's file utilities, decoded when a decoder is given; null
    /// when unreadable. The caller frees the block with free().
    static unsigned char* loadRaw(const std::string& path, unsigned long* outSize, ResourceDecoder decoder);
    /// As loadRaw with a zero byte appended; the caller frees it with free().
    static char* loadCString(const std::string& path, ResourceDecoder decoder);
    /// Does nothing.
    static void loadImage(const std::string& path, ResourceDecoder decoder);
    /// Does nothing.
    static void loadZwoptex(const std::string& path, const std::string& texturePath, ResourceDecoder decoder);

    std::size_t getTaskCount() const { return tasks.size(); }
    const LoadTask* getTask(std::size_t i) const { return tasks[i]; }

private:
    ResourceLoaderListener* listener;
    float waitTime = 0.f;
    int nextIndex = 0;
    std::vector<LoadTask*> tasks;
    float delay = 0.f;
    bool scheduled = false;
};
