#pragma once
// Boards' places in memory: for each board, its members ordered by score in a tree that counts
// its subtrees, so "how many score more than this" costs O(log n) where a COUNT(*) over the
// store's rows walked every better row. The store's rows stay the record: a module fills its
// boards from them once (under the writer's lock) and keeps them in step with each write it makes
// there, under the same lock.
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace server {

// One board: each member's score, and the members by score.
class PlaceIndex {
public:
    void Set(const std::string& member, int64_t score) {
        if (const auto it = scores_.find(member); it != scores_.end()) {
            if (it->second == score) return;
            order_.erase({-it->second, member});
            it->second = score;
        } else {
            scores_.emplace(member, score);
        }
        order_.insert({-score, member});
    }
    void Remove(const std::string& member) {
        const auto it = scores_.find(member);
        if (it == scores_.end()) return;
        order_.erase({-it->second, member});
        scores_.erase(it);
    }
    // The members scoring more than `score`.
    int64_t CountAbove(int64_t score) const {
        return static_cast<int64_t>(order_.order_of_key({-score, std::string()}));
    }
    // One more than the members scoring more (equal scores share a place); none for a
    // member not on the board.
    std::optional<int64_t> Place(const std::string& member) const {
        const auto it = scores_.find(member);
        if (it == scores_.end()) return std::nullopt;
        return CountAbove(it->second) + 1;
    }
    std::size_t Size() const { return scores_.size(); }

private:
    using Key = std::pair<int64_t, std::string>;  // (-score, member): best first
    __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                     __gnu_pbds::tree_order_statistics_node_update>
        order_;
    std::unordered_map<std::string, int64_t> scores_;
};

// Every board by name ("leaderboard", "leaderboard/us", ...), safe to read from many threads.
class PlaceBoards {
public:
    bool Loaded(const std::string& family) const {
        std::shared_lock lock(mutex_);
        return loaded_.count(family) > 0;
    }
    // Fills the boards of `family` with `load(set)` unless that was done (call it under the
    // store's writer lock, so no write of the family slips between the rows read and the marks).
    void LoadOnce(const std::string& family,
                  const std::function<void(const std::function<void(const std::string& board, const std::string& member,
                                                                    int64_t score)>&)>& load) {
        if (Loaded(family)) return;
        std::unique_lock lock(mutex_);
        if (loaded_.count(family)) return;
        load([this](const std::string& board, const std::string& member, int64_t score) {
            boards_[board].Set(member, score);
        });
        loaded_.insert(family);
    }
    // Fills the boards of `family` again with `load(set)` and puts them in place of the old ones
    // at once: a reader in between sees the old places or the new, never none.
    void Reload(const std::string& family,
                const std::function<void(const std::function<void(const std::string& board, const std::string& member,
                                                                  int64_t score)>&)>& load) {
        std::unordered_map<std::string, PlaceIndex> fresh;
        load([&fresh](const std::string& board, const std::string& member, int64_t score) { fresh[board].Set(member, score); });
        std::unique_lock lock(mutex_);
        for (auto it = boards_.begin(); it != boards_.end();) {
            const bool member = it->first == family || it->first.rfind(family + "/", 0) == 0;
            it = member ? boards_.erase(it) : std::next(it);
        }
        for (auto& [board, index] : fresh) boards_[board] = std::move(index);
        loaded_.insert(family);
    }
    void Set(const std::string& board, const std::string& member, int64_t score) {
        std::unique_lock lock(mutex_);
        boards_[board].Set(member, score);
    }
    void Remove(const std::string& board, const std::string& member) {
        std::unique_lock lock(mutex_);
        if (const auto it = boards_.find(board); it != boards_.end()) it->second.Remove(member);
    }
    std::optional<int64_t> Place(const std::string& board, const std::string& member) const {
        std::shared_lock lock(mutex_);
        const auto it = boards_.find(board);
        return it == boards_.end() ? std::nullopt : it->second.Place(member);
    }
    int64_t CountAbove(const std::string& board, int64_t score) const {
        std::shared_lock lock(mutex_);
        const auto it = boards_.find(board);
        return it == boards_.end() ? 0 : it->second.CountAbove(score);
    }
    std::size_t Size(const std::string& board) const {
        std::shared_lock lock(mutex_);
        const auto it = boards_.find(board);
        return it == boards_.end() ? 0 : it->second.Size();
    }

private:
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, PlaceIndex> boards_;
    std::unordered_set<std::string> loaded_;
};

}  // namespace server
