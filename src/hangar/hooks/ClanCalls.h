#pragma once
// What the hangar's and the competitions' screens ask of the clans' endpoint: the home screen's
// mail button with its unread badge, a mail sent from a profile card, and the full page of a
// player's clan. The clans stand above these folders and hand the calls down at start-up; the
// caller checks first that the endpoint's component is there (backend/PeyroRequestBehaviour.h).
#include <cstdint>
#include <functional>
#include <string>

#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"
#include "framework/Hook.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace clan_calls {

// Makes `button` the mail button: it opens the mailbox and shows the unread count.
inline Hook<void(engine::GameObject& button)> addMailButton{"clan_calls::addMailButton"};
// Sends `mail` to its addressee's inbox; `result` says whether the server took it, `resultString`
// carries a refusal's or a failure's text.
inline Hook<void(const Inbox& mail, std::function<void(bool)> result, std::function<void(const std::string&)> resultString)>
    sendMail{"clan_calls::sendMail"};
// Reads a clan's full page with its members, asked by the player `userId` and the clan `clanId`
// as the clans' read takes them; `failed` when the read failed.
inline Hook<void(const std::string& userId, int32_t clanId, std::function<void(const Clan::ReadFullClanInfoResponse&)> result,
                 std::function<void(bool)> failed)>
    readFullClan{"clan_calls::readFullClan"};

}  // namespace clan_calls
