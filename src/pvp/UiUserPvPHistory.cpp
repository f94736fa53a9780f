/*
 * Turns recorded PvP matches into a scrolling list and a detail popup. UiUserPvPHistory::Show
 * hands one record to each prepared row, and the row keeps a copy. Its detail button passes that
 * copy to UiDetailPvPHistory, where DetailRows works out who took part and who won, and one card
 * shows each player. The templates create the rows and cards hidden, and the Show methods fill
 * them and make them visible, so showing a history creates no rows.
 */
#include "pvp/UiUserPvPHistory.h"

#include <algorithm>
#include <cstdio>

#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/flags/FlagManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/DateTime.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/LeaderboardUser.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace pvp_history {

namespace {
// Past the end of the list this gives a default value: an empty string for names and ids, 0 for
// numbers.
template <class T>
T At(const std::vector<T>& list, size_t k) {
    return k < list.size() ? list[k] : T{};
}

bool Listed(const std::vector<std::string>& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

std::string PvPModeToString(PVPType type) {
    // Works on the numeric values of the enum, so changing those numbers changes the labels. An
    // unknown value gives an empty label.
    switch (static_cast<int>(type)) {
        case 1: case 2: case 8: case 9: case 10: case 12: return "1vs1";
        case 3: case 4: case 11: return "1vs3";
        case 5: case 6: return "2vs2";
        case 7: return "Arena";
        default: return "";
    }
}

std::string TimeText(int64_t timestampMs) {
    const DateTime t = ItemManager::ConvertTimestampToUTCtime(timestampMs);
    char text[32];
    // Zero padding keeps the width constant: 5 March 2024, 7:08:09 reads "2024/03/05 07:08:09".
    // Those 19 characters fit the buffer, and snprintf would cut a longer text instead of
    // overrunning it.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
    return text;
}

// Row 0 is the owner of the record, and opponent k goes to row k + 1. Slots without a player stay
// empty, so callers must test each one before reading it.
std::array<std::optional<PlayerRow>, 4> DetailRows(const Record& r) {
    std::array<std::optional<PlayerRow>, 4> rows;
    // Lists shorter than the rows read give empty players rather than reading past their end.
    const auto opponent = [&r](size_t k, bool isWin) {
        return PlayerRow{isWin, At(r.opIds, k), At(r.opNames, k), At(r.opCountryCode, k), At(r.opCp, k), At(r.opBestSpaceShip, k)};
    };
    const auto byWinIds = [&] {
        // Judges each opponent by id and not by position. An opponent missing from the lists has
        // an empty id and so counts as a loser, unless winIds itself holds an empty id.
        for (size_t k = 0; k < 3; ++k) rows[k + 1] = opponent(k, Listed(r.winIds, At(r.opIds, k)));
    };
    const int type = static_cast<int>(r.pvpType);
    switch (type) {
        case 1: case 2: case 7: case 8: case 12:
            // A match with one opponent: that player has the opposite result, and rows 2 and 3
            // stay empty.
            rows[1] = opponent(0, !r.win);
            break;
        case 5: case 6:
            // On a win any winner id is enough to go by the ids; on a loss both winners must be
            // listed. With opponents A, B, C and a loss with winIds B and C, A is marked as a
            // loser and B and C as winners. A loss with only one id is judged by position instead.
            if (r.win ? !r.winIds.empty() : r.winIds.size() == 2) {
                byWinIds();
            } else {
                // Without the winners' ids, opponent 0 is the partner and shares the result.
                rows[1] = opponent(0, r.win);
                rows[2] = opponent(1, !r.win);
                rows[3] = opponent(2, !r.win);
            }
            break;
        case 3: case 4:
            if (r.win) {
                engine::Log::Info("opponents " + std::to_string(r.opIds.size()));
                // Only one player wins in this mode, so when the owner won, all three opponents
                // lost and the ids are not needed.
                for (size_t k = 0; k < 3; ++k) rows[k + 1] = opponent(k, false);
            } else if (!r.winIds.empty()) {
                byWinIds();
            } else {
                // Without winner ids the first opponent is taken as the winner and the other two
                // as losers.
                rows[1] = opponent(0, true);
                rows[2] = opponent(1, false);
                rows[3] = opponent(2, false);
            }
            break;
        default:
            engine::Log::Error("outOfRange pvpType");
            // Returns before row 0 is filled, so an unknown type gives four empty slots and not a
            // lone owner.
            return rows;
    }
    rows[0] = PlayerRow{r.win, r.id, r.name, r.countryCode, r.cp, r.bestSpaceShip};
    return rows;
}

}  // namespace pvp_history

namespace {
// Accepts an unset reference and does nothing for it, so callers need no test of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// A player's picture by id; the default face first, so a slot a row showed before never keeps
// another player's face while this one loads (or when this one has none).
void LoadAvatar(const engine::Ref<engine::Image>& image, const std::string& id) {
    engine::Image* img = image.get();
    if (!img) return;
    img->SetSprite(UiUserPvPHistory::kDefaultAvatar);
    if (!id.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(img, id);
}
}  // namespace

// --- the detail popup ---

void DetailUserPvPHistory::Show(bool isWin, const std::string& playerId, const std::string& name, int cpValue,
                                const std::string& countryCode, int best) {
    // Kept for ClickAvatar, which opens the profile of the player shown last.
    id = playerId;
    if (bgResult) bgResult->SetSprite(isWin ? sprWin : sprLose);
    SetActive(obWin, isWin);
    SetActive(obLose, !isWin);
    if (cpValue > 0 && cp) cp->SetText(screenkit::Thousands(cpValue));
    if (!countryCode.empty() && country)
        if (auto flag = FlagManager::Instance()->GetCountryFlag(countryCode)) country->SetSprite(flag);
    // The ship number is used directly as an index, so it must lie inside the list. The template
    // adds entries 0 to 10: 10 is the last number accepted, and 11 leaves the sprite unchanged.
    if (best > 0 && bestSpaceShip && best < static_cast<int>(listBestSpaceShip.size()))
        bestSpaceShip->SetSprite(listBestSpaceShip[static_cast<size_t>(best)]);
    LoadAvatar(avatarImage, playerId);
    if (txtName) txtName->SetText(name);
    // The template creates the card inactive; it becomes visible here, once its contents are set.
    gameObject()->SetActive(true);
}

void DetailUserPvPHistory::ClickAvatar() {
    // A player without an id has no profile to open, so the tap does nothing.
    if (!id.empty()) UIFriendLeaderboard::ShowById(id, {});
}

void UiDetailPvPHistory::Show(const pvp_history::Record& record) {
    const auto rows = pvp_history::DetailRows(record);
    // Card k shows row k, which puts the record's owner on the first card. Both sides are tested
    // because DetailRows leaves slots empty: a one-against-one match fills only rows 0 and 1.
    for (size_t k = 0; k < rows.size(); ++k)
        if (rows[k] && listUser[k])
            listUser[k]->Show(rows[k]->isWin, rows[k]->id, rows[k]->name, rows[k]->cp, rows[k]->country, rows[k]->bestSpaceShip);
    // Every bet type other than crystal is shown as gold.
    const bool crystal = record.betType == BetType::Crystal;
    SetActive(crytal, crystal);
    SetActive(gold, !crystal);
    if (bet) bet->SetText(screenkit::Thousands(record.bet));
    if (timePlay) timePlay->SetText(pvp_history::TimeText(record.timestamp));
    if (typePvP) typePvP->SetText(pvp_history::PvPModeToString(record.pvpType));
    // The popup opens last, after the cards and the match data have been written.
    BasePopup::Show(nullptr, true, nullptr);
}

// --- the list popup ---

void ShowUserPvPHistory::Show(const pvp_history::Record& record) {
    // The row keeps its own copy, so the detail button still works after the caller's list is
    // gone.
    data = record;
    // Only the first opponent stands for the match in the list, also in four-player modes. An
    // empty list gives the default face and, below, a blank name.
    LoadAvatar(opAvatar, record.opIds.empty() ? "" : record.opIds[0]);
    if (txtName) txtName->SetText(record.opNames.empty() ? "" : record.opNames[0]);
    if (txtMode) txtMode->SetText(pvp_history::PvPModeToString(record.pvpType));
    if (txtTimes) txtTimes->SetText(pvp_history::TimeText(record.timestamp));
    if (txtPrice) txtPrice->SetText(std::to_string(record.bet));
    if (typeBet) typeBet->SetSprite(record.betType == BetType::Crystal ? crystalSprite : goldSprite);
    if (imgFrame) imgFrame->SetSprite(record.win ? sprFrameWin : sprFrameLose);
    // Both labels sit in the same spot, so exactly one of them is made active.
    SetActive(win, record.win);
    SetActive(lose, !record.win);
    gameObject()->SetActive(true);
}

// Passes the copy stored by the last Show of this row, so the details match what the row displays.
void ShowUserPvPHistory::ShowDetailPvP() { UiDetailPvPHistory::Instance()->Show(data); }

void UiUserPvPHistory::Show(const std::vector<pvp_history::Record>& records, const User& user) {
    // The emblem index decides whether a clan is shown, not the clan's name.
    const bool clan = user.clanAvatar != 0;
    if (nameClan) {
        // The object is switched off, not just left blank, so a name from a player shown earlier
        // cannot remain.
        nameClan->gameObject()->SetActive(clan);
        if (clan) nameClan->SetText(user.clanName);
    }
    if (clanAvatar) {
        clanAvatar->gameObject()->SetActive(clan);
        if (clan) clanAvatar->SetSprite(GAMESTATE::Instance()->GetAvatarClan(user.clanAvatar, user.clanAvatarVip));
    }
    LoadAvatar(userAvatar, user.k);
    if (nameUser) nameUser->SetText(user.n);
    // Reads the first record, so the list has to be tested for being empty first.
    if (!records.empty()) engine::Log::Info("count Player " + std::to_string(records[0].opIds.size()));
    // Another player's shorter history never keeps the last one's matches below its own, and the
    // list ends at its last match.
    for (size_t i = 0; i < listShow.size(); ++i) {
        if (!listShow[i]) continue;
        // Records are shown in the order given; nothing here sorts them. Those beyond the number
        // of prepared rows are not shown.
        if (i < records.size()) listShow[i]->Show(records[i]);
        else listShow[i]->gameObject()->SetActive(false);
    }
    // All rows share one parent, so the first row is enough to find the scrolling content. This
    // follows the loop because the fitting depends on which rows ended up active.
    if (!listShow.empty() && listShow.front() && listShow.front()->transform()->parent()) {
        screenkit::FitScrollRows(*listShow.front()->transform()->parent()->gameObject(), kRowPitch);
    }
    BasePopup::Show(nullptr, true, nullptr);
}

// --- templates ---

void UiDetailPvPHistory::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    VASKPlugins::RegisterPopupTemplate<UiDetailPvPHistory>([](engine::GameObject& root, UiDetailPvPHistory& p) {
        engine::Ref<UiDetailPvPHistory> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->Close(); });
        // Both currency members hold the game object and not the image, because Show only switches
        // them on and off. Their sprites never change, so they are set once here.
        p.gold = VASKPlugins::AddImage(root, "gold", {80, 80})->gameObject();
        p.gold->GetComponent<engine::Image>()->SetSprite("IconGold");
        p.crytal = VASKPlugins::AddImage(root, "crytal", {80, 80})->gameObject();
        p.crytal->GetComponent<engine::Image>()->SetSprite("IconCrystal");
        p.crytal->SetActive(false);  // one currency shows until the match's stake is known
        p.typePvP = AddText(root, "typePvP");
        p.bet = AddText(root, "bet");
        p.timePlay = AddText(root, "timePlay");
        // One card per player: the avatar, the name over the combat power, the flag and the best
        // ship, and whether that player won.
        static constexpr screenkit::Spot kCard[] = {
            {"avatar", -370, 0, 130, 130},  {"txtName", -120, 35, 340, 60}, {"cp", -120, -35, 340, 50},
            {"country", 110, 35, 60, 40},   {"bestSpaceShip", 230, 0, 110, 110}, {"obWin", 370, 0, 140, 70},
            {"obLose", 370, 0, 140, 70},
        };
        // Builds one card for each slot of listUser, in the same order as the rows DetailRows
        // returns.
        for (size_t k = 0; k < p.listUser.size(); ++k) {
            engine::GameObject* row = AddUiChild(root, "user" + std::to_string(k), {900, 180});
            auto* user = row->AddComponent<DetailUserPvPHistory>();
            user->bgResult = VASKPlugins::AddImage(*row, "bgResult", {900, 180});
            // The handler keeps a reference to this card and not to the popup, so each avatar
            // opens the profile of its own player.
            engine::Ref<DetailUserPvPHistory> u(user);
            user->avatar = AddButton(*row, "avatar", [u] { if (u) u->ClickAvatar(); });
            // The picture is the button's own image, so LoadAvatar changes the face of the very
            // button that is tapped.
            user->avatarImage = user->avatar->gameObject()->GetComponent<engine::Image>();
            user->txtName = AddText(*row, "txtName");
            user->cp = AddText(*row, "cp");
            user->country = VASKPlugins::AddImage(*row, "country", {60, 40});
            user->bestSpaceShip = VASKPlugins::AddImage(*row, "bestSpaceShip", {100, 100});
            // The position in the list equals the ship number: number 3 finds UI/Ships/Ship3.
            // Entry 0 keeps the positions aligned, as Show uses only numbers above 0.
            for (int ship = 0; ship <= 10; ++ship) user->listBestSpaceShip.push_back("UI/Ships/Ship" + std::to_string(ship));
            user->obWin = AddUiChild(*row, "obWin", {80, 80});
            user->obLose = AddUiChild(*row, "obLose", {80, 80});
            screenkit::Caption(*AddText(*user->obWin, "txtWin", {140, 70}), "txt_history_win");
            screenkit::Caption(*AddText(*user->obLose, "txtLose", {140, 70}), "txt_history_lose");
            // Comes after all children are created, because the layout refers to them by name.
            screenkit::LayOut(*row, kCard);
            // The cards are 200 apart and 180 high, which leaves a gap of 20. Their centres fall
            // at 300, 100, -100 and -300.
            screenkit::Place(row, {0, 300.0f - 200.0f * static_cast<float>(k)}, {900, 180});
            // Stays hidden until Show has a player for this card.
            row->SetActive(false);
            p.listUser[k] = user;
        }
        // The match (mode, stake with its currency, when) over the players' cards.
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 440, 660, 120, 120}, {"typePvP", 0, 660, 600, 90}, {"gold", -260, 530, 80, 80},
            {"crytal", -260, 530, 80, 80},    {"bet", -90, 530, 240, 80},   {"timePlay", 230, 530, 380, 80},
        };
        screenkit::LayOut(root, kLayout);
        p.typePvP->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::AddBackdrop(root, "Backdrop", {0, 50}, {1000, 1400});
    });
}

