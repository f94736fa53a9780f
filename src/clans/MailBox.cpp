/*
 * Runs the player's mail from the unread badge to the credited gift. The mail button polls the
 * unread counts and opens the box, which fetches one tab's list at a time and draws it into a
 * fixed set of rows. Reading a mail asks the server to mark it read, opens the reading popup and,
 * for a gift, sends a claim whose id is kept in a ledger on the device. Crediting goes through one
 * function, which asks that ledger first. Answers come later, so callbacks check that their popup
 * still lives and, where rows are touched, that the list is still the one they were sent from.
 */
#include "framework/screenkit/ScreenKit.h"
#include "clans/MailBox.h"

#include <cstdio>

#include "backend/ClaimLedger.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/messages/ClanStatus.h"
#include "clans/ClanOperations.h"
#include "clans/ClanUi.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "social/Avatars.h"
#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/NetworkReachability.h"
#include "profile/CurrencyReasons.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace {

using clan_ui::Localize;
using clan_ui::SetActive;
using clan_ui::SetText;

// Shows a message with no actions attached; without a dialog instance the message is dropped.
void Say(const std::string& text) {
    if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, "");
}

constexpr float kReadAlpha = 0.43f;

}  // namespace

namespace {

constexpr char kMailClaim[] = "mail";

// The mail's items, as the server's listing of it has them.
// Credits the mail's items; the reading popup of that mail, when open, shows what was credited.
void PayItems(const Inbox& mail) {
    // A mail without an item list credits nothing and leaves the reading popup as it is.
    if (!mail.itemsType) return;
    const auto& types = *mail.itemsType;
    const std::vector<int32_t> amounts = mail.itemsAmount.value_or(std::vector<int32_t>{});
    int gold = 0, crystal = 0;
    // Types and amounts are paired by index and the shorter list ends the loop, so an item without
    // an amount is skipped. Types {GOLD, other, GOLD} with amounts {100, 5} credit 100 gold and 5
    // crystals; the third item has no partner.
    for (size_t i = 0; i < types.size() && i < amounts.size(); ++i) {
        if (amounts[i] <= 0) continue;
        if (types[i] == InboxItem::GOLD) {
            GoldInapp::UpdateGold(amounts[i], CollectGold::Inbox);
            gold += amounts[i];
        } else {
            // Whatever is not GOLD is credited as crystals, so a new item type needs its own
            // branch here.
            GoldInapp::UpdateCrystal(amounts[i], CollectCrystal::Inbox);
            crystal += amounts[i];
        }
    }
    // The player may have opened another mail before the answer came, so the id is compared before
    // the amounts are shown. The credit itself does not depend on the popup.
    if (PopupOpenMail* reading = PopupOpenMail::Current(); reading && reading->IsShowed() && reading->data.ibId == mail.ibId) {
        reading->ShowCredited(gold, crystal);
    }
}

// The unanswered claim of the mail `ibId` kept on this device, if any.
std::string UnansweredClaim(const std::string& ibId) {
    for (const claim_ledger::Claim& c : claim_ledger::Unanswered(kMailClaim)) {
        if (c.subject == ibId) return c.id;
    }
    // An empty id tells the callers that no claim of this mail is waiting.
    return {};
}

// A claim of ours the server recorded: settled, and paid unless it was paid before.
void Settle(const std::string& claimId, const Inbox& mail) {
    claim_ledger::Answered(claimId);
    // Both the listing and the claim's answer can lead here for the same claim id, so payment
    // hangs on FirstPayment. A new way of crediting mail items should come through here too, or it
    // could pay a second time.
    if (claim_ledger::FirstPayment(claimId)) PayItems(mail);
}

}  // namespace

// --- the mailbox ---

PopupBoxInbox* PopupBoxInbox::ToShow() {
    // Looks at the stored instance directly because Instance() would hand back the closing box.
    // closing_ is not set back to false anywhere, so a box once closed is replaced, not reused.
    if (PopupBoxInbox* live = _instance.get(); live && live->closing_) {
        _instance = VASKPlugins::PopupManager::CreateNewInstance<PopupBoxInbox>();
    }
    return Instance();
}

void PopupBoxInbox::Hide() {
    // Hiding a box that is not shown leaves closing_ false, so ToShow can still use that box.
    if (IsShowed()) closing_ = true;
    BasePopup::Hide();
}

