#include "backend/EventAwardClaim.h"

#include <map>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Prefs.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"

namespace event_award {
namespace {

constexpr const char* kPendingEvent = stored_keys::EVENT_AWARD_PENDING_ID;
constexpr const char* kPendingGold = stored_keys::EVENT_AWARD_PENDING_GOLD;
constexpr const char* kPendingCrystal = stored_keys::EVENT_AWARD_PENDING_CRYSTAL;

// Claims sent in this run and not yet answered: while one is out, its remembered amounts are not
// yet owed on a read's word (the read may have seen that very claim arrive).
int claimsOut = 0;

std::map<int, Amounts>& KnownAwards() {
    static std::map<int, Amounts> known;
    return known;
}

void Forget() {
    engine::Prefs::DeleteKey(kPendingEvent);
    engine::Prefs::DeleteKey(kPendingGold);
    engine::Prefs::DeleteKey(kPendingCrystal);
}

// Pays the remembered claim of `eventId` once: it is forgotten before it is paid.
void PayPending(int eventId) {
    const std::optional<Amounts> owed = Pending(eventId);
    if (!owed) return;
    Forget();
    if (owed->gold > 0) GoldInapp::UpdateGold(owed->gold, CollectGold::Event);
    if (owed->crystal > 0) GoldInapp::UpdateCrystal(owed->crystal, CollectCrystal::Event);
}

}  // namespace

void Remember(int eventId, Amounts amounts) { KnownAwards()[eventId] = amounts; }

std::optional<Amounts> Known(int eventId) {
    auto it = KnownAwards().find(eventId);
    if (it == KnownAwards().end()) return std::nullopt;
    return it->second;
}

std::optional<Amounts> Pending(int eventId) {
    if (!engine::Prefs::HasKey(kPendingEvent) || engine::Prefs::GetInt(kPendingEvent) != eventId) return std::nullopt;
    return Amounts{engine::Prefs::GetInt(kPendingGold, 0), engine::Prefs::GetInt(kPendingCrystal, 0)};
}

bool Claim(int eventId, Amounts amounts, std::function<void(AwardClaim)> then) {
    ClamAwardEvent* claim = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::clamAwardEvent.get() : nullptr;
    if (!claim) return false;
    // An earlier claim of this event still unsettled keeps its amounts: it may have reached the
    // server, which then answers that the award was given before.
    const bool earlier = Pending(eventId).has_value();
    if (!earlier) {
        engine::Prefs::SetInt(kPendingGold, amounts.gold);
        engine::Prefs::SetInt(kPendingCrystal, amounts.crystal);
        engine::Prefs::SetInt(kPendingEvent, eventId);
    }
    ++claimsOut;
    claim->RequestAwardEvent([eventId, earlier, then = std::move(then)](AwardClaim outcome) {
        --claimsOut;
        switch (outcome) {
            case AwardClaim::Granted: PayPending(eventId); break;
            // Given before: by an earlier claim of ours whose answer was lost (owed now), or one
            // already paid (a screen that offered it again): nothing more.
            case AwardClaim::GivenBefore:
                if (earlier) PayPending(eventId);
                else Forget();
                break;
            // The server keeps no claim of this award: nothing is owed.
            case AwardClaim::Refused: Forget(); break;
            // Unknown whether it arrived: remembered until the server says.
            case AwardClaim::NoAnswer: break;
        }
        if (then) then(outcome);
    });
    return true;
}

void SettleGiven(int eventId) {
    if (claimsOut == 0) PayPending(eventId);
}

}  // namespace event_award
