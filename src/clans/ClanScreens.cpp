#include <algorithm>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "chat/ChatPanelBuilder.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanShop.h"
#include "clans/duels/PopupPvPClan.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/DecodeData.h"
#include "profile/CurrencyReasons.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "clans/ClanOperations.h"

namespace {

constexpr std::array<int, 10> kDonateGold{10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000};
constexpr int kDonateCrystalSteps = 11;  // 0..10
constexpr int kCrystalAsGold = 20000;

std::string Localize(std::string_view key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }

}  // namespace

void ClanHomeManager::Open(engine::GameObject* which) {
    if (!which) return;
    which->SetActive(true);
    popup.push_back(which);
}

void ClanHomeManager::BackAction() {
    if (ChatPanelManager* chat = ChatPanelManager::Instance.get(); chat && chat->isShowed) {
        chat->OnHideClick();
        return;
    }
    if (!popup.empty()) {
        popup.back()->SetActive(false);
        popup.pop_back();
        return;
    }
    WaitScene::Instance()->LoadScene(scene_names::kHome);
}

void ClanHomeManager::Tell(const std::string& text) {
    if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, Localize("clan_txt120"));
}

void ClanHomeManager::Start() {
    const bool inClan = GAMESTATE::clanInfo.clanId != 0;
    if (myClan) myClan->SetActive(inClan);
    if (noClan) noClan->SetActive(!inClan);
    if (inClan) {
        UpdateClanInfo();
        if (btnShowListAskJoinClan) btnShowListAskJoinClan->SetActive(PeyroRequestBehaviour::CheckLeaderClan());
        CheckAttend();
        CheckClaimAccum();
        // A running match with turns left brings the duel popup up by itself.
        if (PopupPvPClan::OpensByItself()) {
            if (PopupPvPClan* duels = PopupPvPClan::Current()) duels->Show(GAMESTATE::clanPvPMatch);
        }
        engine::Ref<ClanHomeManager> self(this);
        if (auto& check = PeyroRequestBehaviour::mCheckDonateClan) {
            check->Request(
                [self](bool result) {
                    if (!self) return;
                    self->isDonate = result;
                    if (!result && self->btnDonate) self->btnDonate->SetInteractable(false);
                },
                [self](const std::string&) {
                    if (self && self->btnDonate) self->btnDonate->SetInteractable(false);
                });
        }
        return;
    }
    engine::Ref<ClanHomeManager> self(this);
    if (auto& random = PeyroRequestBehaviour::mFetchRandomClan) {
        random->Request(GoldInapp::gold, DecodeData::Get(GAMESTATE::LEVEL, 1), [](bool) {},
                        [self](const std::string& text) {
                            if (self) self->Tell(text);
                        },
                        [self](const std::vector<Clan::ClanInfo>& clans) {
                            if (self) self->ShowClanList(clans);
                        });
    }
}

void ClanHomeManager::Update() {
    if (GAMESTATE::clanInfo.clanId != 0 && !bossActiveInFlight) {
        untilBossActive -= engine::Time::deltaTime();
        if (untilBossActive <= 0) PollBossActive();
    }
    untilPoll -= engine::Time::deltaTime();
    if (untilPoll > 0) return;
    untilPoll = kUnreadPoll;
    PollUnread();
}

void ClanHomeManager::PollBossActive() {
    auto& active = PeyroRequestBehaviour::mReadUserActive;
    if (!active) return;
    bossActiveInFlight = true;
    engine::Ref<ClanHomeManager> self(this);
    const auto answered = [self] {
        if (!self) return;
        self->bossActiveInFlight = false;
        self->untilBossActive = kBossActivePoll;
    };
    active->Request(
        [self, answered](const std::vector<Clan::TopClanBossRecord>& records) {
            if (self) self->bossActive = records;
            answered();
        },
        [answered](bool) { answered(); });
}

void ClanHomeManager::PollUnread() {
    ++unreadPolls;
    engine::Ref<ClanHomeManager> self(this);
    if (auto& count = PeyroRequestBehaviour::mCountUnreadInbox) {
        count->Request([self](int normal, int system) {
            if (!self) return;
            self->unreadInbox = normal;
            self->unreadGlobal = system;
            if (self->txtUnread) self->txtUnread->SetText(std::to_string(normal + system));
        });
    }
}

