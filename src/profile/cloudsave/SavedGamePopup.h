#pragma once
// The restore question: the cloud save's level, gold and crystals beside the local game's, with
// a restore and a keep button. The back key and the close button keep the local game.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

struct SyncData;

namespace engine {
class Button;
class Text;
}  // namespace engine

// One row of the question: level as a plain number, gold and crystals with digit grouping.
class GameStateItem : public engine::Component {
public:
    engine::Ref<engine::Text> level, gold, crystal;
    void SetInfo(int levelValue, int goldValue, int crystalValue);
};

class SavedGamePopup : public VASKPlugins::SingletonPopup<SavedGamePopup> {
public:
    engine::Ref<GameStateItem> oldGameStateItem;      // the cloud save
    engine::Ref<GameStateItem> currentGameStateItem;  // the local game
    // true for restore, false for keep; replaced by each SetData.
    std::function<void(bool)> callback;

    void Start() override;
    void Show();
    // Fills the cloud row from the document, keeps the callback and shows the popup.
    void SetData(const SyncData& cloud, std::function<void(bool)> onChosen);
    // An encoded text's value; an empty or unreadable text, or a negative value, gives 0.
    static int CoventInt(std::string_view text);

    void OnClickRestore();
    void OnClickKeep();
    // The back key: keeps the local game.
    void Hide() override;

    static void RegisterTemplate();

private:
    void HideThen(bool restore);
    bool filled_ = false;
};