void PopupBoxInbox::Show(int /*normal*/, int global) {
    SetActive(notiGlobal, global > 0);
    BasePopup::Show(nullptr, true, nullptr);
    clan_ui::Click();
    // A fresh switch, so the list is fetched again even when the players' tab was the last one
    // shown.
    Switch(typeIb::User, true);
}

void PopupBoxInbox::ClickUser() {
    clan_ui::Click();
    Switch(typeIb::User, false);
}

void PopupBoxInbox::ClickSystem() {
    clan_ui::Click();
    // Done before the switch, so the mark goes out even when the system tab is already the shown
    // one and Switch returns at once.
    SetActive(notiGlobal, false);
    Switch(typeIb::System, false);
}

void PopupBoxInbox::Switch(typeIb tab, bool fresh) {
    // Pressing the tab already shown neither clears the list nor sends another fetch.
    if (crTypeIb == tab && !fresh) return;
    crTypeIb = tab;
    for (auto [button, on] : {std::pair{btnUser, tab == typeIb::User}, std::pair{btnSystem, tab == typeIb::System}}) {
        if (!button) continue;
        if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
            image->SetColor(on ? engine::Color{1, 1, 1, 1} : engine::Color{0.55f, 0.55f, 0.6f, 1});
        }
    }
    // With the list empty, a tap on an old row fails the range checks in ShowDetail and Delete
    // until the new list arrives.
    mails.clear();
    for (Row& row : listMessage) SetActive(row.object, false);
    SetActive(emptyMail, false);
    // Only the answer to this fetch is shown: a tab switched again, or the box closed and opened
    // again, before an answer came leaves that answer unshown.
    const int number = ++fetchNumber_;
    engine::Ref<PopupBoxInbox> self(this);
    const auto list = [self, number](const std::vector<Inbox>& found) {
        if (self && self->fetchNumber_ == number) self->ShowMessage(found);
    };
    const auto failed = [self, number](const std::string& text) {
        if (self && self->fetchNumber_ == number) self->FetchFailed(text);
    };
    if (tab == typeIb::User) {
        if (auto& fetch = PeyroRequestBehaviour::mFetchReceivedInbox) fetch->Request(list, failed);
    } else if (auto& fetch = PeyroRequestBehaviour::mFetchGlobalInbox) {
        fetch->Request(list, failed);
    }
}

void PopupBoxInbox::ShowMessage(const std::vector<Inbox>& list) {
    // Delete passes `mails` itself here; assigning a vector to itself leaves it unchanged.
    mails = list;
    // A mail listed as claimed whose claim from here had no answer: the server recorded it.
    for (const Inbox& mail : mails) {
        // A claim still on its way is left to its own answer, which settles it in Claim.
        if (!mail.claimed || pending.contains(mail.ibId.value_or(""))) continue;
        if (const std::string kept = UnansweredClaim(mail.ibId.value_or("")); !kept.empty()) Settle(kept, mail);
    }
    SetText(emptyText, Localize("txt_no_mail"));
    SetActive(emptyMail, list.empty());
    // Goes over the whole fixed set, not just the filled part: with 3 mails, rows 0 to 2 are
    // filled and rows 3 to 49 are hidden.
    for (int i = 0; i < kRows; ++i) DrawRow(i);
    clan_ui::FitRows(listContent, false, 20.0f);
}

// The box stays empty and says why: the server could not be asked or refused.
void PopupBoxInbox::FetchFailed(const std::string& text) {
    mails.clear();
    SetText(emptyText, Localize("txt_no_mail"));
    SetActive(emptyMail, true);
    // The list is empty by now, so this hides the rows.
    for (int i = 0; i < kRows; ++i) DrawRow(i);
    clan_ui::FitRows(listContent, false, 20.0f);
    Say(text);
}

std::string PopupBoxInbox::RowTitle(const std::string& title) {
    // An unchanged size means that nothing was cut. A title of 25 letters is returned whole; one
    // of 26 becomes 22 letters and three dots, 25 signs again.
    if (boards::Cut(title, 25).size() == title.size()) return title;
    return boards::Cut(title, 22) + "...";
}

std::string PopupBoxInbox::RowTime(int64_t ms) {
    const DateTime at = ItemManager::ConvertTimestampToUTCtime(ms);
    // The text takes 19 characters and the closing zero for a four-digit year, so 32 leaves room;
    // snprintf would cut a longer one instead of writing past the end.
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", at.Year(), at.Month(), at.Day(), at.Hour(), at.Minute(),
                  at.Second());
    return text;
}

