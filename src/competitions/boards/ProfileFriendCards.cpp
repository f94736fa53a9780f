/*
 * Shows a player's details on three cards: a popup, a card that slides down within a scene, and
 * the board's detail card that slides up from below. The first two turn a record into texts
 * through FriendCardFigures::From, while ShowDetailUser copies the values its board entry already
 * holds. Both sliding cards remember their resting position in Start, which therefore has to run
 * before the first slide; the code that opens them calls it directly, and a flag lets it take
 * effect once.
 */
#include "competitions/boards/ProfileFriendCards.h"

#include <iterator>

#include "competitions/boards/BoardText.h"
#include "competitions/boards/SpriteBoard.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/backkey/EventClickButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundFollow.h"
#include "services/FBManager.h"
#include "social/Avatars.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// Pictures run from Ship1 to Ship10, so a picture index is good from 0 to 9.
constexpr int kShips = 10;

void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->SetText(value);
}

using TextRef = engine::Ref<engine::Text>;

// The six text references have one type, so the compiler won't notice two of them swapped; callers
// must keep the order name, endless, campaign, limit, power, combat.
void ShowFigures(const FriendCardFigures& f, const TextRef& name, const TextRef& endless, const TextRef& campaign,
                 const TextRef& limit, const TextRef& power, const TextRef& combat) {
    Set(name, f.name);
    Set(endless, f.endless);
    Set(campaign, f.campaign);
    Set(limit, f.limit);
    Set(power, f.power);
    Set(combat, f.combat);
}

// Pairs a member of the card with the name of its object, which lets one loop build and store the
// texts of any card type.
template <class Card>
using TextField = std::pair<engine::Ref<engine::Text> Card::*, const char*>;

// A card's texts in a column from `top` down, `step` apart, at `x`.
template <class Card, std::size_t N>
void AddTextColumn(engine::GameObject& parent, Card& card, const TextField<Card> (&texts)[N], float x, float top, float step,
                   engine::Vector2 size) {
    // Each text lands one step lower: with top 120 and step 95 the rows sit at 120, 25, -70, -165
    // and -260.
    float y = top;
    for (const auto& [field, name] : texts) {
        card.*field = VASKPlugins::AddText(parent, name, size);
        screenkit::Place((card.*field)->gameObject(), {x, y}, size);
        y -= step;
    }
}

}  // namespace

// Turns the raw numbers of a record into the texts of a card. bestShip is taken by reference, and
// a value below the least is raised in the caller's own record, not just in the result. For
// bestShip 5, limit 20, power 30 and combatPower 12 the card gets picture 4, limit 30, power 30 +
// 5 + 7 = 42 and combat 12000.
FriendCardFigures FriendCardFigures::From(const std::string& name, int highWave, int level, int& bestShip, int limit,
                                          int power, int combatPower) {
    // Records carry no ship below the third as a best ship.
    if (bestShip < kLeastBestShip) bestShip = kLeastBestShip;
    FriendCardFigures f;
    f.name = boards::Cut(name, kNameLetters);
    f.endless = std::to_string(highWave);
    f.campaign = std::to_string(level);
    f.bestShip = bestShip;
    // Ships count from one and the picture lists from zero. The raise above keeps this from going
    // negative.
    f.shipPicture = bestShip - 1;
    f.limit = std::to_string(limit + 10);
    // Uses the ship after it was raised, so the raise has to stay ahead of this line.
    f.power = std::to_string(power + bestShip + 7);
    f.combat = std::to_string(combatPower) + "000";
    return f;
}

// --- the popup ---

void UIProfileFriend::Show(const User& shown) {
    // From may write to the ship number, so it works on this copy and the caller's record stays as
    // it was.
    user = shown;
    if (auto* a = imgAvatar.get()) FBAvatarDownloader::Instance()->DownloadAvatar(a, user.k);
    const FriendCardFigures f = FriendCardFigures::From(user.n, user.b, user.c, user.h, user.f, user.g, user.e);
    ShowFigures(f, txtName, txtEndless, txtCampaign, txtLimit, txtPower, txtCombat);
    // A ship past the pictures keeps the picture shown before rather than none.
    if (auto* ship = imgSpaceship.get(); ship && static_cast<std::size_t>(f.shipPicture) < listSpaceship.size())
        ship->SetSprite(listSpaceship[static_cast<std::size_t>(f.shipPicture)]);
    // Opened last, when the texts and the ship picture are already set.
    BasePopup::Show(nullptr, true, nullptr);
}

