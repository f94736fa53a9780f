#pragma once
// The developer set-up form: prepares the local profile (gold, crystals, campaign and boss
// progress, owned ships and drones, the event level, pieces) and the developer switches before
// the normal start-up. Profile values go through the encoded store, switches are plain values.
// A status line says whether the form matches what is stored; leaving with unsaved edits asks
// first. Every field is checked before anything is written: a bad field writes nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Toggle;
}  // namespace engine

class MGDebugSetup : public engine::Component {
public:
    static constexpr const char* kSaved = "SAVED";
    static constexpr const char* kNotSaved = "NOT SAVED";

    engine::Ref<engine::InputField> ifGold, ifCrystal, ifLevelUnlock, ifBossUnlock, ifGunUnlocks, ifEndlessWaveStage,
        ifPhotonVersion, ifCombatPower, ifDrones, ifEventLevel, ifPiece;
    engine::Ref<engine::Toggle> tServerTest;
    engine::Ref<engine::GameObject> warning, objLoading;
    engine::Ref<engine::Text> txtOutput, txtError;
    engine::Ref<engine::Button> btnSave, btnContinue, btnWarningContinue, btnWarningBack;

    // The form on its own scene object, laid out; used by the developer scene's builder.
    static MGDebugSetup* Build();

    void OnEnable() override;
    // Fills the form from the store; status "SAVED".
    void Fill();
    void OnEdit(const std::string& str);
    // Writes the form to the store and tells whether it did; a field that cannot be read writes
    // nothing and names itself in the error line.
    bool OnSave();
    void LoadNextScene(bool skipWarning);
    void CloseWarning();
    const std::string& status() const { return status_; }

    // A comma-separated list of numbers, spaces ignored, each within [lo, hi]; nothing when an
    // entry is empty, not a number or out of range. An empty text is an empty list.
    static std::optional<std::vector<int>> ParseList(const std::string& text, int lo, int hi);
    static std::optional<int> ParseNumber(const std::string& text);

private:
    void SetStatus(bool saved);
    std::string status_;
};
