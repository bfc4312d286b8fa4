// A keyboard's or a gamepad's way through the menus: the buttons of the top popup take a focus
// that keys move in screen order and press as a touch at the button, through the input funnel, so
// a recording sees the press as the touch it is. Without SDL: every host with keys (the desktop,
// the browser) maps its own events onto it; the host draws the focus where ring() says.
#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

namespace desktop {

class MenuFocus {
public:
    enum class Direction { UP, DOWN, LEFT, RIGHT };

    MenuFocus() = default;
    ~MenuFocus() { forget(); }
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    /// Moves the focus to the next button that way (it stays at the last one); false when no popup
    /// with buttons is open, as in a run, where the key keeps its own meaning. Shows the focus.
    bool move(Direction direction);
    /// A press key of finger went down or up: down touches the focused button at its centre, up
    /// lifts that touch over the same button. False when the key is not the menu's: no button was
    /// focused at the press (a run), or the finger holds no press at the release. Shows the focus.
    bool press(int finger, bool down);
    /// The focused button's box in view coordinates (frame pixels, y down), while the focus is shown.
    bool ring(engine::Rect* box);
    /// The mouse was used: the focus is not shown until the next key.
    void hide() { _shown = false; }
    /// Lets go of the focused button (before the game's scene graph is torn down).
    void forget() { focus(nullptr); }

    /// The buttons of the top popup of the running scene in screen order (rows from the top, each
    /// from the left): its enabled widgets that show; none when no modal popup is open.
    static std::vector<engine::ui::Widget*> buttons();
    /// A widget's box in view coordinates.
    static engine::Rect boxOf(const engine::Node* widget);

private:
    // The focused button, after checking it is still one of the top popup's; that popup's first
    // button when it is not.
    engine::ui::Widget* current(const std::vector<engine::ui::Widget*>& buttons);
    void focus(engine::ui::Widget* widget);

    engine::ui::Widget* _focused = nullptr;  // retained, so that no later button can share its address
    bool _shown = false;
    struct Held {
        int finger;
        engine::Vec2 at;             // where the touch began
        engine::ui::Widget* button;  // the button it pressed
    };
    std::vector<Held> _held;
};

}  // namespace desktop
