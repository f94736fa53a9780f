/*
 * Builds the leaderboard scene and runs its rows, tabs, scrolling and sign-in panel.
 * BuildSpriteBoardScene makes a fixed set of rows, and demo::Fill writes users into them, hides
 * the rest and reports the count to LeaderBoardManager, which derives from it how far the friends
 * list may scroll. Taps on the friends and global tabs reach both LeaderBoardManager, which moves
 * the highlight and the scroll limit, and ChoseButon, which loads the list and slides it back to
 * its top. Loginfacebook polls until the player is signed in and the database is ready, then opens
 * the global tab.
 */
#include "competitions/boards/SpriteBoard.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "competitions/boards/ProfileFriendCards.h"
#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventClickButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundFollow.h"
#include "profile/GAMESTATE.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "social/Avatars.h"
#include "social/SocialSdk.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using boards::Active;
using boards::Set;

// Null when the scroll view is gone or has no content; the callers test for that and skip the
// scrolling work.
engine::RectTransform* Content(const engine::Ref<engine::ScrollRect>& scroll) {
    engine::ScrollRect* s = scroll.get();
    return s ? s->content() : nullptr;
}

// Larger first, exchanging whenever an earlier entry's key is smaller than a later one's.
template <class Key>
void SortLargerFirst(std::vector<User>& list, Key key) {
    // Keys 3, 5, 4 become 5, 3, 4 after the first pass and 5, 4, 3 after the second. Equal keys
    // are not swapped with each other, yet a swap with a larger one can change their order.
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (key(list[i]) < key(list[j])) std::swap(list[i], list[j]);
        }
    }
}

}  // namespace

// --- a row ---

void leaderboad::show() {
    if (!profile) {
        engine::Log::Info("gai tri NUll");
        return;
    }
    // The figures are taken into the row's own fields because the row draws only some of them;
    // limit, power, spaceship and powercombat stay there for other readers of the row. powercombat
    // is ten times its field: 12 counts as 120.
    username = profile->n;
    sumstart = profile->d;
    highwave = profile->b;
    level = profile->c;
    id = profile->k;
    limit = std::to_string(profile->f);
    power = std::to_string(profile->g);
    spaceship = profile->h;
    powercombat = std::to_string(profile->e * 10);
    ShowTexts();
    Setimagewithid(id);
}

void leaderboad::show2() {
    ShowTexts();
    Setimagewithid(id);
}

void leaderboad::ShowTexts() {
    Set(name, username);
    Set(star, std::to_string(sumstart));
    Set(Endlesss, std::to_string(highwave));
    Set(Level, screenkit::Localize("txt_level_x", std::to_string(level)));
}

void leaderboad::Setimagewithid(const std::string& facebookId) {
    // The reply can come after the row is destroyed; the Ref lets the callback notice and drop it.
    engine::Ref<leaderboad> self(this);
    social::SocialSdk::API(Getpicture(facebookId, 111, 111, "", false), engine::net::HttpMethod::GET,
                           [self, facebookId](const social::GraphResult& reply) {
                               if (!reply.error.empty()) {
                                   engine::Log::Info(reply.error + ": for friend " + facebookId);
                                   return;
                               }
                               const TextureRef picture = Texture2D::FromPng("avatar/" + facebookId, reply.bytes);
                               if (!picture) {
                                   engine::Log::Info("LoadFriendImg: No Texture returned");
                                   return;
                               }
                               if (!self || !self->ava) return;
                               // The row shows the picture's 100 x 100 corner, centred on its pivot.
                               engine::Sprite sprite;
                               sprite.name = picture->name;
                               sprite.pivot = {0.5f, 0.5f};
                               // Each side is capped at 100 pixels and turned into scene units: a
                               // 111 x 111 picture gives 100 / pixelsPerUnit, while a 64 pixel
                               // side stays 64.
                               sprite.size = engine::Vector2(static_cast<float>(std::min(100, picture->width)),
                                                             static_cast<float>(std::min(100, picture->height))) /
                                             sprite.pixelsPerUnit;
                               self->ava = std::make_shared<const engine::Sprite>(std::move(sprite));
                               if (engine::SpriteRenderer* r = self->avatar.get()) r->sprite = self->ava;
                           });
}

