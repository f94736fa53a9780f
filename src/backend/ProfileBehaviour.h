#pragma once
// Reads a player's profile card (code 18): the whole answer to `callback` when the server found
// the player, `errorResult(false)` for anything else, a failed send included.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/LeaderboardMessages.h"

class ProfileBehaviour : public RequestBehaviour<VaskClientLib::Message::Impl::GetUserScoreRequest,
                                                 VaskClientLib::Message::Impl::GetUserScoreResponse> {
public:
    using Callback = std::function<void(const VaskClientLib::Message::Impl::GetUserScoreResponse&)>;
    void RequestData(const std::string& fbUserId, Callback done, std::function<void(bool)> onError);
    void Process(const VaskClientLib::Message::Impl::GetUserScoreResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Callback callback;
    std::function<void(bool)> errorResult;
};
