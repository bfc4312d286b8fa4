// A real OpenGL ES 2 context with no display: Mesa's EGL on its surfaceless platform (llvmpipe when
// there is no GPU). One per process, so every renderer's GL names live in the same context.
#pragma once

#include <string>

namespace engine {

class EglContext {
public:
    /// Makes the process's context current on the calling thread, creating it on first use; false
    /// (and a log line the first time) when EGL cannot give one.
    static bool makeCurrent();
    /// Releases the context from the calling thread (so another thread can make it current).
    static void release();
    /// Destroys the context, with every GL object in it, and makes a new one current: what a lost
    /// surface does to a phone's context. False when no new context could be made.
    static bool replace();
    /// GL_RENDERER of the context ("" before it exists), for the logs of benchmarks and tests.
    static std::string rendererName();
};

}  // namespace engine
