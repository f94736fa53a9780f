#pragma once
// A crowd of players on the chat service at once, each an install of its own with its own
// connection (a ChatBot), kept until the crowd goes: for screens whose lists fill from what the
// service reports of who is there, such as the duel lobby's two clans.
#include <memory>
#include <string>
#include <vector>

#include "support/ChatBot.h"

namespace testsupport {

class ChatCrowd {
public:
    struct Member {
        std::string wantedId;  // the install's player id
        std::string userId;    // who it connects as (the duel lobby: its JSON identity)
    };
    ChatCrowd(const VoidrushServer& server, const std::vector<Member>& members, const std::string& version = "1.0");

    // Waits until every member is connected, then publishes `status` for each and waits until
    // the service reports it to a watcher, so a screen that watches them afterwards is told of
    // all of them at once, in the order it asks. False when the service never got there.
    bool Publish(int status);

    size_t size() const { return bots_.size(); }
    ChatBot& operator[](size_t i) { return *bots_[i]; }

private:
    std::vector<std::unique_ptr<ChatBot>> bots_;
};

}  // namespace testsupport
