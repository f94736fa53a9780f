#pragma once
// The download-and-cache layer of the house ads: plain GETs of JSON text, a cache folder under
// the app's data folder, and time-based reload rules kept in the preferences store.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/net/WebRequest.h"
#include "framework/Singleton.h"

namespace VASKPlugins {

class BPNetworkUtils {
public:
    // MD5 of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string HashString(std::string_view input);
    // GET `url`; a body read as JSON into T goes to `success`, anything else (a transfer error,
    // no body, a body that is not T) to `failed` with its reason.
    template <class T>
    static engine::Routine DownloadTxt(std::string url, std::function<void(T)> success,
                                       std::function<void(const std::string&)> failed) {
        auto op = engine::net::WebRequest::Get(std::move(url)).Send();
        co_await op;
        const auto fail = [&](const std::string& why) {
            if (failed) failed(why);
        };
        if (op->result() != engine::net::WebRequestOperation::Result::Success) {
            fail(op->error());
            co_return;
        }
        const std::string text = op->downloadHandler().text();
        if (text.empty()) {
            fail("the answer has no text");
            co_return;
        }
        auto parsed = engine::TryParseJson(text);
        if (!parsed || !parsed.value->is_object() || !engine::FloatsFitIntegers(*parsed.value)) {
            fail(parsed ? "the answer is not an object of the expected kind" : parsed.error);
            co_return;
        }
        try {
            T value = parsed.value->get<T>();
            if (success) success(std::move(value));
        } catch (const nlohmann::json::exception& e) {
            fail(e.what());
        }
    }
};

// The cache folder: the app's data folder + "/cache", created on demand. The data folder is the
// preferences file's folder (a private temporary folder while the preferences live in memory);
// tests may point it elsewhere.
std::string GetCacheFolderPath();
void SetDataFolderForTests(std::string folder);

// The reload rule of a cache: true (and the current local time stored under `key`) when more
// than `hours` have passed since the stored time; an absent or unreadable time is the earliest.
bool IsNeedReload(const char* key, int hours);

// One cached text file.
class TxtDownloader : public engine::Component {
public:
    std::string filePath;
    int mReloadDuration = 0;

    void Init(const std::string& fileName, int reloadDurationInHours);
    bool IsFileExit() const;
    bool IsNeedReload();
    // Writes the text over the file and marks it written ("configExit").
    void WriteDataToSDCard(const std::string& jsonString);
    // The file's text read as T; nothing when it is missing or does not read as T.
    template <class T>
    std::optional<T> ReadFromSDCard() const {
        const std::string text = ReadText();
        auto parsed = engine::TryParseJson(text);
        if (!parsed || !parsed.value->is_object() || !engine::FloatsFitIntegers(*parsed.value)) return std::nullopt;
        try {
            return parsed.value->get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

private:
    std::string ReadText() const;
};

// The image cache's bookkeeping: the reload period and the clearing of cached pictures.
class TextureDownloader : public VASKPlugins::Singleton<TextureDownloader> {
public:
    int mReloadDuration = 0;
    // Asks the reload rule (its stamp moves whenever it answers true); when it answered true or
    // `forceClearCached` is set, deletes every ".png" file of the cache folder.
    void Init(int reloadDurationInHours, bool forceClearCached);
    bool IsNeedReload();
};

}  // namespace VASKPlugins
