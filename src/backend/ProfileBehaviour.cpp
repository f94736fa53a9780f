/*
 * Keeps the caller's two callbacks in RequestData, then lets Process choose one by the answer,
 * while OnError takes the same path as a refusal.
 */
#include "backend/ProfileBehaviour.h"

void ProfileBehaviour::RequestData(const std::string& fbUserId, Callback done, std::function<void(bool)> onError) {
    callback = std::move(done);
    errorResult = std::move(onError);
    VaskClientLib::Message::Impl::GetUserScoreRequest sent;
    sent.id = fbUserId;
    PostRequestKeeping(std::move(sent), callback, errorResult);
}

void ProfileBehaviour::Process(const VaskClientLib::Message::Impl::GetUserScoreResponse* data) {
    // An accepted answer without a user also counts as a failure.
    if (data && data->status == 0 && data->user) {
        if (callback) callback(*data);
        return;
    }
    if (errorResult) errorResult(false);
}

// No log line of its own: the caller hears of it.
void ProfileBehaviour::OnError(const std::string&) {
    if (errorResult) errorResult(false);
}
