#pragma once
// The live components of one kind that an engine module steps each frame (animators, particle
// systems, audio sources). Components add themselves when they wake and leave when they are
// destroyed; a walk never sees an entry removed under it and skips entries added during it.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        for (auto& p : items_) {
            if (p == item) {
                p = nullptr;
                dirty_ = true;
            }
        }
        if (walking_ == 0) Compact();
    }
    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i) {
            if (T* p = items_[i]) f(p);
        }
        --walking_;
        if (walking_ == 0) Compact();
    }
    void Clear() {
        items_.clear();
        dirty_ = false;
    }
    size_t size() const { return items_.size(); }

    // Process-wide list for T; never destroyed, so components freed late at exit can still
    // leave it safely.
    static LiveList& Instance() {
        static auto* list = new LiveList();
        return *list;
    }

private:
    void Compact() {
        if (!dirty_) return;
        items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
        dirty_ = false;
    }

    std::vector<T*> items_;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