std::string leaderboad::Getpicture(const std::string& facebookID, std::optional<int> width, std::optional<int> height,
                                   const std::string& type, bool onlyURL) {
    return FBAvatarDownloader::Getpicture(facebookID, width, height, type, onlyURL);
}

// --- the list holder ---

void demo::Start() {
    if (leaderboad* own = uesr.get()) {
        own->profile = GAMESTATE::Us;
        own->show();
    }
}

void demo::Fill(const std::vector<User>& list) {
    const size_t shown = std::min(list.size(), static_cast<size_t>(kRows));
    for (size_t i = 0; i < shown && i < listLD.size(); ++i) {
        leaderboad* row = listLD[i].get();
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->profile = list[i];
        row->show();
    }
    // With 3 users, rows 4 and up are hidden. A list longer than the rows starts past their end,
    // so nothing is hidden.
    for (size_t i = list.size(); i < listLD.size(); ++i) Active(listLD[i], false);
    // The list ends at its last shown row: a short board is no longer dragged into blank rows.
    screenkit::FitScrollRows(*gameObject(), kRowPitch);
    // The address tells which list this is, so the friends list has to be passed itself; a copy
    // would be reported as the global one. The call comes after FitScrollRows, since RowsChanged
    // reads the content's position as the new top.
    if (LeaderBoardManager* board = LeaderBoardManager::Existing()) board->RowsChanged(&list == listFriend, static_cast<int>(shown));
}

void demo::loadlistall() {
    FirebaseManager* database = FirebaseManager::Existing();
    if (!(database && database->loaded()) && !succsess) return;
    // A list set from outside is used while it has entries; otherwise GAMESTATE's takes its place.
    if (!listAll || listAll->empty()) listAll = &GAMESTATE::USall;
    if (listAll->empty()) return;
    Fill(*listAll);
}

void demo::loadlistfre() {
    if (!listFriend || listFriend->empty()) listFriend = &GAMESTATE::USfr;
    if (!listFriend->empty()) Fill(*listFriend);
    // The sort below runs on the first call only and in place, so with the fallback above it
    // reorders GAMESTATE::USfr itself.
    if (check) return;
    check = true;
    engine::Log::Info("cunt liss fre" + std::to_string(GAMESTATE::USfr.size()));
    // Sorted after the rows were filled: the new order shows from the next fill on.
    SortLargerFirst(*listFriend, [](const User& u) { return u.a; });
}

// --- the tabs ---

void LeaderBoardManager::Start() {
    engine::Ref<LeaderBoardManager> self(this);
    const auto bind = [self](void (LeaderBoardManager::*click)()) {
        return [self, click] {
            if (self) (self.get()->*click)();
        };
    };
    if (EventClickButton* b = friends.get()) b->OnClickButton.AddListener(bind(&LeaderBoardManager::ClickFriends));
    if (EventClickButton* b = global.get()) b->OnClickButton.AddListener(bind(&LeaderBoardManager::ClickGlobal));
    if (EventClickButton* b = local.get()) b->OnClickButton.AddListener(bind(&LeaderBoardManager::ClickLocal));
    if (engine::RectTransform* c = Content(scrollrect)) startpoint = c->anchoredPosition();
    setpoint();
}

void LeaderBoardManager::setpoint() {
    // As many friends as the view is tall fit in it; beyond that the list may scroll until its
    // last friend stands at the view's foot, from the list's top (its start).
    const engine::ScrollRect* s = scrollrect.get();
    const float view = s ? engine::RectTransform::Of(s->gameObject())->sizeDelta().y : 0.0f;
    // For example, 10 friends at a pitch of 200 in a view 1320 tall give 2000 - 1320 = 680:
    // scrolling is enabled and clampy is 680 past the start. With 5 friends the result is -320, so
    // scrolling is off and clampy is the start itself.
    const float past = static_cast<float>(countfr) * demo::kRowPitch - view;
    enable = past > 0.0f;
    clampy = static_cast<int>(std::lround(startpoint.y + std::max(past, 0.0f)));
}

