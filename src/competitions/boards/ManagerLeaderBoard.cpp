/*
 * Builds the board scene and runs its two tabs. BuildBoardScene makes the rows once, up to kRows
 * for each tab, and keeps its root inactive until every field and handler is in place. Start then
 * fills the global list, and each tab button switches its own list on, puts the scroll back and
 * fills the rows again. Fill copies players out of the lists in GAMESTATE into those standing
 * rows, so no row is made or destroyed while the scene runs. RegisterBoardScenes hands the scene
 * builders and the popup templates to the program.
 */
#include "competitions/boards/ManagerLeaderBoard.h"

#include "competitions/boards/BoardText.h"
#include "competitions/boards/FriendsStrip.h"
#include "competitions/boards/LeaderboardRows.h"
#include "competitions/boards/SpriteBoard.h"
#include "competitions/boards/PopupSentMail.h"
#include "competitions/boards/UIClanInfor.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "competitions/boards/UiLeadeboardEndLess.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "social/Share.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/sound/SoundFollow.h"
#include "round/hud/ButtonController.h"

namespace {

using boards::Active;
using boards::Set;

// Gives zero when the scroll view or its content is missing. Start records the resting place of
// both lists through it, and MoveContent later puts a list back there.
engine::Vector2 ContentAt(const engine::Ref<engine::ScrollRect>& scroll) {
    engine::ScrollRect* s = scroll.get();
    return s && s->content() ? s->content()->anchoredPosition() : engine::Vector2{};
}
// Counterpart of ContentAt: without a scroll view or content it does nothing, so the zero
// ContentAt gave is never applied.
void MoveContent(const engine::Ref<engine::ScrollRect>& scroll, engine::Vector2 at) {
    if (engine::ScrollRect* s = scroll.get(); s && s->content()) s->content()->SetAnchoredPosition(at);
}

// Rows of both boards, one under another.
constexpr float kRowPitch = 150.0f;

// Stops at the shortest of the players, the rows and kRows: 120 players fill the 100 rows and the
// last 20 are not shown, while 30 players fill rows 0 to 29. Rows past the last player are not
// touched here; AddList made them inactive.
void Fill(std::vector<engine::Ref<NewLeaerBoard>>& rows, std::vector<User>& users) {
    for (size_t i = 0; i < users.size() && i < rows.size() && i < ManagerLeaderBoard::kRows; ++i) {
        NewLeaerBoard* row = rows[i].get();
        if (!row) continue;
        row->user = users[i];
        // Counts from zero, so the first player of the list gets 0.
        row->topUser = static_cast<int>(i);
        // Must come before the test below: a row AddList left inactive would otherwise never be
        // drawn by this fill.
        row->gameObject()->SetActive(true);
        // A row shown before keeps its first look until it is shown again.
        if (row->isActiveAndEnabled()) row->show_function();
    }
    // The board is as long as the rows it shows: a short board ends at its last player.
    if (!rows.empty() && rows.front() && rows.front()->transform()->parent()) {
        // The rows of a list share one parent, the scroll content, so the first row is enough to
        // reach it. The pitch has to be the one AddList spaced the rows with, or the end of the
        // scroll would not meet the last player.
        screenkit::FitScrollRows(*rows.front()->transform()->parent()->gameObject(), kRowPitch);
    }
}

}  // namespace

void ManagerLeaderBoard::Start() {
    engine::Ref<ManagerLeaderBoard> self(this);
    // The button is built without an action; this is where it gets one. The handler holds a Ref
    // and tests it before the call.
    if (engine::Button* b = btnShare.get()) b->onClick.AddListener([self] {
            if (self) self->ClickShare();
        });
    // Sorts GAMESTATE::friend_, which is neither of the two lists the tabs show.
    arrrange();
    Loadall();
    Set(txtRank, GAMESTATE::rankGlobal);
    // Read after Loadall, because Fill has by then fitted the length of the global content.
    // ButtonGloabal returns the list to this position.
    start_ponit_all = ContentAt(srcall);
    start_ponit_fr = ContentAt(srcfr);
    // Widens the tab cells on an iPad from the 450 set by BuildBoardScene to 485; the height of 89
    // stays.
    if (ItemManager::isIpad) {
        if (engine::GridLayoutGroup* g = groupTab.get()) g->SetCellSize({485, 89});
    }
}

