#pragma once
// The draining percentage on a shield look: "100%" when shown, down to "0%" after timeShield
// seconds of game time, then it stops.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

class DownTimeShield : public engine::Component {
public:
    // The shield's length; the shield item or ship 8's bubble writes its own before showing it.
    float timeShield = 10.0f;
    float sec = 0.0f;
    bool check = false;
    engine::Ref<engine::Text> text;

    void OnEnable() override;
    void Update() override;

    // The whole percentage left (fraction cut off) after `elapsed` of `total` seconds.
    static int PercentLeft(float elapsed, float total);

private:
    void Show(int percent);
    std::string buffer_;
};
