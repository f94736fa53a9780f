/*
 * Fills leaderboard rows and handles their taps. A row takes one of two paths in Start: with
 * CurrentUser set it draws the player from GAMESTATE and this device's stored clan, otherwise it
 * draws the record placed in `user` beforehand. Both paths share the league, flag and clan
 * drawing. Taps on the avatar and emblem open a profile or read a clan, and a login redraws the
 * own row. NewBottonleaderboard is a login button that watches the login state and hides itself.
 */
#include "competitions/boards/LeaderboardRows.h"

#include "competitions/boards/BoardText.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/flags/FlagManager.h"
#include "framework/sound/SoundFollow.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "competitions/PVPPointCalculator.h"
#include "social/Avatars.h"

namespace {

using boards::Active;
using boards::Set;

// A manager that does not exist yet counts as logged out.
bool LoggedIn() {
    FBManager* fb = FBManager::Existing();
    return fb && fb->isLogin;
}

engine::SpriteRef SpriteOf(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.get();
    return i ? i->sprite() : nullptr;
}

}  // namespace

// Three levels share a medal, and the place within the three sets the lit stars. Level 4 gives
// medal 3 / 3 = 1 with one star, level 5 medal 1 with two, level 6 medal 1 with three. Level 0
// would give medal 0 and no star, as -1 / 3 is 0 and -1 % 3 is -1.
LeagueBadge LeagueBadge::Of(int pvpPoint) {
    const int level = PVPPointCalculator::GetLevelPvP(pvpPoint);
    LeagueBadge badge;
    badge.medal = (level - 1) / 3;
    const int lit = (level - 1) % 3;
    for (int i = 0; i < 3; ++i) badge.stars[static_cast<size_t>(i)] = i <= lit;
    return badge;
}

// Adds a button where the row was built without one. This has to come before Start, which attaches
// the tap handlers to these two fields.
void NewLeaerBoard::Awake() {
    engine::Ref<NewLeaerBoard> self(this);
    // The avatar and the clan emblem are the row's two touch targets.
    if (engine::Image* a = avatar.get(); a && !btnAvatar) btnAvatar = a->gameObject()->AddComponent<engine::Button>();
    if (engine::Image* e = imgAvatarClan.get(); e && !ClickAvatar) ClickAvatar = e->gameObject()->AddComponent<engine::Button>();
}

void NewLeaerBoard::Start() {
    engine::Ref<NewLeaerBoard> self(this);
    if (CurrentUser) {
        const bool in = LoggedIn();
        // The login button and the rank text exclude each other: one is shown logged out, the
        // other logged in.
        Active(loginFB, !in);
        Active(txtRank, in);
        if (engine::Button* b = loginFB.get()) b->onClick.AddListener([self] {
                if (self) self->ClickLoginFB();
            });
        user = GAMESTATE::Us;
        showFunctionUser();
    } else {
        // Whoever creates the row must have set `user` and `topUser` by now.
        show_function();
    }
    if (engine::Button* b = ClickAvatar.get()) b->onClick.AddListener([self] {
            if (self) self->ClickClanAvatar();
        });
    if (engine::Button* b = btnAvatar.get()) b->onClick.AddListener([self] {
            if (self) self->ClickUserAvatar();
        });
}

void NewLeaerBoard::ShowClan(const std::string& clanName, const std::string& emblem) {
    if (engine::Image* e = imgAvatarClan.get()) e->SetSprite(emblem);
    Set(txtNameClan, clanName);
    // Switched on again because a row drawn earlier without a clan may have hidden them.
    Active(imgAvatarClan, true);
    Active(txtNameClan, true);
}

namespace {
// A row's flag: its country's, or none at all when the country is not known (an empty frame
// says nothing).
void ShowFlag(const engine::Ref<engine::Image>& slot, const engine::SpriteRef& flag) {
    if (engine::Image* f = slot.get()) {
        if (flag) f->SetSprite(flag);
        f->gameObject()->SetActive(static_cast<bool>(flag));
    }
}
}  // namespace

void NewLeaerBoard::showFunctionUser() {
    ShowFlag(Flag, FlagManager::Instance()->GetCountryFlag(user.idCountry));
    // The player's own league, as every other row shows its player's.
    ShowLeague();
    Set(name, boards::Cut(user.n, 18));
    Set(Level, std::to_string(user.c));
    // The own score comes from GAMESTATE, whereas show_function takes the `weight` of the row's
    // record.
    Set(Star, boards::N0(GAMESTATE::myScoreRank));
    Set(EndLess, boards::N0(user.b));
    Set(txtVip, "Vip " + std::to_string(user.vip));
    if (!user.k.empty()) {
        if (engine::Image* a = avatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, user.k);
    }
    // The own clan comes from what this device stored when it joined.
    const std::string clan = engine::Prefs::GetString(stored_keys::CLAN_NAME, "");
    // No stored name means no clan, so the emblem and the name are hidden one by one; their parent
    // is left alone.
    if (clan.empty()) {
        Active(imgAvatarClan, false);
        Active(txtNameClan, false);
        return;
    }
    ShowClan(clan, GAMESTATE::Instance()->GetAvatarClan(engine::Prefs::GetInt(stored_keys::CLAN_AVATAR, 0),
                                                        engine::Prefs::GetInt(stored_keys::CLAN_AVATAR_VIP, 0)));
}

