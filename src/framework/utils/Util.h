#pragma once
// General static helpers: draws from a generator shared across threads, readers of loosely
// typed dictionaries (realtime-database records arrive as JSON objects), list copies, a delay
// routine and a JSON download routine.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/net/WebRequest.h"

class Util {
public:
    // Locked draws; the only lock in the game, held for the draw alone.
    // [min, max], both ends included; a reversed range gives min.
    static int RandomSyncLockInt(int min, int max);
    // One element with equal chances; nothing for an empty array.
    static std::optional<int> RandomSyncLockData(const std::vector<int>& datas);
    // A multiple of 0.01 above min, never past max (a reversed range gives min).
    static float RandomSyncLockFloat(float min, float max);
    // Reseeds the shared generator (the default seed comes from the clock).
    static void SeedSyncLock(uint32_t seed);

    // Readers of a string-keyed dictionary of any values. A value's text is its ordinary text
    // form (a string's characters, a number's digits).
    static std::string TryGetDictString(const nlohmann::json& dict, std::string_view key);
    // 0 when absent, null or not a whole decimal number ("12.5" and 12.5 give 0).
    static int TryGetDictInt(const nlohmann::json& dict, std::string_view key);
    static float TryGetDictFloat(const nlohmann::json& dict, std::string_view key);
    // Nothing when absent, null or not an array; an element that is not a number rejects the
    // whole array (logged).
    static std::optional<std::vector<float>> TryGetDictFloats(const nlohmann::json& dict, std::string_view key);
    // The value when it is itself an object; nothing otherwise.
    static std::optional<nlohmann::json> TryGetDictByDict(const nlohmann::json& topUser, std::string_view key);

    template <class T>
    static std::vector<T> ArrayToList(const std::vector<T>& arrays) {
        return arrays;
    }
    template <class T>
    static std::vector<T> ListToArrays(const std::vector<T>& list) {
        return list;
    }

    // Waits `second` seconds of game time (standing still at time scale 0), calls back, then
    // waits one more frame.
    static engine::Routine IDelayForSecond(float second, std::function<void()> callback);

    // Downloads `url`, reads the text as a T (through T's JSON reader) and calls back with it;
    // a failed download or a text that does not read calls faildCallback once instead.
    template <class T>
    static engine::Routine DownloadTxt(std::string url, std::function<void(T)> successCallback,
                                       std::function<void(std::string)> faildCallback) {
        auto op = engine::net::WebRequest::Get(url).Send();
        co_await op;
        if (op->result() != engine::net::WebRequestOperation::Result::Success) {
            if (faildCallback) faildCallback(op->error());
            co_return;
        }
        std::optional<T> value;
        std::string error;
        try {
            value = nlohmann::json::parse(op->downloadHandler().text()).get<T>();
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!value) {
            engine::Log::Warning("Util.DownloadTxt: " + url + ": " + error);
            if (faildCallback) faildCallback(error);
            co_return;
        }
        if (successCallback) successCallback(std::move(*value));
    }

    // The device's busy indicator; headless it only counts the requests.
    static void ShowIndicator() { ++indicatorShown_; }
    static int indicatorShown() { return indicatorShown_; }
    static void ResetStatics() { indicatorShown_ = {}; }

    // The ordinary text form of a loose value ("" for null).
    static std::string TextOf(const nlohmann::json& value);

private:
    static inline int indicatorShown_ = 0;
};
