// The house ads' picture cache against the real server's file host: a picture is downloaded
// once, kept in memory and in the cache folder, read back from its file in a later run, and a
// picture that does not decode (from the server or from a damaged file) is refused without
// touching what is good. The codec under it refuses what is not a sane picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/net/WebRequest.h"
#include "framework/time/WebServiceConfig.h"
#include "platform/image/PngCodec.h"
#include "services/FileCache.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"

namespace {

namespace fs = std::filesystem;
using VASKPlugins::CrossAdTextureInfo;
using VASKPlugins::TextureDownloader;

// Red alternates like a chessboard while green and blue hold x and y, so swapped channels, shifted
// rows or exchanged sides would change the bytes. The casts wrap at 256, which matters only for
// the very wide picture.
platform::Picture Checker(int width, int height) {
    platform::Picture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t v = ((x + y) % 2) ? 255 : 0;
            p.rgba.insert(p.rgba.end(), {v, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 255});
        }
    }
    return p;
}

// Dereferences the encoder's result unchecked; that holds because Checker always supplies exactly
// width × height × 4 bytes.
std::vector<uint8_t> Png(int width, int height) { return *platform::EncodePng(Checker(width, height)); }

// Truncation makes this a full replacement, so a shorter picture leaves no tail of the older file.
// It serves both the server's folder and the game's cache file.
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, which DecodePng refuses like any other bad
// input.
std::vector<uint8_t> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngCodec, APictureSurvivesItsRoundTripAndWhatIsNotAPictureIsRefused) {
    const auto picture = Checker(7, 5);
    const auto decoded = platform::DecodePng(*platform::EncodePng(picture));
    ASSERT_TRUE(decoded.picture) << decoded.error;
    EXPECT_EQ(decoded.picture->width, 7);
    EXPECT_EQ(decoded.picture->height, 5);
    EXPECT_EQ(decoded.picture->rgba, picture.rgba);

    const auto good = Png(40, 40);
    std::vector<uint8_t> flipped = good;
    // XOR with a non-zero value is certain to change the byte, and the checksum PNG keeps for each
    // chunk exposes the change.
    flipped[flipped.size() / 2] ^= 0x5a;  // a damaged data chunk
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int maxSide;
    };
    // The 40-byte cut falls just past the 8-byte signature and the 25-byte header chunk, so the
    // size is readable but the pixels are not. The damaged 40×40 pictures are within the limit of
    // 64, so they fail for their damage; the last two are intact and fail only for a side of 65.
    const Case cases[] = {
        {"nothing", {}, 64},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, 64},
        {"cut after the header", std::vector<uint8_t>(good.begin(), good.begin() + 40), 64},
        {"cut half-way", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), 64},
        {"a damaged byte", flipped, 64},
        {"wider than allowed", Png(65, 2), 64},
        {"taller than allowed", Png(2, 65), 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = platform::DecodePng(c.bytes, c.maxSide);
        EXPECT_FALSE(result.picture);
        EXPECT_FALSE(result.error.empty());
    }
    // A 3×3 picture needs 36 bytes of RGBA; 5 are given, and the encoder returns nothing instead
    // of reading past them.
    EXPECT_FALSE(platform::EncodePng(platform::Picture{3, 3, std::vector<uint8_t>(5)})) << "pixels that do not fit";
}

// Each test gets its own folder tree: seed/cdn is what the server hands out, data is where the
// game keeps its cache. The process id in the name keeps test processes running side by side
// apart.
class PictureCache : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = fs::temp_directory_path() / ("voidrush-pictures-" + std::to_string(::getpid()));
        // Clears what an interrupted earlier process with the same id may have left, since a stale
        // cache file would change what the tests see.
        fs::remove_all(root);
        fs::create_directories(root / "seed" / "cdn");
        VASKPlugins::SetDataFolderForTests((root / "data").string());
        testsupport::VoidrushServer::Options options;
        options.seedDir = (root / "seed").string();
        server.emplace(options);
        server->UseForGame();
        Write(root / "seed" / "cdn" / "ad_icon.png", Png(32, 16));
    }
    void TearDown() override {
        // Requests are stopped before the server they talk to goes away, and the folder is deleted
        // only after both.
        engine::net::WebRequest::AbortAll();
        server.reset();
        VASKPlugins::SetDataFolderForTests("");
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    std::string Url(const std::string& name) const { return WebServiceConfig::Get(WebServiceConfig::kCdnUrl) + name; }
    fs::path Served(const std::string& name) const { return root / "seed" / "cdn" / name; }
    // A new run: the downloader (and its memory) made again; the cache folder stays.
    TextureDownloader* NewRun() {
        // Existing() is asked rather than Instance(), so that no downloader is made only to be
        // destroyed. The frame between lets the old one go before a new one is requested.
        if (auto* old = TextureDownloader::Existing()) engine::Destroy(old->gameObject());
        StepFrames(1);
        return TextureDownloader::Instance();
    }
    fs::path root;
    std::optional<testsupport::VoidrushServer> server;
};

