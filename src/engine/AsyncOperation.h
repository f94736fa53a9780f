#pragma once
// Something that finishes over several frames (a scene load, a web exchange). Routines await it
// with `co_await op` where op is a std::shared_ptr to it; the routine resumes on the first frame
// that finds isDone() true.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }

    // Called once when the operation completes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

protected:
    void SetProgress(float p) { progress_ = p; }
    // Marks the operation done and runs the completion callbacks once.
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void()>> callbacks_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
