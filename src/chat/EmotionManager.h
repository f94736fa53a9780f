#pragma once
// The chat's emotions: the picker a channel view opens, and the table that turns a short code
// back into its picture. A picked emotion goes out as its code in an ordinary chat text; any text
// of 1 to 4 characters that equals a code is shown as that picture, whoever typed it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "framework/Singleton.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// One button of the picker: the code it sends and the picture of its own image.
class Emotion : public engine::Component {
public:
    std::string code;
    engine::Ref<engine::Button> button;
    engine::SpriteRef sprite;
    void Awake() override;
};

class EmotionManager : public Singleton<EmotionManager> {
public:
    static constexpr std::size_t kMaxCodeLength = 4;

    engine::Ref<engine::GameObject> panel, transparent;
    std::vector<engine::Ref<Emotion>> emontionList;
    std::map<std::string, engine::SpriteRef, std::less<>> emotionCodes;
    std::function<void(const std::string&)> OnEmotionEnter;
    engine::Ref<engine::RectTransform> mRectTransform;
    engine::Vector2 anchoredPosition;

    // Opens the picker; `callback(code)` runs when an emotion is tapped (a later Show replaces it).
    void Show(std::function<void(const std::string&)> callback);
    void OnEmotionClick(const Emotion& emotion);
    void OnCloseClick();
    // The picture of a code; none for an empty code, one longer than 4 characters or an unknown one.
    engine::SpriteRef GetEmotionSprite(const std::string& code) const;
    // Moves the picker vertically, keeping its own x.
    void ChangePosition(float posY);

    void Awake() override;
    void Start() override;

    // The codes and pictures the picker offers, in picker order.
    static const std::vector<std::string>& Codes();
    static std::string SpritePath(const std::string& code) { return "Chat/Emotions/" + code; }
    // Registers the pictures and points the channel views and the panel layout at the picker.
    static void Install();
    // Builds the picker (hidden) into the chat panel: the manager on `host`, the picker under `parent`.
    static EmotionManager* Build(engine::GameObject& host, engine::GameObject& parent);
};
