// Headless test harness: null renderer and audio, a temporary data directory, the frame loop
// stepped at the fixed interval, and input injected the way a device delivers it.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

namespace engine {
class Node;
class Scene;
class NullAudioBackend;
class NullRenderer;
}  // namespace engine

namespace harness {

class Harness {
public:
    struct Options {
        engine::Size frameSize{640.f, 960.f};
        bool installView = true;  // false: leave the view to the game's start-up hook
        std::string dataDir;      // empty: a fresh temporary directory, removed afterwards
    };

    Harness();
    explicit Harness(const Options& options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    /// Runs a new empty scene and steps once so that it has entered; returns it.
    engine::Scene* runEmptyScene();
    /// Steps the game n frames at the animation interval, drawing each one.
    void runFrames(int n);
    /// Steps until pred() is true or maxFrames pass; returns whether pred became true.
    template <typename Pred>
    bool runUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            runFrames(1);
        }
        return pred();
    }

    /// Finger down / move / up at a window point (pixels, y up).
    void touchDown(const engine::Vec2& point, int id = 1);
    void touchMove(const engine::Vec2& point, int id = 1);
    void touchUp(const engine::Vec2& point, int id = 1);
    /// A complete tap at a window point (pixels, y up).
    void tap(const engine::Vec2& point, int id = 1);
    /// A tap at the centre of the node's box as it is drawn on screen.
    void tapNode(const engine::Node* node);
    /// Where the centre of node's box is on screen (window pixels, y up).
    static engine::Vec2 screenCentre(const engine::Node* node);
    /// Key press and release.
    void pressKey(engine::KeyCode code);
    /// One accelerometer reading with the given x (in g).
    void tilt(double x);

    engine::NullRenderer& renderer();
    engine::NullAudioBackend& audio();
    /// The writable directory the settings store uses.
    const std::string& dataDir() const { return _dataDir; }

private:
    std::string _dataDir;
    bool _ownsDataDir = false;
    engine::NullRenderer* _renderer = nullptr;
};

/// Source tree and build tree paths of the project, for fixtures.
std::string sourcePath(const std::string& relative);
std::string assetPath(const std::string& relative);
/// A fresh temporary directory (caller removes it with removeTree).
std::string makeTempDir();
void removeTree(const std::string& path);

}  // namespace harness
