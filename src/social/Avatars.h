#pragma once
// Profile pictures by social id. FBAvatarDownloader fetches a picture from the social graph and
// shows it in a UI image (as a sprite), a raw image (as a texture) or a sprite renderer, keeping
// what it fetched in two memory caches bounded by count: a cache holding more than 110 pictures
// is emptied whole at the start of the next request that uses it. getimagebyurl keeps only the
// last picture it fetched. A failed or empty reply leaves the image as it was (its default
// picture) and caches nothing. Nothing is stored on disk.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "framework/Singleton.h"

namespace engine {
class Image;
class RawImage;
class SpriteRenderer;
}  // namespace engine

// A downloaded picture: its PNG bytes and the size its header gives.
struct Texture2D {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> png;
    // The picture in `bytes`, or nullptr when they are not a PNG with a sane header.
    static std::shared_ptr<const Texture2D> FromPng(std::string name, const std::vector<uint8_t>& bytes);
};
using TextureRef = std::shared_ptr<const Texture2D>;

class FBAvatarDownloader : public Singleton<FBAvatarDownloader> {
public:
    static constexpr size_t kCacheBound = 110;
    std::map<std::string, TextureRef> cachedTexture;
    std::map<std::string, engine::SpriteRef> cachedTextureImage;
    int dimention = 110;
    // Picture queries sent by this downloader (read by tools and tests).
    int queriesSent = 0;

    void DownloadAvatar(engine::Image* ava, const std::string& userId);
    void LoadOrDownloadAvatar(engine::RawImage* ava, const std::string& id);
    void DownloadAvatarSprite(engine::SpriteRenderer* ava, const std::string& userId);
    void FlushCache();
    void FlushCacheSprite();
    static std::string Getpicture(const std::string& facebookID, std::optional<int> width = std::nullopt,
                                  std::optional<int> height = std::nullopt, const std::string& type = "",
                                  bool onlyURL = false);
    // A sprite covering the whole texture, pivot in the middle.
    static engine::SpriteRef MakeSprite(const TextureRef& texture);

private:
    // Sends the picture query; `done` gets the picture, or nullptr for an error or no picture.
    void Fetch(const std::string& id, int width, int height, std::function<void(TextureRef)> done);
};

class getimagebyurl : public Singleton<getimagebyurl> {
public:
    TextureRef profilePic;
    TextureRef getimageid(const std::string& id);
    TextureRef getimgeurl(const std::string& link);
    static std::string Getpicture(const std::string& facebookID, std::optional<int> width = std::nullopt,
                                  std::optional<int> height = std::nullopt, const std::string& type = "",
                                  bool onlyURL = false) {
        return FBAvatarDownloader::Getpicture(facebookID, width, height, type, onlyURL);
    }
};
