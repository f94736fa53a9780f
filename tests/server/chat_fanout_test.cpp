// The chat's fan-out beside the store's writer: the HTTP front's writes hold the store's one
// writer, and a publish reaches the channel's subscribers without waiting for it; the store still
// keeps the message for the replays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/store/Store.h"
#include "support/ChatBot.h"
#include "support/VoidrushServer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChatBot;
using testsupport::PumpChatUntil;

constexpr const char* kWorld = "BDIDIDIDA0World";

TEST(ChatFanOut, SubscribersHearAPublishWhileTheStoresWriterIsHeldAndTheReplayHasItAfter) {
    const fs::path dir = fs::temp_directory_path() / ("voidrush-chat-fanout-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        testsupport::VoidrushServer::Options options;
        options.db = (dir / "server.sqlite").string();  // a file: its reads go beside the writer
        testsupport::VoidrushServer server(options);
        const auto connect = [&](const std::string& id, const std::string& name) {
            auto bot = std::make_unique<ChatBot>(server, id, id + name);
            EXPECT_TRUE(PumpChatUntil([&] { return bot->Connected() || !bot->disconnects.empty(); }));
            const std::size_t before = bot->subscribed.size();
            bot->client().Subscribe({kWorld}, 30);
            EXPECT_TRUE(PumpChatUntil([&] { return bot->subscribed.size() > before; }));
            return bot;
        };
        auto ann = connect("FANOUTANN1", "Ann");
        auto bob = connect("FANOUTBOB1", "Bob");
        ASSERT_TRUE(ann->Connected() && bob->Connected());

        // Another writer holds the store's writer (as a long HTTP write would) until Bob has the
        // message or a generous bound passes.
        std::mutex mutex;
        std::condition_variable wake;
        bool release = false;
        std::atomic<bool> held{false};
        std::thread writer([&] {
            server.store().WithDb([&](server::db::Connection&) {
                held = true;
                std::unique_lock lock(mutex);
                wake.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
                held = false;
            });
        });
        while (!held) std::this_thread::yield();
        ann->client().PublishMessage(kWorld, testsupport::ChatPayload("while the writer is busy"));
        const bool heard = PumpChatUntil([&] { return !bob->PayloadsOn(kWorld).empty(); }, 10000);
        const bool stillHeld = held;
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        wake.notify_all();
        writer.join();
        EXPECT_TRUE(heard) << "the subscriber heard the publish";
        EXPECT_TRUE(stillHeld) << "while the writer was held";

        // The store kept it: a newcomer's replay has it.
        auto cal = connect("FANOUTCAL1", "Cal");
        ASSERT_TRUE(PumpChatUntil([&] { return !cal->PayloadsOn(kWorld).empty(); }));
        EXPECT_NE(cal->PayloadsOn(kWorld).back().find("while the writer is busy"), std::string::npos);
    }
    fs::remove_all(dir);
}

}  // namespace
