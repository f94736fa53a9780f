/*
 * Builds a fixed set of numbered rows and fills them from the shared list GAMESTATE::usLB. The
 * template creates the rows hidden; the popup's Start then turns on as many as the list has
 * entries, and a row looks up its own entry by rank when it starts. The popup reads nothing from
 * the server itself, so the list has to be filled before Start counts it.
 */
#include "competitions/boards/UiLeadeboardEndLess.h"

#include "competitions/boards/BoardText.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

void UserLeadboardBossWolrd::Start() { Show(); }

void UserLeadboardBossWolrd::Show() {
    const auto& list = GAMESTATE::usLB;
    // The lower bound is tested as well as the size: a rank of 0 would pass the size test and then
    // turn into a huge index. A rank past the end, such as 15 in a list of 12, leaves the row's
    // texts and picture untouched.
    if (rank < 1 || static_cast<size_t>(rank) > list.size()) return;
    const WorldBossUser& entry = list[static_cast<size_t>(rank - 1)];
    boards::Set(name, entry.name);
    boards::Set(totalDamage, boards::N0(entry.totalDamage));
    if (engine::Image* a = avatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, entry.id);
}

void UiLeadeboardEndLess::Start() {
    if (started_) return;
    started_ = true;
    engine::Ref<UiLeadeboardEndLess> self(this);
    if (engine::Button* b = btnClose.get()) b->onClick.AddListener([self] {
            PlayClickSound();
            if (self) self->Hide();
        });
    const size_t shown = GAMESTATE::usLB.size();
    // With 3 entries, rows 0 to 2 show and the rest stay hidden. With 25, the test holds for all
    // 20 rows and the last 5 entries are not shown.
    for (size_t i = 0; i < listUser.size(); ++i) boards::Active(listUser[i], i < shown);
}

void UiLeadeboardEndLess::RegisterTemplate() {
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    VASKPlugins::RegisterPopupTemplate<UiLeadeboardEndLess>([](engine::GameObject& root, UiLeadeboardEndLess& p) {
        screenkit::AddBackPanel(root);
        AddUiChild(root, "Title");
        p.btnClose = VASKPlugins::AddButton(root, "btnClose", nullptr);
        auto* list = AddUiChild(root, "List", {900, 1400});
        // Each row: its rank, the avatar, the name and the damage dealt, one under another.
        static constexpr screenkit::Spot kRowLayout[] = {
            {"txtRank", -400, 0, 80, 60}, {"avatar", -320, 0, 60, 60}, {"name", -50, 0, 440, 60}, {"totalDamage", 300, 0, 280, 60}};
        for (int i = 0; i < kRows; ++i) {
            auto* object = AddUiChild(*list, "Row" + std::to_string(i + 1), {900, 70});
            auto* row = object->AddComponent<UserLeadboardBossWolrd>();
            // Without this, the row would keep the default rank of 1 and repeat the first entry.
            row->rank = i + 1;
            row->name = AddText(*object, "name", {400, 60});
            row->totalDamage = AddText(*object, "totalDamage", {300, 60});
            row->avatar = AddImage(*object, "avatar", {60, 60});
            row->avatar->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
            engine::Text* number = AddText(*object, "txtRank", {80, 60});
            number->SetText(std::to_string(i + 1));
            screenkit::CentreText(number);
            screenkit::LayOut(*object, kRowLayout);
            // Rows are stepped 70 apart, their own height, so they touch without overlapping. The
            // first sits at 665 and the twentieth at 665 - 19 * 70 = -665, which fills the 1400
            // high list evenly around its centre.
            screenkit::Place(object, {0, 665.0f - 70.0f * static_cast<float>(i)}, {900, 70});
            object->SetActive(false);
            p.listUser.emplace_back(row);
        }
        static constexpr screenkit::Spot kLayout[] = {{"Panel", 0, 0, 980, 1720},
                                                        {"Title", 0, 760, 600, 100},
                                                        {"btnClose", 420, 760, 120, 120},
                                                        {"List", 0, -60, 900, 1400}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("title_leaderboard", root, "Title");
    });
}
