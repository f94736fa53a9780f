#pragma once
// Small builders for the developer panels' controls: each makes one named element under a parent,
// centred on a point of it, with the graphic a touch lands on and a caption where it has one.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace dev_ui {

engine::GameObject* Element(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size);
engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                    const std::string& text);
engine::Button* Button(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                       const std::string& caption);
engine::Slider* Slider(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                       float min, float max, bool wholeNumbers);
engine::Toggle* Toggle(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                       const std::string& caption);
engine::InputField* Input(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size);
engine::Dropdown* Dropdown(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                           const std::vector<std::string>& options);

}  // namespace dev_ui
