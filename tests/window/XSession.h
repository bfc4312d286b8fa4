// A private X server for the window tests: Xvfb on a free display number (and, when asked, a
// window manager), with a client that finds a program's window, reads its pixels and sends it
// real pointer and key input through the XTest extension.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace xtest {

/// Pixels read back from a window, 8-bit RGB, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const {
        return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
};

using WindowId = unsigned long;

class XSession {
public:
    static constexpr int kScreenWidth = 1600, kScreenHeight = 1200;

    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    /// Starts Xvfb and connects to it; false (see why()) when the server cannot start.
    bool start();
    /// Starts evilwm on the server and waits until it manages windows; false (see why()) if not.
    bool startWindowManager();
    /// Why start() or startWindowManager() failed.
    const std::string& why() const { return _why; }
    /// The DISPLAY value for programs on this server (":N").
    const std::string& display() const { return _display; }

    /// The viewable top-level window of process pid, waiting up to seconds; 0 if none appears.
    WindowId waitForWindow(pid_t pid, double seconds);
    /// The size of the icon the window shows (_NET_WM_ICON); 0 x 0 when it has none.
    void iconSize(WindowId window, int* width, int* height);
    /// The window's size in pixels.
    void size(WindowId window, int* width, int* height);
    /// What the window shows now.
    Image capture(WindowId window);
    void resize(WindowId window, int width, int height);
    /// Moves the pointer to the window point and clicks the left button there.
    void click(WindowId window, int x, int y);
    /// Presses and releases the key of an X keysym name ("F11", "Escape").
    void key(const char* keysym);
    /// Gives the window the keyboard focus; takes it away from every window.
    void focus(WindowId window);
    void unfocus();
    /// Asks the window to close, as a window manager's close button does.
    void closeWindow(WindowId window);

private:
    void stop();
    _XDisplay* _x = nullptr;
    pid_t _server = -1, _windowManager = -1;
    std::string _display, _why;
};

}  // namespace xtest
