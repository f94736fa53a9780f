/*
 * Maps country codes to flag pictures and names, and finds out the player's own country. LoadData
 * joins the sprites with the "dataFlag" table into cachedData and runs the callback, all within
 * the call; a coroutine then settles the player's code from the saved value or a web request.
 * isLoading blocks a second start while that runs, and isReady is set once myInfo is filled. Flag
 * look-ups work from cachedData alone, so they need not wait for the network.
 */
#include "framework/flags/FlagManager.h"

#include <cctype>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/net/WebRequest.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/WebServiceConfig.h"
#include "framework/StoredKeys.h"

// The configured address is the starting value; LoadData may replace it with a stored one.
void FlagManager::Awake() { url = WebServiceConfig::Get(WebServiceConfig::kGeoIpUrl); }

void FlagManager::LoadData(std::function<void()> loadFinishCallback) {
    const std::string stored = engine::Prefs::GetString(stored_keys::COUNTRY_IP_URL, "");
    // The callback belongs to the call that starts the load: calls made while loading or once
    // ready return without running it.
    if (isReady) return;
    // The stored address comes from remote configuration: only web addresses on this machine
    // are followed, like the configured one.
    if (!stored.empty()) {
        if (engine::net::WebRequest::IsLoopbackUrl(stored)) {
            url = stored;
        } else {
            engine::Log::Warning("FlagManager: ignoring a stored geolocation address that is not a web address on this machine");
        }
    }
    if (isLoading) return;
    isLoading = true;
    // The order matters: LoadResourceData walks the sprites loaded here, and the coroutine looks
    // up its result in the table built from them.
    LoadSprites();
    LoadResourceData(loadFinishCallback);
    StartCoroutine(GetCountryCode(url));
}

void FlagManager::LoadSprites() {
    if (spritesLoaded) return;
    // Set before the attempt, so a missing "flags" prefab is not tried again and the sprite list
    // stays empty.
    spritesLoaded = true;
    // The copy stays in the scene, as the pictures' owner would.
    if (engine::GameObject* copy = engine::Instantiate("flags")) {
        if (auto* flags = copy->GetComponent<Flags>()) sprites = flags->sprites;
    }
}

void FlagManager::LoadResourceData(const std::function<void()>& loadFinishCallback) {
    engine::Log::Error("FlagManager LoadResourceData...");
    std::vector<CodeInfo> infos;
    if (const auto text = engine::Resources::LoadText("dataFlag")) {
        const auto parsed = engine::TryParseJson(*text);
        if (!parsed || !parsed.value->is_array()) {
            engine::Log::Error("FlagManager: dataFlag is not a JSON array" +
                               (parsed ? std::string() : ": " + parsed.error));
        } else {
            for (const auto& entry : *parsed.value) {
                // An entry lacking a field gets an empty string for it instead of stopping the
                // load.
                infos.push_back(CodeInfo{engine::JsonGet<std::string>(entry, "name", std::string()),
                                         engine::JsonGet<std::string>(entry, "code", std::string())});
            }
        }
    }
    // Only a code with both a sprite and a table row reaches cachedData. A sprite named "fr" and a
    // row with code "fr" and name "France" give one entry under "fr"; the comparison is
    // case-sensitive, so a row with "FR" would not match.
    for (const FlagSpriteRef& sprite : sprites) {
        if (!sprite) continue;
        if (sprite->name == kUnknown) {
            unknownFlag = sprite;  // no country of the table: kept apart from it
            continue;
        }
        for (const CodeInfo& info : infos) {
            if (info.code != sprite->name) continue;
            cachedData.try_emplace(info.code, DataFlag{info.code, info.name, sprite});  // first sprite wins
            break;
        }
    }
    // Runs even when the table could not be read, and before the player's own country is known.
    if (loadFinishCallback) loadFinishCallback();
}

// Turns a code of two or three ASCII letters into lower case, or returns an empty string: "US"
// becomes "us", while "U1" and "USAA" are refused.
std::string FlagManager::NormaliseCode(const std::string& code) {
    if (code.size() < 2 || code.size() > 3) return {};
    std::string lower;
    // Read as unsigned because isalpha is undefined for negative values; the 127 limit also
    // refuses letters a locale might add.
    for (unsigned char c : code) {
        if (!std::isalpha(c) || c > 127) return {};
        lower.push_back(static_cast<char>(std::tolower(c)));
    }
    return lower;
}