void PopupBoxInbox::DrawRow(int row) {
    // `row` is not checked against kRows here. Callers pass a loop index below kRows or the index
    // bound to a row's own button.
    Row& r = listMessage[static_cast<size_t>(row)];
    const bool has = row < static_cast<int>(mails.size());
    SetActive(r.object, has);
    if (!has) return;
    const Inbox& mail = mails[static_cast<size_t>(row)];
    // System mail has no delete button, and Delete refuses it as well.
    SetActive(r.btnDel, !mail.global);
    SetText(r.text, (mail.read ? "" : "* ") + mail.name.value_or("") + ": " + RowTitle(mail.title.value_or("")) + "\n" +
                        RowTime(mail.time));
    if (r.background) r.background->SetColor(mail.read ? engine::Color{0.6f, 0.6f, 0.65f, kReadAlpha} : engine::Color{1, 1, 1, 1});
}

// The mail opens in the reading popup; an unread one first is marked read on the server, and a
// gift in it is credited once the server has marked it claimed.
void PopupBoxInbox::ShowDetail(int row) {
    clan_ui::Click();
    if (row < 0 || row >= static_cast<int>(mails.size())) return;
    // A copy, because the list may be replaced or shortened before the answer comes; the callbacks
    // work on this copy.
    const Inbox mail = mails[static_cast<size_t>(row)];
    const std::string id = mail.ibId.value_or("");
    // A mail with an empty item list is no gift, nor is one whose items are already claimed.
    const bool gift = mail.itemsType && !mail.itemsType->empty() && !mail.claimed;
    const auto open = [mail] {
        if (PopupOpenMail* reading = PopupOpenMail::ToShow()) reading->Show(mail);
    };
    // A read mail with nothing to claim opens without asking the server. A read mail whose gift is
    // still unclaimed takes the long way again, which is how a failed claim gets another try.
    if (mail.read && !gift) return open();
    auto& read = PeyroRequestBehaviour::mReadInbox;
    // The request is tested before the insert, so a missing one does not leave the id in
    // `pending`. The insert fails when the id is already there, which stops a second tap.
    if (!read || !pending.insert(id).second) return;
    engine::Ref<PopupBoxInbox> self(this);
    const int number = fetchNumber_;
    read->Request(
        id,
        [self, id, row, number, mail, gift, open](bool ok) {
            if (!self) return;
            // Must come before Claim below, which inserts the same id and would return at once if
            // it were still there.
            self->pending.erase(id);
            if (!ok) return;
            // Deleting a mail shifts the rows without a new fetch, so the number alone is not
            // enough: the index is checked against the present size and the id against the mail
            // that was tapped.
            if (self->fetchNumber_ == number && row < static_cast<int>(self->mails.size()) && self->mails[static_cast<size_t>(row)].ibId == mail.ibId) {
                self->mails[static_cast<size_t>(row)].read = true;
                self->DrawRow(row);
            }
            // Opened before the claim is sent, so that PayItems can find the popup on this mail
            // and show the amounts in it.
            open();
            if (gift) self->Claim(mail);
        },
        [](const std::string& text) { Say(text); });
}