void UiUserPvPHistory::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    VASKPlugins::RegisterPopupTemplate<UiUserPvPHistory>([](engine::GameObject& root, UiUserPvPHistory& p) {
        engine::Ref<UiUserPvPHistory> self(&p);
        // Unlike the detail popup, the list popup's template binds its close button.
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->Close(); });
        p.nameUser = AddText(root, "nameUser");
        p.nameClan = AddText(root, "nameClan");
        p.clanAvatar = VASKPlugins::AddImage(root, "clanAvatar", {100, 100});
        p.clanAvatar->gameObject()->SetActive(false);  // shown for a player in a clan
        p.userAvatar = VASKPlugins::AddImage(root, "userAvatar", {110, 110});
        // An empty area for the list. It is looked up again by name below, once the layout has
        // placed it.
        AddUiChild(root, "listShow", {940, 1560});
        screenkit::Caption(*AddText(root, "txtTitle"), "txt_pvp_history");
        // The player's name and clan on top, then the matches, newest first, scrolling: each row
        // the mode over the opponent, the stake with its currency, when, the result and the way
        // to the match's details.
        static constexpr screenkit::Spot kLayout[] = {
            {"btnClose", 460, 860, 120, 120}, {"clanAvatar", -440, 860, 100, 100}, {"userAvatar", -320, 870, 110, 110},
            {"nameUser", 0, 870, 500, 80},
            {"nameClan", 0, 800, 500, 60},    {"txtTitle", 0, 720, 700, 70},       {"listShow", 0, -100, 940, 1560},
        };
        // The list area gets its place before the scrolling rows are built inside it.
        screenkit::LayOut(root, kLayout);
        screenkit::AddBackdrop(root, "Backdrop", {0, 0}, {1080, 1920});
        static constexpr screenkit::Spot kRow[] = {
            {"imgFrame", 0, 0, 900, 140},    {"typeBet", -400, 0, 60, 60},  {"opAvatar", -310, 0, 100, 100},
            {"txtMode", -160, 30, 180, 50},  {"txtName", -160, -30, 180, 50}, {"txtPrice", 10, 0, 140, 60},  {"txtTimes", 145, 0, 130, 50},
            {"win", 255, 0, 90, 60},         {"lose", 255, 0, 90, 60},      {"btnDetail", 375, 0, 150, 100},
        };
        engine::GameObject* list = root.transform()->Find("listShow")->gameObject();
        // The rows are attached to the object returned here, not to the list area itself, and that
        // object is the parent Show later fits to the matches.
        engine::GameObject* rows = screenkit::ScrollRows(*list, kRows, kRowPitch);
        // The number of rows is fixed here, and with it the longest history that can be shown.
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject* row = AddUiChild(*rows, "row" + std::to_string(i), {900, 140});
            auto* show = row->AddComponent<ShowUserPvPHistory>();
            engine::Ref<ShowUserPvPHistory> s(show);
            show->imgFrame = VASKPlugins::AddImage(*row, "imgFrame", {900, 140});
            // The button is not stored in a member; the layout and the label below reach it by its
            // name.
            AddButton(*row, "btnDetail", [s] { if (s) s->ShowDetailPvP(); });
            show->typeBet = VASKPlugins::AddImage(*row, "typeBet", {60, 60});
            show->opAvatar = VASKPlugins::AddImage(*row, "opAvatar", {100, 100});
            show->txtTimes = AddText(*row, "txtTimes");
            show->txtName = AddText(*row, "txtName");
            show->txtPrice = AddText(*row, "txtPrice");
            show->txtMode = AddText(*row, "txtMode");
            // The two results overlap in the layout, and the row's Show picks which one is
            // visible.
            show->win = AddUiChild(*row, "win", {60, 60});
            show->lose = AddUiChild(*row, "lose", {60, 60});
            screenkit::Caption(*AddText(*show->win, "txtWin", {90, 60}), "txt_history_win");
            screenkit::Caption(*AddText(*show->lose, "txtLose", {90, 60}), "txt_history_lose");
            screenkit::LayOut(*row, kRow);
            screenkit::AddLabel("txt_history_detail", *row, "btnDetail");
            // Uses the same row count and pitch as ScrollRows above, so the rows line up with the
            // content they scroll in. Changing the pitch for only one of them would misplace the
            // rows.
            screenkit::Place(row, {0, screenkit::RowY(i, kRows, kRowPitch)}, {900, 140});
            // A row appears only when Show gives it a record.
            row->SetActive(false);
            // The order of adding matters: row i of the screen is entry i of listShow, and Show
            // gives it record i.
            p.listShow.push_back(show);
        }
    });
}
