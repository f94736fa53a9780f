/*
 * Sends the world boss requests and turns their answers into game state and stored counters. Each
 * request method stores its caller's callbacks in members and passes them along with the post;
 * Process or OnError then reads those members to answer. JoinBossWorld remembers which boss the
 * server took a join for, and PushDameUser consults that before it reports damage. The
 * configuration and damage answers both replace GAMESTATE::bossWorld.
 */
#include "backend/WorldBossRequests.h"

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

std::optional<UserLucky> UserLucky::Parse(const std::string& json) {
    const auto parsed = engine::TryParseJson(json);
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    UserLucky lucky;
    lucky.id = engine::JsonGet<std::string>(*parsed.value, "id", std::string());
    lucky.name = engine::JsonGet<std::string>(*parsed.value, "name", std::string());
    lucky.idLukyReward = engine::JsonGet<int32_t>(*parsed.value, "idLukyReward", 0);
    return lucky;
}

void ReadDataBossWorld::RequestDataBoss(std::function<void(bool)> done, std::function<void(const std::string&)> onError) {
    result = std::move(done);
    error = std::move(onError);
    PostRequestKeeping(boss_wire::ReadWorldBossConfigRequest{}, 3, 1, result, error);
}

// The boss and its start time are refreshed on each call, while the counters below are reset just
// when the id differs from the stored one. An unset id reads as 0, so a boss with id 0 would not
// trigger the first reset.
void ReadDataBossWorld::HandleConfig(const WorldBossConfig& boss) {
    namespace k = stored_keys;
    GAMESTATE::bossWorld = boss;
    GAMESTATE::timeStartBossWorld = ItemManager::ConvertTimestampToUTCtime(boss.beginTime);
    if (engine::Prefs::GetInt(k::TYPE_BOSS_WORLD, 0) == boss.id) return;
    engine::Prefs::SetInt(k::TIME_PLAY_BOSS_WORLD, 0);
    engine::Prefs::SetInt(k::CHECK_CLAIM_AWARD_BOSS_WORLD, 1);
    engine::Prefs::SetFloat(k::DAMGE_IN_BOS_WOLRD, 0.0f);
    // Vip 10 gets 3 turns and vip 11 gets 5. The level is read at the reset, so a vip gained later
    // changes nothing here until the next boss id.
    engine::Prefs::SetInt(k::TOTAL_TURN_PLAY_BOSS_MODE, ItemManager::vip >= 11 ? 5 : 3);
    ItemManager::totalDameBossWorld = 0.0f;
    // Storing the id is what makes the next answer for this boss return early and keep the
    // player's counters.
    engine::Prefs::SetInt(k::TYPE_BOSS_WORLD, boss.id);
    engine::Prefs::SetInt(k::FREE_TURN_BY_VIDEO, 0);
}

// A missing answer, a non-zero status or an answer without a boss reports false and leaves
// GAMESTATE and the counters as they were.
void ReadDataBossWorld::Process(const boss_wire::ReadWorldBossConfigResponse* data) {
    if (!data || data->status != 0 || !data->boss) {
        if (result) result(false);
        return;
    }
    HandleConfig(*data->boss);
    if (result) result(true);
}

void ReadDataBossWorld::OnError(const std::string& message) {
    // A caller that gave both callbacks hears both, the message first.
    if (error) error(message);
    if (result) result(false);
}

void ReadTopBossWorld::RequestTopBossWorld(const std::string& id, int bossId, std::function<void(bool)> done) {
    result = std::move(done);
    boss_wire::ReadTopWorldBossRequest sent;
    sent.id = id;
    sent.bossId = bossId;
    sent.size = 20;
    PostRequestKeeping(std::move(sent), 3, 1, result);
}

void ReadTopBossWorld::Process(const boss_wire::ReadTopWorldBossResponse* data) {
    if (!data || !data->records) {
        if (result) result(false);
        return;
    }
    // A list that is present but empty still counts as an answer: it replaces the old standings
    // and reports true.
    GAMESTATE::usLB = *data->records;
    if (result) result(true);
}

void ReadTopBossWorld::OnError(const std::string&) {
    if (result) result(false);
}

