/*
 * Fills the call slots declared by the hangar's hook headers with calls into the PvP, chat and
 * clan code. Each lambda finds its target when it is called, not when it is installed, so it copes
 * with screens and components that come and go. A missing PvP screen or handler makes a call do
 * nothing, while the clan requests report a missing component through the caller's callbacks.
 */
#include "scenes/hooks/Hooks.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/PeyroRequestBehaviour.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelBuilder.h"
#include "chat/ChatPanelManager.h"
#include "clans/ClanOperations.h"
#include "clans/MailBox.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "hangar/hooks/ChatPanel.h"
#include "hangar/hooks/ClanCalls.h"
#include "hangar/hooks/PvPScreens.h"
#include "profile/LeaderboardUser.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/RoomManager.h"
#include "pvp/UIMultiplayer.h"
#include "pvp/UiUserPvPHistory.h"

namespace scenes {

namespace {

void HandDownPvPScreens() {
    pvp_screens::openHubFromHome.Set([] { UIMultiplayer::OpenFromHome(); });
    pvp_screens::refreshDoubleReward.Set([] {
        // With no hub open there is no button state to refresh.
        if (UIMultiplayer* hub = UIMultiplayer::instance.get()) hub->CheckStateX2Reward();
    });
    pvp_screens::disconnect.Set([] {
        if (auto* multiplayer = PvPPhotonEventHandler::Existing()) multiplayer->Disconnect();
    });
    pvp_screens::leagueNames.Set([] { return RoomManager::LeagueName(); });
    pvp_screens::showHistory.Set([](const std::vector<VaskClientLib::Data::PvPUserHistory>& records, const User& user) {
        // Without a popup the records are dropped and the caller is not told.
        if (UiUserPvPHistory* popup = UiUserPvPHistory::Instance()) popup->Show(records, user);
    });
}

void HandDownChatPanel() {
    // The location is fixed here, so the hangar passes only its screen root and needs no chat
    // type.
    chat_panel::addToHome.Set([](engine::GameObject& screenRoot) { chat_ui::BuildChatPanel(screenRoot, ScreenLocate::Home); });
    // The answer is passed on because true means chat used the back press.
    chat_panel::backOverChat.Set([] { return ChatPanelManager::BackOverChat(); });
    chat_panel::disconnect.Set([] { ChatHandler::Disconnected(); });
}

void HandDownClanCalls() {
    clan_calls::addMailButton.Set([](engine::GameObject& button) { MailHome::AddTo(button); });
    // The screens check that the endpoint's component is there before they make the call; one gone
    // in between answers as the endpoint does when no answer came, never as sent.
    clan_calls::sendMail.Set([](const Inbox& mail, std::function<void(bool)> result,
                                std::function<void(const std::string&)> resultString) {
        Clan::SendInbox* send = PeyroRequestBehaviour::mSendInbox.get();
        // Tested before the callbacks are moved away, since they are still needed to report the
        // failure.
        if (!send) {
            engine::Log::Error("clan_calls::sendMail: the clans' mail component is gone");
            // Both callbacks are optional, and calling an empty std::function throws. The flag is
            // reported first, then the text.
            if (result) result(false);
            if (resultString) resultString("Error");
            return;
        }
        send->Request(mail, std::move(result), std::move(resultString));
    });
    clan_calls::readFullClan.Set([](const std::string& userId, int32_t clanId,
                                    std::function<void(const Clan::ReadFullClanInfoResponse&)> result,
                                    std::function<void(bool)> failed) {
        Clan::ReadFullClanInfor* read = PeyroRequestBehaviour::mReadFullClanInfor.get();
        if (!read) {
            engine::Log::Error("clan_calls::readFullClan: the clans' read component is gone");
            // Only the failure callback runs on this path; the result callback is never given an
            // empty response.
            if (failed) failed(false);
            return;
        }
        // The callbacks are moved into the request, so this has to be their last use.
        read->Request(userId, clanId, std::move(result), std::move(failed));
    });
}

}  // namespace

void InstallFeatureFloorHooks() {
    HandDownPvPScreens();
    HandDownChatPanel();
    HandDownClanCalls();
}

}  // namespace scenes
