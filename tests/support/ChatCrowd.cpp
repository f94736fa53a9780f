#include "support/ChatCrowd.h"

#include <algorithm>

namespace testsupport {

ChatCrowd::ChatCrowd(const VoidrushServer& server, const std::vector<Member>& members, const std::string& version) {
    for (const Member& m : members) bots_.push_back(std::make_unique<ChatBot>(server, m.wantedId, m.userId, version));
}

bool ChatCrowd::Publish(int status) {
    if (bots_.empty()) return true;
    const auto all = [this](auto&& holds) { return std::all_of(bots_.begin(), bots_.end(), holds); };
    if (!PumpChatUntil([&] { return all([](const auto& b) { return b->Connected(); }); }, 60000)) return false;
    for (auto& bot : bots_) bot->client().SetOnlineStatus(status);
    // The first member watches the others and the second the first: once each has been reported
    // with `status`, the service holds every one of them.
    std::vector<std::string> others;
    for (size_t i = 1; i < bots_.size(); ++i) others.push_back(bots_[i]->userId());
    ChatBot& first = *bots_.front();
    ChatBot& second = bots_.size() > 1 ? *bots_[1] : first;
    first.client().AddFriends(others);
    if (&second != &first) second.client().AddFriends({first.userId()});
    return PumpChatUntil(
        [&] {
            for (const std::string& user : others)
                if (first.LastStatusOf(user) != status) return false;
            return &second == &first || second.LastStatusOf(first.userId()) == status;
        },
        60000);
}

}  // namespace testsupport
