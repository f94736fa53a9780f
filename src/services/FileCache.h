#pragma once
// The download-and-cache layer of the house ads: plain GETs of JSON text, a cache folder under
// the app's data folder, and time-based reload rules kept in the preferences store.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/net/WebRequest.h"
#include "framework/Singleton.h"
#include "platform/image/PngCodec.h"

namespace VASKPlugins {

// A decoded picture, shared by every holder; null for none.
using TextureRef = std::shared_ptr<const platform::Picture>;

// One picture request and its cache file: the URL's MD5 names the file in the cache folder.
struct CrossAdTextureInfo {
    explicit CrossAdTextureInfo(std::string imageUrl);
    TextureRef texture;
    std::string url;
    std::string id;
    std::string filePath;
    void SetTexture(TextureRef picture) { texture = std::move(picture); }
    const TextureRef& DonwloadedTexture() const { return texture; }
};
using TextureCallback = std::function<void(const CrossAdTextureInfo&)>;

// Decodes picture bytes that came from outside; a picture that does not decode, or whose
// sides exceed kMaxAdPictureSide, is none (with the reason logged under `what`).
inline constexpr int kMaxAdPictureSide = 1024;
TextureRef DecodeAdPicture(const std::vector<uint8_t>& bytes, const std::string& what);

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
    // GET the picture at `info->url`; `info->texture` is the decoded picture, or none for a
    // transfer error or bytes that are not a picture. `done` runs either way.
    static engine::Routine DownloadImage(std::shared_ptr<CrossAdTextureInfo> info,
                                         std::function<void(CrossAdTextureInfo&)> done);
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

// The picture cache: pictures in memory by the MD5 of their URL, their files in the cache
// folder, the reload period and the clearing of cached pictures. One request per URL is under
// way at a time; a request for a picture in memory is answered before the call returns.
class TextureDownloader : public VASKPlugins::Singleton<TextureDownloader> {
public:
    int mReloadDuration = 0;
    std::map<std::string, TextureRef> cachedTexture;
    std::map<std::string, std::string> downloadingUrls;

    void Awake() override;
    // Asks the reload rule (its stamp moves whenever it answers true); when it answered true or
    // `forceClearCached` is set, deletes every ".png" file of the cache folder.
    void Init(int reloadDurationInHours, bool forceClearCached);
    bool IsNeedReload();
    bool IsTextureDownloaded(const std::string& url) const;
    TextureRef GetCachedTexture(const std::string& url) const;
    // The picture of `url`: from memory at once; else from its cache file or by download on a
    // later frame. `callback` hears only a picture that arrived and was not cached meanwhile; a
    // second request while one is under way is never answered.
    void GetCachedOrLoadTexture(const std::string& url, TextureCallback callback, bool saveToSDCard);
    // The picture from its cache file when there is one, else downloaded (and written to the
    // cache folder when `saveSdCard`); `callback` hears the result either way. A cache file
    // that does not decode is removed and the picture downloaded instead.
    void LoadSDCardOrDownload(std::shared_ptr<CrossAdTextureInfo> info, TextureCallback callback, bool saveSdCard);

private:
    engine::Routine ReadFromFile(std::shared_ptr<CrossAdTextureInfo> info, TextureCallback callback, bool saveSdCard);
    void Download(std::shared_ptr<CrossAdTextureInfo> info, TextureCallback callback, bool saveSdCard);
    engine::Routine WriteToFile(TextureRef picture, std::string filePath);
};

}  // namespace VASKPlugins