void ClanHomeManager::ShowClanList(const std::vector<Clan::ClanInfo>& clans) {
    listed = clans;
    listAnswered = true;
    for (int i = 0; i < kRows; ++i) {
        engine::Text* row = clanRows[static_cast<size_t>(i)];
        if (!row || !clanRowObjects[static_cast<size_t>(i)]) continue;
        clanRowObjects[static_cast<size_t>(i)]->SetActive(i < static_cast<int>(clans.size()));
        if (i < static_cast<int>(clans.size())) {
            const Clan::ClanInfo& c = clans[static_cast<size_t>(i)];
            row->SetText(c.name.value_or("") + "  " + std::to_string(c.memberCount) + "/" + std::to_string(c.maxSize));
        }
    }
}

void ClanHomeManager::ClickJoin(int row) {
    if (row < 0 || row >= static_cast<int>(listed.size()) || !PeyroRequestBehaviour::mAskJoinCLan) return;
    const Clan::ClanInfo clan = listed[static_cast<size_t>(row)];
    if (!GoldInapp::CheckGold(clan.joinFee)) return Tell(Localize("res_stt16"));
    engine::Ref<ClanHomeManager> self(this);
    PeyroRequestBehaviour::mAskJoinCLan->Request(
        clan.joinFee, clan.clanId,
        [clan](bool ok) {
            if (!ok) return;
            engine::Log::Info("Clan: asked to join " + clan.name.value_or(""));
            // A clan that admits at once shows up as the player's own on the reload.
            PeyroRequestBehaviour::InitClan();
        },
        [self](const std::string& text) {
            if (self) self->Tell(text);
        });
}

void ClanHomeManager::UpdateClanInfo() {
    const Clan::ClanInfo& c = GAMESTATE::clanInfo;
    if (clanName) clanName->SetText(c.name.value_or(""));
    if (leaderName) leaderName->SetText(GAMESTATE::nameLeader);
    if (memberInfor) memberInfor->SetText(std::to_string(c.memberCount) + "/" + std::to_string(c.maxSize));
    if (clanPointInfor) clanPointInfor->SetText(std::to_string(c.clanPoint));
    if (clanGoldInfor) clanGoldInfor->SetText(std::to_string(c.clanGold));
    if (myClanPoint) myClanPoint->SetText(std::to_string(GAMESTATE::memberInfo.point));
}

int ClanHomeManager::DonationClanGold() const {
    return kDonateGold[static_cast<size_t>(currentIndexGold)] / 10000 + currentIndexCrystal * 2;
}

void ClanHomeManager::ShowDonate() {
    if (!isDonate) return;
    StepGold(0);
    Open(popupDonate);
}

void ClanHomeManager::StepGold(int by) {
    currentIndexGold = std::clamp(currentIndexGold + by, 0, static_cast<int>(kDonateGold.size()) - 1);
    if (valueDonateGold) valueDonateGold->SetText(std::to_string(kDonateGold[static_cast<size_t>(currentIndexGold)]));
    if (valueDonateCrystal) valueDonateCrystal->SetText(std::to_string(currentIndexCrystal));
    if (valueClanGold) valueClanGold->SetText(std::to_string(DonationClanGold()));
}

void ClanHomeManager::StepCrystal(int by) {
    currentIndexCrystal = std::clamp(currentIndexCrystal + by, 0, kDonateCrystalSteps - 1);
    StepGold(0);
}

void ClanHomeManager::BtnDonate() {
    const int g = kDonateGold[static_cast<size_t>(currentIndexGold)];
    const int c = currentIndexCrystal;
    if (!GoldInapp::CheckGold(g) || !GoldInapp::CheckCrystal(c) || !PeyroRequestBehaviour::mDonateClan) {
        return Tell(Localize("res_stt16"));
    }
    engine::Ref<ClanHomeManager> self(this);
    PeyroRequestBehaviour::mDonateClan->Request(
        g + c * kCrystalAsGold,
        [self](bool ok) {
            if (!self) return;
            self->BackAction();
            if (!ok) return;
            GAMESTATE::memberInfo.point += 100;
            self->UpdateClanInfo();
            self->isDonate = false;
            if (self->btnDonate) self->btnDonate->SetInteractable(false);
            self->Tell(Localize("clan_txt60"));
        },
        [self](const std::string& text) {
            if (!self) return;
            self->isDonate = false;
            if (self->btnDonate) self->btnDonate->SetInteractable(false);
            self->Tell(text);
        });
    // Taken at once, as the donation is sent.
    GoldInapp::UpdateGold(-g, SpendGold::DonateClan);
    GoldInapp::UpdateCrystal(-c, SpendCrystal::DonateClan);
}

