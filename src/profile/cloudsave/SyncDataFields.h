#pragma once
// The cloud-save document's member table: each member's JSON name, where it lives in the record
// and which stored key or keys it carries. The JSON reader and writer and the snapshot and
// restore of the preferences store all walk this one table, in the document's member order.
#include <string>
#include <vector>

#include "profile/cloudsave/SyncData.h"

namespace cloudsave {

enum class FieldKind { Int, Text, Ints, Texts };

// How an array entry's key is spelled from the base key.
enum class KeyShape {
    Linear,      // base + (first + entry)
    ShipSkin,    // base + ship + skin, entry = 3 (ship - 1) + (skin - 1)
    GroupLevel,  // base + group + level, entry = 160 (group - 1) + (level - 1)
    ChestBoss,   // base + entry, except entry 29: base + "1000"
    OwnedShip,   // base + ship, except ship 9: its own key
};

// How many keys a restore writes from an array.
enum class RestoreCount {
    AsHeld,         // one per entry the document holds, however many
    AtMost,         // the entries held, at most `count`
    FillZero,       // exactly `count` keys, 0 beyond the entries held
    AsQuestClaims,  // as many as claimItemDailyQuest holds (and this array reaches)
};

struct SyncField {
    const char* name;
    FieldKind kind;
    int SyncData::* integer = nullptr;
    std::string SyncData::* text = nullptr;
    std::vector<int> SyncData::* integers = nullptr;
    std::vector<std::string> SyncData::* texts = nullptr;
    // The stored key, or the base of an indexed one; null for a member that is no stored value.
    const char* key = nullptr;
    // Scalars: a number appended to the key, or -1.
    int suffix = -1;
    // Scalars: what the snapshot reads for a missing key.
    int defaultInt = 0;
    const char* defaultText = "";
    // Arrays: the first key number, the keys a snapshot reads and the entries it writes.
    int first = 1;
    int count = 0;
    int snapshotSize = 0;
    KeyShape shape = KeyShape::Linear;
    RestoreCount restore = RestoreCount::AsHeld;
    // Written after every other member, in table order (the restore's closing steps).
    bool late = false;

    SyncField Late() const {
        SyncField f = *this;
        f.late = true;
        return f;
    }
};

// Every member, in document order.
const std::vector<SyncField>& SyncFields();

// The stored key of array entry `entry` of `field`.
std::string EntryKey(const SyncField& field, int entry);
// The stored key of a scalar member.
std::string ScalarKey(const SyncField& field);

}  // namespace cloudsave
