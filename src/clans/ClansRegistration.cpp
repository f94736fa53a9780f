/*
 * Ties the clan scene names to the functions that build them and to what the back key does there,
 * then installs the clan aid chat row and hands over the templates of the aid and mail popups.
 */
#include "clans/ClansRegistration.h"

#include "clans/ClanActivityScreens.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanBossRound.h"
#include "clans/ClanHomeManager.h"
#include "clans/MailBox.h"
#include "clans/UIClanAidItem.h"
#include "clans/duels/ClanPvPChat.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"

void RegisterClans(Registrar& registrar) {
    namespace s = scene_names;
    registrar.Scene(s::kClanHome, ClanHomeManager::BuildScene, BackKey::ClanHome);
    registrar.Scene(s::kBossClan, ClanBossHome::BuildScene, BackKey::ClanScreen);
    registrar.Scene(s::kClanTour, ClanTourManager::BuildScene, BackKey::ClanScreen);
    registrar.Scene(s::kPvPClan, ClanPvPChat::BuildScene, BackKey::ClanChat);
    registrar.Scene(s::kClanBossPlay, clan_boss_round::BuildScene, BackKey::Round);
    registrar.Scene(s::kClanFightHome, BuildClanFightHome, BackKey::ClanScreen);
    clan_aid::InstallChatRow();
    PopupClanAid::RegisterTemplate();
    PopupListSendClanAid::RegisterTemplate();
    PopupListReqClanAid::RegisterTemplate();
    // These two pass on the functions that build the mailbox and the reading popup; reading a mail
    // uses both.
    PopupBoxInbox::RegisterTemplate();
    PopupOpenMail::RegisterTemplate();
}
