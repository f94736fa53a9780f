/*
 * Copies the preferences store into a cloud-save document and back, driven in both directions by
 * the field table from cloudsave::SyncFields. Each entry of the table gives a value's kind, its
 * stored key and the document member that holds it, so one loop serves scalars and arrays alike. A
 * restore takes two passes over the table, because entries marked late must be written after the
 * others.
 */
#include "profile/SyncDataUtil.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "profile/cloudsave/SyncData.h"
#include "profile/cloudsave/SyncDataFields.h"

using cloudsave::FieldKind;
using cloudsave::RestoreCount;
using cloudsave::SyncField;
using engine::Prefs;

namespace {

// How many keys a restore writes from an array holding `held` entries.
int RestoreKeys(const SyncField& f, int held, const SyncData& data) {
    // The result may exceed held only for FillZero: with a count of 10 and 4 held it is 10, where
    // AtMost gives 4. AsQuestClaims ties the array to the length of claimItemDailyQuest in the
    // same document.
    switch (f.restore) {
        case RestoreCount::AsHeld: return held;
        case RestoreCount::AtMost: return std::min(held, f.count);
        case RestoreCount::FillZero: return f.count;
        case RestoreCount::AsQuestClaims:
            return std::min(held, static_cast<int>(data.claimItemDailyQuest.size()));
    }
    return held;
}

void RestoreField(const SyncField& f, const SyncData& data) {
    switch (f.kind) {
        case FieldKind::Int: Prefs::SetInt(cloudsave::ScalarKey(f), data.*f.integer); break;
        case FieldKind::Text: Prefs::SetString(cloudsave::ScalarKey(f), data.*f.text); break;
        case FieldKind::Ints: {
            const std::vector<int>& values = data.*f.integers;
            const int held = static_cast<int>(values.size());
            const int keys = RestoreKeys(f, held, data);
            for (int i = 0; i < keys; ++i) {
                // Entries past the held ones are written as 0, so values the store had there do
                // not survive the restore.
                Prefs::SetInt(cloudsave::EntryKey(f, i), i < held ? values[static_cast<size_t>(i)] : 0);
            }
            break;
        }
        case FieldKind::Texts: {
            const std::vector<std::string>& values = data.*f.texts;
            const int held = static_cast<int>(values.size());
            // Texts have no filler, so even FillZero stops at the entries held and leaves later
            // keys alone.
            const int keys = std::min(RestoreKeys(f, held, data), held);
            for (int i = 0; i < keys; ++i) Prefs::SetString(cloudsave::EntryKey(f, i), values[static_cast<size_t>(i)]);
            break;
        }
    }
}

}  // namespace

SyncData SyncDataUtil::GetAllPlayerPrefData() {
    SyncData doc;
    for (const SyncField& f : cloudsave::SyncFields()) {
        switch (f.kind) {
            case FieldKind::Int: doc.*f.integer = Prefs::GetInt(cloudsave::ScalarKey(f), f.defaultInt); break;
            case FieldKind::Text:
                // The device identifier is the one member that is no stored value.
                doc.*f.text = f.key ? Prefs::GetString(cloudsave::ScalarKey(f), f.defaultText)
                                    : engine::Device::deviceUniqueIdentifier();
                break;
            case FieldKind::Ints: {
                // The array takes snapshotSize slots, but only the first count are read from the
                // store; the rest stay 0. The table must keep count no larger than snapshotSize,
                // or the writes leave the vector.
                std::vector<int> values(static_cast<size_t>(f.snapshotSize));
                for (int i = 0; i < f.count; ++i) values[static_cast<size_t>(i)] = Prefs::GetInt(cloudsave::EntryKey(f, i));
                doc.*f.integers = std::move(values);
                break;
            }
            case FieldKind::Texts: {
                std::vector<std::string> values(static_cast<size_t>(f.snapshotSize));
                for (int i = 0; i < f.count; ++i) values[static_cast<size_t>(i)] = Prefs::GetString(cloudsave::EntryKey(f, i));
                doc.*f.texts = std::move(values);
                break;
            }
        }
    }
    return doc;
}

void SyncDataUtil::SetAllPlayerPrefData(const SyncData& data) {
    const auto& fields = cloudsave::SyncFields();
    for (const SyncField& f : fields) {
        // The device identifier belongs to the device, never to the document.
        if (f.late || !f.key) continue;
        RestoreField(f, data);
    }
    // The closing steps, in this order: the two first-time texts, then the encoded 1 that marks
    // the store as restored (over the text just written), then the PvP match count and the
    // thirty-day legendary pass.
    for (const SyncField& f : fields) {
        if (!f.late) continue;
        RestoreField(f, data);
        // Encoded, 1 is stored as the base-2 text of 1 * 5 + 7919 = 7924, which is 1111011110100.
        if (f.key == std::string_view(stored_keys::FIRS_TIME_CONVERT_DATA)) DecodeData::Set(stored_keys::FIRS_TIME_SYNC_DATA, 1);
    }
}