// The items are the player's once the server has marked this mail's items claimed; the server
// refuses a second claim, so they come once. The claim is kept on the device from before it is
// sent until an answer comes: a claim whose answer was lost may have been recorded, and the
// server then answers the next claim of that mail that it was claimed before, or lists the mail
// as claimed; either pays the kept claim once.
void PopupBoxInbox::Claim(const Inbox& mail) {
    auto& claim = PeyroRequestBehaviour::mClaimInbox;
    const std::string id = mail.ibId.value_or("");
    if (!claim || !pending.insert(id).second) return;
    const std::string earlier = UnansweredClaim(id);
    // A kept claim is sent again under its old id instead of opening a second one, so the ledger
    // sees one claim however often the player tries. With no kept claim, `earlier` is empty and a
    // new one is opened before the request goes out.
    const std::string claimId = earlier.empty() ? claim_ledger::Open(kMailClaim, id) : earlier;
    engine::Ref<PopupBoxInbox> self(this);
    // Held to read `heard`, the server's status, when the answer comes. If the sender is gone by
    // then, the result counts as no answer and the claim stays kept.
    engine::Ref<Clan::ClaimInbox> sender(claim.get());
    auto shownClaimed = [self, mail] {
        if (!self) return;
        // Searched by id since the list may have been fetched anew. Without the mark, reading the
        // mail again would count it as an unclaimed gift and send another claim.
        for (Inbox& shown : self->mails) {
            if (shown.ibId == mail.ibId) shown.claimed = true;
        }
    };
    claim->Request(
        id,
        [self, mail, id, claimId, earlier, sender, shownClaimed](bool ok) {
            // Only the box's own state depends on `self`; the settling below also runs when the
            // box is gone, so closing it early does not lose the gift.
            if (self) self->pending.erase(id);
            const int32_t heard = sender ? sender->heard : Clan::ClaimInbox::kNoAnswer;
            if (ok) {
                Settle(claimId, mail);
                shownClaimed();
            } else if (heard == static_cast<int32_t>(ClanStt::DONE_BEFORE) && !earlier.empty()) {
                // Recorded by the earlier claim whose answer never came.
                Settle(claimId, mail);
                shownClaimed();
            } else if (heard != Clan::ClaimInbox::kNoAnswer) {
                // The server answered with a refusal, so the claim is closed without payment. That
                // includes DONE_BEFORE on a first try, where `earlier` is empty and no claim from
                // this device explains it. With no answer neither branch runs: claim A stays kept,
                // the next try finds it as `earlier`, and DONE_BEFORE then pays A.
                claim_ledger::Answered(claimId);
            }
        },
        [sender, earlier](const std::string& text) {
            const int32_t heard = sender ? sender->heard : Clan::ClaimInbox::kNoAnswer;
            // Whether the claim was recorded is unknown here, so the player is told that the
            // answer is outstanding, not that the claim was refused.
            if (heard == Clan::ClaimInbox::kNoAnswer) return Say(Localize("msg_no_answer_yet"));
            // Paid for the earlier claim: no refusal to tell.
            if (heard == static_cast<int32_t>(ClanStt::DONE_BEFORE) && !earlier.empty()) return;
            Say(text);
        });
}

void PopupBoxInbox::Delete(int row) {
    clan_ui::Click();
    // The range check comes first, since the last test reads the mail at that index.
    if (row < 0 || row >= static_cast<int>(mails.size()) || mails[static_cast<size_t>(row)].global) return;
    const std::string id = mails[static_cast<size_t>(row)].ibId.value_or("");
    auto& del = PeyroRequestBehaviour::mDeleteInbox;
    if (!del || !pending.insert(id).second) return;
    engine::Ref<PopupBoxInbox> self(this);
    const int number = fetchNumber_;
    del->Request(
        id,
        [self, id, number](bool ok) {
            if (!self) return;
            self->pending.erase(id);
            // After a newer fetch the list on show is the server's own, so it is left alone.
            if (!ok || self->fetchNumber_ != number) return;
            // Removed by id, not by `row`: an earlier delete may have moved the mails up while
            // this one waited.
            std::erase_if(self->mails, [&](const Inbox& m) { return m.ibId.value_or("") == id; });
            // Redraws from the shortened list without a fetch, and shows the "no mail" text when
            // the last one went.
            self->ShowMessage(self->mails);
        },
        [](const std::string& text) { Say(text); });
}

void PopupBoxInbox::Close() {
    clan_ui::Click();
    Hide();
}