void LeaderBoardManager::RowsChanged(bool friendsShown, int rows) {
    // The fill has just laid the rows out again, so the top is read anew; setpoint needs both it
    // and countfr up to date.
    if (engine::RectTransform* c = Content(scrollrect)) startpoint = c->anchoredPosition();
    // The friends tab's rows are the friends the board holds.
    if (friendsShown) countfr = rows;
    setpoint();
    // On the global tab the scroll view stays as it is; ClickFriends applies enable when that tab
    // opens.
    if (frend) {
        if (engine::ScrollRect* s = scrollrect.get()) s->SetEnabled(enable);
    }
}

void LeaderBoardManager::Update() {
    engine::RectTransform* c = Content(scrollrect);
    if (!c) return;
    cu = c->anchoredPosition();
    // Only the friends tab has a limit. y grows as the list moves towards its end, so reaching
    // clampy stops the movement and puts the content back on the limit, with x at 0.
    if (frend && cu.y >= static_cast<float>(clampy)) {
        scrollrect->StopMovement();
        c->SetAnchoredPosition({0.0f, static_cast<float>(clampy)});
    }
}

void LeaderBoardManager::ClickFriends() {
    frend = true;
    if (engine::ScrollRect* s = scrollrect.get()) s->SetEnabled(enable);
    DeactiveAll();
    Active(spriteFriends, true);
    if (demo* d = a.get()) d->loadfrface();
}

void LeaderBoardManager::ClickGlobal() {
    frend = false;
    if (engine::ScrollRect* s = scrollrect.get()) s->SetEnabled(true);
    DeactiveAll();
    Active(spriteGlobal, true);
    if (demo* d = a.get()) d->loadlistall();
}

// Moves only the highlight and the scroll position; the rows and frend stay as the last tab left
// them.
void LeaderBoardManager::ClickLocal() {
    DeactiveAll();
    Active(spriteLocal, true);
}

// Besides clearing the highlights it puts the list back at its top, so a tab opened afterwards
// starts there.
void LeaderBoardManager::DeactiveAll() {
    Active(spriteFriends, false);
    Active(spriteGlobal, false);
    Active(spriteLocal, false);
    if (engine::RectTransform* c = Content(scrollrect)) c->SetAnchoredPosition(startpoint);
}

void ChoseButon::Start() {
    current = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (engine::RectTransform* c = Content(scrollrect)) startpoint = c->anchoredPosition();
}

void ChoseButon::OnClick() {
    demo* board = a.get();
    if (!board) return;
    if (friend_) {
        board->loadlistfre();
    } else {
        board->loadlistall();
    }
    // A fill lays the list out again: its top is where the slide back ends.
    if (engine::RectTransform* c = Content(scrollrect)) startpoint = c->anchoredPosition();
    reload = true;
    if (engine::SpriteRenderer* r = current.get()) r->SetEnabled(true);
    for (const auto& o : other) {
        if (engine::SpriteRenderer* r = o.get()) r->SetEnabled(false);
    }
}

void ChoseButon::Update() {
    if (!a) return;
    engine::RectTransform* c = Content(scrollrect);
    if (!c) return;
    cu = c->anchoredPosition();
    if (!reload) return;
    // At 60 frames a second t is about 0.167, so each frame covers a sixth of what is left: 600
    // from the top becomes 500, then about 417.
    const float t = engine::Time::deltaTime() * 10.0f;
    c->SetAnchoredPosition(engine::Vector2::Lerp(cu, startpoint, t));
    // The steps shrink and would not reach the top exactly, so the slide ends within 3 units of
    // it. Until then it pulls against a drag.
    if (c->anchoredPosition().y <= startpoint.y + 3.0f) reload = false;
}

// --- the scene ---

void Loginfacebook::Update() {
    // Runs through once: the sign-in and the database can become ready in either order, so both
    // are polled until they are.
    if (checkFirst) return;
    const FBManager* fb = FBManager::Existing();
    const FirebaseManager* database = FirebaseManager::Existing();
    if (!fb || !fb->isLogin || !database || !database->success) return;
    checkFirst = true;
    Active(manager, true);
    // parent is the panel that carries this component, so it hides itself.
    Active(parent, false);
    if (LeaderBoardManager* board = LeaderBoardManager::Existing()) board->ClickGlobal();
}

