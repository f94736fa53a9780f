#pragma once
// The home screen's one event button: hidden while no event is near, else it pulses and shows
// the phase (its announced, running or ended sprite) and the time left, days while more than a
// day remains, else hours and minutes. Once the event has started a click reads the event and
// its award and opens the event scene (a social login and campaign level 4 are needed first;
// signed out, the scene's login panel shows, or the login prompt when it has none). Beside it
// sits the rental or live-ops button, shown while one of them is on.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class EventController : public engine::Component {
public:
    static inline engine::Ref<EventController> instance;
    static void ResetStatics() { instance = nullptr; }

    engine::Ref<engine::Button> btnEvent, btnRentOrLiveOps;
    engine::Ref<engine::Image> imgEvent;
    std::string BeforeEvent = "UI/Event/BeforeEvent", Eventstart = "UI/Event/EventStart",
                AfterEvent = "UI/Event/AfterEvent";
    engine::Ref<engine::Text> txtDay, txtMinute;
    // The scene's own social-login panel, when it has one.
    engine::Ref<engine::GameObject> loginface;
    bool IsClickEvent = false;
    int Totalsecond = 0, day = 0, housr = 0, minutes = 0;
    std::string strDay;

    void Awake() override;
    void Start() override;
    void Update() override;
    void ClickEvent();
    void ClickRentOrLiveOps();
    // Once per install: the boss levels' stored values move to their second form.
    static void Updateboss_V2();

    // Adds the button, its texts and its neighbour to the home screen's root.
    static EventController* AddTo(engine::GameObject& homeRoot);

private:
    bool bound_ = false;
    int shownStatus_ = -1;
};