void UIProfileFriend::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIProfileFriend::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using screenkit::Place;
    VASKPlugins::RegisterPopupTemplate<UIProfileFriend>([](engine::GameObject& root, UIProfileFriend& p) {
        engine::Ref<UIProfileFriend> self(&p);
        // Every part hangs under this one object, so the positions below are relative to the card.
        auto* card = AddImage(root, "Card", {800, 900})->gameObject();
        p.btnClose = AddButton(*card, "btnClose", [self] { if (self) self->ClickClose(); });
        Place(p.btnClose->gameObject(), {340, 390}, {110, 110});
        p.imgAvatar = AddImage(*card, "imgAvatar", {180, 180});
        Place(p.imgAvatar->gameObject(), {-250, 280}, {180, 180});
        p.imgSpaceship = AddImage(*card, "imgSpaceship", {220, 220});
        Place(p.imgSpaceship->gameObject(), {250, -80}, {220, 220});
        // The name beside the avatar; under them each figure after what it counts, the best
        // ship's picture at their right.
        p.txtName = VASKPlugins::AddText(*card, "txtName", {420, 80});
        Place(p.txtName->gameObject(), {80, 300}, {420, 80});
        const TextField<UIProfileFriend> texts[] = {
            {&UIProfileFriend::txtCampaign, "txtCampaign"}, {&UIProfileFriend::txtEndless, "txtEndless"},
            {&UIProfileFriend::txtLimit, "txtLimit"},       {&UIProfileFriend::txtPower, "txtPower"},
            {&UIProfileFriend::txtCombat, "txtCombat"},
        };
        // The labels below repeat this column's top of 120 and step of 95 to stay level with the
        // figures; change both together.
        AddTextColumn(*card, p, texts, 40, 120, 95, {180, 70});
        // Same order as the texts above: campaign, endless, limit, power, combat. Label i stands
        // beside figure i only because of that.
        constexpr const char* kFigureNames[] = {"btn_campaign", "msg_highest_wave", "btn_limit_lv", "title_power", "msg_combat_power"};
        for (size_t i = 0; i < std::size(kFigureNames); ++i) {
            engine::Text* label = VASKPlugins::AddText(*card, "label" + std::to_string(i), {300, 70});
            Place(label->gameObject(), {-210, 120.0f - 95.0f * static_cast<float>(i)}, {300, 70});
            screenkit::Caption(*label, kFigureNames[i]);
        }
        // Entry 0 is Ship1, which is what shipPicture expects.
        for (int ship = 1; ship <= kShips; ++ship) p.listSpaceship.push_back("UI/Ships/Ship" + std::to_string(ship));
        // Before a player is read, the least best ship a card can show (records carry none below it).
        p.imgSpaceship->SetSprite(p.listSpaceship[static_cast<std::size_t>(FriendCardFigures::kLeastBestShip - 1)]);
    });
}

// --- the card in the scene ---

void ProfileFriendView::Start() {
    // Show calls Start too, so it can run more than once. Without the flag a later run would take
    // the lowered position for the resting one and add the close handler again.
    if (started_) return;
    started_ = true;
    savePosition = transform()->position();
    engine::Ref<ProfileFriendView> self(this);
    if (EventClickButton* b = btnClose.get()) b->OnClickButton.AddListener([self] {
            if (self) self->Hide();
        });
}

