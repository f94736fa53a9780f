#pragma once
// The two crystal offers the server announces: a ship rented for an hour or a day, during which
// the ship carries fixed upgrade levels, and a live-ops item bought once. The manager lives for
// the whole run (its object is activated at start-up in "LoadStart") and counts a rental down on
// trusted time, so moving the device clock neither lengthens nor ends it; a rental survives a
// restart through its stored end and record.
#include <optional>

#include "backend/messages/records/ContentRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "framework/time/DateTime.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class Rentmanager : public engine::Component {
public:
    static constexpr int kLimitWhileRented = 3;
    static constexpr int kPowerWhileRented = 7;

    void OnEnable() override { ++enabledCount; }
    void Start() override;
    void Update() override;
    int enabledCount = 0;

    void Awake() override;

    // The rental running (its record is kept apart from the offer on display, so a new offer
    // arriving meanwhile cannot change which ship the rental's end restores).
    static inline bool is_count_time = false;
    static inline Mini_RentPack current_minirent;
    static inline DateTime rentEnd;        // trusted time
    static inline TimeSpan time_remaining;  // as of the last frame
    // The offers the realtime database published this run (none until read).
    static inline std::optional<LiveOps> current_liveops;
    static inline std::optional<Mini_RentPack> current_rentpack;

    // A live-ops offer shows while its ship preference is set and its own preference is not 1
    // (bought).
    static void HandleLiveOps(const LiveOps& liveops);
    // A rent offer shows unless it names no preference or that preference is 1 (taken).
    static void Handle_MiniRentPack(const Mini_RentPack& pack);
    // Starts renting the offered ship for `seconds`; false when no offer is waiting.
    static bool Action_Rent(int seconds);
    // Ends the rental: the ship's upgrade levels go back to what they were before it.
    static void Out_date();
    // One frame of the count-down.
    static void Tick();
    // Picks a rental up again after a restart.
    static void Resume();
    static void ResetStatics();
};

// The rent offer: the ship of the offer and its two crystal prices.
class UIRentGun : public VASKPlugins::SingletonPopup<UIRentGun> {
public:
    engine::Ref<engine::Button> _btnClose, btnRent1h, btnRent1d;
    engine::Ref<engine::Text> _price1, _price2, _name;
    int _crystal_rent_1h = 0, _crystal_rent_1d = 0, _current_crystal_rent = 0;
    int id = 0;

    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void Start() override;
    void Rent1h();
    void Rent1d();
    void Button_Rent(int seconds);
    void InApp();
};

// The live-ops offer: one item for crystals, bought once.
class UILiveOps : public VASKPlugins::SingletonPopup<UILiveOps> {
public:
    engine::Ref<engine::Button> btnClose, btnBuy;
    engine::Ref<engine::Text> price, name;
    int _price = 0;
    std::string reference;
    int id = 0;

    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void Start() override;
    void BuyLiveOps();
    void InApp();
};

void RegisterRentTemplates();