void Loginfacebook::Press() {
    if (engine::GameObject* sound = engine::GameObject::Find("SoundClick")) {
        if (auto* s = sound->GetComponent<SoundFollow>()) s->PlaySound();
    }
    // No callback is passed: Update notices the sign-in through isLogin.
    FBManager::Instance()->OnLoginClick(nullptr);
}

namespace {

constexpr float kSpriteRowPitch = demo::kRowPitch;

// One row: the name over the level at the left, stars and endless wave at the right.
constexpr screenkit::Spot kSpriteRowLayout[] = {
    {"name", -150, 35, 400, 60},
    {"Level", -150, -35, 400, 60},
    {"star", 200, 0, 160, 60},
    {"Endlesss", 390, 0, 160, 60},
};

}  // namespace

void BuildSpriteBoardScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    // The log-in button sounds its click through it.
    SoundFollow::AddClickSound();
    auto* root = engine::GameObject::Create("LeaderBroad");
    // Inactive until the last line, when the rows, tabs and references that the Start methods read
    // are in place.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* manager = root->AddComponent<LeaderBoardManager>();
    // The rows one under another from the top of the board's window, shown inside it only.
    auto* view = AddUiChild(*root, "Board", {1000, 1320});
    auto* content = screenkit::ScrollRows(*view, demo::kRows, kSpriteRowPitch);
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    manager->scrollrect = scroll;
    auto* holder = content->AddComponent<demo>();
    const auto makeRow = [](engine::GameObject& parent, const std::string& objectName) {
        auto* object = AddUiChild(parent, objectName, {1000, 180});
        auto* row = object->AddComponent<leaderboad>();
        row->name = AddText(*object, "name", {400, 60});
        row->star = AddText(*object, "star", {160, 60});
        row->Endlesss = AddText(*object, "Endlesss", {160, 60});
        row->Level = AddText(*object, "Level", {120, 60});
        auto* picture = engine::GameObject::Create("avatar", object->transform());
        row->avatar = picture->AddComponent<engine::SpriteRenderer>();
        // The default picture is more than decoration: Setimagewithid drops a downloaded picture
        // when ava is empty.
        row->ava = std::make_shared<const engine::Sprite>(engine::Sprite{"UI/Board/DefaultAvatar"});
        row->avatar->sprite = row->ava;
        // The layout finds the texts by the names given above, so both have to change together.
        screenkit::LayOut(*object, kSpriteRowLayout);
        // The stars and the endless wave under their words; the level says "Level 7" itself.
        screenkit::AddFigureCaption(*row->star->gameObject(), "title_star");
        screenkit::AddFigureCaption(*row->Endlesss->gameObject(), "title_endless");
        return row;
    };
    // The list's rows show once a board has filled them; until then an empty row would be
    // nothing but its column words.
    for (int i = 0; i < demo::kRows; ++i) {
        leaderboad* row = makeRow(*content, "Row" + std::to_string(i + 1));
        screenkit::Place(row->gameObject(), {0, screenkit::RowY(i, demo::kRows, kSpriteRowPitch)}, {1000, 180});
        row->gameObject()->SetActive(false);
        // Kept in screen order, because Fill matches users to rows by index.
        holder->listLD.emplace_back(row);
    }
    // Empty until a board fills it: nothing to drag through.
    screenkit::FitScrollRows(*content, kSpriteRowPitch);
    // Not part of listLD, so filling or emptying the board leaves this row alone and visible.
    holder->uesr = makeRow(*root, "Me");
    manager->a = holder;
    struct Tab {
        const char* name;
        engine::Ref<EventClickButton> LeaderBoardManager::*button;
        engine::Ref<engine::GameObject> LeaderBoardManager::*highlight;
        bool friends;
    };
    static constexpr Tab kTabs[] = {{"TabFriends", &LeaderBoardManager::friends, &LeaderBoardManager::spriteFriends, true},
                                    {"TabGlobal", &LeaderBoardManager::global, &LeaderBoardManager::spriteGlobal, false},
                                    {"TabLocal", &LeaderBoardManager::local, &LeaderBoardManager::spriteLocal, false}};
    // Matched to kTabs by index, so the two arrays need the same order.
    static constexpr const char* kTabCaptions[] = {"btn_friends", "btn_global", "btn_local"};
    std::vector<ChoseButon*> tabs;
    for (const Tab& tab : kTabs) {
        auto* object = AddUiChild(*root, tab.name, {300, 100});
        manager->*tab.button = object->AddComponent<EventClickButton>();
        // ChoseButon looks this renderer up in Start, and the pairing loop further down collects
        // it for the other tab.
        object->AddComponent<engine::SpriteRenderer>();
        // The tab's face takes the touch; its highlight marks the open tab.
        object->AddComponent<engine::Image>()->SetColor({0.14f, 0.18f, 0.32f, 0.95f});
        auto* highlight = AddUiChild(*object, "Highlight", {300, 100});
        auto* lit = highlight->AddComponent<engine::Image>();
        lit->SetColor({0.3f, 0.45f, 0.8f, 0.95f});
        // The highlight lies over the face and would otherwise take its touches.
        lit->SetRaycastTarget(false);
        screenkit::Place(highlight, {0, 0}, {300, 100});
        highlight->SetActive(false);
        manager->*tab.highlight = highlight;
        if (tab.button == &LeaderBoardManager::local) continue;  // the local tab has no list of its own
        auto* chose = object->AddComponent<ChoseButon>();
        chose->scrollrect = scroll;
        chose->friend_ = tab.friends;
        chose->a = holder;
        engine::Ref<ChoseButon> c(chose);
        (manager->*tab.button)->OnClickButton.AddListener([c] {
            if (c) c->OnClick();
        });
        tabs.push_back(chose);
    }
    // A second pass, since a tab also needs the renderers of tabs made after it. With friends and
    // global in the list, each gets exactly the other.
    for (ChoseButon* tab : tabs) {
        for (ChoseButon* otherTab : tabs) {
            if (otherTab != tab) tab->other.emplace_back(otherTab->gameObject()->GetComponent<engine::SpriteRenderer>());
        }
    }
    AddButton(*root, "BtnClose", [] {
        PlayClickSound();
        WaitScene::Instance()->LoadScene(scene_names::kHome);
    });
    AddUiChild(*root, "Title");
    {
        // Over the player's own row while signed out: the way to sign in.
        auto* panel = AddUiChild(*root, "LoginPanel", {1000, 180});
        auto* login = panel->AddComponent<Loginfacebook>();
        login->parent = panel;
        // view is the board's window, which Loginfacebook activates as it hides the panel.
        login->manager = view;
        engine::Ref<Loginfacebook> l(login);
        AddButton(*panel, "BtnLogin", [l] {
            if (l) l->Press();
        });
        screenkit::AddLabel("txt_login", *panel, "BtnLogin");
    }
    // Read as centres and sizes, the panel spans -760 to -670: it fits between the board's foot at
    // -660 and the player's row, whose top is at -840 + 80 = -760.
    static constexpr screenkit::Spot kLayout[] = {
        {"BtnClose", 460, 860, 120, 120}, {"Title", 0, 860, 600, 90},
        {"TabFriends", -340, 720, 300, 100}, {"TabGlobal", 0, 720, 300, 100},
        {"TabLocal", 340, 720, 300, 100}, {"Board", 0, 0, 1000, 1320},         {"LoginPanel", 0, -715, 1000, 90},
        {"LoginPanel/BtnLogin", 0, 0, 400, 90}, {"Me", 0, -840, 1000, 160},
    };
    screenkit::LayOut(*root, kLayout);
    screenkit::AddLabel("title_leaderboard", *root, "Title");
    for (size_t i = 0; i < std::size(kTabs); ++i) screenkit::AddLabel(kTabCaptions[i], *root, kTabs[i].name);
    // A tap on an entry slides the shared detail card in.
    chat_ui::AddBoardDetailCard(*root, holder->listLD);
    root->SetActive(true);
}
