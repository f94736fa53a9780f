#pragma once
// The support staff's cloud-save editor: names a player's account by device id or social id,
// loads that account's versioned cloud save through the server's admin access, grants the
// entered values (gold, crystals, unlocked level, stars, ships, drones, VIP level, skins, card
// levels) and saves it back under the loaded version. A status log lists every step.
//
// Every granted value is written the way the game's encoded integer store writes it (DecodeData)
// and its stored text copied into the document. That happens in a scratch store the editor
// clears at each run: it refuses to run while a player's own preferences file is open, so it can
// never wipe a local profile. It talks only to the /admin/v1 routes, with the admin token.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SyncData;

// What the form holds. Number and list inputs are texts as typed: a list is numbers separated by
// commas, spaces ignored; an empty input grants nothing.
struct DataToolInputs {
    std::string deviceId;
    std::string socialId;
    int accountType = 0;  // 0 none chosen, 1 Facebook, 2 Google, 3 GameCenter
    std::string gold;
    std::string crystal;
    std::string levelUnlock;
    std::string starHard;   // campaign levels 1..n get 2 stars
    std::string starCrazy;  // campaign levels 1..n get 3 stars (after the hard stars)
    std::string gunUnlocks;  // ship numbers 1..10
    std::string drones;      // drone numbers 1..8; others are ignored
    std::string vip;         // VIP level 1..12
    std::string skins;       // skin codes: ship * 10 + skin, ships 1..10, skins 1..3
    // The level of each card (0..4), in the order of MGDataTool::CardKeys(); 0 leaves the card as it is.
    std::array<int, 10> cards{};
};

class MGDataTool {
public:
    // The cards' stored keys, in the form's order.
    static const std::array<const char*, 10>& CardKeys();
    // The highest card level (its drop-down's last entry).
    static constexpr int kMaxCardLevel = 4;
    // The VIP points each VIP level 1..12 stands for.
    static constexpr std::array<int, 12> kVipPoints{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 1500, 2000};

    // The server ("http://127.0.0.1:P", loopback only) and the admin token.
    MGDataTool(std::string serverUrl, std::string adminToken);

    DataToolInputs inputs;

    // A run: validates the inputs, finds the account, loads its save, grants the inputs, saves it
    // back. Waits for each answer. True when the server took the edited save. Nothing is sent
    // when the inputs are refused, and nothing is saved when any step fails.
    bool OnClickChangeData();

    // The first problem of the inputs, or nothing when they can be granted.
    static std::optional<std::string> CheckValideData(const DataToolInputs& inputs);
    // Grants the inputs to `doc` through the scratch store (which the caller has cleared).
    void UpdateNewData(SyncData& doc);

    // Appends a line to the status log (and the debug log).
    void UpdateStutus(const std::string& msg);

    const std::string& allMsg() const { return allMsg_; }
    const std::string& accountId() const { return accountId_; }
    bool isProgressing() const { return isProgressing_; }
    // Every line of the log, in order (for a console to print).
    std::function<void(const std::string&)> onStatus;

private:
    struct Reply;
    Reply Exchange(int method, const std::string& path, const std::string& body) const;
    bool Run();

    std::string serverUrl_;
    std::string adminToken_;
    std::string accountId_;
    bool isProgressing_ = false;
    std::string allMsg_;
};