// An empty result has two meanings, told apart by readable: true when the service named no
// country, false when the answer made no sense. The caller saves the outcome only in the first
// case or when a code was found.
std::string FlagManager::ReadAnswer(const std::string& body, bool& readable) {
    readable = false;
    const auto parsed = engine::TryParseJson(body);
    if (!parsed || !parsed.value->is_object()) {
        engine::Log::Warning("FlagManager: ignoring a geolocation answer that is not a JSON object");
        return {};
    }
    const auto it = parsed.value->find("country");
    if (it == parsed.value->end() || it->is_null() || (it->is_string() && it->get<std::string>().empty())) {
        readable = true;  // the service answered but does not know the country
        return {};
    }
    // A country that is not a string, such as a number, ends up empty and is treated as
    // unreadable.
    std::string code = it->is_string() ? NormaliseCode(it->get<std::string>()) : std::string();
    if (code.empty()) {
        engine::Log::Warning("FlagManager: ignoring an unreadable country in the geolocation answer");
        return {};
    }
    readable = true;
    return code;
}

// Takes the address by value, so a later change of url does not affect a request already under
// way.
engine::Routine FlagManager::GetCountryCode(std::string address) {
    // A saved code skips the request altogether. With none saved and no network, code stays empty,
    // yet the load still finishes and isReady is set.
    std::string code = GetSaveCountryCode();
    // With no geolocation service configured nobody is asked: the country stays unknown, as
    // after a failed look-up, and is asked again once a service is configured.
    if (code.empty() && IsNetworkAvailable() && address.empty()) {
        code = "unknown";
    } else if (code.empty() && IsNetworkAvailable()) {
        engine::net::WebRequest request = engine::net::WebRequest::Get(address);
        request.timeoutSeconds = kRequestTimeoutSeconds;
        // The answer is a short record of the country; anything longer is not one.
        request.maxBodyBytes = kMaxAnswerBytes;
        auto op = request.Send();
        co_await op;
        bool readable = false;
        if (op->result() == engine::net::WebRequestOperation::Result::Success) {
            code = ReadAnswer(op->downloadHandler().text(), readable);
        } else {
            engine::Log::Warning("FlagManager: geolocation request failed: " + op->error());
        }
        // For {"country": null} readable is true, so "unknown" itself is saved and later runs do
        // not ask again; after a timeout it is used for this run alone.
        if (code.empty()) code = "unknown";
        // Only a real answer is kept: a failed or garbled one is asked again next run.
        if (readable) SaveCountryCode(code);
    }
    // A code missing from the table leaves the flag and name as they were, though the code itself
    // is still recorded below.
    if (const auto it = cachedData.find(code); it != cachedData.end()) {
        myInfo.flag = it->second.flag;
        myInfo.countryName = it->second.countryName;
    } else if (code == kUnknown) {
        myInfo.flag = unknownFlag;
    }
    myInfo.countryCode = code;
    // Set after myInfo is complete, so code that sees isReady can read the country from it.
    isReady = true;
    isLoading = false;
}

FlagSpriteRef FlagManager::GetCountryFlag(const std::string& countryCode) {
    // Builds the table on first use, so the look-up below already works in the same call; it also
    // starts the search for the player's country.
    LoadData(nullptr);
    if (const auto it = cachedData.find(countryCode); it != cachedData.end()) return it->second.flag;
    if (countryCode == kUnknown) return unknownFlag;
    engine::Log::Error("countryCode does not exit = " + countryCode);
    return nullptr;
}

// Does not start a load, unlike GetCountryFlag, so it answers "unknown" until the table has been
// built.
std::string FlagManager::GetCountryNane(const std::string& countryCode) const {
    const auto it = cachedData.find(countryCode);
    return it == cachedData.end() ? "unknown" : it->second.countryName;
}

// An empty string means no country has been saved yet.
std::string FlagManager::GetSaveCountryCode() { return engine::Prefs::GetString(stored_keys::COUNTRY_CODE, ""); }

void FlagManager::SaveCountryCode(const std::string& countryCode) {
    engine::Prefs::SetString(stored_keys::COUNTRY_CODE, countryCode);
}

bool FlagManager::IsNetworkAvailable() { return NetworkReachability::IsReachable(); }