namespace {

// The box on its panel: title and close at the top, the two tabs under them, the rows one under
// another (the mail's sender, title and time, read and delete at the right).
constexpr screenkit::Spot kInboxLayout[] = {
    {"Frame", 0, 0, 1000, 1400},
    {"TxtTitle", -60, 610, 700, 90},
    {"BtnClose", 420, 610, 120, 120},
    {"BtnUser", -230, 470, 400, 110},
    {"BtnSystem", 230, 470, 400, 110},
    {"BtnSystem/NotiGlobal", 180, 40, 40, 40},
    {"EmptyMail", 0, 0, 800, 100},
};

// Builds the box once, hidden parts included; later code fills, shows and hides what is made here.
// Object names must match the paths in kInboxLayout and in the label calls at the end.
void FillInbox(engine::GameObject& root, PopupBoxInbox& popup) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    using screenkit::Place;
    popup.root = &root;
    engine::Ref<PopupBoxInbox> self(&popup);
    VASKPlugins::AddImage(root, "Frame", {1000, 1400});
    AddUiChild(root, "TxtTitle");
    popup.btnClose = AddButton(root, "BtnClose", [self] { if (self) self->Close(); });
    popup.btnUser = AddButton(root, "BtnUser", [self] { if (self) self->ClickUser(); });
    popup.btnSystem = AddButton(root, "BtnSystem", [self] { if (self) self->ClickSystem(); });
    popup.notiGlobal = VASKPlugins::AddImage(*popup.btnSystem->gameObject(), "NotiGlobal", {40, 40})->gameObject();
    popup.notiGlobal->SetActive(false);
    popup.emptyMail = AddUiChild(root, "EmptyMail", {800, 100});
    popup.emptyText = AddText(*popup.emptyMail, "Text", {800, 100});
    popup.emptyText->SetAlignment(engine::TextAnchor::MiddleCenter);
    popup.emptyMail->SetActive(false);
    // The tab's mails, newest first as the server gives them, scrolling under the tabs.
    popup.listContent = clan_ui::AddScrollList(root, "List", {0, -130}, {940, 1060});
    // Rows are made up front for the longest list and stay hidden until DrawRow fills them.
    for (int i = 0; i < PopupBoxInbox::kRows; ++i) {
        PopupBoxInbox::Row& row = popup.listMessage[static_cast<size_t>(i)];
        row.object = AddUiChild(*popup.listContent, "Mail" + std::to_string(i), {940, 160});
        row.background = VASKPlugins::AddImage(*row.object, "TabBar", {940, 160});
        row.background->SetRaycastTarget(false);
        Place(row.background->gameObject(), {0, 0}, {940, 160});
        row.text = AddText(*row.object, "TxtMail", {560, 140});
        row.text->SetFontSize(30);
        row.text->SetAlignment(engine::TextAnchor::MiddleLeft);
        // Positions are centres: in a row reaching from -470 to 470, the text takes -450 to 110,
        // the read button 140 to 300 and the delete button 320 to 450.
        Place(row.text->gameObject(), {-170, 0}, {560, 140});
        // The button is bound to the row's index, not to a mail; it acts on whichever mail holds
        // that index when pressed.
        engine::Button* read = AddButton(*row.object, "BtnDetail", [self, i] { if (self) self->ShowDetail(i); });
        Place(read->gameObject(), {220, 0}, {160, 100});
        row.btnDel = AddButton(*row.object, "BtnDel", [self, i] { if (self) self->Delete(i); })->gameObject();
        Place(row.btnDel, {385, 0}, {130, 100});
        row.object->SetActive(false);
    }
    // Comes after the children are built, because the table places them by name.
    screenkit::LayOut(root, kInboxLayout);
    screenkit::AddLabel("txt_inbox", root, "TxtTitle");
    screenkit::AddLabel("txt_mail_players", root, "BtnUser");
    screenkit::AddLabel("txt_mail_system", root, "BtnSystem");
    for (int i = 0; i < PopupBoxInbox::kRows; ++i) {
        // The path follows from the names given above: the scroll list "List", its "Content", then
        // "Mail0", "Mail1" and so on.
        const std::string row = "List/Content/Mail" + std::to_string(i);
        screenkit::AddLabel("txt_read_mail", root, (row + "/BtnDetail").c_str());
        screenkit::AddLabel("txt_delete_mail", root, (row + "/BtnDel").c_str());
    }
}

}  // namespace

void PopupBoxInbox::RegisterTemplate() { VASKPlugins::RegisterPopupTemplate<PopupBoxInbox>(FillInbox); }

// --- reading one mail ---

PopupOpenMail* PopupOpenMail::ToShow() {
    // The same rule as for the mailbox: a mail opened while the last one is closing gets a popup
    // of its own.
    if (PopupOpenMail* live = _instance.get(); live && live->closing_) {
        _instance = VASKPlugins::PopupManager::CreateNewInstance<PopupOpenMail>();
    }
    return Instance();
}

void PopupOpenMail::Hide() {
    if (IsShowed()) closing_ = true;
    BasePopup::Hide();
}

