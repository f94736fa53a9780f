#pragma once
// The player's country (stored, else asked once of the configured IP-geolocation service; with
// none configured it stays unknown) and the table from
// lower-case country codes to a name and a flag.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Singleton.h"
#include "framework/flags/Flags.h"

class FlagManager : public TSingleton<FlagManager> {
public:
    // Starts loading unless it has finished or is under way; `loadFinishCallback` runs once the
    // code table is built (not when already ready).
    void LoadData(std::function<void()> loadFinishCallback = nullptr);

    bool GetIsReady() const { return isReady; }
    const std::string& GetMyContryCode() const { return myInfo.countryCode; }
    const std::string& GetMyContryName() const { return myInfo.countryName; }
    FlagSpriteRef GetMyContryFlag() const { return myInfo.flag; }
    // The code of a country not known, whose flag is a cloth of its own.
    static constexpr const char* kUnknown = "unknown";
    // Null, with an error line, for a code without a row. Starts loading on first use.
    FlagSpriteRef GetCountryFlag(const std::string& countryCode);
    // "unknown" for a code without a row.
    std::string GetCountryNane(const std::string& countryCode) const;

    static std::string GetSaveCountryCode();
    static void SaveCountryCode(const std::string& countryCode);
    static bool IsNetworkAvailable();

    // A country code as the service may send it: 2 or 3 ASCII letters, returned in lower case;
    // empty for anything else.
    static std::string NormaliseCode(const std::string& code);

    std::vector<FlagSpriteRef> sprites;
    bool spritesLoaded = false;
    std::string url;
    std::unordered_map<std::string, DataFlag> cachedData;
    // The flag of a player whose country is not known (no row of the table).
    FlagSpriteRef unknownFlag;
    DataFlag myInfo{"unknown", "unknown", nullptr};
    bool isReady = false;
    bool isLoading = false;

    static constexpr int kRequestTimeoutSeconds = 10;
    // The geolocation answer is a few hundred bytes of JSON.
    static constexpr std::size_t kMaxAnswerBytes = 16 * 1024;

    void Awake() override;

    // The readers of outside bytes, public for the fuzz targets: the flags file into the code
    // table, and the code from a service answer (empty when the answer cannot be read).
    void LoadResourceData(const std::function<void()>& loadFinishCallback);
    static std::string ReadAnswer(const std::string& body, bool& readable);

private:
    void LoadSprites();
    engine::Routine GetCountryCode(std::string address);
};
