// The X side of the window tests: Xvfb started with -displayfd (it picks a free display number
// itself), Xlib for windows and pixels, XTest for input that goes through the server like a
// real mouse and keyboard.
#include "tests/window/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace xtest {

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Starts argv on display with stdout and stderr on /dev/null.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display) {
    // The parent, or a caller whose fork failed, returns at once with the pid or -1. The lines
    // after it run only in the child, so the DISPLAY set there leaves the test's own environment
    // as it was.
    pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that is killed takes its servers with it
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process, which plain exit would run and flush a second time.
    _exit(127);
}

// Asks with SIGTERM, polls up to 50 times 0.02 s (about a second), then kills. Once the loop has
// reaped the child, the next waitpid returns -1 rather than 0, so no SIGKILL goes to a pid that is
// no longer ours. Setting *pid to -1 makes a second call do nothing, and the first check keeps
// kill() from getting 0 or -1, which address whole groups of processes.
void end(pid_t* pid) {
    if (*pid <= 0) return;
    kill(*pid, SIGTERM);
    for (int i = 0; i < 50 && waitpid(*pid, nullptr, WNOHANG) == 0; ++i) pause(0.02);
    if (waitpid(*pid, nullptr, WNOHANG) == 0) {
        kill(*pid, SIGKILL);
        waitpid(*pid, nullptr, 0);
    }
    *pid = -1;
}

// Reads one 32-bit item of a window property, or gives -1 when it is absent or has another format.
// Xlib hands format 32 data back as an array of unsigned long, even where long has 64 bits, hence
// the cast.
long cardinal(Display* x, Window w, Atom property) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(x, w, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        value = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return value;
}

// Depth-first search from w downwards, because a window manager may put the program's window
// inside a frame of its own. Only a mapped InputOutput window counts, so hidden or input-only
// helper windows with the same pid are passed over.
Window findByPid(Display* x, Window w, Atom pidAtom, long pid) {
    XWindowAttributes a;
    if (cardinal(x, w, pidAtom) == pid && XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable &&
        a.c_class == InputOutput)
        return w;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(x, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = findByPid(x, children[i], pidAtom, pid);
    if (children) XFree(children);
    return found;
}

// Xlib's default handler ends the whole process on a protocol error. With this one the failed
// request just reports failure, which the callers see as a zero status or a null image.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;  // a window that went away between two requests is not a test failure
}

}  // namespace

XSession::~XSession() {
    stop();
}

void XSession::stop() {
    // The connection closes before the server ends: Xlib exits the process when it finds its
    // server gone. Each step leaves null or -1 behind, so stop() may run after a failed start()
    // and again from the destructor.
    if (_x) XCloseDisplay(_x);
    _x = nullptr;
    end(&_windowManager);
    end(&_server);
}

bool XSession::start() {
    int fds[2];
    if (pipe(fds) != 0) {
        _why = "no pipe for Xvfb's display number";
        return false;
    }
    std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    _server = fork();
    if (_server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy of the write end closed, an Xvfb that dies closes the last one, and
    // read() then returns 0 instead of leaving the loop waiting for its 15 seconds. A failed fork
    // or exec ends the same way, with an empty number.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline && poll(&p, 1, 100) >= 0) {
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        char c;
        // The number arrives as digits and a newline: '9', '9', '\n' gives the display ":99".
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        _why = "Xvfb did not start (is the xvfb package installed?)";
        stop();
        return false;
    }
    _display = ":" + number;
    _x = XOpenDisplay(_display.c_str());
    if (!_x) {
        _why = "cannot connect to Xvfb on " + _display;
        stop();
        return false;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(_x, &event, &error, &major, &minor)) {
        _why = "Xvfb has no XTest extension";
        stop();
        return false;
    }
    XSetErrorHandler(ignoreErrors);
    return true;
}

bool XSession::startWindowManager() {
    // evilwm needs a core font; "fixed" is the one every X server has.
    _windowManager = spawn({"evilwm", "-fn", "fixed"}, _display);
    Atom check = XInternAtom(_x, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 100; ++i) {
        if (cardinal(_x, DefaultRootWindow(_x), check) > 0) return true;
        // A child that could not run evilwm exits with 127 and is reaped here, which ends the wait
        // before its full 100 rounds of 0.05 s.
        if (waitpid(_windowManager, nullptr, WNOHANG) == _windowManager) break;
        pause(0.05);
    }
    _windowManager = -1;
    _why = "evilwm did not start (scripts/install-deps installs it)";
    return false;
}