// Plain exchange sort on one number, c * 1000 + b, largest first: c 12 with b 40 gives 12040 and
// goes before c 11 with b 900, which gives 11900. A b of 1000 or more weighs like a further c, so
// c 11 with b 1500 gives 12500 and passes 12040. The work grows with the square of the list's
// length.
void ManagerLeaderBoard::arrrange() {
    std::vector<User>& friends = GAMESTATE::friend_;
    if (friends.size() < 2) return;
    const auto key = [](const User& u) { return u.c * 1000 + u.b; };
    for (size_t i = 0; i + 1 < friends.size(); ++i) {
        for (size_t j = i + 1; j < friends.size(); ++j) {
            if (key(friends[i]) < key(friends[j])) std::swap(friends[i], friends[j]);
        }
    }
}

// Both loaders read GAMESTATE anew at each call, so a tap on a tab picks up a list that has
// changed since the last fill.
void ManagerLeaderBoard::Loadall() { Fill(ListGloabal, GAMESTATE::USall); }

void ManagerLeaderBoard::LoadFRE() {
    engine::Log::Info("a:" + std::to_string(GAMESTATE::UScontry.size()));
    Fill(ListFre, GAMESTATE::UScontry);
}

void ManagerLeaderBoard::ButtonGloabal() {
    PlayClickSound();
    // The list is switched on before Loadall runs, since Fill redraws only rows that are active at
    // that moment.
    Active(GLOBLA, true);
    Active(FRE, false);
    Set(txtRank, GAMESTATE::rankGlobal);
    if (engine::Image* g = global.get()) g->SetSprite(sprSelect);
    if (engine::Image* f = Fre.get()) f->SetSprite(sprUnselect);
    MoveContent(srcall, start_ponit_all);
    Loadall();
}

void ManagerLeaderBoard::ButtonFre() {
    PlayClickSound();
    Active(FRE, true);
    Active(GLOBLA, false);
    Set(txtRank, GAMESTATE::rankCountry);
    if (engine::Image* f = Fre.get()) f->SetSprite(sprSelect);
    if (engine::Image* g = global.get()) g->SetSprite(sprUnselect);
    MoveContent(srcfr, start_ponit_fr);
    // The first fill of the country rows happens here, because Start loads the global list alone.
    LoadFRE();
}

void ManagerLeaderBoard::ClickShare() {
    PlayClickSound();
    Share::Instance()->ShareScreenshotWithText(std::string(kShareText) + "\n" + boards::kGamePageUrl);
}

// --- the scene ---

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

// One board row: rank or medal, the avatar with the flag and VIP level, the name over the clan,
// then level, stars and endless wave; the player's own row adds its rank and the log-in.
constexpr screenkit::Spot kRowLayout[] = {
    {"txtTop", -450, 0, 90, 80},
    {"medal", -450, 0, 80, 80},
    {"avatar", -345, 0, 110, 110},
    {"Flag", -250, 35, 60, 40},
    {"txtVip", -250, -35, 100, 40},
    {"name", -60, 30, 300, 56},
    {"Clan", -60, -35, 300, 70},
    {"Clan/imgAvatarClan", -115, 0, 60, 60},
    {"Clan/txtNameClan", 35, 0, 220, 50},
    {"Level", 140, 0, 100, 60},
    {"Star", 260, 0, 120, 60},
    {"EndLess", 410, 0, 160, 60},
};
// Spots for the two children that only the player's own row has. AddRow applies them beside
// kRowLayout; the two tables share no name, so neither moves what the other placed.
constexpr screenkit::Spot kOwnRowLayout[] = {
    {"txtRank", -450, 0, 100, 60},
    // Over the row, beside the board's own log-in, so that it covers none of the row's numbers.
    {"loginFB", 390, 135, 220, 90},
};