void ClanHomeManager::ShowInbox() {
    Open(popupInbox);
    engine::Ref<ClanHomeManager> self(this);
    const auto show = [self](const std::vector<Inbox>& found) {
        if (!self) return;
        for (const Inbox& mail : found) self->mails.push_back(mail);
        for (int i = 0; i < kRows; ++i) {
            engine::Text* row = self->mailRows[static_cast<size_t>(i)];
            if (!row || !self->mailRowObjects[static_cast<size_t>(i)]) continue;
            const bool has = i < static_cast<int>(self->mails.size());
            self->mailRowObjects[static_cast<size_t>(i)]->SetActive(has);
            if (has) {
                const Inbox& m = self->mails[static_cast<size_t>(i)];
                row->SetText((m.read ? "" : "* ") + m.name.value_or("") + ": " + m.title.value_or(""));
            }
        }
    };
    mails.clear();
    if (auto& fetch = PeyroRequestBehaviour::mFetchReceivedInbox) fetch->Request(show, [](const std::string&) {});
    if (auto& fetch = PeyroRequestBehaviour::mFetchGlobalInbox) fetch->Request(show, [](const std::string&) {});
}

void ClanHomeManager::ReadMail(int row) {
    if (row < 0 || row >= static_cast<int>(mails.size())) return;
    const Inbox mail = mails[static_cast<size_t>(row)];
    const std::string id = mail.ibId.value_or("");
    engine::Ref<ClanHomeManager> self(this);
    if (auto& read = PeyroRequestBehaviour::mReadInbox) {
        read->Request(id, [self](bool) {
            if (self) self->PollUnread();
        }, [](const std::string&) {});
    }
    Tell(mail.title.value_or("") + "\n" + mail.text.value_or(""));
    // The items of a system mail are the player's once the server has marked them claimed.
    if (!mail.itemsType || mail.claimed || !PeyroRequestBehaviour::mClaimInbox) return;
    PeyroRequestBehaviour::mClaimInbox->Request(id, [mail](bool ok) {
        if (!ok) return;
        const auto& types = *mail.itemsType;
        const std::vector<int32_t> amounts = mail.itemsAmount.value_or(std::vector<int32_t>{});
        for (size_t i = 0; i < types.size() && i < amounts.size(); ++i) {
            if (types[i] == InboxItem::GOLD) GoldInapp::UpdateGold(amounts[i], CollectGold::Cho);
            if (types[i] == InboxItem::CRYSTAL) GoldInapp::UpdateCrystal(amounts[i], CollectCrystal::Cho);
        }
    }, [](const std::string&) {});
}

void ClanHomeManager::ClickLeave() {
    engine::Ref<ClanHomeManager> self(this);
    const auto done = [](bool ok) {
        if (ok) PeyroRequestBehaviour::InitClan();
    };
    const auto text = [self](const std::string& t) {
        if (self) self->Tell(t);
    };
    if (PeyroRequestBehaviour::CheckLeaderClan()) {
        if (GAMESTATE::clanInfo.memberCount > 1) return Tell(Localize("res_stt06"));
        if (auto& del = PeyroRequestBehaviour::mDeleteClan) del->Request(done, text);
        return;
    }
    if (auto& leave = PeyroRequestBehaviour::mLeaveClan) leave->Request(done, text);
}

