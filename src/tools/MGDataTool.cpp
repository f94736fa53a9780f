#include "tools/MGDataTool.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/net/WebRequest.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "profile/cloudsave/SyncData.h"
#include "profile/cloudsave/SyncDataFields.h"

namespace {

using json = nlohmann::json;
using engine::net::HttpMethod;
using engine::net::WebRequest;

constexpr int kShips = 10;
constexpr int kSkinsPerShip = 3;
// How long one exchange with the server may take before the run gives up on it.
constexpr int kExchangeSeconds = 20;

// The providers the server names the account types by (1 Facebook, 2 Google, 3 GameCenter).
constexpr std::array<const char*, 4> kProviders{"", "fb", "gmail", "gameCenter"};

std::string WithoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t') out.push_back(c);
    }
    return out;
}

std::optional<int> ParseInt(const std::string& text) {
    const std::string t = WithoutSpaces(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// A list input's numbers; nothing when an entry is not a whole number. Empty entries are skipped.
std::optional<std::vector<int>> ParseList(const std::string& text) {
    std::vector<int> values;
    const std::string t = WithoutSpaces(text);
    size_t start = 0;
    while (start <= t.size()) {
        const size_t comma = std::min(t.find(',', start), t.size());
        const std::string item = t.substr(start, comma - start);
        if (!item.empty()) {
            const auto value = ParseInt(item);
            if (!value) return std::nullopt;
            values.push_back(*value);
        }
        start = comma + 1;
    }
    return values;
}

// The numbers of a list input that passed validation.
std::vector<int> ListOf(const std::string& text) { return ParseList(text).value_or(std::vector<int>{}); }

bool IsSkinCode(int code) {
    const int ship = code / 10, skin = code % 10;
    return code > 0 && ship >= 1 && ship <= kShips && skin >= 1 && skin <= kSkinsPerShip;
}

std::string Indexed(const char* base, int n) { return std::string(base) + std::to_string(n); }

// The document's text that carries a stored key: a scalar member, or an array entry (the array
// grows to reach it when an older document holds fewer entries). Null for a key the document
// does not carry.
std::string* DocumentText(SyncData& doc, const std::string& key) {
    for (const cloudsave::SyncField& f : cloudsave::SyncFields()) {
        if (!f.key || key.compare(0, std::char_traits<char>::length(f.key), f.key) != 0) continue;
        if (f.kind == cloudsave::FieldKind::Text && cloudsave::ScalarKey(f) == key) return &(doc.*f.text);
        if (f.kind != cloudsave::FieldKind::Texts) continue;
        std::vector<std::string>& entries = doc.*f.texts;
        for (int i = 0; i < f.count; ++i) {
            if (cloudsave::EntryKey(f, i) != key) continue;
            if (entries.size() <= static_cast<size_t>(i)) entries.resize(static_cast<size_t>(i) + 1);
            return &entries[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

// Writes the value through the encoded store and copies the stored text into the document.
void Grant(SyncData& doc, const std::string& key, int value) {
    DecodeData::Set(key, value);
    if (std::string* text = DocumentText(doc, key)) {
        *text = engine::Prefs::GetString(key);
    } else {
        engine::Log::Error(fmt::format("MGDataTool: the cloud save carries no '{}'", key));
    }
}

// Grants an owned-thing flag only where the document holds nothing for it yet.
void GrantIfEmpty(SyncData& doc, const std::string& key) {
    const std::string* held = DocumentText(doc, key);
    if (held && held->empty()) Grant(doc, key, 1);
}

// A member of a server answer, or `fallback` when it is missing or of another type (an answer
// that is not what the editor expects never throws).
template <class T>
T Member(const json& body, const char* key, T fallback) {
    if (!body.is_object()) return fallback;
    const auto it = body.find(key);
    if (it == body.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
        return it->is_number_integer() ? it->get<T>() : fallback;
    } else {
        return it->is_string() ? it->get<T>() : fallback;
    }
}

std::string PercentEncoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace

struct MGDataTool::Reply {
    long status = 0;  // 0: no answer arrived
    json body;
    std::string error;  // the transport's or the server's reason
};

const std::array<const char*, 10>& MGDataTool::CardKeys() {
    namespace k = stored_keys;
    static const std::array<const char*, 10> keys{
        k::CARD_SUPER_TIME,  k::CARD_DAMAGE,     k::CARD_POWER,      k::CARD_SLOW_BULLET, k::CARD_SLOW_ENEMY,
        k::CARD_SHEILD_TIME, k::CARD_BOMB_DAME,  k::CARD_DRONE_TIME, k::CARD_QUEST_DROP,  k::CARD_LUCKY_SHIP,
    };
    return keys;
}

MGDataTool::MGDataTool(std::string serverUrl, std::string adminToken)
    : serverUrl_(std::move(serverUrl)), adminToken_(std::move(adminToken)) {
    while (!serverUrl_.empty() && serverUrl_.back() == '/') serverUrl_.pop_back();
}

void MGDataTool::UpdateStutus(const std::string& msg) {
    allMsg_ += "\n" + msg;
    engine::Log::Info(msg);
    if (onStatus) onStatus(msg);
}

std::optional<std::string> MGDataTool::CheckValideData(const DataToolInputs& in) {
    // Every number first: a run either grants all of its inputs or sends nothing.
    const struct {
        const char* name;
        const std::string* text;
        int low, high;
    } numbers[] = {
        {"Gold", &in.gold, 0, DecodeData::MaxStorable()},
        {"Crystal", &in.crystal, 0, DecodeData::MaxStorable()},
        {"Level Unlock", &in.levelUnlock, INT32_MIN, INT32_MAX},
        {"Level Stars Hard", &in.starHard, INT32_MIN, INT32_MAX},
        {"Level Stars Crazy", &in.starCrazy, INT32_MIN, INT32_MAX},
        {"VIP", &in.vip, INT32_MIN, INT32_MAX},
    };
    for (const auto& n : numbers) {
        if (WithoutSpaces(*n.text).empty()) continue;
        const auto value = ParseInt(*n.text);
        if (!value || *value < n.low || *value > n.high) {
            return fmt::format("{} is not a whole number from {} to {}: '{}'", n.name, n.low, n.high, *n.text);
        }
    }
    for (const auto* list : {&in.gunUnlocks, &in.drones, &in.skins}) {
        if (!ParseList(*list)) return fmt::format("Not a list of whole numbers: '{}'", *list);
    }
    const auto level = ParseInt(in.levelUnlock);
    if (level && (*level < 0 || *level > SyncDataUtil::MAX_LEVEL)) return std::string("Level Unlock bị vượt quá level max");
    for (const std::string* stars : {&in.starHard, &in.starCrazy}) {
        const auto n = ParseInt(*stars);
        if (n && (*n < 0 || *n > SyncDataUtil::MAX_LEVEL)) return std::string("Level Stars Crazy bị vượt quá level max");
    }
    // VIP levels start at 1: below it there are no VIP points to grant.
    const auto vip = ParseInt(in.vip);
    if (vip && (*vip < 1 || *vip >= 13)) return std::string("VIP nhập sai");
    for (int ship : ListOf(in.gunUnlocks)) {
        if (ship < 1 || ship > kShips) {
            return "SpaceShip Unlock không vượt quá khoảng 1-> 10. Giá trị sai : " + std::to_string(ship);
        }
    }
    for (int code : ListOf(in.skins)) {
        if (!IsSkinCode(code)) return "Skin sai : " + std::to_string(code);
    }
    for (size_t i = 0; i < in.cards.size(); ++i) {
        if (in.cards[i] < 0 || in.cards[i] > kMaxCardLevel) {
            return fmt::format("Card {} has no level {}", CardKeys()[i], in.cards[i]);
        }
    }
    return std::nullopt;
}

void MGDataTool::UpdateNewData(SyncData& doc) {
    namespace k = stored_keys;
    const DataToolInputs& in = inputs;
    UpdateStutus("Change new data");
    if (auto gold = ParseInt(in.gold)) Grant(doc, k::GOLD, *gold);
    if (auto crystal = ParseInt(in.crystal)) Grant(doc, k::CRYSTAl, *crystal);
    if (auto vip = ParseInt(in.vip)) {
        Grant(doc, k::VIP_POINT, kVipPoints[static_cast<size_t>(*vip - 1)]);
        Grant(doc, k::VIP, *vip);
    }
    if (auto level = ParseInt(in.levelUnlock)) Grant(doc, k::LEVEL, *level);
    // Crazy stars after hard ones, so they win on the levels both cover.
    if (auto hard = ParseInt(in.starHard)) {
        for (int level = 1; level <= *hard; ++level) Grant(doc, Indexed(k::PASS_CAMPAIGN, level), 2);
    }
    if (auto crazy = ParseInt(in.starCrazy)) {
        for (int level = 1; level <= *crazy; ++level) Grant(doc, Indexed(k::PASS_CAMPAIGN, level), 3);
    }
    for (int ship : ListOf(in.gunUnlocks)) GrantIfEmpty(doc, Indexed(k::SPACE_SHIP, ship));
    for (int drone : ListOf(in.drones)) {
        if (drone >= 1 && drone <= SyncDataUtil::MAX_DRONE) GrantIfEmpty(doc, Indexed(k::MINI_SHIP, drone));
    }
    for (int code : ListOf(in.skins)) GrantIfEmpty(doc, Indexed(k::SKIN, code));
    for (size_t i = 0; i < in.cards.size(); ++i) {
        if (in.cards[i] != 0) Grant(doc, CardKeys()[i], in.cards[i]);
    }
    UpdateStutus("Change new data done!");
}

MGDataTool::Reply MGDataTool::Exchange(int method, const std::string& path, const std::string& body) const {
    WebRequest request(static_cast<HttpMethod>(method), serverUrl_ + path);
    request.body.assign(body.begin(), body.end());
    request.SetRequestHeader("Authorization", "Bearer " + adminToken_);
    if (!body.empty()) request.SetRequestHeader("Content-Type", "application/json");
    request.timeoutSeconds = kExchangeSeconds;
    const auto op = request.Send();
    // The editor runs alone, outside any frame loop: it moves the exchange on itself until the
    // transfer's own time-out ends it.
    while (!op->isDone()) {
        WebRequest::PollAll();
        if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Reply reply;
    reply.status = op->responseCode();
    reply.body = json::parse(op->downloadHandler().text(), nullptr, false);
    if (op->isNetworkError() || reply.status == 0) {
        reply.status = 0;
        reply.error = op->error();
    } else if (reply.status >= 300) {
        reply.error = reply.body.is_object() && reply.body.contains("error") && reply.body["error"].is_string()
                          ? reply.body["error"].get<std::string>()
                          : op->error();
        if (reply.status == 404 && reply.error == op->error()) reply.error += " (is the server's admin access on?)";
    } else if (!reply.body.is_object()) {
        reply.status = 0;
        reply.error = "the server's answer is not a JSON object";
    }
    return reply;
}

bool MGDataTool::OnClickChangeData() {
    // A press while a run is under way changes nothing: that run's store and log stay as they are.
    if (isProgressing_) return false;
    // The scratch store: never a player's own preferences file.
    if (!engine::Prefs::FilePath().empty()) {
        UpdateStutus("The save editor works only on a scratch store; close the preferences file first");
        return false;
    }
    if (!engine::Prefs::IsOpen()) engine::Prefs::UseMemory();
    engine::Prefs::DeleteAll();
    allMsg_.clear();
    isProgressing_ = true;
    const bool saved = Run();
    isProgressing_ = false;
    return saved;
}

bool MGDataTool::Run() {
    const DataToolInputs& in = inputs;
    const std::string deviceId = WithoutSpaces(in.deviceId), socialId = WithoutSpaces(in.socialId);
    if (deviceId.empty() && socialId.empty()) {
        UpdateStutus("DeviceID không được để trống");
        return false;
    }
    if (in.accountType < 1 || in.accountType > 3) {
        UpdateStutus("Chưa chọn AccountType");
        return false;
    }
    if (auto problem = CheckValideData(in)) {
        UpdateStutus(*problem);
        return false;
    }
    UpdateStutus("Start progress...." + deviceId);
    const std::string provider = kProviders[static_cast<size_t>(in.accountType)];
    if (socialId.empty()) UpdateStutus("Getting AccountID... ");
    const Reply account = Exchange(static_cast<int>(HttpMethod::GET),
                                   "/admin/v1/accounts?provider=" + provider +
                                       (socialId.empty() ? "&deviceId=" + PercentEncoded(deviceId)
                                                         : "&socialId=" + PercentEncoded(socialId)),
                                   "");
    // The routes' own "none" carries its reason; a bare 404 is a server without admin access.
    if (account.status == 404 && account.body.is_object() && account.body.contains("error")) {
        UpdateStutus(socialId.empty() ? "Can't found any account id for this device id"
                                      : "Can't found any account id for this social id");
        return false;
    }
    if (account.status != 200 || !account.body.contains("playerId") || !account.body["playerId"].is_string()) {
        UpdateStutus("Getting AccountID failed... " + account.error);
        return false;
    }
    accountId_ = Member(account.body, "playerId", std::string());
    const std::string playerDevice = Member(account.body, "deviceId", std::string());
    UpdateStutus("Found " + accountId_);

    UpdateStutus("Loading data for AccountID... " + accountId_);
    const Reply loaded = Exchange(static_cast<int>(HttpMethod::GET), "/admin/v1/saves/" + PercentEncoded(accountId_), "");
    if (loaded.status != 200 || !loaded.body.contains("version") || !loaded.body["version"].is_number_integer()) {
        UpdateStutus("Load data faild... " + loaded.error);
        return false;
    }
    UpdateStutus("Load data success... ");
    const int version = Member(loaded.body, "version", 0);
    SyncData doc = SyncDataUtil::GetAllPlayerPrefData();
    // A fresh document belongs to the player's device, not to the machine the editor runs on.
    doc.deviceId = playerDevice;
    const auto stored = loaded.body.find("document");
    if (stored != loaded.body.end() && stored->is_string()) {
        std::string why;
        auto read = SyncData::FromJson(stored->get<std::string>(), &why);
        if (!read) {
            // Saving a fresh document over it would lose the player's whole profile.
            UpdateStutus("Load data faild... the stored save cannot be read (" + why + "); nothing was changed");
            return false;
        }
        doc = std::move(*read);
    } else if (version != 0 || (stored != loaded.body.end() && !stored->is_null())) {
        // A save is there but did not come as text: never overwrite it with a fresh document.
        UpdateStutus("Load data faild... the server's answer holds no readable save; nothing was changed");
        return false;
    } else {
        UpdateStutus("User không có data gắn với tài khoản có id " + accountId_ + ". Nên tạo mới hoàn toàn data cho user");
    }

    UpdateNewData(doc);

    UpdateStutus("Updating data for User... ");
    const Reply saved = Exchange(static_cast<int>(HttpMethod::PUT), "/admin/v1/saves/" + PercentEncoded(accountId_),
                                 json{{"version", version}, {"document", doc.ToJson()}}.dump());
    if (saved.status == 200 && Member(saved.body, "accepted", false)) {
        UpdateStutus("Update data success");
        return true;
    }
    if (saved.status == 409) {
        UpdateStutus(fmt::format("Update data error: the save changed since it was loaded (now version {}); run again",
                                 Member(saved.body, "version", 0)));
    } else {
        UpdateStutus("Update data error " + saved.error);
    }
    return false;
}
