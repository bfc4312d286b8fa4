// A toggle: background picture with a cross shown while selected; fires selected/unselected.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Widget.h"

namespace engine {
namespace ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    /// A check box from its five pictures (empty names are skipped).
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled);
    /// Sets the state without firing an event.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    /// Receives SELECTED or UNSELECTED when a touch toggles the box.
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }

private:
    CheckBox() = default;
    void onStateChanged() override;
    void onReleasedInside() override;

    std::string _background, _backgroundSelected, _cross, _backgroundDisabled, _crossDisabled;
    Sprite* _backSprite = nullptr;
    Sprite* _crossSprite = nullptr;
    bool _selected = false;
    EventCallback _eventCallback;
};

}  // namespace ui
}  // namespace engine