WindowId XSession::waitForWindow(pid_t pid, double seconds) {
    Atom pidAtom = XInternAtom(_x, "_NET_WM_PID", False);
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    // Looks at least once, even when seconds is 0.
    do {
        if (Window w = findByPid(_x, DefaultRootWindow(_x), pidAtom, pid)) return w;
        pause(0.05);
    } while (Clock::now() < deadline);
    return 0;
}

void XSession::iconSize(WindowId window, int* width, int* height) {
    *width = *height = 0;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The property starts with the width and height, followed by the pixels, so two items are
    // enough.
    if (XGetWindowProperty(_x, window, XInternAtom(_x, "_NET_WM_ICON", False), 0, 2, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && count == 2) {
        const unsigned long* values = reinterpret_cast<unsigned long*>(data);
        *width = static_cast<int>(values[0]);
        *height = static_cast<int>(values[1]);
    }
    if (data) XFree(data);
}

void XSession::size(WindowId window, int* width, int* height) {
    // Zeroed first, so a window that is gone measures 0 x 0 and capture() returns an empty image.
    XWindowAttributes a{};
    XGetWindowAttributes(_x, window, &a);
    *width = a.width;
    *height = a.height;
}

Image XSession::capture(WindowId window) {
    Image image;
    int w = 0, h = 0;
    size(window, &w, &h);
    XImage* x = w > 0 && h > 0 ? XGetImage(_x, window, 0, 0, w, h, AllPlanes, ZPixmap) : nullptr;
    if (!x) return image;
    image.width = w;
    image.height = h;
    image.rgb.resize(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int px = 0; px < w; ++px) {
            unsigned long pixel = XGetPixel(x, px, y);
            uint8_t* out = &image.rgb[(static_cast<std::size_t>(y) * w + px) * 3];
            // The shifts rely on the 0xRRGGBB layout of the 24-bit screen that start() asks for:
            // 0x5AB1FF becomes 90, 177, 255.
            out[0] = static_cast<uint8_t>((pixel & x->red_mask) >> 16);
            out[1] = static_cast<uint8_t>((pixel & x->green_mask) >> 8);
            out[2] = static_cast<uint8_t>(pixel & x->blue_mask);
        }
    XDestroyImage(x);
    return image;
}

void XSession::resize(WindowId window, int width, int height) {
    XResizeWindow(_x, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Waits until the server has handled the request, not until the program has redrawn at the new
    // size.
    XSync(_x, False);
}

void XSession::click(WindowId window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child;
    // XTest moves the pointer in root coordinates: point (20, 30) of a window at (100, 50) is
    // (120, 80).
    XTranslateCoordinates(_x, window, DefaultRootWindow(_x), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(_x, DefaultScreen(_x), rootX, rootY, CurrentTime);
    XSync(_x, False);
    pause(0.05);
    // The last argument of the XTest calls is a delay in milliseconds; CurrentTime is 0, so there
    // is none.
    XTestFakeButtonEvent(_x, 1, True, CurrentTime);
    XSync(_x, False);
    pause(0.05);
    XTestFakeButtonEvent(_x, 1, False, CurrentTime);
    XSync(_x, False);
}

void XSession::key(const char* keysym) {
    // XTest presses keys by keycode. The server delivers them to the focused window, so focus()
    // comes first where no window has the focus.
    KeyCode code = XKeysymToKeycode(_x, XStringToKeysym(keysym));
    XTestFakeKeyEvent(_x, code, True, CurrentTime);
    XSync(_x, False);
    pause(0.05);
    XTestFakeKeyEvent(_x, code, False, CurrentTime);
    XSync(_x, False);
}

void XSession::focus(WindowId window) {
    XSetInputFocus(_x, window, RevertToParent, CurrentTime);
    XSync(_x, False);
}

void XSession::unfocus() {
    // With the focus on None the server drops key presses until a window is given the focus again.
    XSetInputFocus(_x, None, RevertToNone, CurrentTime);
    XSync(_x, False);
}

// Sends the WM_DELETE_WINDOW message and returns; the program decides when to quit, so the caller
// has to wait for its exit.
void XSession::closeWindow(WindowId window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(_x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(_x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(_x, window, False, NoEventMask, &e);
    XSync(_x, False);
}

}  // namespace xtest