void PopupOpenMail::Show(const Inbox& mail) {
    // Kept for later: PayItems compares its id before showing amounts, and the avatar's click
    // reads the sender from it.
    data = mail;
    // A mail without a sender id is shown as system mail even when it is not global, since there
    // is no profile to open or picture to load.
    const bool fromSystem = mail.global || mail.userId.value_or("").empty();
    SetActive(system, fromSystem);
    if (fromAvatar) {
        // Set before the download starts, so the last sender's face does not stay while the new
        // one loads.
        fromAvatar->SetSprite(fromSystem ? kSystemSender : UIFriendLeaderboard::kDefaultAvatar);
        if (!fromSystem) FBAvatarDownloader::Instance()->DownloadAvatar(fromAvatar, mail.userId.value_or(""));
    }
    if (btnClickAvatar) btnClickAvatar->SetInteractable(!fromSystem);
    SetText(fromName, mail.name.value_or(""));
    SetText(txtTime, PopupBoxInbox::RowTime(mail.time));
    SetText(txtTitle, mail.title.value_or(""));
    SetText(txtContent, mail.text.value_or(""));
    // Amounts from a mail shown earlier must not stay; the boxes come back when ShowCredited is
    // called for this mail.
    for (engine::GameObject* box : obItem) SetActive(box, false);
    BasePopup::Show(nullptr, true, nullptr);
}

void PopupOpenMail::ShowCredited(int gold, int crystal) {
    // The order must match obItem and valueItem: gold at 0, crystals at 1. With 250 gold and 0
    // crystals, the first box shows "+250" and the second stays hidden.
    const std::array<int, 2> amounts{gold, crystal};
    for (size_t i = 0; i < amounts.size(); ++i) {
        SetActive(obItem[i], amounts[i] > 0);
        if (amounts[i] > 0) SetText(valueItem[i], "+" + clan_ui::N0(amounts[i]));
    }
}

void PopupOpenMail::ClicKAvatar() {
    const std::string id = data.userId.value_or("");
    // The same test as in Show, so a system mail opens no profile even if the click gets here.
    if (data.global || id.empty()) return;
    UIFriendLeaderboard::ShowById(id, fromAvatar ? fromAvatar->sprite() : engine::SpriteRef{});
}

void PopupOpenMail::Back() {
    clan_ui::Click();
    Hide();
}

namespace {

// The sender's picture and name at the top with the time under them, the title, the words, the
// credited gold and crystals side by side, back at the corner.
constexpr screenkit::Spot kReadLayout[] = {
    {"Frame", 0, 0, 900, 1100},
    {"BtnBack", 370, 470, 120, 120},
    {"FromAvatar", -320, 390, 140, 140},
    {"System", -320, 295, 160, 40},
    {"FromName", 20, 420, 500, 70},
    {"TxtTime", 20, 350, 500, 50},
    {"TxtTitle", 0, 240, 800, 80},
    {"TxtContent", 0, -20, 800, 400},
    {"ItemGold", -200, -340, 360, 110},
    {"ItemGold/Icon", -110, 0, 90, 90},
    {"ItemGold/Value", 50, 0, 220, 80},
    {"ItemCrystal", 200, -340, 360, 110},
    {"ItemCrystal/Icon", -110, 0, 90, 90},
    {"ItemCrystal/Value", 50, 0, 220, 80},
};

void FillReading(engine::GameObject& root, PopupOpenMail& popup) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    engine::Ref<PopupOpenMail> self(&popup);
    AddImage(root, "Frame", {900, 1100});
    popup.btnBack = AddButton(root, "BtnBack", [self] { if (self) self->Back(); });
    popup.btnClickAvatar = AddButton(root, "FromAvatar", [self] { if (self) self->ClicKAvatar(); });
    // The button's own image serves as the portrait, so the picture and the click area are one
    // object.
    popup.fromAvatar = popup.btnClickAvatar->gameObject()->GetComponent<engine::Image>();
    // The face opens a profile only once a player's mail is shown.
    popup.btnClickAvatar->SetInteractable(false);
    popup.system = AddUiChild(root, "System");
    popup.fromName = AddText(root, "FromName");
    popup.fromName->SetAlignment(engine::TextAnchor::MiddleLeft);
    popup.txtTime = AddText(root, "TxtTime");
    popup.txtTime->SetFontSize(28);
    popup.txtTime->SetAlignment(engine::TextAnchor::MiddleLeft);
    popup.txtTitle = AddText(root, "TxtTitle");
    popup.txtContent = AddText(root, "TxtContent");
    popup.txtContent->SetFontSize(30);
    popup.txtContent->SetAlignment(engine::TextAnchor::UpperLeft);
    // Gold first, then crystals: ShowCredited fills the boxes by this index.
    const std::pair<const char*, const char*> boxes[] = {{"ItemGold", "IconGold"}, {"ItemCrystal", "IconCrystal"}};
    for (size_t i = 0; i < 2; ++i) {
        popup.obItem[i] = AddUiChild(root, boxes[i].first);
        AddImage(*popup.obItem[i], "Icon", {90, 90})->SetSprite(boxes[i].second);
        popup.valueItem[i] = AddText(*popup.obItem[i], "Value");
        popup.valueItem[i]->SetAlignment(engine::TextAnchor::MiddleLeft);
        popup.obItem[i]->SetActive(false);
    }
    screenkit::LayOut(root, kReadLayout);
    screenkit::AddLabel("txt_mail_system", root, "System");
}

}  // namespace

