/*
 * Builds the arena ranking scene and fills its rows from a server reply. The builder creates a
 * fixed pool of hidden rows, hands them to the board through listRankItem and activates the scene
 * last. The board's Start then requests the records for the current user, and the reply handler
 * shows one row per record, in the order received. A row keeps the user id it was given, which is
 * what a tap on its avatar opens later.
 */
#include "pvp/ArenaLeaderBoard.h"

#include <utility>

#include "backend/PvPBehaviours.h"
#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "social/Avatars.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/flags/FlagManager.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "social/Share.h"
#include "framework/screenkit/ScreenKit.h"

// Shortens the nickname inside the record it is given, so the caller must pass one it can let
// change. Each widget is checked before use, so a row built without some of them still fills the
// rest.
void ArenaTopPlayerItem::SetData(VaskClientLib::Data::PvPArenaRecord& data, int rankNumber) {
    data.nickname = boards::Cut(data.nickname, kNameChars);
    if (nickName) nickName->SetText(data.nickname);
    if (totalWin) totalWin->SetText(std::to_string(data.win));
    if (remainHeart) remainHeart->SetText(std::to_string(data.lose));
    if (!data.userId.empty()) {
        facebookId = data.userId;
        if (engine::Image* a = avatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, facebookId);
    }
    // The top three show their icon; the others their number.
    if (rank) rank->SetText(rankNumber > 3 ? std::to_string(rankNumber) : "");
    // Rank 2 turns the icon on with sprite "Medal2" and leaves the number blank; rank 4 turns the
    // icon off and shows "4".
    if (medal) {
        medal->gameObject()->SetActive(rankNumber <= 3);
        medal->SetSprite("Medal" + std::to_string(rankNumber));
    }
}

void ArenaTopPlayerItem::Start() {
    if (engine::Image* a = avatar.get()) avatarTex = a->spriteName();
}

void ArenaTopPlayerItem::OnAvatarClick() {
    // Without a user id there is no profile to open, so the tap does nothing.
    if (facebookId.empty()) return;
    engine::Image* a = avatar.get();
    // Hands over the sprite the row shows at this moment, or null when the image is gone.
    UIFriendLeaderboard::ShowById(facebookId, a ? a->sprite() : nullptr);
}

void ArenaTopPlayerItem::ChangeFlagCountry(const std::string& countryCode) {
    // The code is kept even if the row has no flag image. When the flag manager returns no sprite
    // for it, the image stays as it was.
    flagCountry = countryCode;
    if (!flag) return;
    if (auto sprite = FlagManager::Instance()->GetCountryFlag(countryCode)) flag->SetSprite(sprite);
}

void ArenaLeaderBoard::Start() {
    // Falls back to the behaviour on the board's own object, which is where the scene builder adds
    // it.
    if (!mReadTopPvPArenaBehaviour) mReadTopPvPArenaBehaviour = gameObject()->GetComponent<ReadTopPvPArenaBehaviour>();
    if (!mReadTopPvPArenaBehaviour) return;
    // The reply arrives later and may outlive the board, so the callback holds a Ref and checks it
    // before the call.
    engine::Ref<ArenaLeaderBoard> self(this);
    mReadTopPvPArenaBehaviour->Request(
        GAMESTATE::user_id, [self](const auto& records, const auto&) { if (self) self->OnRecaivedData(records); });
}

namespace {
constexpr int kBoardRows = 40;  // the top list's size
// Rows are 70 high, so this pitch leaves a gap of 4 between them.
constexpr float kRowPitch = 74.0f;
}  // namespace

// Taken by value: the callback's records are const, while SetData needs a copy it can shorten
// names in.
void ArenaLeaderBoard::OnRecaivedData(std::optional<std::vector<VaskClientLib::Data::PvPArenaRecord>> data) {
    // Hiding the whole pool first means a shorter reply leaves no row over from an earlier one,
    // and a reply without data leaves the board empty.
    for (const auto& row : listRankItem)
        if (row) row->gameObject()->SetActive(false);
    if (!data) return;
    // Stops at the shorter of the two lists: 12 records on 40 rows show rows 0 to 11 as ranks 1 to
    // 12, and records beyond the pool are dropped. The rank comes from the position, so a missing
    // row skips its record without shifting the ranks after it.
    for (std::size_t i = 0; i < data->size() && i < listRankItem.size(); ++i) {
        ArenaTopPlayerItem* row = listRankItem[i].get();
        if (!row) continue;
        row->gameObject()->SetActive(true);
        auto& record = (*data)[i];
        row->SetData(record, static_cast<int>(i) + 1);
        // An empty country code is looked up as "unknown".
        row->ChangeFlagCountry(record.countryCode.empty() ? "unknown" : record.countryCode);
    }
    // The board ends at its last player.
    if (!listRankItem.empty() && listRankItem.front() && listRankItem.front()->transform()->parent()) {
        // The first row's parent is the scroll content that holds the rows. The pitch has to be
        // the one the builder placed them with.
        screenkit::FitScrollRows(*listRankItem.front()->transform()->parent()->gameObject(), kRowPitch);
    }
}

