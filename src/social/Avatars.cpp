/*
 * Turns a social id or a link into a picture on screen. A query is built and sent, the reply is
 * checked as a PNG by its header, and the resulting texture goes to a callback that updates the
 * widget. The two caches are keyed by id and filled only by those callbacks, so two requests for
 * one id made before the first reply both go out. Replies may come after the widget or the
 * singleton is gone, so callbacks hold a Ref and test it before use.
 */
#include "social/Avatars.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "social/SocialSdk.h"

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kMaxSide = 4096;

// Most significant byte first, as PNG stores its numbers: 00 00 01 00 gives 256. The caller
// guarantees that at + 3 lies inside `b`; FromPng does so with its size test.
uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

// The least size, 33, is the signature (8) and a whole IHDR chunk (4 length, 4 type, 13 data, 4
// checksum), so the fixed offsets read here are in range.
TextureRef Texture2D::FromPng(std::string name, const std::vector<uint8_t>& bytes) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (bytes.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return nullptr;
    if (BigEndian(bytes, 8) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return nullptr;
    const uint32_t width = BigEndian(bytes, 16), height = BigEndian(bytes, 20);
    // The comparison is unsigned, so a huge header value is refused rather than read as negative,
    // and the casts to int below cannot overflow.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    auto texture = std::make_shared<Texture2D>();
    texture->name = std::move(name);
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    // Only the header has been read: the pixels stay encoded, and corrupt data after it is not
    // noticed here.
    texture->png = bytes;
    return texture;
}

std::string FBAvatarDownloader::Getpicture(const std::string& facebookID, std::optional<int> width,
                                           std::optional<int> height, const std::string& type, bool onlyURL) {
    std::string query = "/" + facebookID + "/picture";
    if (!width && !height && type.empty() && !onlyURL) return query;
    // A first parameter without a value lets each option start with '&', whichever are given: id
    // 42 at 110 by 110 gives "/42/picture?g&width=110&height=110".
    query += "?g";
    if (width) query += "&width=" + std::to_string(*width);
    if (height) query += "&height=" + std::to_string(*height);
    if (!type.empty()) query += "&type=" + type;
    if (onlyURL) query += "&redirect=false";
    return query;
}

engine::SpriteRef FBAvatarDownloader::MakeSprite(const TextureRef& texture) {
    engine::Sprite sprite;
    sprite.name = texture->name;
    sprite.pivot = {0.5f, 0.5f};
    // Pixels become world units: at 100 pixels per unit, a 110 pixel side would measure 1.1.
    sprite.size = engine::Vector2(static_cast<float>(texture->width), static_cast<float>(texture->height)) /
                  sprite.pixelsPerUnit;
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

void FBAvatarDownloader::Fetch(const std::string& id, int width, int height, std::function<void(TextureRef)> done) {
    // Counted at sending, so failed queries count too, while cache hits return before they get
    // here.
    ++queriesSent;
    social::SocialSdk::API(Getpicture(id, width, height), engine::net::HttpMethod::GET,
                           [id, done = std::move(done)](const social::GraphResult& reply) {
                               if (!reply.error.empty()) {
                                   done(nullptr);
                                   return;
                               }
                               done(Texture2D::FromPng("avatar/" + id, reply.bytes));
                           });
}

void FBAvatarDownloader::FlushCache() {
    // The bound itself is allowed: 110 entries stay, 111 are dropped together, the one about to be
    // looked up included.
    if (cachedTexture.size() > kCacheBound) cachedTexture.clear();
}

void FBAvatarDownloader::FlushCacheSprite() {
    if (cachedTextureImage.size() > kCacheBound) cachedTextureImage.clear();
}

// With a null image a cached id does nothing, and an uncached one is still queried but its reply
// is dropped.
void FBAvatarDownloader::DownloadAvatar(engine::Image* ava, const std::string& userId) {
    FlushCacheSprite();
    if (const auto it = cachedTextureImage.find(userId); it != cachedTextureImage.end()) {
        if (ava) ava->SetSprite(it->second);
        return;
    }
    engine::Ref<engine::Image> image(ava);
    engine::Ref<FBAvatarDownloader> self(this);
    Fetch(userId, dimention, dimention, [image, self, userId](TextureRef texture) {
        // An image destroyed meanwhile gets nothing, and its picture is not cached.
        if (!texture || !image) return;
        engine::SpriteRef sprite = MakeSprite(texture);
        image->SetSprite(sprite);
        // emplace keeps an existing entry, so when two replies come for one id the first sprite
        // stays cached.
        if (FBAvatarDownloader* d = self.get()) d->cachedTextureImage.emplace(userId, std::move(sprite));
    });
}

void FBAvatarDownloader::LoadOrDownloadAvatar(engine::RawImage* ava, const std::string& id) {
    FlushCache();
    if (const auto it = cachedTexture.find(id); it != cachedTexture.end()) {
        if (ava) ava->SetTexture(it->second->name, engine::Vector2(float(it->second->width), float(it->second->height)));
        return;
    }
    engine::Ref<engine::RawImage> image(ava);
    engine::Ref<FBAvatarDownloader> self(this);
    Fetch(id, dimention, dimention, [image, self, id](TextureRef texture) {
        if (!texture) return;
        // The texture is cached even when its image is gone.
        if (FBAvatarDownloader* d = self.get()) d->cachedTexture.emplace(id, texture);
        if (image) image->SetTexture(texture->name, engine::Vector2(float(texture->width), float(texture->height)));
    });
}

// Uses neither cache: each call sends a query, and a failed one leaves the renderer's sprite
// alone.
void FBAvatarDownloader::DownloadAvatarSprite(engine::SpriteRenderer* ava, const std::string& userId) {
    engine::Ref<engine::SpriteRenderer> renderer(ava);
    Fetch(userId, dimention, dimention, [renderer](TextureRef texture) {
        if (texture && renderer) renderer->sprite = MakeSprite(texture);
    });
}

// Returns the picture held before this request, null at first; the new one appears in profilePic
// when its reply is accepted. With several requests under way, the last good reply to arrive wins.
TextureRef getimagebyurl::getimageid(const std::string& id) {
    TextureRef held = profilePic;
    engine::Ref<getimagebyurl> self(this);
    social::SocialSdk::API(FBAvatarDownloader::Getpicture(id, 128, 128), engine::net::HttpMethod::GET,
                           [self, id](const social::GraphResult& reply) {
                               if (!reply.error.empty()) {
                                   engine::Log::Warning(reply.error + ": for friend " + id);
                                   return;
                               }
                               TextureRef texture = Texture2D::FromPng("avatar/" + id, reply.bytes);
                               if (!texture) {
                                   engine::Log::Warning("LoadFriendImg: No Texture returned");
                                   return;
                               }
                               if (getimagebyurl* g = self.get()) g->profilePic = std::move(texture);
                           });
    return held;
}

// Works like getimageid for a plain link, except that the texture is named by the link and a
// failure is not logged.
TextureRef getimagebyurl::getimgeurl(const std::string& link) {
    TextureRef held = profilePic;
    engine::Ref<getimagebyurl> self(this);
    auto op = engine::net::WebRequest::Get(link).Send();
    op->OnCompleted([op, self, link] {
        if (op->result() != engine::net::WebRequestOperation::Result::Success) return;
        TextureRef texture = Texture2D::FromPng(link, op->downloadHandler().data);
        if (texture && self) self->profilePic = std::move(texture);
    });
    return held;
}
