/*
 * Registers the latest constructed Application as the global instance; destroying an older one
 * leaves the newer registered.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

}  // namespace engine