void NewLeaerBoard::ShowLeague() {
    const LeagueBadge badge = LeagueBadge::Of(user.pvpPoint);
    // A medal number without a sprite in typeMedal leaves the picture unchanged.
    if (engine::Image* m = medal.get(); m && badge.medal >= 0 && static_cast<size_t>(badge.medal) < typeMedal.size())
        m->SetSprite(typeMedal[static_cast<size_t>(badge.medal)]);
    for (size_t i = 0; i < star.size(); ++i) {
        if (engine::Image* s = star[i].get()) s->SetSprite(badge.stars[i] ? activeStar : unActiveStar);
    }
}

void NewLeaerBoard::show_function() {
    ShowFlag(Flag, FlagManager::Instance()->GetCountryFlag(user.idCountry));
    Set(name, boards::Cut(user.n, 18));
    Set(Level, std::to_string(user.c));
    Set(Star, boards::N0(user.weight));
    Set(EndLess, boards::N0(user.b));
    Set(txtVip, user.vip != 0 ? "Vip " + std::to_string(user.vip) : "");
    ShowLeague();
    // topUser counts from 0, so the first row prints 1.
    Set(txtTop, std::to_string(topUser + 1));
    engine::Transform* parent = nullptr;
    // The emblem's parent is switched as a whole here. It must be on before ShowClan, because
    // children of an inactive object stay unseen even when they are active themselves.
    if (engine::Image* e = imgAvatarClan.get()) parent = e->transform()->parent();
    if (!user.clanName.empty()) {
        if (parent) parent->gameObject()->SetActive(true);
        ShowClan(user.clanName, GAMESTATE::Instance()->GetAvatarClan(user.clanAvatar, user.clanAvatarVip));
    } else if (parent) {
        parent->gameObject()->SetActive(false);
    }
    if (engine::Image* a = avatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, user.k);
}

void NewLeaerBoard::ClickUserAvatar() {
    engine::Log::Info("userProfile");
    PlayClickSound();
    load();
}

// The own row opens the card from the record it already holds; another player's row passes just
// the id and the picture, and the card is opened by id.
void NewLeaerBoard::load() {
    if (CurrentUser) {
        if (UIFriendLeaderboard* popup = UIFriendLeaderboard::Instance()) popup->Show(user, SpriteOf(avatar), true, "--", "--");
        return;
    }
    UIFriendLeaderboard::ShowById(user.k, SpriteOf(avatar));
}

void NewLeaerBoard::ClickClanAvatar() {
    PlayClickSound();
    UIFriendLeaderboard::ReadClanById(user.k);
}

void NewLeaerBoard::ClickLoginFB() {
    PlayClickSound();
    engine::Ref<NewLeaerBoard> self(this);
    // The row may be gone when the login answers, hence the test. Name and id are replaced before
    // the redraw, which uses the id to fetch the avatar.
    FBManager::Instance()->OnLoginClick([self](bool) {
        if (!self) return;
        self->user.n = GAMESTATE::name;
        self->user.k = GAMESTATE::user_id;
        self->showFunctionUser();
    });
    Active(loginFB, false);
}

// Checks the login on each update and hides the button the first time it is seen. `check` then
// stays true, so if the object is switched on again later, this does not hide it a second time.
void NewBottonleaderboard::Update() {
    if (check || !LoggedIn()) return;
    check = true;
    gameObject()->SetActive(false);
}

void NewBottonleaderboard::OnClick() {
    // The sound object is looked up by name; without it the tap is silent but still starts the
    // login.
    if (engine::GameObject* sound = engine::GameObject::Find("SoundClick")) {
        if (SoundFollow* s = sound->GetComponent<SoundFollow>()) s->PlaySound();
    }
    // No callback is needed, since Update notices the login by itself.
    FBManager::Instance()->OnLoginClick(nullptr);
}

// Hides the button after one second without looking at the login state.
engine::Routine NewBottonleaderboard::abc() {
    co_await engine::WaitForSeconds{1.0f};
    gameObject()->SetActive(false);
}
