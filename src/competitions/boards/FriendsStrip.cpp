/*
 * Drives the avatar strip and the invitation list. The strip gets its friends through
 * GroupFriendsView::Show, which hands an id to each slot; the slot shows a mask and a loading mark
 * until its download answers. Closing slides the strip away and blanks the slots later through a
 * coroutine, which a new Show or Hide must cancel first. The invitation popup builds a fixed pool
 * of rows in its template, switches on as many as there are friends, and each row reads its own
 * friend from GAMESTATE::friend_ by its place. Taps in both places lead to the shared profile
 * popup.
 */
#include "competitions/boards/FriendsStrip.h"

#include <algorithm>

#include "competitions/boards/BoardText.h"
#include "competitions/boards/LeaderboardRows.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/backkey/EventClickButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "services/FBManager.h"
#include "social/Avatars.h"
#include "social/SocialSdk.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using boards::Active;
using boards::Set;

// Draws a player's league from their points. A medal number outside `medals` leaves the picture as
// it was, while the three stars are set either way, so `on` and `off` must both name usable
// sprites.
void ShowLeague(const User& user, const engine::Ref<engine::Image>& medal, const std::vector<std::string>& medals,
                const std::array<engine::Ref<engine::Image>, 3>& stars, const std::string& on, const std::string& off) {
    const LeagueBadge badge = LeagueBadge::Of(user.pvpPoint);
    if (engine::Image* m = medal.get(); m && badge.medal >= 0 && static_cast<size_t>(badge.medal) < medals.size())
        m->SetSprite(medals[static_cast<size_t>(badge.medal)]);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (engine::Image* s = stars[i].get()) s->SetSprite(badge.stars[i] ? on : off);
    }
}

}  // namespace

// --- a slot of the strip ---

void ShowUGroupFriend::Show(const std::string& idFacebook) {
    // An empty id blanks the slot by making its image fully transparent. The slot object and its
    // button stay active, so a tap still arrives and ShowSlot has to turn it away.
    engine::Image* image = imgAvatar.get();
    if (idFacebook.empty()) {
        Active(ojLoading, false);
        if (image) {
            image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            image->SetSprite(sprMask);
        }
        return;
    }
    // Opacity must come back here because an earlier blanking set it to zero. The mask replaces
    // the previous friend's picture while the new one loads.
    if (image) {
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        image->SetSprite(sprMask);
    }
    Active(ojLoading, true);
    DownloadAvatar(idFacebook);
}

void ShowUGroupFriend::DownloadAvatar(const std::string& faceID) {
    // The reply comes back through a callback, and the slot may be destroyed by then; the Ref lets
    // the callback notice that.
    engine::Ref<ShowUGroupFriend> self(this);
    social::SocialSdk::API(Getpicture(faceID, 111, 111, "", false), engine::net::HttpMethod::GET,
                           [self, faceID](const social::GraphResult& reply) {
                               // A failed download leaves the mask and the loading mark showing.
                               if (!reply.error.empty() || !self || !self->imgAvatar) return;
                               const TextureRef picture = Texture2D::FromPng("avatar/" + faceID, reply.bytes);
                               // Bytes that do not decode to a picture are treated like a failed
                               // download: the loading mark is cleared just below, once there is a
                               // picture to show.
                               if (!picture) return;
                               Active(self->ojLoading, false);
                               self->imgAvatar->SetSprite(FBAvatarDownloader::MakeSprite(picture));
                           });
}

std::string ShowUGroupFriend::Getpicture(const std::string& facebookID, std::optional<int> width, std::optional<int> height,
                                         const std::string& type, bool onlyURL) {
    return FBAvatarDownloader::Getpicture(facebookID, width, height, type, onlyURL);
}

// --- the strip ---

void GroupFriendsView::Start() {
    // The guard keeps a second call from adding the listeners twice, which would make one tap act
    // twice, and from overwriting the saved position.
    if (started_) return;
    started_ = true;
    friends.clear();
    if (engine::Image* first = avataList[0].get()) defaultAvatar = first->sprite();
    // This is the resting place Hide slides back to, so it has to be read before the first Show
    // moves the strip.
    savePosition = transform()->position();
    engine::Ref<GroupFriendsView> self(this);
    if (EventClickButton* b = btnClose.get()) b->OnClickButton.AddListener([self] {
            if (self) self->Hide();
        });
    // Slots are numbered from 1 for ShowSlot but stored from 0, hence the minus one. The number is
    // captured by value, so each button keeps its own.
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (engine::Button* b = listFriend[static_cast<size_t>(slot - 1)].get()) b->onClick.AddListener([self, slot] {
                if (self) self->ShowSlot(slot);
            });
    }
}