TEST_F(PictureCache, APictureIsFetchedOnceKeptInMemoryAndReadFromItsFileInTheNextRun) {
    const std::string url = Url("ad_icon.png");
    ASSERT_FALSE(url.empty());
    auto* cache = NewRun();
    int first = 0, second = 0;
    // The last argument asks for the picture to be kept as a file; the end of the next test passes
    // false and finds none.
    cache->GetCachedOrLoadTexture(url, [&](const CrossAdTextureInfo& info) {
        ++first;
        ASSERT_TRUE(info.texture);
        EXPECT_EQ(info.texture->width, 32);
        EXPECT_EQ(info.texture->height, 16);
    }, true);
    cache->GetCachedOrLoadTexture(url, [&](const CrossAdTextureInfo&) { ++second; }, true);
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 1u) << "one download for both requests";
    StepFrames(6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a request made while one is under way is never answered";
    // Id and file path follow from the address alone, so a test can find the cache file without
    // asking the downloader.
    const CrossAdTextureInfo info(url);
    EXPECT_EQ(info.id, VASKPlugins::BPNetworkUtils::HashString(url));
    EXPECT_TRUE(fs::exists(info.filePath)) << "kept on the device";

    int atOnce = 0;
    // No frame is stepped before the check, so the callback must have run inside the call.
    cache->GetCachedOrLoadTexture(url, [&](const CrossAdTextureInfo& i) { atOnce += i.texture ? 1 : 0; }, true);
    EXPECT_EQ(atOnce, 1) << "from memory, before the call returns";

    // The next run reads the file: the server is not asked (it now answers something else).
    Write(Served("ad_icon.png"), Png(8, 8));
    cache = NewRun();
    // This reports what is in memory, not on disk: it is false here although the file from the
    // previous run exists.
    EXPECT_FALSE(cache->IsTextureDownloaded(url));
    int fromFile = 0;
    // The value tells the outcomes apart: 0 means no answer yet, -1 an answer without a picture, 8
    // a new download and 32 the kept file.
    cache->GetCachedOrLoadTexture(url, [&](const CrossAdTextureInfo& i) { fromFile = i.texture ? i.texture->width : -1; }, true);
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
    EXPECT_EQ(fromFile, 0) << "a later frame";
    StepFrames(3);
    EXPECT_EQ(fromFile, 32);
}

TEST_F(PictureCache, APictureThatDoesNotDecodeIsRefusedAndTheGoodOneComesLater) {
    const std::string url = Url("ad_icon.png");
    const CrossAdTextureInfo info(url);
    auto* cache = NewRun();
    int heard = 0;
    // An answer without a picture adds 100, so a total of 0 proves the callback was not called at
    // all, and a total of 1 means exactly one good answer.
    const auto count = [&](const CrossAdTextureInfo& i) { heard += i.texture ? 1 : 100; };

    struct Case {
        const char* name;
        std::vector<uint8_t> served;
    };
    const auto good = Png(32, 16);
    // The last 12 bytes of a PNG are its end chunk, so cutting 20 also damages the chunk before
    // it. The 1025-pixel picture is a valid PNG refused for its size.
    const Case cases[] = {
        {"text instead of a picture", {'<', 'h', 't', 'm', 'l', '>'}},
        {"a picture cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() - 20))},
        {"a picture larger than an ad's", Png(1025, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Served("ad_icon.png"), c.served);
        cache->GetCachedOrLoadTexture(url, count, true);
        StepFrames(6);
        EXPECT_EQ(heard, 0) << "no picture: the caller keeps its default";
        EXPECT_FALSE(cache->IsTextureDownloaded(url));
        // Nothing may be written for a refused picture, or the next run would start from a bad
        // file.
        EXPECT_FALSE(fs::exists(info.filePath));
    }
    Write(Served("ad_icon.png"), good);
    cache->GetCachedOrLoadTexture(url, count, true);
    StepFrames(6);
    EXPECT_EQ(heard, 1) << "the request is no longer under way: a later one tries again";

    // A damaged cache file is dropped and the picture fetched again.
    Write(info.filePath, {'b', 'a', 'd'});
    // Without a new run the good picture would be answered from memory and the damaged file would
    // not be read.
    cache = NewRun();
    heard = 0;
    cache->GetCachedOrLoadTexture(url, count, true);
    StepFrames(8);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(platform::DecodePng(Read(info.filePath)).picture) << "the file is good again";

    // Not kept on the device: the next run downloads again.
    const std::string other = Url("ad_banner.png");
    Write(Served("ad_banner.png"), Png(4, 4));
    cache->GetCachedOrLoadTexture(other, count, false);
    StepFrames(6);
    // The counter was not reset after the repaired picture, so 2 means one more good answer.
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(fs::exists(CrossAdTextureInfo(other).filePath));
}

}  // namespace