void ArenaLeaderBoard::OnClickShare() {
    PlayClickSound();
    Share::Instance()->ShareScreenshotWithText(" Hey, This is my Arena ranking in Voidrush \n" + std::string(boards::kGamePageUrl));
}

void BuildArenaLeaderBoardScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create("ArenaLeaderBoard");
    // Stays inactive until the rows and captions exist, so the board does not start with an empty
    // row list.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    // Must sit on the same object as the board, because Start looks for it there.
    root->AddComponent<ReadTopPvPArenaBehaviour>();
    auto* board = root->AddComponent<ArenaLeaderBoard>();
    AddButton(*root, "btnClose", [] {
        PlayClickSound();
        WaitScene::Instance()->LoadScene(scene_names::kArenaHome);
    });
    engine::Ref<ArenaLeaderBoard> self(board);
    AddButton(*root, "btnShare", [self] {
        if (self) self->OnClickShare();
    });
    // As many rows as the top list asks the server for, scrolling inside the board's window.
    engine::GameObject* view = AddUiChild(*root, "Board", {1000, 1500});
    engine::GameObject* content = screenkit::ScrollRows(*view, kBoardRows, kRowPitch);
    // Each row: place (or the top three's medal), flag, name, wins and hearts kept, under a
    // header that names the columns.
    static constexpr screenkit::Spot kRow[] = {
        {"rank", -440, 0, 100, 60},    {"medal", -440, 0, 60, 60},      {"flag", -350, 0, 60, 40},
        {"avatar", -275, 0, 64, 64},   {"nickName", -70, 0, 300, 60},   {"totalWin", 210, 0, 160, 60},
        {"remainHeart", 400, 0, 160, 60},
    };
    for (int i = 0; i < kBoardRows; ++i) {
        engine::GameObject* rowObject = AddUiChild(*content, "row" + std::to_string(i), {1000, 70});
        auto* row = rowObject->AddComponent<ArenaTopPlayerItem>();
        row->rank = AddText(*rowObject, "rank", {100, 60});
        row->nickName = AddText(*rowObject, "nickName", {400, 60});
        row->totalWin = AddText(*rowObject, "totalWin", {120, 60});
        row->remainHeart = AddText(*rowObject, "remainHeart", {120, 60});
        row->flag = VASKPlugins::AddImage(*rowObject, "flag", {60, 40});
        row->medal = VASKPlugins::AddImage(*rowObject, "medal", {60, 60});
        row->medal->gameObject()->SetActive(false);
        row->avatar = VASKPlugins::AddImage(*rowObject, "avatar", {64, 64});
        row->avatar->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
        engine::Ref<ArenaTopPlayerItem> item(row);
        engine::Button* tap = row->avatar->gameObject()->AddComponent<engine::Button>();
        tap->onClick.AddListener([item] { if (item) item->OnAvatarClick(); });
        // The name is left out, so it keeps the alignment AddText gave it.
        for (engine::Text* t : {row->rank.get(), row->totalWin.get(), row->remainHeart.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
        // LayOut matches kRow's entries to children by name, so it runs once they are all added,
        // and renaming a child means renaming its entry too.
        screenkit::LayOut(*rowObject, kRow);
        screenkit::Place(rowObject, {0, screenkit::RowY(i, kBoardRows, kRowPitch)}, {1000, 70});
        rowObject->SetActive(false);  // shown as the board's records arrive
        // Rows are pushed from the top down, which makes list index 0 the place for rank 1.
        board->listRankItem.push_back(row);
    }
    engine::GameObject* header = AddUiChild(*root, "Header", {1000, 60});
    constexpr std::pair<const char*, const char*> kColumns[] = {
        {"txt_rank", "ColRank"}, {"txt_arena_player", "ColName"}, {"txt_arena_col_wins", "ColWins"}, {"txt_arena_col_hearts", "ColHearts"}};
    // The first string of each pair is the caption's text key; the second is the child name that
    // kLayout looks up under "Header/".
    for (const auto& [key, name] : kColumns) screenkit::Caption(*AddText(*header, name), key);
    screenkit::Caption(*AddText(*root, "txtTitle"), "txt_arena_leaderboard");
    // ColWins and ColHearts share x 210 and 400 with totalWin and remainHeart in kRow, so a column
    // has to be moved in both tables.
    static constexpr screenkit::Spot kLayout[] = {
        {"txtTitle", 0, 860, 640, 110}, {"btnClose", 460, 860, 120, 120}, {"btnShare", -460, 860, 120, 120},
        {"Header", 0, 740, 1000, 60}, {"Header/ColRank", -420, 0, 140, 60}, {"Header/ColName", -70, 0, 300, 60},
        {"Header/ColWins", 210, 0, 160, 60}, {"Header/ColHearts", 400, 0, 160, 60}, {"Board", 0, -80, 1000, 1500},
    };
    screenkit::LayOut(*root, kLayout);
    root->SetActive(true);
}