// Creates the children first and places them afterwards by name, so a name given here must match
// its entry in the layout table; a slash there leads to a nested child, as in Clan/txtNameClan.
// The sizes given at creation are provisional: the name starts 360 by 60 and its spot says 300 by
// 56.
NewLeaerBoard* AddRow(engine::GameObject& parent, const std::string& objectName, bool own) {
    auto* object = AddUiChild(parent, objectName, {1000, 150});
    auto* row = object->AddComponent<NewLeaerBoard>();
    row->CurrentUser = own;
    row->txtTop = AddText(*object, "txtTop", {100, 80});
    row->avatar = AddImage(*object, "avatar", {110, 110});
    // The picture a row shows until the player's own avatar has loaded.
    row->avatar->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
    row->Flag = AddImage(*object, "Flag", {60, 40});
    row->name = AddText(*object, "name", {360, 60});
    row->Level = AddText(*object, "Level", {120, 60});
    row->Star = AddText(*object, "Star", {200, 60});
    row->EndLess = AddText(*object, "EndLess", {200, 60});
    row->txtVip = AddText(*object, "txtVip", {120, 50});
    row->medal = AddImage(*object, "medal", {80, 80});
    // The stars are children of the medal, so they move and hide together with it.
    for (size_t i = 0; i < row->star.size(); ++i) row->star[i] = AddImage(*row->medal->gameObject(), "star" + std::to_string(i + 1), {24, 24});
    // The list counts from zero like LeagueBadge's medal: level 7 gives (7 - 1) / 3 = 2, and entry
    // 2 is Medal3. Five pictures reach up to level 15.
    for (int m = 1; m <= 5; ++m) row->typeMedal.push_back("UI/League/Medal" + std::to_string(m));
    auto* clan = AddUiChild(*object, "Clan", {300, 80});
    row->imgAvatarClan = AddImage(*clan, "imgAvatarClan", {70, 70});
    row->txtNameClan = AddText(*clan, "txtNameClan", {220, 50});
    if (own) {
        engine::Ref<NewLeaerBoard> self(row);
        row->loginFB = AddButton(*object, "loginFB", nullptr);
        row->txtRank = AddUiChild(*object, "txtRank", {200, 60});
        screenkit::LayOut(*object, kOwnRowLayout);
        screenkit::AddLabel("btn_login", *object, "loginFB");
    }
    screenkit::LayOut(*object, kRowLayout);
    // Each figure of the row under the word for what it counts.
    screenkit::AddFigureCaption(*row->Level->gameObject(), "title_level");
    screenkit::AddFigureCaption(*row->Star->gameObject(), "title_star");
    screenkit::AddFigureCaption(*row->EndLess->gameObject(), "title_endless");
    return row;
}

// A board's list: its rows one under another, scrolling inside its window only.
engine::ScrollRect* AddList(engine::GameObject& root, const char* name, std::vector<engine::Ref<NewLeaerBoard>>& rows) {
    auto* view = AddUiChild(root, name, {1000, 1300});
    // Gives the content room for all kRows rows; Fill shortens it later to the players it really
    // shows.
    auto* content = screenkit::ScrollRows(*view, ManagerLeaderBoard::kRows, kRowPitch);
    for (int i = 0; i < ManagerLeaderBoard::kRows; ++i) {
        NewLeaerBoard* row = AddRow(*content, "Row" + std::to_string(i + 1), false);
        screenkit::Place(row->gameObject(), {0, screenkit::RowY(i, ManagerLeaderBoard::kRows, kRowPitch)}, {1000, 150});
        // Hidden until Fill has a player for it, so an empty board shows no blank rows.
        row->gameObject()->SetActive(false);
        // The position in this list is the place on the board, as Fill gives player i to row i.
        rows.emplace_back(row);
    }
    return view->GetComponent<engine::ScrollRect>();
}

