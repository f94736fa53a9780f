/*
 * Turns the current frame into a shared picture. The two screenshot methods start one coroutine,
 * which waits for the end of the frame, has the installed capture write a PNG into the data folder
 * and then records a share sheet. ShareScreenShot instead takes the PNG as bytes and uploads it
 * through the social SDK. Without a capture the sheet carries its text alone and the upload is
 * skipped. The remaining code builds the room invitation and resamples a render texture to a fixed
 * size.
 */
#include "social/Share.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/input/Screen.h"
#include "framework/dialogs/DialogConfirm.h"
#include "services/FBManager.h"
#include "services/Texture2D.h"
#include "social/SocialHooks.h"
#include "social/SocialSdk.h"

namespace {

constexpr float kPollSeconds = 0.05f;
// The game's pages that complete the share texts.
constexpr const char* kInvitationLink = "https://voidrush.invalid/invite";

std::string DatedName(const std::string& base) {
    const int64_t ticks = engine::Clock::LocalNowTicks();
    // The ticks are already local time, so gmtime_r below splits them without adding the zone
    // offset a second time.
    const std::time_t seconds = static_cast<std::time_t>((ticks - engine::Clock::UnixEpochTicks) / engine::Clock::TicksPerSecond);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%d-%m-%Y_%H:%M:%S", &parts);
    return std::string(text) + "_" + base;
}

}  // namespace

float Share::width() const { return static_cast<float>(engine::Screen::width()); }
float Share::height() const { return static_cast<float>(engine::Screen::height()); }

// The folder is chosen on the first call and kept: a non-empty XDG_DATA_HOME wins, then HOME, then
// /tmp. With HOME=/home/a and no XDG_DATA_HOME it is /home/a/.local/share/voidrush.
std::string Share::PersistentDataPath() {
    if (dataPath_.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        dataPath_ = xdg && *xdg ? std::string(xdg) + "/voidrush" : std::string(home ? home : "/tmp") + "/.local/share/voidrush";
    }
    std::error_code ec;
    // Runs on every call, so a path set from outside, or a folder deleted meanwhile, is created
    // too. The error code keeps a failure from throwing.
    std::filesystem::create_directories(dataPath_, ec);
    return dataPath_;
}

std::vector<uint8_t> Share::CapturePng() {
    if (!capture_) return {};
    // The process id in the name keeps two running games from writing to the same temporary file.
    const std::filesystem::path temp = std::filesystem::temp_directory_path() / ("voidrush-capture-" + std::to_string(::getpid()) + ".png");
    std::string error;
    if (!capture_(temp.string(), &error)) {
        engine::Log::Warning("Share: the screen could not be captured: " + error);
        return {};
    }
    std::ifstream in(temp, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return bytes;
}

// Both parameters are taken by value because the coroutine outlives the call that started it.
engine::Routine Share::CaptureAndShare(std::string path, Sheet sheet) {
    co_await engine::EndOfFrame{};
    if (!capture_) {
        engine::Log::Warning("Share: this build has no screen capture; the text is shared without a picture");
        sheet.file.clear();
        ShowShareSheet(std::move(sheet));
        co_return;
    }
    std::string error;
    if (!capture_(path, &error)) engine::Log::Warning("Share: the screen could not be captured: " + error);
    // The sheet waits for the picture, as long as this component lives.
    while (!std::filesystem::exists(path)) co_await engine::WaitForSeconds{kPollSeconds};
    ShowShareSheet(std::move(sheet));
}

void Share::ShareScreenshotWithText(const std::string& text) {
    const std::string path = PersistentDataPath() + "/" + ScreenshotName;
    std::error_code ec;
    // The fixed name is reused for each share, so the old picture must go first; otherwise the
    // coroutine's wait for the file would end at once on the previous one.
    std::filesystem::remove(path, ec);
    StartCoroutine(CaptureAndShare(path, Sheet{text, path, "", "", "image/png", ""}));
}

void Share::Screenshot() {
    // The dated name gives each capture its own file, so nothing is removed beforehand and earlier
    // pictures stay until Clear_SavedScreenShots.
    const std::string path = PersistentDataPath() + "/" + DatedName(ScreenshotName);
    StartCoroutine(CaptureAndShare(path, Sheet{"Test text", path, "", "Test subject.", "image/png", "Select sharing app"}));
}

// Deletes the regular files ending in exactly ".png" directly in the data folder, whatever their
// names; subfolders are not entered.
void Share::Clear_SavedScreenShots() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PersistentDataPath(), ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") std::filesystem::remove(entry.path(), ec);
    }
}

