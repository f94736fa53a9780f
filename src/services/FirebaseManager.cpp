/*
 * Reads switches, gifts and offers from a realtime database as JSON and turns them into GAMESTATE
 * values and hook calls. Start-up configures the client and reads the Control node, whose
 * switches, together with the player's level, decide which further nodes are read. Those reads go
 * through Read, which drops failures and absent nodes before a handler sees them. The personal
 * gift check takes its own path, from "Check/<id>" to "AwardEvent/<id>", and reports through
 * actionTest with the outcome in GAMESTATE::CheckClamGive. Delayed callbacks hold an engine::Ref,
 * so an answer that arrives after the component is gone is ignored.
 */
#include "services/FirebaseManager.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "backend/BackendHooks.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/time/TimeFromToGoogle.h"
#include "framework/time/WebServiceConfig.h"
#include "platform/realtimedb/RealtimeDatabase.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "services/NotificationManager.h"
#include "services/ServiceHooks.h"

namespace {

using nlohmann::json;

std::optional<json> JsonObject(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    // Arrays and bare values are refused as well, because the readers below look members up by
    // name.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// A member read as the records read it: absent keeps `out`, an integer is taken, anything else
// reads as 0.
void ReadInt(const json& object, const char* name, int32_t& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    // A switch written as true or "1" is not an integer and therefore counts as off.
    out = it->is_number_integer() ? static_cast<int32_t>(it->get<int64_t>()) : 0;
}

void ReadText(const json& object, const char* name, std::string& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    // A member of another type clears the field, while an absent one leaves the default in place.
    out = it->is_string() ? it->get<std::string>() : std::string();
}

// A player with no stored level counts as level 1, below every level gate in HandleControl.
int Level() { return DecodeData::Get(GAMESTATE::LEVEL, 1); }

}  // namespace

std::optional<ControlFirebaseDatabase> FirebaseManager::ParseControl(const std::string& text) {
    auto object = JsonObject(text);
    if (!object) return std::nullopt;
    ControlFirebaseDatabase c;
    c.isClan = 1;  // clans stay on unless the node turns them off
    ReadInt(*object, "isEvent", c.isEvent);
    ReadInt(*object, "isListGive", c.isListGive);
    ReadInt(*object, "isMessage", c.isMessage);
    ReadInt(*object, "isGiveForAllUser", c.isGiveForAllUser);
    ReadInt(*object, "isGiveByCheck", c.isGiveByCheck);
    ReadInt(*object, "isLiveOps", c.isLiveOps);
    ReadInt(*object, "isBossMode", c.isBossMode);
    ReadInt(*object, "isBestSale", c.isBestSale);
    ReadInt(*object, "isUseDataDecode", c.isUseDataDecode);
    ReadInt(*object, "isClan", c.isClan);
    return c;
}

std::optional<Award> FirebaseManager::ParseAward(const std::string& text) {
    auto object = JsonObject(text);
    if (!object) return std::nullopt;
    Award a;
    ReadText(*object, "Tit", a.Tit);
    ReadText(*object, "Set1", a.Set1);
    ReadText(*object, "Set2", a.Set2);
    ReadText(*object, "Set3", a.Set3);
    return a;
}

std::optional<LiveOps> FirebaseManager::ParseLiveOps(const std::string& text) {
    auto object = JsonObject(text);
    if (!object) return std::nullopt;
    LiveOps l;
    ReadInt(*object, "id", l.id);
    ReadText(*object, "reference", l.reference);
    ReadText(*object, "referenceShip", l.referenceShip);
    ReadInt(*object, "price", l.price);
    return l;
}

std::optional<Mini_RentPack> FirebaseManager::ParseRentPack(const std::string& text) {
    auto object = JsonObject(text);
    if (!object) return std::nullopt;
    Mini_RentPack r;
    ReadInt(*object, "_id", r._id);
    ReadInt(*object, "index", r.index);
    ReadText(*object, "_reference", r._reference);
    ReadInt(*object, "_price1", r._price1);
    ReadInt(*object, "_price2", r._price2);
    return r;
}

std::optional<DataBestSale> FirebaseManager::ParseBestSale(const std::string& text) {
    auto object = JsonObject(text);
    if (!object) return std::nullopt;
    DataBestSale b;
    // These defaults hold only when the member is absent. A totalDaySale that is present but not
    // an integer reads as 0, which makes the sale window empty.
    b.totalDaySale = 1;
    b.typeCrystalBestSale = 1;
    ReadText(*object, "outOfDate", b.outOfDate);
    ReadInt(*object, "type", b.type);
    ReadInt(*object, "typeDevice", b.typeDevice);
    ReadInt(*object, "totalDaySale", b.totalDaySale);
    ReadInt(*object, "typeCrystalBestSale", b.typeCrystalBestSale);
    return b;
}

void FirebaseManager::OnEnable() {
    // Enabling the component again must not configure the client or read the nodes a second time.
    if (started_) return;
    started_ = true;
    PROFILE.getdata();
    startFrame_ = engine::Time::frameCount();
    dependencyStatus = 0;  // the client is part of the game: nothing to repair
    InitializeFirebase();
}

void FirebaseManager::Update() {
    // LoadDoneEvent fires once, on a frame after the one OnEnable ran in, so listeners added
    // during that first frame still hear it. It does not wait for any database answer.
    if (!started_ || loaded_ || engine::Time::frameCount() <= startFrame_) return;
    loaded_ = true;
    LoadDoneEvent.Invoke();
}

void FirebaseManager::InitializeFirebase() {
    success = true;
    // The token is handed over as a function, so its value is not fixed at this point. Configuring
    // has to come before GetControl, because Read sends nothing while the client is unconfigured.
    realtimedb::FirebaseDatabase::Configure(WebServiceConfig::Get(WebServiceConfig::kRealtimeDbUrl),
                                            [] { return BackendIdentity::Token(); });
    GetControl();
    GetDataUser();
}

void FirebaseManager::Read(const std::string& path, std::function<void(const std::string& raw)> handle) {
    // Noted before the configuration test, so the list also holds paths that were never sent.
    startedReads_.push_back(path);
    if (!realtimedb::FirebaseDatabase::Configured()) return;
    engine::Ref<FirebaseManager> self(this);
    realtimedb::FirebaseDatabase::GetReference(path).GetValueAsync(
        [self, path, handle = std::move(handle)](const realtimedb::TaskResult& result) {
            // Handlers passed to Read may capture a plain this, because this test runs before any
            // of them is called.
            if (!self.get()) return;
            if (result.faulted) {
                engine::Log::Warning("Realtime database: reading " + path + " failed: " + result.error);
                return;
            }
            const std::string raw = result.snapshot.GetRawJsonValue();
            if (raw.empty()) return;  // no such node
            handle(raw);
        });
}

void FirebaseManager::GetControl() {
    Read("Control", [this](const std::string& raw) {
        auto control = ParseControl(raw);
        if (!control) {
            engine::Log::Warning("Realtime database: the Control node is not an object; no switch applied");
            return;
        }
        HandleControl(*control);
    });
}

void FirebaseManager::HandleControl(const ControlFirebaseDatabase& control) {
    const int level = Level();
    if (control.isGiveForAllUser != 0) GetAwardAllUser();
    // Only ever switched on here; GetAwardByList does nothing until it is set.
    if (control.isListGive != 0) GAMESTATE::IsListGift = 1;
    if (control.isMessage != 0) {
        if (::GetMessage* message = PeyroRequestBehaviour::Ready()->mGetMessage.get()) message->Request();
    }
    // The gates are strict: rent packs and live offers start at level 4, the best sale and the
    // boss world at level 6.
    if (control.isGiveByCheck != 0 && level > 3) GetInforRent();
    if (control.isLiveOps != 0 && level > 3) GetInforLiveOps();
    if (control.isBestSale != 0 && level > 5) GetInforBestSale();
    if (control.isBossMode != 0 && level > 5) ReadBossWorld();
    // Assigned in both directions, unlike the switches above, so a Control node with isClan 0
    // turns clans off.
    GAMESTATE::isClan = control.isClan != 0;
    // The plain store, once chosen, stays chosen for the run.
    if (control.isUseDataDecode != 0) GAMESTATE::isUseDataDecode = true;
}

void FirebaseManager::ReadBossWorld() {
    PeyroRequestBehaviour* registry = PeyroRequestBehaviour::Ready();
    ReadDataBossWorld* read = registry ? PeyroRequestBehaviour::mReadDataBossWorld.get() : nullptr;
    // Without a registry or a reader no request is made, and isBossWorld keeps its value.
    if (!read) return;
    read->RequestDataBoss(
        [](bool ok) {
            // An answer that is not ok clears the flag, whereas the error callback below leaves it
            // unchanged.
            GAMESTATE::isBossWorld = ok;
            if (!ok) return;
            service_hooks::startWorldBossQuest();
            engine::Prefs::SetInt(GAMESTATE::PREF_ITEM_QUEST_ID + "2", 12);
        },
        [](const std::string& error) { engine::Log::Warning("World boss: the configuration read failed: " + error); });
}

void FirebaseManager::HandleAwardFrom(const std::string& raw, const char* titleKey) {
    auto award = ParseAward(raw);
    if (!award) return;
    GAMESTATE::award = *award;
    // The title identifies the gift: one equal to the last title stored under this key has already
    // been given. An award without a title equals the "" default and so gives nothing on a fresh
    // store. The all-player and list gifts use separate keys and are remembered apart.
    if (engine::Prefs::GetString(titleKey, "") == award->Tit) return;
    GAMESTATE::IsGift = 1;
    // Stored so that the next read of the same node stops at the comparison above.
    engine::Prefs::SetString(titleKey, award->Tit);
    backend_hooks::applyAward();
}

// The callback gets true on every path that reports, failures included, so the outcome has to be
// read from GAMESTATE::CheckClamGive: 0 for no award, 1 for an award, 2 for an existing Check
// entry, 3 for a failed award read. When no read is made or the Check read fails, the earlier
// value stays.
void FirebaseManager::CheckGiveGift(std::function<void(bool)> done) {
    actionTest = std::move(done);
    GAMESTATE::GetEvent = true;
    const std::string id = GAMESTATE::user_id;
    const auto report = [this] {
        if (actionTest) actionTest(true);
    };
    // The player's own entries are read by their path: the server lets a player read only its own.
    if (!realtimedb::FirebaseDatabase::Configured() || id.empty() || id.find_first_of("/.#$[]") != std::string::npos) {
        // An id such as "a/b" would address the child b of a instead of a single entry, and the
        // other listed characters are not allowed in a Firebase key. Such an id is reported at
        // once, without a read.
        report();
        return;
    }
    StartCoroutine(CheckWithIdentity(id));
}

// The id is taken by value because the coroutine still needs it after the wait, when the caller's
// string may be gone.
engine::Routine FirebaseManager::CheckWithIdentity(std::string id) {
    // The player's own entries need the player's token: fetched first when none is held yet.
    if (auto op = BackendIdentity::Acquire()) {
        co_await op;
        // Done before the read below, since the database obtains its token from BackendIdentity
        // through the function given to Configure.
        BackendIdentity::Settle(op);
    }
    engine::Ref<FirebaseManager> self(this);
    realtimedb::FirebaseDatabase::GetReference("Check/" + id).GetValueAsync([self, id](const realtimedb::TaskResult& result) {
        FirebaseManager* fm = self.get();
        if (!fm) return;
        if (result.faulted) {
            if (fm->actionTest) fm->actionTest(true);
            return;
        }
        // An existing entry ends the check here; AwardEvent is read only when there is none.
        if (result.snapshot.Exists()) {
            GAMESTATE::CheckClamGive = 2;
            if (fm->actionTest) fm->actionTest(true);
            return;
        }
        fm->ReadAwardEvent(id);
    });
}

void FirebaseManager::ReadAwardEvent(const std::string& id) {
    engine::Ref<FirebaseManager> self(this);
    realtimedb::FirebaseDatabase::GetReference("AwardEvent/" + id).GetValueAsync([self](const realtimedb::TaskResult& result) {
        FirebaseManager* fm = self.get();
        if (!fm) return;
        if (result.faulted) {
            GAMESTATE::CheckClamGive = 3;
        } else {
            const auto& award = result.snapshot.Value();
            // Gold decides whether there is an award at all. A Gold of 0 still counts as one,
            // while an entry holding only Crytals does not.
            const bool hasGold = award.is_object() && award.contains("Gold") && !award["Gold"].is_null();
            GAMESTATE::CheckClamGive = hasGold ? 1 : 0;
            if (hasGold) {
                // Stored numbers may be numbers or their text; anything else reads as 0, and an
                // award never takes anything away.
                const auto amount = [&award](const char* key) {
                    // Tested with contains first, because operator[] on a const object requires
                    // the key to exist.
                    const auto& v = award.contains(key) ? award[key] : nlohmann::ordered_json();
                    int64_t n = 0;
                    if (v.is_number_integer()) n = v.get<int64_t>();
                    else if (v.is_string()) n = std::strtoll(v.get<std::string>().c_str(), nullptr, 10);
                    // Limited while still 64 bits wide, so the narrowing cannot wrap: "250" gives
                    // 250, "12abc" gives 12, -5 gives 0 and 250000000 gives 100000000.
                    return static_cast<int32_t>(std::clamp<int64_t>(n, 0, 100'000'000));
                };
                GAMESTATE::awardevent = AwardEvent{amount("Gold"), amount("Crytals")};
            }
        }
        if (fm->actionTest) fm->actionTest(true);
    });
}

void FirebaseManager::GetAwardAllUser() {
    Read("Award/AllUser", [this](const std::string& raw) { HandleAwardFrom(raw, stored_keys::TIT_GIFT_ALL); });
}

void FirebaseManager::GetAwardByList(const std::string& id) {
    // The list switch comes from the Control node, so a call made before that answer has arrived
    // reads nothing. A slash in the id would lead to a different node.
    if (GAMESTATE::IsListGift == 0 || id.empty() || id.find('/') != std::string::npos) return;
    Read("Award/ListUser/" + id, [this](const std::string& raw) { HandleAwardFrom(raw, stored_keys::TIT_GIFT_LIST); });
}

void FirebaseManager::GetInforRent() {
    Read("LiveOpsAndRent/Rent_v2", [](const std::string& raw) {
        if (auto pack = ParseRentPack(raw)) service_hooks::rentPacksRead(*pack);
    });
}

void FirebaseManager::GetInforLiveOps() {
    Read("LiveOpsAndRent/LiveOps", [](const std::string& raw) {
        if (auto liveOps = ParseLiveOps(raw)) service_hooks::liveOpsRead(*liveOps);
    });
}

void FirebaseManager::GetInforBestSale() {
    Read("DataBestSale1", [this](const std::string& raw) {
        auto sale = ParseBestSale(raw);
        if (!sale) return;
        // Stored before the device test, so a sale meant for another device type is still visible
        // in GAMESTATE, only without its timing being worked out. A typeDevice of 0 fits every
        // device.
        GAMESTATE::dataBestSale = *sale;
        if (sale->typeDevice != 0 && sale->typeDevice != GAMESTATE::typeDevice) return;
        GetTimeBestSale();
    });
}

// Two windows of equal length are involved: the published one from outOfDate, and the player's
// own, which starts when the sale is first seen inside the published one. With totalDaySale 3 and
// a start on Monday 00:00, a first look on Wednesday 00:00 is 172800 of 259200 seconds in, so the
// sale opens and lasts for this player until Saturday 00:00.
void FirebaseManager::GetTimeBestSale() {
    if (!GAMESTATE::dataBestSale) return;
    const DataBestSale& sale = *GAMESTATE::dataBestSale;
    const auto start = TimeFromToGoogle::FromTimeStamp(sale.outOfDate);
    if (!start) return;
    GAMESTATE::timeStartBestSale = *start;
    const DateTime now = TimeFromToGoogle::Instance()->UtcNow();
    const double elapsed = (now - *start).TotalSeconds();
    // The window's length as a 32-bit product, as the record's readers compute it.
    const double window = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(sale.totalDaySale) * 86400u));
    CheckNotificationsBestSale(now - *start);

    const auto openNow = [&] {
        if (elapsed > 0 && elapsed < window) {
            GAMESTATE::timeStartBestSaleInDevice = now;
            // Kept in the preferences so that a restart continues the player's window instead of
            // beginning a new one.
            TimeFromToGoogle::WriteTimeStamp(stored_keys::OUT_OF_DATE_TIME, now);
            GAMESTATE::isBestSale = true;
        } else {
            GAMESTATE::isBestSale = false;
        }
    };
    const auto stored = engine::Prefs::GetString(stored_keys::OUT_OF_DATE_TIME, "");
    const auto deviceStart = stored.empty() ? std::nullopt : TimeFromToGoogle::FromTimeStamp(stored);
    // A stored start older than the published one belongs to an earlier sale, so it is replaced if
    // the new sale is open. An absent or unreadable stamp is treated the same way.
    if (!deviceStart || *deviceStart < *start) {
        openNow();
    } else {
        const double sinceDevice = (now - *deviceStart).TotalSeconds();
        // Only the player's own window counts from here on, even when the published one has
        // already ended.
        GAMESTATE::isBestSale = sinceDevice > 0 && sinceDevice < window;
        if (GAMESTATE::isBestSale) GAMESTATE::timeStartBestSaleInDevice = *deviceStart;
    }
    if (GAMESTATE::isBestSale) {
        engine::Log::Info("time start best sale " + TimeFromToGoogle::ToTimeStamp(GAMESTATE::timeStartBestSaleInDevice));
    }
}

void FirebaseManager::CheckNotificationsBestSale(TimeSpan count) {
    if (!GAMESTATE::dataBestSale) return;
    const double elapsed = count.TotalSeconds();
    // The multiplication is unsigned, so a large day count wraps instead of being undefined. 24855
    // days give 2147472000, while 24856 give a negative length, for which no time lies inside the
    // window.
    const double window =
        static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(GAMESTATE::dataBestSale->totalDaySale) * 86400u));
    // A negative elapsed time means the sale is still to come, and the notification is made only
    // when it starts within one window length. With totalDaySale 2 the window is 172800 seconds: a
    // start one day ahead (-86400) qualifies, one three days ahead (-259200) does not.
    if (elapsed < 0 && elapsed > -window) {
        GAMESTATE::isPushNotification = false;
        // Has to come before the push, or it would cancel the new notification too.
        NotificationManager::CancelAll();
        NotificationManager::Instance()->PushNotificationBestSale();
    }
}
