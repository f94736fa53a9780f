#pragma once
// A clan's page as a profile opens it: name, rank, leader, description, points, members out of
// the places, join fee and level asked, then the members with their points.
#include <vector>

#include "backend/messages/ClanMessages.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UIClanInfor : public VASKPlugins::SingletonPopup<UIClanInfor> {
public:
    // As many as a clan may hold, scrolling under the clan's details.
    static constexpr int kMemberRows = 50;
    static constexpr float kMemberPitch = 62.0f;
    Clan::ClanInfo clan;
    engine::Ref<engine::Text> txtInfor;
    std::vector<engine::Ref<engine::Text>> memberRows;
    engine::Ref<engine::Button> btnClose;

    // Fills the page from the server's answer and opens it.
    void ShowInfor(const Clan::ReadFullClanInfoResponse& data);

    static void RegisterTemplate();
};