// Takes a copy of the list, slides the strip to x 0 and fills the slots in order. With two
// friends, slots 0 and 1 load their avatars and slots 2 to 4 get an empty id, which blanks them.
// Friends past the fifth are held but have no slot.
void GroupFriendsView::Show(const std::vector<User>& shown) {
    // A strip shown again before its closing blanked it keeps its friends: the blanking that
    // the last close left waiting is called off.
    if (blanking_) StopCoroutine(blankLater_);
    blanking_ = false;
    friends = shown;
    checkShow = true;
    engine::tween::DOMoveX(transform(), 0.0f, 0.3f).SetEase(engine::tween::Ease::OutQuad);
    for (size_t i = 0; i < listUser.size(); ++i) {
        if (ShowUGroupFriend* slot = listUser[i].get()) slot->Show(i < friends.size() ? friends[i].k : std::string());
    }
}

// Slides the strip back to its saved x and leaves the avatars in place for now, so they do not
// vanish while the strip is still moving.
void GroupFriendsView::Hide() {
    PlayClickSound();
    engine::tween::DOMoveX(transform(), savePosition.x, 0.3f).SetEase(engine::tween::Ease::OutQuad);
    // A second close during the wait restarts it, so no more than one blanking is pending.
    if (blanking_) StopCoroutine(blankLater_);
    blankLater_ = StartCoroutine(DefaultLater());
    blanking_ = true;
}

engine::Routine GroupFriendsView::DefaultLater() {
    // Half a second outlasts the 0.3 second slide, so the slots go blank after the strip has
    // arrived.
    co_await engine::WaitForSeconds{0.5f};
    // Cleared because the wait is over: from here Show and Hide have no pending coroutine to stop.
    blanking_ = false;
    SetDefault();
}

// Blanks the slots but keeps `friends`. After a Hide, checkShow stays true until this runs, so it
// turns false half a second after the tap.
void GroupFriendsView::SetDefault() {
    checkShow = false;
    for (auto& slot : listUser) {
        if (slot) slot->Show("");
    }
}

// Expects a slot from 1 to kSlots. A slot past the end of the list has no friend behind it: with
// two friends, a tap on slot 3 returns here.
void GroupFriendsView::ShowSlot(int slot) {
    if (slot < 1 || static_cast<size_t>(slot) > friends.size()) return;
    // The picture already on the slot is passed along instead of being downloaded again; while it
    // is still loading, that picture is the mask. The strip knows no ranks, so the card gets
    // dashes.
    engine::Image* picture = avataList[static_cast<size_t>(slot - 1)].get();
    if (UIFriendLeaderboard* popup = UIFriendLeaderboard::Instance())
        popup->Show(friends[static_cast<size_t>(slot - 1)], picture ? picture->sprite() : nullptr, false, "--", "--");
}

// Builds the objects and stores them in the view's fields. The fields must be filled before the
// view's Start runs, because Start attaches the listeners to whatever it finds there.
GroupFriendsView* GroupFriendsView::AddTo(engine::GameObject& parent) {
    auto* strip = VASKPlugins::AddUiChild(parent, "GroupFriends", {600, 160});
    auto* view = strip->AddComponent<GroupFriendsView>();
    auto* close = VASKPlugins::AddUiChild(*strip, "BtnClose", {100, 100});
    view->btnClose = close->AddComponent<EventClickButton>();
    for (int i = 0; i < kSlots; ++i) {
        // No handler is given here; Start adds the one that knows the slot number.
        engine::Button* b = VASKPlugins::AddButton(*strip, "Friend" + std::to_string(i + 1), nullptr);
        view->listFriend[static_cast<size_t>(i)] = b;
        engine::Image* picture = VASKPlugins::AddImage(*b->gameObject(), "Avatar", {100, 100});
        view->avataList[static_cast<size_t>(i)] = picture;
        auto* slot = b->gameObject()->AddComponent<ShowUGroupFriend>();
        slot->imgAvatar = picture;
        slot->sprMask = std::make_shared<const engine::Sprite>(engine::Sprite{"UI/Friends/Mask"});
        slot->ojLoading = VASKPlugins::AddUiChild(*b->gameObject(), "Loading", {60, 60});
        // Stays off until a slot with an id begins its download.
        slot->ojLoading->SetActive(false);
        view->listUser[static_cast<size_t>(i)] = slot;
        // The slots side by side, the close button after them.
        screenkit::Place(b->gameObject(), {-300.0f + 110.0f * static_cast<float>(i), 0.0f}, {100.0f, 100.0f});
    }
    // Slot centres run from x -300 in steps of 110, so the fifth is at 140 and ends at 190. The
    // close button spans 210 to 310 and does not overlap it.
    screenkit::Place(close, {260.0f, 0.0f}, {100.0f, 100.0f});
    return view;
}

