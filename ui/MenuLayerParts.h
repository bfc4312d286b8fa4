// Small builders the menu popup's screens share.
#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/ui/Widget.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Scale9Sprite;
}  // namespace ui
}  // namespace engine

namespace menu_parts {

/// A button on one normal picture at position in parent, reporting to handler.
engine::ui::Button* addButton(engine::Node* parent, const char* picture, const engine::Vec2& position,
                              std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> handler);
/// A nine-slice of file with that size and cap insets at position in parent.
engine::ui::Scale9Sprite* addSlices(engine::Node* parent, const char* file, const engine::Size& size,
                                    const engine::Rect& insets, const engine::Vec2& position, int tag = -1);

}  // namespace menu_parts
