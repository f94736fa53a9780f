#pragma once
// The gift bar of the home screen: the gift button (to the gift scene, where a pending award is
// granted), the message button (the operators' message) and the subscription button, shown once
// the player is past level 3 and a subscription tier is on offer.
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/Singleton.h"

namespace engine {
class Image;
}

class Giftcontrol : public Singleton<Giftcontrol> {
public:
    engine::Ref<engine::GameObject> btnGift;
    engine::Ref<engine::GameObject> btnMessage;
    engine::Ref<engine::GameObject> btnSubscription;
    // The subscription button's picture: the tier on offer.
    engine::Ref<engine::Image> imgSubscription;
    static std::string SubscriptionPicture(int tier) { return "UI/Subscription/Tier" + std::to_string(tier); }

    void Start() override;
    void ClickGift();
    void ClickMessage();
    void ClickSubs();

    // Builds the bar with its three buttons on a menu screen.
    static Giftcontrol* Build(engine::GameObject& screen);
};
