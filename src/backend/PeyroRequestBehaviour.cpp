#include "backend/PeyroRequestBehaviour.h"

#include <cstdint>

#include "framework/time/TimeFromToGoogle.h"
#include "services/FirebaseManager.h"

void PeyroRequestBehaviour::Start() {
    mCheckVersionUpdate = gameObject()->AddComponent<CheckVersionUpdate>();
    mProfileBehaviour = gameObject()->AddComponent<ProfileBehaviour>();
    clamAwardEvent = gameObject()->AddComponent<ClamAwardEvent>();
    mTutorialRequest = gameObject()->AddComponent<TutorialRequest>();
    mGetDataBestSale = gameObject()->AddComponent<::GetDataBestSale>();
}

void PeyroRequestBehaviour::RequestTutorial() {
    if (requestHelp) return;
    requestHelp = true;
    if (TutorialRequest* request = mTutorialRequest.get()) request->Request();
}

void PeyroRequestBehaviour::GetDataBestSale() {
    ::GetDataBestSale* request = mGetDataBestSale.get();
    if (!request) return;
    request->Request([](const ::DataBestSale& sale) {
        GAMESTATE::dataBestSale = sale;
        if (sale.typeDevice == 0) {
            engine::Log::Info(sale.outOfDate);
            FirebaseManager::Instance()->GetTimeBestSale();
        } else if (sale.typeDevice == GAMESTATE::typeDevice) {
            FirebaseManager::Instance()->GetTimeBestSale();
        }
    });
}

namespace {
// The members a leaderboard record and a profile row share, `weight` aside.
template <class From, class To>
void CopyShared(const From& from, To& to) {
    to.n = from.n;
    to.a = from.a;
    to.b = from.b;
    to.c = from.c;
    to.d = from.d;
    to.e = from.e;
    to.f = from.f;
    to.g = from.g;
    to.h = from.h;
    to.k = from.k;
    to.winRate = from.winRate;
    to.idCountry = from.idCountry;
    to.timeSpan = from.timeSpan;
    to.pvpPoint = from.pvpPoint;
    to.listSpaceShip = from.listSpaceShip;
    to.listCard = from.listCard;
    to.listMiniShip = from.listMiniShip;
    to.vip = from.vip;
    to.clanName = from.clanName;
    to.clanAvatar = from.clanAvatar;
    to.clanAvatarVip = from.clanAvatarVip;
}
}  // namespace

VaskClientLib::Data::UserScore PeyroRequestBehaviour::ConvertToUserScore(const User& user) {
    VaskClientLib::Data::UserScore score;
    CopyShared(user, score);
    return score;
}

User PeyroRequestBehaviour::ConvertToUser(const VaskClientLib::Data::UserScore& score) {
    User user;
    CopyShared(score, user);
    user.weight = score.weight;
    return user;
}

int64_t PeyroRequestBehaviour::SumLongArray(const std::vector<int64_t>& array) {
    // Saturates at the 64-bit ends instead of overflowing on damage values a peer made up.
    int64_t sum = 0;
    for (int64_t v : array) {
        if (__builtin_add_overflow(sum, v, &sum)) sum = v > 0 ? INT64_MAX : INT64_MIN;
    }
    return sum;
}

void PeyroRequestBehaviour::WriteTimestamp(std::string_view key, const DateTime& time) {
    TimeFromToGoogle::WriteTimeStamp(key, time);
}

DateTime PeyroRequestBehaviour::ReadTimestamp(std::string_view key, const DateTime& defaultValue) {
    return TimeFromToGoogle::ReadTimeStamp(key, defaultValue);
}