std::string RoomInvitationText(int code, int bet, const std::string& invitationLink) {
    std::string text = "Room info: Code " + std::to_string(code);
    // A bet of 11 is announced as crystals; other bets are thousands of gold, so 5 gives "Gold
    // 5000". Widening to 64 bits first keeps a large bet from overflowing.
    text += bet == 11 ? ", Crystal x5" : ", Gold " + std::to_string(static_cast<int64_t>(bet) * 1000);
    text += ". \nUrl: " + invitationLink + "\nSending PvP invitation in Starmire: Voidrush.";
    return text;
}

// --- FBManager's sharing ---

void FBManager::shareMessage(int ids, int coin) {
    Share::SendIntent({"android.intent.action.SEND", "text/plain", "Invitation received", RoomInvitationText(ids, coin, kInvitationLink)});
}

Texture2D FBManager::toTexture2D(const RenderTexture& rTex) {
    Texture2D out;
    out.width = kShareTextureWidth;
    out.height = kShareTextureHeight;
    out.rgb.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3, 0);
    // An empty source, or one with fewer pixels than its size claims, gives the all-zero picture
    // instead of reading out of bounds.
    if (rTex.width <= 0 || rTex.height <= 0 ||
        rTex.pixels.size() < static_cast<size_t>(rTex.width) * static_cast<size_t>(rTex.height)) {
        return out;
    }
    // Each picture pixel takes the source pixel under its centre, so the whole area is read.
    for (int y = 0; y < out.height; ++y) {
        // Twice the row plus one, over twice the height, is the row's centre in whole numbers.
        // With 100 source rows and 50 output rows, row 0 reads source row 1 and row 49 reads row
        // 99.
        const int sy = std::min(rTex.height - 1, static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * rTex.height / (2 * out.height)));
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::min(rTex.width - 1, static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * rTex.width / (2 * out.width)));
            const uint32_t p = rTex.At(sx, sy);
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 3;
            // The top three bytes of the source pixel become the three output bytes in order; the
            // lowest byte is dropped.
            out.rgb[i] = static_cast<uint8_t>(p >> 24);
            out.rgb[i + 1] = static_cast<uint8_t>(p >> 16);
            out.rgb[i + 2] = static_cast<uint8_t>(p >> 8);
        }
    }
    return out;
}

engine::Routine FBManager::ShareScreenShot(std::string /*description*/) {
    co_await engine::EndOfFrame{};
    std::vector<uint8_t> png = Share::CapturePng();
    if (png.empty()) engine::Log::Warning("FBManager: no screen capture in this build; nothing is uploaded");
    auto file = std::make_unique<social::FormFile>();
    file->field = "image";
    file->fileName = "ScreenShot.png";
    file->mimeType = "image/png";
    file->bytes = std::move(png);
    // Asked of the file because png has just been moved from, and kept because the file itself is
    // moved into the request below.
    const bool haveFile = !file->bytes.empty();
    social_hooks::photoShared();
    if (!haveFile) co_return;
    // The callback captures nothing and looks the dialog up when the reply comes, so it does not
    // depend on this component still living.
    social::SocialSdk::API("me/photos", engine::net::HttpMethod::POST, [](const social::GraphResult& reply) {
        DialogConfirm* dialog = DialogConfirm::Instance();
        if (!reply.error.empty()) {
            // Told apart from a success: the picture did not reach the network.
            engine::Log::Warning("FBManager: the photo upload failed: " + reply.error);
            if (dialog) dialog->Show("Your profile could not be shared.");
            return;
        }
        if (dialog) dialog->Show("Share your profile successful!");
    }, {}, std::move(file));
}