void BuildBoardScene() {
    // The log-in button sounds its click through it.
    SoundFollow::AddClickSound();
    auto* root = engine::GameObject::Create("NewLeaderBoard");
    // Kept inactive during the build and switched on in the last step, when the references and
    // flags the components read are set.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* board = root->AddComponent<ManagerLeaderBoard>();
    engine::Ref<ManagerLeaderBoard> b(board);
    auto* tabs = AddUiChild(*root, "Tabs", {1000, 100});
    board->groupTab = tabs->AddComponent<engine::GridLayoutGroup>();
    board->groupTab->SetCellSize({450, 89});
    // The picture goes on the button's own object, and the tab buttons swap its sprite between
    // selected and unselected.
    board->global = AddButton(*tabs, "BtnGlobal", [b] {
                        if (b) b->ButtonGloabal();
                    })->gameObject()->AddComponent<engine::Image>();
    board->Fre = AddButton(*tabs, "BtnCountry", [b] {
                     if (b) b->ButtonFre();
                 })->gameObject()->AddComponent<engine::Image>();
    board->srcall = AddList(*root, "Global", board->ListGloabal);
    board->srcfr = AddList(*root, "Country", board->ListFre);
    board->GLOBLA = board->srcall->gameObject();
    board->FRE = board->srcfr->gameObject();
    // Matches Start, which fills the global list and shows the global rank first.
    board->FRE->SetActive(false);
    board->txtRank = AddText(*root, "txtRank", {300, 70});
    board->btnShare = AddButton(*root, "BtnShare", nullptr);
    // The player's own row is in neither list, so Fill never changes or hides it.
    AddRow(*root, "Me", true);
    // Made without an action because the component that answers the click sits on this same object
    // and can be added only once the button exists.
    auto* login = AddButton(*root, "BtnLoginFB", nullptr);
    auto* loginButton = login->gameObject()->AddComponent<NewBottonleaderboard>();
    engine::Ref<NewBottonleaderboard> l(loginButton);
    login->onClick.AddListener([l] {
        if (l) l->OnClick();
    });
    AddButton(*root, "BtnClose", [] {
        PlayClickSound();
        WaitScene::Instance()->LoadScene(scene_names::kHome);
    });
    {
        // The older sprite board, with its friends' tab, one tap away: a sprite button whose
        // release runs its action by name.
        auto* friendsBoard = AddUiChild(*root, "BtnFriendsBoard", {180, 90});
        friendsBoard->AddComponent<engine::Image>()->SetColor({0.14f, 0.18f, 0.32f, 0.95f});
        auto* opener = friendsBoard->AddComponent<ButtonController>();
        opener->methodName = Method::LeaderBoard;
        opener->sound = SoundFollow::AddClickSound();
    }
    // An empty child: the layout below gives it its place and AddLabel its text.
    AddUiChild(*root, "Title");
    static constexpr screenkit::Spot kLayout[] = {
        {"BtnClose", 460, 860, 120, 120}, {"Title", -20, 860, 340, 90}, {"Tabs", 0, 720, 1000, 100},
        {"BtnFriendsBoard", 170, -705, 180, 90},
        {"Global", 0, -20, 1000, 1260},
        {"Country", 0, -20, 1000, 1260},  {"txtRank", -350, 860, 300, 70}, {"BtnShare", 300, 860, 160, 100},
        {"BtnLoginFB", -200, -705, 540, 90}, {"Me", 0, -840, 1000, 140},
    };
    screenkit::LayOut(*root, kLayout);
    screenkit::AddLabel("title_leaderboard", *root, "Title");
    screenkit::AddLabel("btn_global", *root, "Tabs/BtnGlobal");
    screenkit::AddLabel("btn_country", *root, "Tabs/BtnCountry");
    screenkit::AddLabel("txt_login_board", *root, "BtnLoginFB");
    screenkit::AddLabel("btn_friends", *root, "BtnFriendsBoard");
    root->SetActive(true);
}

}  // namespace

// Passes the builders as functions without calling them. The popup templates are registered along
// with the two scenes.
void RegisterBoardScenes(Registrar& registrar) {
    registrar.Scene(scene_names::kNewLeaderBoard, BuildBoardScene, BackKey::LeaveScreen);
    registrar.Scene(scene_names::kLeaderBroad, BuildSpriteBoardScene, BackKey::LeaveScreen);
    UIFriendLeaderboard::RegisterTemplate();
    PopupSentMail::RegisterTemplate();
    UIClanInfor::RegisterTemplate();
    UiLeadeboardEndLess::RegisterTemplate();
    UiInviteFr::RegisterTemplate();
}