// --- a row of the invitation popup ---

void UserFrFacebook::Start() {
    engine::Ref<UserFrFacebook> self(this);
    if (engine::Button* b = btnShowProfile.get()) b->onClick.AddListener([self] {
            if (self) self->ClickShowProFile();
        });
    // The record must be in place before ShowFunction draws it. When `top` lies beyond the list,
    // `user` keeps the value it already had.
    if (top >= 1 && static_cast<size_t>(top) <= GAMESTATE::friend_.size()) user = GAMESTATE::friend_[static_cast<size_t>(top - 1)];
    Set(txtTop, std::to_string(top));
    // The frame is the image on the row object itself, not one of its children.
    border = gameObject()->GetComponent<engine::Image>();
    ShowFunction();
}

void UserFrFacebook::ShowFunction() {
    // Marks the player's own row. The empty test matters: without it, a record with no id would
    // match a player who has no id yet.
    if (!user.k.empty() && user.k == GAMESTATE::user_id) {
        if (engine::Image* b = border.get()) b->SetSprite(UserBorder);
    }
    Set(name, user.n);
    Set(Level, std::to_string(user.c));
    Set(Star, std::to_string(user.d));
    Set(EndLess, std::to_string(user.b));
    // Zero means no VIP and leaves the text blank, unlike showFunctionUser, which writes "Vip 0".
    Set(txtVip, user.vip != 0 ? "Vip " + std::to_string(user.vip) : "");
    ShowLeague(user, medal, typeMedal, star, activeStar, unActiveStar);
    if (engine::Image* a = avatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, user.k);
}

// The redraw after a login. It refreshes texts and avatar but leaves place, medal, stars and
// border as they are, and asks for no avatar while the id is empty.
void UserFrFacebook::showFunctionUser() {
    Set(name, user.n);
    Set(Level, std::to_string(user.c));
    Set(Star, std::to_string(user.d));
    Set(EndLess, std::to_string(user.b));
    Set(txtVip, "Vip " + std::to_string(user.vip));
    if (!user.k.empty()) {
        if (engine::Image* a = avatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, user.k);
    }
}

void UserFrFacebook::ClickShowProFile() {
    PlayClickSound();
    engine::Image* a = avatar.get();
    if (UIFriendLeaderboard* popup = UIFriendLeaderboard::Instance()) popup->Show(user, a ? a->sprite() : nullptr, false, "--", "--");
}

// The login's callback replaces just the name and id in the row's record; the level, stars and
// other numbers shown afterwards are those the row already held.
void UserFrFacebook::ClickLoginFB() {
    PlayClickSound();
    engine::Ref<UserFrFacebook> self(this);
    FBManager::Instance()->OnLoginClick([self](bool) {
        if (!self) return;
        self->user.n = GAMESTATE::name;
        self->user.k = GAMESTATE::user_id;
        self->showFunctionUser();
    });
}

// --- the invitation popup ---

void UiInviteFr::Start() {
    // Keeps the two buttons from getting a second listener if Start is called again.
    if (started_) return;
    started_ = true;
    engine::Ref<UiInviteFr> self(this);
    if (engine::Button* b = btnClose.get()) b->onClick.AddListener([self] {
            if (self) self->ClickClose();
        });
    if (engine::Button* b = btnInvite.get()) b->onClick.AddListener([self] {
            if (self) self->InvitedFr();
        });
    ShowListtop();
}

void UiInviteFr::ShowListtop() {
    // Every friend held gets a row, up to the rows there are: a row fewer would leave the last
    // friend (the only one, with one friend) out of the list.
    const size_t shown = std::min<size_t>(GAMESTATE::friend_.size(), listtop.size());
    for (size_t i = 0; i < listtop.size(); ++i) Active(listtop[i], i < shown);
    // The list is as long as its rows, so a drag ends at the last friend, not on empty rows.
    engine::GameObject* first = listtop.empty() ? nullptr : listtop.front().get();
    // Relies on the row objects being direct children of the scrolled content, and the content of
    // the view. If either parent is missing, the rows are switched on or off but not laid out.
    engine::Transform* content = first ? first->transform()->parent() : nullptr;
    engine::Transform* view = content ? content->parent() : nullptr;
    if (!view) return;
    const float height = kRowPitch * static_cast<float>(shown);
    const engine::Vector2 viewSize = engine::RectTransform::Of(view->gameObject())->sizeDelta();
    // Lines up the top of the content with the top of the view, both being placed by their
    // centres. In a view 1300 high, 4 friends give a height of 520 and y 390, so the top edge is
    // 390 + 260 = 650; 20 friends give 2600 and y -650, and the top edge is again 650.
    screenkit::Place(content->gameObject(), {0, 0.5f * (viewSize.y - height)}, {viewSize.x, height});
    for (size_t i = 0; i < shown; ++i) {
        // RowY depends on the number of rows, so the places the template worked out for all kRows
        // rows no longer fit the resized content.
        screenkit::Place(listtop[i].get(), {0, screenkit::RowY(static_cast<int>(i), static_cast<int>(shown), kRowPitch)}, {900, 120});
    }
}

