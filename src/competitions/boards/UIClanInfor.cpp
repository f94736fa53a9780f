/*
 * Fills and opens a clan's page from one server answer, and builds the popup it appears in.
 * RegisterTemplate makes the text block and a fixed pool of hidden member rows once; ShowInfor
 * then writes the labelled details, switches on as many rows as there are members, fits the scroll
 * to them and opens the page. The pool is reused for the next clan, so a row's state has to be set
 * again on every opening.
 */
#include "framework/screenkit/ScreenKit.h"
#include "competitions/boards/UIClanInfor.h"

#include <string>

#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"

namespace {

// The clan's name and description as they are, every figure after the word for what it is.
std::string LabelledClanText(const Clan::ReadFullClanInfoResponse& data) {
    // A missing clan becomes a default ClanInfo, so the page still opens, with an empty name and
    // "--" for the leader.
    const Clan::ClanInfo c = data.clan.value_or(Clan::ClanInfo{});
    const auto line = [](const char* key, const std::string& value) { return screenkit::Localize(std::string_view(key)) + ": " + value + "\n"; };
    std::string text = c.name.value_or("") + "\n";
    if (data.clanRank && !data.clanRank->empty()) text += line("txt_rank", *data.clanRank);
    text += line("txt_clan_leader", data.leaderName.value_or("--"));
    if (c.description && !c.description->empty()) text += *c.description + "\n";
    text += line("txt_clan_points", boards::N0(c.clanPoint));
    text += line("txt_clan_members", std::to_string(c.memberCount) + "/" + std::to_string(c.maxSize));
    text += line("txt_join_fee", boards::N0(c.joinFee));
    text += line("txt_required_level", std::to_string(c.reqLevel));
    // Each part added above ends in a line break and the required level is added unconditionally,
    // so there is a last break to drop here.
    text.pop_back();
    return text;
}

}  // namespace

void UIClanInfor::ShowInfor(const Clan::ReadFullClanInfoResponse& data) {
    clan = data.clan.value_or(Clan::ClanInfo{});
    boards::Set(txtInfor, LabelledClanText(data));
    const std::vector<Clan::MemberInfo> members = data.members.value_or(std::vector<Clan::MemberInfo>{});
    // Walks the rows, not the members, so rows left over from a larger clan are switched off. With
    // 3 members, rows 0 to 2 show and the rest hide; members past the last row are not listed.
    for (size_t i = 0; i < memberRows.size(); ++i) {
        engine::Text* row = memberRows[i].get();
        if (!row) continue;
        row->gameObject()->SetActive(i < members.size());
        if (i < members.size()) row->SetText(members[i].name.value_or("") + "  " + boards::N0(members[i].point));
    }
    // The list ends at the clan's last member.
    if (!memberRows.empty() && memberRows.front() && memberRows.front()->transform()->parent()) {
        screenkit::FitScrollRows(*memberRows.front()->transform()->parent()->gameObject(), kMemberPitch);
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UIClanInfor::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIClanInfor>([](engine::GameObject& root, UIClanInfor& p) {
        engine::Ref<UIClanInfor> self(&p);
        engine::GameObject* panel = screenkit::AddBackPanel(root);
        p.btnClose = VASKPlugins::AddButton(root, "BtnClose", [self] {
            PlayClickSound();
            if (self) self->Hide();
        });
        p.txtInfor = VASKPlugins::AddText(root, "TxtInfor");
        screenkit::Place(panel, {0, 0}, {900, 1400});
        screenkit::Place(p.btnClose->gameObject(), {390, 640}, {110, 110});
        screenkit::Place(p.txtInfor->gameObject(), {0, 300}, {780, 560});
        // The members scroll in the lower part of the page, under the clan's details.
        engine::GameObject* view = VASKPlugins::AddUiChild(root, "Members");
        screenkit::Place(view, {0, -330}, {780, 620});
        engine::GameObject* rows = screenkit::ScrollRows(*view, kMemberRows, kMemberPitch);
        // An invisible backdrop under the names takes the finger, so the list drags anywhere in it.
        engine::Image* backdrop = view->AddComponent<engine::Image>();
        backdrop->SetColor(engine::Color::clear());
        for (int i = 0; i < kMemberRows; ++i) {
            engine::Text* row = VASKPlugins::AddText(*rows, "Member" + std::to_string(i));
            screenkit::Place(row->gameObject(), {0, screenkit::RowY(i, kMemberRows, kMemberPitch)}, {780, 56});
            // Rows start hidden and without a name; ShowInfor switches on those it fills.
            row->gameObject()->SetActive(false);
            p.memberRows.emplace_back(row);
        }
    });
}
