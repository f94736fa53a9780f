#include "competitions/event/EventAwardClaim.h"

#include <map>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Prefs.h"
#include "profile/GoldInapp.h"

namespace event_award {
namespace {

constexpr const char* kPendingEvent = "EventAwardPendingId";
constexpr const char* kPendingGold = "EventAwardPendingGold";
constexpr const char* kPendingCrystal = "EventAwardPendingCrystal";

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
    // An earlier claim of this event still unsettled keeps its amounts.
    if (!Pending(eventId)) {
        engine::Prefs::SetInt(kPendingGold, amounts.gold);
        engine::Prefs::SetInt(kPendingCrystal, amounts.crystal);
        engine::Prefs::SetInt(kPendingEvent, eventId);
    }
    claim->RequestAwardEvent([eventId, then = std::move(then)](AwardClaim outcome) {
        switch (outcome) {
            case AwardClaim::Granted:
            case AwardClaim::GivenBefore: PayPending(eventId); break;
            // The server keeps no claim of this award: nothing is owed.
            case AwardClaim::Refused: Forget(); break;
            // Unknown whether it arrived: remembered until the server says.
            case AwardClaim::NoAnswer: break;
        }
        if (then) then(outcome);
    });
    return true;
}

void SettleGiven(int eventId) { PayPending(eventId); }

}  // namespace event_award