void UiInviteFr::InvitedFr() {
    PlayClickSound();
    FBManager::Instance()->Invitefriend();
}

void UiInviteFr::ClickClose() {
    PlayClickSound();
    Hide();
}

void UiInviteFr::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    // Builds the popup in two passes: first the objects and the fields that point at them, then
    // their places. LayOut finds objects by name, so the names given here and those in the tables
    // must match.
    VASKPlugins::RegisterPopupTemplate<UiInviteFr>([](engine::GameObject& root, UiInviteFr& p) {
        // Both buttons get their handlers in Start.
        p.btnClose = AddButton(root, "btnClose", nullptr);
        p.btnInvite = AddButton(root, "btnInvite", nullptr);
        auto* list = AddUiChild(root, "List", {900, 1300});
        // The friends scroll inside the list.
        auto* rows = screenkit::ScrollRows(*list, kRows, kRowPitch);
        for (int i = 0; i < kRows; ++i) {
            auto* object = AddUiChild(*rows, "Row" + std::to_string(i + 1), {900, 120});
            object->AddComponent<engine::Image>();
            auto* row = object->AddComponent<UserFrFacebook>();
            // Counted from 1, because the row's Start reads entry top - 1 of the friends' list.
            row->top = i + 1;
            row->name = AddText(*object, "name", {300, 60});
            row->Level = AddText(*object, "Level", {100, 60});
            row->Star = AddText(*object, "Star", {100, 60});
            row->EndLess = AddText(*object, "EndLess", {150, 60});
            row->txtVip = AddText(*object, "txtVip", {120, 50});
            row->txtTop = AddText(*object, "txtTop", {80, 60});
            row->avatar = AddImage(*object, "avatar", {100, 100});
            // The button is a child of the avatar, which is why the table below calls it
            // "avatar/btnShowProfile".
            row->btnShowProfile = AddButton(*row->avatar->gameObject(), "btnShowProfile", nullptr);
            row->medal = AddImage(*object, "medal", {80, 80});
            for (size_t s = 0; s < row->star.size(); ++s) row->star[s] = AddImage(*row->medal->gameObject(), "star" + std::to_string(s + 1), {24, 24});
            // Index 0 holds Medal1 and index 4 holds Medal5. A badge medal of 5 or more has no
            // entry, and ShowLeague then keeps the old picture.
            for (int m = 1; m <= 5; ++m) row->typeMedal.push_back("UI/League/Medal" + std::to_string(m));
            // Rows start hidden; ShowListtop switches on those that have a friend.
            object->SetActive(false);
            p.listtop.emplace_back(object);
        }
        // Each friend's row: place, avatar (its tap shows the profile), name over VIP, then the
        // campaign level, stars and best endless wave, the medal at the right.
        static constexpr screenkit::Spot kRow[] = {
            {"txtTop", -410, 0, 70, 60}, {"avatar", -310, 0, 100, 100}, {"avatar/btnShowProfile", 0, 0, 100, 100},
            {"name", -110, 20, 280, 56}, {"txtVip", -110, -32, 280, 44}, {"Level", 90, 0, 100, 60},
            {"Star", 190, 0, 100, 60},   {"EndLess", 300, 0, 120, 60},  {"medal", 405, 0, 80, 80},
        };
        for (const auto& row : p.listtop) screenkit::LayOut(*row, kRow);
        for (int i = 0; i < kRows; ++i)
            screenkit::Place(p.listtop[static_cast<size_t>(i)].get(), {0, screenkit::RowY(i, kRows, kRowPitch)}, {900, 120});
        screenkit::Caption(*AddText(root, "txtTitle"), "btn_friends");
        static constexpr screenkit::Spot kLayout[] = {
            {"txtTitle", 0, 800, 600, 100}, {"btnClose", 440, 800, 120, 120}, {"List", 0, 0, 900, 1300},
            {"btnInvite", 0, -760, 420, 130}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("txt_invite", root, "btnInvite");
        screenkit::AddBackdrop(root, "Backdrop", {0, 0}, {1080, 1920});
    });
}