// The record is not const because From may raise its best ship; the change stays in the caller's
// record.
void ProfileFriendView::Show(Friends& shown) {
    Start();
    // Stops the countdown of an earlier Hide, which would otherwise clear checkShow while the card
    // is open again.
    StopCoroutine(forget_);
    checkShow = true;
    engine::tween::DOMoveY(transform(), 0.0f, kSlideSeconds).SetEase(engine::tween::Ease::OutQuad);
    if (auto* a = avata.get()) FBAvatarDownloader::Instance()->DownloadAvatarSprite(a, shown.id);
    const FriendCardFigures f = FriendCardFigures::From(shown.name, shown.highWaveEndless, shown.level, shown.bestSpaceship,
                                                        shown.limit, shown.power, shown.combatPower);
    ShowFigures(f, txtName, txtHighWave, txtLevel, txtLimit, txtPower, txtCombatPower);
    // Zero-based index into listSprite, which AddTo fills from Ship1 on.
    if (auto* ship = bestSpaceship.get()) ship->ChangeImage(f.shipPicture);
}

// Puts the card back at once, without a slide. The tween has to be killed first, or an unfinished
// opening would pull the card down again.
void ProfileFriendView::Hide() {
    engine::tween::Kill(transform());
    transform()->SetPosition(savePosition);
    // Only the latest countdown may run; checkShow stays true until kForgetSeconds after the last
    // Hide.
    StopCoroutine(forget_);
    forget_ = StartCoroutine(ForgetLater());
}

engine::Routine ProfileFriendView::ForgetLater() {
    co_await engine::WaitForSeconds{kForgetSeconds};
    checkShow = false;
}

// Builds the card and leaves it resting above the view. That position is set before anything calls
// Start, which is how savePosition comes to hold it.
ProfileFriendView* ProfileFriendView::AddTo(engine::GameObject& parent) {
    using VASKPlugins::AddUiChild;
    using screenkit::Place;
    auto* card = AddUiChild(parent, "ProfileFriendView", {700, 800});
    auto* view = card->AddComponent<ProfileFriendView>();
    auto* avatar = AddUiChild(*card, "Avata", {160, 160});
    Place(avatar, {-220, 280}, {160, 160});
    view->avata = avatar->AddComponent<engine::SpriteRenderer>();
    auto* ship = AddUiChild(*card, "BestSpaceship", {220, 220});
    Place(ship, {180, 100}, {220, 220});
    ship->AddComponent<engine::SpriteRenderer>();
    view->bestSpaceship = ship->AddComponent<ImageChange>();
    // The ship is drawn by the SpriteRenderer on the same object, not by a UI image.
    view->bestSpaceship->notUi = true;
    for (int i = 1; i <= kShips; ++i)
        view->bestSpaceship->listSprite.push_back(std::make_shared<const engine::Sprite>(engine::Sprite{"UI/Ships/Ship" + std::to_string(i)}));
    const TextField<ProfileFriendView> texts[] = {
        {&ProfileFriendView::txtName, "TxtName"},   {&ProfileFriendView::txtHighWave, "TxtHighWave"},
        {&ProfileFriendView::txtLevel, "TxtLevel"}, {&ProfileFriendView::txtLimit, "TxtLimit"},
        {&ProfileFriendView::txtPower, "TxtPower"}, {&ProfileFriendView::txtCombatPower, "TxtCombatPower"},
    };
    // Six texts from 280 down in steps of 100, the last at -220.
    AddTextColumn(*card, *view, texts, -140, 280, 100, {320, 60});
    auto* close = AddUiChild(*card, "BtnClose", {100, 100});
    Place(close, {300, 350}, {100, 100});
    view->btnClose = close->AddComponent<EventClickButton>();
    // Resting out of sight above; Show brings it down to the middle.
    card->transform()->SetPosition({0, 2000, 0});
    return view;
}

// --- the board's detail card ---

void ButonClose::Start() {
    // Guards against a second run, as ShowDetailUser calls this at every click and the engine may
    // start the component as well.
    if (started_) return;
    started_ = true;
    // The parent is what slides, so its position is the one kept; the card's own serves only when
    // there is no parent.
    engine::Transform* holder = transform()->parent();
    restPosition = holder ? holder->position() : transform()->position();
    engine::Ref<ButonClose> self(this);
    if (EventClickButton* b = btnClose.get()) b->OnClickButton.AddListener([self] {
            if (self) self->Close();
        });
}

void ButonClose::Close() {
    // Moves the parent back to its recorded height, taking the card along. A running opening slide
    // is killed first so that the two don't pull against each other.
    engine::Transform* holder = transform()->parent();
    if (!holder) return;
    engine::tween::Kill(holder);
    engine::tween::DOMoveY(holder, restPosition.y, ShowDetailUser::kSlideSeconds).SetEase(engine::tween::Ease::OutQuad);
}

