#pragma once
// Boards' places in memory: for each board, its members ordered by score in a tree that counts
// its subtrees, so "how many score more than this" costs O(log n) where a COUNT(*) over the
// store's rows walked every better row. The store's rows stay the record: a module fills its
// boards from them once (under the writer's lock) and keeps them in step with each write it makes
// there, under the same lock, and with each write another server tells it of (BoardFeed).
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <algorithm>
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
#include <vector>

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

// Every board by name ("leaderboard", "leaderboard/us", ...), safe to read from many threads. A
// board belongs to a family (its name, or the name before its first '/'); each member of a family
// sits on a few of its boards, and which ones is kept beside them, so a member's row read again
// moves it off the boards it left without a look at the store.
class PlaceBoards {
public:
    using Fill = std::function<void(const std::function<void(const std::string& board, const std::string& member,
                                                             int64_t score)>&)>;
    bool Loaded(const std::string& family) const {
        std::shared_lock lock(mutex_);
        return loaded_.count(family) > 0;
    }
    // Fills the boards of `family` with `load(set)` unless that was done (call it under the
    // store's writer lock, so no write of the family slips between the rows read and the marks).
    void LoadOnce(const std::string& family, const Fill& load) {
        if (Loaded(family)) return;
        std::unique_lock lock(mutex_);
        if (loaded_.count(family)) return;
        Family& kept = families_[family];
        load([&](const std::string& board, const std::string& member, int64_t score) { kept.Set(board, member, score); });
        loaded_.insert(family);
    }
    // Fills the boards of `family` again with `load(set)` and puts them in place of the old ones
    // at once: a reader in between sees the old places or the new, never none.
    void Reload(const std::string& family, const Fill& load) {
        Family fresh;
        load([&fresh](const std::string& board, const std::string& member, int64_t score) { fresh.Set(board, member, score); });
        std::unique_lock lock(mutex_);
        families_[family] = std::move(fresh);
        loaded_.insert(family);
    }
    // Puts `member` on exactly `boards` of `family` with `score`, and off every other board of the
    // family it was on. O(log n) a board. True when it was or is now within the first `top`
    // places of a board (so a board's kept top rows may have changed).
    bool Put(const std::string& family, const std::string& member, const std::vector<std::string>& boards, int64_t score,
             int64_t top) {
        std::unique_lock lock(mutex_);
        Family& kept = families_[family];
        bool near = kept.Near(member, top);
        kept.Leave(member, boards);
        for (const std::string& board : boards) kept.Set(board, member, score);
        return kept.Near(member, top) || near;
    }
    // Takes `member` off every board of `family`; true when it was within the first `top` places of one.
    bool Drop(const std::string& family, const std::string& member, int64_t top) {
        std::unique_lock lock(mutex_);
        const auto it = families_.find(family);
        if (it == families_.end()) return false;
        const bool near = it->second.Near(member, top);
        it->second.Leave(member, {});
        return near;
    }
    std::optional<int64_t> Place(const std::string& board, const std::string& member) const {
        std::shared_lock lock(mutex_);
        const PlaceIndex* index = Find(board);
        return index ? index->Place(member) : std::nullopt;
    }
    int64_t CountAbove(const std::string& board, int64_t score) const {
        std::shared_lock lock(mutex_);
        const PlaceIndex* index = Find(board);
        return index ? index->CountAbove(score) : 0;
    }
    std::size_t Size(const std::string& board) const {
        std::shared_lock lock(mutex_);
        const PlaceIndex* index = Find(board);
        return index ? index->Size() : 0;
    }

private:
    struct Family {
        std::unordered_map<std::string, PlaceIndex> boards;
        std::unordered_map<std::string, std::vector<std::string>> on;  // member -> the boards it is on
        void Set(const std::string& board, const std::string& member, int64_t score) {
            boards[board].Set(member, score);
            std::vector<std::string>& mine = on[member];
            if (std::find(mine.begin(), mine.end(), board) == mine.end()) mine.push_back(board);
        }
        // Whether the member is within the first `top` places of a board it is on.
        bool Near(const std::string& member, int64_t top) const {
            const auto it = on.find(member);
            if (it == on.end()) return false;
            for (const std::string& board : it->second) {
                const auto b = boards.find(board);
                if (b == boards.end()) continue;
                if (const auto place = b->second.Place(member); place && *place <= top) return true;
            }
            return false;
        }
        // Off every board it is on but those in `keep`.
        void Leave(const std::string& member, const std::vector<std::string>& keep) {
            const auto it = on.find(member);
            if (it == on.end()) return;
            for (const std::string& board : it->second) {
                if (std::find(keep.begin(), keep.end(), board) != keep.end()) continue;
                if (const auto b = boards.find(board); b != boards.end()) b->second.Remove(member);
            }
            if (keep.empty()) on.erase(it);
            else it->second.clear();
        }
    };
    static std::string FamilyOf(const std::string& board) { return board.substr(0, board.find('/')); }
    const PlaceIndex* Find(const std::string& board) const {
        const auto family = families_.find(FamilyOf(board));
        if (family == families_.end()) return nullptr;
        const auto it = family->second.boards.find(board);
        return it == family->second.boards.end() ? nullptr : &it->second;
    }

    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Family> families_;
    std::unordered_set<std::string> loaded_;
};

}  // namespace server