void JoinBossWorld::RequestJoinBossWorld(bool left, int bossId, std::function<void(bool)> done) {
    result = std::move(done);
    // Cleared so that this call's answer does not reach the buyer of an earlier RequestBuyTurn.
    bought = nullptr;
    // Process takes the direction and the boss from these two members, not from the answer, so
    // they travel with the call.
    leaving = left;
    bossOfCall = bossId;
    boss_wire::JoinWorldBossRequest sent;
    sent.left = left;
    sent.bossId = bossId;
    PostRequestKeeping(std::move(sent), 3, 1, result, bought, leaving, bossOfCall);
}

void JoinBossWorld::RequestBuyTurn(int bossId, int price, const std::string& purchase,
                                   std::function<void(std::optional<BoughtTurn>)> answer) {
    result = nullptr;
    bought = std::move(answer);
    // A purchase is also a join: when it succeeds, Process records this boss as joined.
    leaving = false;
    bossOfCall = bossId;
    boss_wire::JoinWorldBossRequest sent;
    sent.bossId = bossId;
    sent.buyPrice = price;
    sent.buyId = purchase;
    PostRequestKeeping(std::move(sent), 3, 1, result, bought, leaving, bossOfCall);
}

void JoinBossWorld::Process(const boss_wire::JoinWorldBossResponse* data) {
    const bool ok = data && data->status == 0;
    // Status 0 for a join of boss 7 stores 7, and status 0 for a leave stores 0. A refusal or a
    // failed send keeps the previous value.
    if (ok) joinedBossId_ = leaving ? 0 : bossOfCall;
    if (bought) {
        // A refused purchase still hands over its status and price; nullopt is kept for no answer
        // at all, so the buyer can tell the two apart.
        if (data) bought(BoughtTurn{data->status, data->boughtPrice});
        else bought(std::nullopt);
    }
    if (result) result(ok);
}

void JoinBossWorld::OnError(const std::string&) {
    if (bought) bought(std::nullopt);
    if (result) result(false);
}

// Does nothing before the requests are ready or for boss id 0. No callback is given, so a failed
// join goes unheard here; PushDameUser::RequestDataBoss joins again before its report.
void JoinWorldBossTurn(int bossId) {
    JoinBossWorld* join = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::mJoinBossWorld.get() : nullptr;
    if (join && bossId != 0) join->RequestJoinBossWorld(false, bossId);
}

void PushDameUser::RequestDataBoss(const WorldBossUser& user, std::function<void(bool)> done, std::function<void()> noTurn) {
    result = std::move(done);
    refusedNoTurn = std::move(noTurn);
    // A report the server has no join of this player for counts nothing: join first, then report
    // (whatever the join's answer, so the caller always hears how the report went).
    JoinBossWorld* join = PeyroRequestBehaviour::Ready() ? PeyroRequestBehaviour::mJoinBossWorld.get() : nullptr;
    // With 0 or another boss joined, a report for boss 7 goes through a join first; with 7 already
    // joined, or no join object available, it is sent directly.
    if (join && join->joinedBossId() != user.bossId) {
        engine::Ref<PushDameUser> self(this);
        // The callbacks are copied into the lambda because another report may overwrite the
        // members while the join is under way. They are put back before Report, which passes the
        // members on.
        join->RequestJoinBossWorld(false, user.bossId, [self, user, done = result, noTurn = refusedNoTurn](bool) {
            PushDameUser* me = self.get();
            if (!me) return;
            me->result = done;
            me->refusedNoTurn = noTurn;
            me->Report(user);
        });
        return;
    }
    Report(user);
}

void PushDameUser::Report(const WorldBossUser& user) {
    boss_wire::DamageWorldBossRequest sent;
    sent.user = user;
    sent.size = 20;
    PostRequestKeeping(std::move(sent), 3, 1, result, refusedNoTurn);
}

void PushDameUser::Process(const boss_wire::DamageWorldBossResponse* data) {
    // This branch does not return: the boss check below still decides what `result` hears, so a
    // refusal without a boss runs both callbacks.
    if (data && data->status == static_cast<int32_t>(VaskClientLib::Data::EventStt::NO_TURN_LEFT) && refusedNoTurn) {
        refusedNoTurn();
    }
    if (!data || !data->boss) {
        if (result) result(false);
        return;
    }
    GAMESTATE::bossWorld = *data->boss;
    if (result) result(true);
}

void PushDameUser::OnError(const std::string&) {
    if (result) result(false);
}