// Relies on what AddBoardDetailCard builds: an object named Show whose first child carries the
// ButonClose. If either is missing, detail stays empty and load does nothing.
void ShowDetailUser::Start() {
    show = engine::GameObject::Find("Show");
    if (engine::GameObject* holder = show.get(); holder && holder->transform()->childCount() > 0)
        detail = holder->transform()->GetChild(0)->GetComponent<ButonClose>();
    // The entry's data sits on the same object as this component.
    infor = GetComponent<leaderboad>();
}

void ShowDetailUser::OnPointerClick(engine::PointerEventData&) {
    engine::GameObject* holder = show.get();
    if (!holder) return;
    load();
    // Has to come before the slide: the first call records the resting height that Close returns
    // to. Later calls end at the flag.
    if (ButonClose* card = detail.get()) card->Start();
    engine::tween::Kill(holder->transform());
    engine::tween::DOMoveY(holder->transform(), 0.0f, kSlideSeconds).SetEase(engine::tween::Ease::OutQuad);
    // Looked up by name at each click; without such an object the card opens silently.
    if (engine::GameObject* sound = engine::GameObject::Find("SoundClick"))
        if (auto* s = sound->GetComponent<SoundFollow>()) s->PlaySound();
}

// Fills the one card that the entries share, so each click replaces the player shown before. Star,
// wave and level are numbers and are converted here; limit, power and combat go over as the entry
// holds them, without the sums From makes.
void ShowDetailUser::load() {
    ButonClose* card = detail.get();
    leaderboad* entry = infor.get();
    if (!card || !entry) return;
    Set(card->name, entry->username);
    Set(card->star, std::to_string(entry->sumstart));
    Set(card->Endlesss, std::to_string(entry->highwave));
    Set(card->Level, std::to_string(entry->level));
    if (auto* a = card->avatar.get()) a->sprite = entry->ava;
    Set(card->limit, entry->limit);
    Set(card->power, entry->power);
    Set(card->Combat, entry->powercombat);
    card->space = entry->spaceship;
}

namespace chat_ui {

// Builds a single card for the whole board and makes each entry open it. The name Show and the
// card's place as its first child are what ShowDetailUser::Start looks for.
void AddBoardDetailCard(engine::GameObject& root, const std::vector<engine::Ref<leaderboad>>& entries) {
    using VASKPlugins::AddUiChild;
    using screenkit::Place;
    auto* holder = AddUiChild(root, "Show", {800, 700});
    auto* cardObj = AddUiChild(*holder, "Detail", {800, 700});
    auto* card = cardObj->AddComponent<ButonClose>();
    const TextField<ButonClose> texts[] = {
        {&ButonClose::name, "name"},   {&ButonClose::star, "star"},   {&ButonClose::Endlesss, "Endlesss"},
        {&ButonClose::Level, "Level"}, {&ButonClose::limit, "limit"}, {&ButonClose::power, "power"},
        {&ButonClose::Combat, "Combat"},
    };
    // Seven texts from 270 down in steps of 85, the last at 270 - 6 * 85 = -240.
    AddTextColumn(*cardObj, *card, texts, -150, 270, 85, {360, 60});
    auto* picture = AddUiChild(*cardObj, "avatar", {160, 160});
    Place(picture, {220, 200}, {160, 160});
    card->avatar = picture->AddComponent<engine::SpriteRenderer>();
    auto* close = AddUiChild(*cardObj, "BtnClose", {100, 100});
    Place(close, {340, 300}, {100, 100});
    card->btnClose = close->AddComponent<EventClickButton>();
    // Resting out of sight below the board.
    holder->transform()->SetPosition({0, -2500, 0});
    for (const auto& entry : entries) {
        // Empty references in the list are passed over.
        if (!entry) continue;
        entry->gameObject()->AddComponent<ShowDetailUser>();
        // The entry's touch area: see-through, the size of the entry.
        if (!entry->gameObject()->GetComponent<engine::Image>())
            entry->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
    }
}

}  // namespace chat_ui