void ClanHomeManager::BuildScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create(scene_names::kClanHome);
    auto* home = root->AddComponent<ClanHomeManager>();
    engine::Ref<ClanHomeManager> self(home);
    const auto on = [self](void (ClanHomeManager::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    AddButton(*root, "BtnBack", on(&ClanHomeManager::BackAction));
    home->txtUnread = AddText(*AddButton(*root, "BtnInbox", on(&ClanHomeManager::ShowInbox))->gameObject(), "TxtUnread");

    home->myClan = AddUiChild(*root, "MyClan", {800, 1200});
    home->clanName = AddText(*home->myClan, "ClanName");
    home->leaderName = AddText(*home->myClan, "LeaderName");
    home->memberInfor = AddText(*home->myClan, "MemberInfor");
    home->clanPointInfor = AddText(*home->myClan, "ClanPointInfor");
    home->clanGoldInfor = AddText(*home->myClan, "ClanGoldInfor");
    home->myClanPoint = AddText(*home->myClan, "MyClanPoint");
    home->btnDonate = AddButton(*home->myClan, "BtnDonate", on(&ClanHomeManager::ShowDonate));
    AddButton(*home->myClan, "BtnLeave", on(&ClanHomeManager::ClickLeave));
    AddButton(*home->myClan, "BtnBossClan", OpenClanBoss);
    AddButton(*home->myClan, "BtnClanTour", OpenClanTour);
    AddButton(*home->myClan, "BtnClanAid", PopupClanAid::Open);
    AddButton(*home->myClan, "BtnPvPClan", PopupPvPClan::ClickPvPClan);
    AddButton(*home->myClan, "BtnShop", PopupShop::Open);

    home->noClan = AddUiChild(*root, "NoClan", {800, 1200});
    for (int i = 0; i < kRows; ++i) {
        auto* row = AddUiChild(*home->noClan, "Clan" + std::to_string(i));
        home->clanRowObjects[static_cast<size_t>(i)] = row;
        home->clanRows[static_cast<size_t>(i)] = AddText(*row, "TxtClan");
        AddButton(*row, "BtnJoin", [self, i] {
            if (self) self->ClickJoin(i);
        });
        row->SetActive(false);
    }
    AddButton(*home->noClan, "BtnCreate", on(&ClanHomeManager::ShowCreatClan));

    // The chat button and the panel it opens, under the clan popups (the chat's clan view opens
    // some of them).
    ChatPanelManager* chat = chat_ui::BuildChatPanel(*root, ScreenLocate::Clan);
    VASKPlugins::Place(chat->showButton->gameObject(), {420, -840}, {200, 140});

    home->popupDonate = AddUiChild(*root, "PopupDonate", {700, 700});
    home->valueDonateGold = AddText(*home->popupDonate, "ValueDonateGold");
    home->valueDonateCrystal = AddText(*home->popupDonate, "ValueDonateCrystal");
    home->valueClanGold = AddText(*home->popupDonate, "ValueClanGold");
    AddButton(*home->popupDonate, "LeftBtnGold", [self] { if (self) self->StepGold(-1); });
    AddButton(*home->popupDonate, "RightBtnGold", [self] { if (self) self->StepGold(1); });
    AddButton(*home->popupDonate, "LeftBtnCrystal", [self] { if (self) self->StepCrystal(-1); });
    AddButton(*home->popupDonate, "RightBtnCrystal", [self] { if (self) self->StepCrystal(1); });
    AddButton(*home->popupDonate, "Donate", on(&ClanHomeManager::BtnDonate));
    AddButton(*home->popupDonate, "BtnClose", on(&ClanHomeManager::BackAction));
    home->popupDonate->SetActive(false);

    home->popupInbox = AddUiChild(*root, "PopupInbox", {700, 1000});
    for (int i = 0; i < kRows; ++i) {
        auto* row = AddUiChild(*home->popupInbox, "Mail" + std::to_string(i));
        home->mailRowObjects[static_cast<size_t>(i)] = row;
        home->mailRows[static_cast<size_t>(i)] = AddText(*row, "TxtMail");
        AddButton(*row, "BtnRead", [self, i] {
            if (self) self->ReadMail(i);
        });
        row->SetActive(false);
    }
    AddButton(*home->popupInbox, "BtnClose", on(&ClanHomeManager::BackAction));
    home->popupInbox->SetActive(false);
    home->BuildListPopups(*root);
    home->BuildRewardPopups(*root);
    home->BuildCreatePopups(*root);
    PopupPvPClan::Build(*root, home->popupClanInfor);
    PopupShop::Build(*root);
}
