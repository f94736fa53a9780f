#pragma once
// The rows and items of the event scene: a top-list row (TopEvent), a coin-shop item
// (ExchangeAward) and a row of the endless-mode board (Endless).
#include <string>

#include "backend/messages/records/EventRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

class Manager;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// A row of the event's top list: `top` indexes the list read last; 60 marks the player's own row.
class TopEvent : public engine::Component {
public:
    static constexpr int kOwnRow = 60;
    int top = 0;
    bool LeaderBoard = true;
    EventGame Infor;
    engine::Ref<engine::Text> Name, Level, Acoin;
    engine::Ref<engine::Image> Avatar;
    engine::Ref<engine::Button> btnAvatar;

    void Start() override;
    void Show();
};

// An item of the coin shop: bought once per event with event coins.
class ExchangeAward : public engine::Component {
public:
    int acoinexchange = 0;
    int task = 1;
    int currentAcoin = 0;
    engine::Ref<engine::Text> AcoinExchange;
    engine::Ref<engine::GameObject> deactive, exchageDone, item;
    engine::Ref<Manager> manager;

    void OnEnable() override;
    void ClickExchange();
    void review();
    void exchange();
    // The stored mark of this item in the running event.
    std::string BoughtKey() const;

private:
    // Grants the task's reward; false when it was refused (nothing paid then).
    bool Grant();
};