void PopupOpenMail::RegisterTemplate() { VASKPlugins::RegisterPopupTemplate<PopupOpenMail>(FillReading); }

// --- the mail button ---

MailHome* MailHome::AddTo(engine::GameObject& button) {
    // Call once per button: another call would add a second component, click listener and badge.
    auto* home = button.AddComponent<MailHome>();
    engine::Button* press = button.GetComponent<engine::Button>();
    if (!press) {
        if (!button.GetComponent<engine::Image>()) button.AddComponent<engine::Image>();
        press = button.AddComponent<engine::Button>();
    }
    engine::Ref<MailHome> self(home);
    // The counts are read at the press, so the box gets the latest polled values and not those
    // from when the button was set up.
    press->onClick.AddListener([self] {
        if (self) OpenMail(self->countUser, self->countGlobal);
    });
    home->btnOpenMail = press;
    engine::GameObject* badge = VASKPlugins::AddImage(button, "OjNoti", {70, 50})->gameObject();
    badge->GetComponent<engine::Image>()->SetColor({0.85f, 0.15f, 0.15f, 1});
    badge->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // In the button's top right corner, whatever size the screen gives the button.
    auto* corner = engine::RectTransform::Of(badge);
    // Both anchors sit at the parent's top right corner, so the offset below is measured from
    // there and the badge keeps its size when the button is stretched.
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({70, 50});
    corner->SetAnchoredPosition({-40, -30});
    engine::Text* count = VASKPlugins::AddText(*badge, "CountMailUnRead", {70, 50});
    count->SetFontSize(28);
    count->SetAlignment(engine::TextAnchor::MiddleCenter);
    screenkit::Place(count->gameObject(), {0, 0}, {70, 50});
    badge->SetActive(false);
    home->ojNoti = badge;
    home->countMailUnRead = count;
    return home;
}

void MailHome::Update() {
    // Unscaled time keeps the polling going while the game's time scale is 0.
    untilPoll -= engine::Time::unscaledDeltaTime();
    if (untilPoll > 0) return;
    // Set before the call, so the next poll comes 30 seconds later whether or not this one is sent
    // or answered.
    untilPoll = kPoll;
    CheckNoti();
}

void MailHome::CheckNoti() {
    // Counts the checks due, including those that return below without a request.
    ++polls;
    auto& count = PeyroRequestBehaviour::mCountUnreadInbox;
    if (!count || GAMESTATE::user_id.empty()) return;
    engine::Ref<MailHome> self(this);
    count->Request([self](int normal, int global) {
        if (self) self->CallBackCountUnRead(normal, global);
    });
}

void MailHome::CallBackCountUnRead(int normal, int global) {
    countUser = normal;
    countGlobal = global;
    // Both tabs share one badge: 3 player mails and 98 system mails make 101 and show "99+". An
    // empty text hides the badge.
    const std::string text = BadgeText(normal + global);
    if (ojNoti) ojNoti->SetActive(!text.empty());
    if (countMailUnRead) countMailUnRead->SetText(text);
}

std::string MailHome::BadgeText(int count) {
    if (count <= 0) return "";
    if (count > 99) return "99+";
    return clan_ui::N0(count);
}

void MailHome::OpenMail(int normal, int global) {
    clan_ui::Click();
    // Tested before the user id, so without a network the player sees the internet message and not
    // the name entry.
    if (!NetworkReachability::IsReachable()) return Say(Localize("msg_check_internet"));
    if (GAMESTATE::user_id.empty()) {
        if (auto* name = UIInputName::Instance()) name->Show(nullptr);
        return;
    }
    if (PopupBoxInbox* box = PopupBoxInbox::ToShow()) box->Show(normal, global);
}
