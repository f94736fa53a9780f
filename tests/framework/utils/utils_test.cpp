// The shared utilities, loggers, device bridge and small components: ranges, rounding, time
// strings, seeded shuffles, JSON operations on bad input, and the export-path guard.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/input/Device.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "framework/ImageChange.h"
#include "framework/android/QueltAPI.h"
#include "framework/debug/BPDebug.h"
#include "framework/debug/FPS_Counter.h"
#include "framework/debug/MGDebug.h"
#include "framework/utils/BPJsonUtil.h"
#include "framework/utils/MGExtensionMethods.h"
#include "framework/utils/MGUtils.h"
#include "framework/utils/PackageUtils.h"
#include "framework/utils/SmallHelpers.h"
#include "framework/utils/Util.h"
#include "profile/ItemManager.h"
#include "pvp/RoomManager.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/TestHttpServer.h"

namespace {

using X = MGExtensionMethods;
using nlohmann::json;

class UtilsTest : public testsupport::EngineTest {};

TEST_F(UtilsTest, LockedDrawsStayInsideTheirRanges) {
    Util::SeedSyncLock(7);
    std::set<int> ints;
    // The seed makes the 200 draws repeatable. They are enough for both ends of 0..1 to appear,
    // which shows that the upper bound is included.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Util::RandomSyncLockInt(3, 3), 3);
        ints.insert(Util::RandomSyncLockInt(0, 1));
        float f = Util::RandomSyncLockFloat(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        // Locked floats are rounded to two decimals, so a hundred times the value is close to a
        // whole number.
        EXPECT_NEAR(f * 100.0f, std::round(f * 100.0f), 1e-2f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1}));
    EXPECT_EQ(Util::RandomSyncLockFloat(0, 0), 0.0f);
    // A reversed range gives its first argument back. The next line guards the inclusive upper
    // bound, where adding one to INT_MAX would overflow.
    EXPECT_EQ(Util::RandomSyncLockInt(5, 2), 5);
    EXPECT_EQ(Util::RandomSyncLockInt(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_FALSE(Util::RandomSyncLockData({}).has_value());
    // The lock was released: a second draw does not dead-lock.
    EXPECT_EQ(Util::RandomSyncLockData({9}), 9);
}

TEST_F(UtilsTest, LooseDictionaryReaders) {
    const json dict = json::parse(R"({"half": 12.5, "seven": "7", "n": 42, "nil": null, "word": "abc",
                                      "list": [1, "2.5", 3], "bad": [1, "x"], "text": "123",
                                      "obj": {"a": 1}, "f": "1.25"})");
    struct IntCase {
        const char* key;
        int value;
    };
    // A fraction is not cut down to an integer: 12.5 gives 0, not 12. Text counts when it holds a
    // whole number, and null, other words and absent keys give 0.
    for (auto [key, v] : {IntCase{"half", 0}, IntCase{"seven", 7}, IntCase{"n", 42}, IntCase{"nil", 0},
                          IntCase{"word", 0}, IntCase{"absent", 0}})
        EXPECT_EQ(Util::TryGetDictInt(dict, key), v) << key;
    EXPECT_EQ(Util::TryGetDictString(dict, "absent"), "");
    EXPECT_EQ(Util::TryGetDictString(dict, "nil"), "");
    EXPECT_EQ(Util::TryGetDictString(dict, "n"), "42");
    EXPECT_FLOAT_EQ(Util::TryGetDictFloat(dict, "f"), 1.25f);
    EXPECT_EQ(Util::TryGetDictFloat(dict, "word"), 0.0f);
    // Numbers and numeric text may be mixed in a list, but one unreadable element, as in "bad"
    // below, refuses the whole list instead of leaving a gap.
    EXPECT_EQ(Util::TryGetDictFloats(dict, "list"), (std::vector<float>{1.0f, 2.5f, 3.0f}));
    EXPECT_FALSE(Util::TryGetDictFloats(dict, "bad").has_value());
    // Text is not taken for a list, even when it looks like a number.
    EXPECT_FALSE(Util::TryGetDictFloats(dict, "text").has_value());
    EXPECT_FALSE(Util::TryGetDictFloats(dict, "nil").has_value());
    EXPECT_TRUE(Util::TryGetDictByDict(dict, "obj").has_value());
    EXPECT_FALSE(Util::TryGetDictByDict(dict, "list").has_value());
    EXPECT_EQ(Util::TryGetDictInt(json::array({1}), "x"), 0);  // not a dictionary at all
}

struct Config {
    int a = 0;
    std::string b;
    friend bool operator==(const Config&, const Config&) = default;
};
// Members missing from the JSON keep the defaults above. A member of the wrong type is still an
// error, which the export test relies on further down.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Config, a, b)

class DownloadHost : public engine::Component {};

TEST_F(UtilsTest, DownloadCallsExactlyOneCallback) {
    testsupport::TestHttpServer server;
    server.Respond("/ok", testsupport::ScriptedResponse::Reply(200, R"({"a": 3, "b": "x"})"));
    server.Respond("/bad", testsupport::ScriptedResponse::Reply(200, "{not json"));
    auto* host = engine::GameObject::Create("Host")->AddComponent<DownloadHost>();
    struct Outcome {
        int ok = 0, fail = 0;
        Config got;
    };
    auto run = [&](const std::string& url) {
        // Shared with both callbacks, so the counters stay valid if the coroutine still holds its
        // callbacks after run() has returned.
        auto out = std::make_shared<Outcome>();
        host->StartCoroutine(Util::DownloadTxt<Config>(
            url, [out](Config c) { ++out->ok, out->got = c; }, [out](std::string) { ++out->fail; }));
        // Frames are simulated but the server answers in real time, so each round sleeps a
        // millisecond. The limit of 2000 rounds ends the wait when no callback ever comes.
        for (int i = 0; i < 2000 && out->ok + out->fail == 0; ++i) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A few more frames give a wrong second callback the chance to show up in the counts.
        StepFrames(3);
        return *out;
    };
    Outcome ok = run(server.url("/ok"));
    EXPECT_EQ(ok.ok, 1);
    EXPECT_EQ(ok.fail, 0);
    EXPECT_EQ(ok.got, (Config{3, "x"}));
    Outcome bad = run(server.url("/bad"));
    EXPECT_EQ(bad.ok, 0);
    EXPECT_EQ(bad.fail, 1);
    // Covers a connection that cannot be made, as opposed to the answer with an unreadable body
    // above. Both have to end in the failure callback.
    Outcome down = run("http://127.0.0.1:1/none");
    EXPECT_EQ(down.ok, 0);
    EXPECT_EQ(down.fail, 1);
}

TEST_F(UtilsTest, DeveloperChannelsTakeStoredSwitchesAndColours) {
    engine::Prefs::SetInt("LogEnabled_Lumis", 0);
    engine::Prefs::SetString("LogColor_NONE", "123ABC");
    engine::Prefs::SetString("LogColor_Quano", "zzzzzz");  // not hex: the default stays
    // The settings are read once and then kept. Clearing the flag makes the next Log read the
    // values stored just above.
    MGDebug::settingsLoaded = false;
    MGDebug::Log(DevId::Peyro, "x");
    MGDebug::Log(DevId::Lumis, "hidden");
    MGDebug::Log(DevId::NONE, "y");
    MGDebug::Log(DevId::Quano, "z");
    // The lines are plain text; each channel keeps its colour for the screens that draw it.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find('<'), std::string::npos) << line.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "x"));
    EXPECT_FALSE(log.Contains("hidden"));
    EXPECT_TRUE(log.Contains("y"));
    EXPECT_TRUE(log.Contains("z"));
    EXPECT_EQ(MGDebug::logHexColors[DevId::Peyro], "77F80D");
    EXPECT_EQ(MGDebug::logHexColors[DevId::NONE], "123ABC");
    EXPECT_EQ(MGDebug::logHexColors[DevId::Quano], "00ABFF");
    // Passing true ignores the stored values: Lumis is still switched off in Prefs, yet its next
    // line is written and its colour is the default.
    MGDebug::LoadSettings(true);  // defaults: every channel on
    MGDebug::Log(DevId::Lumis, "shown");
    EXPECT_TRUE(log.Contains("shown"));
    EXPECT_EQ(MGDebug::logHexColors[DevId::Lumis], "FFAE00");
    // The flag is static, so it is cleared again to make a later Log load its own settings instead
    // of reusing these.
    MGDebug::settingsLoaded = false;
}

TEST_F(UtilsTest, ScreenLoggerOverlayStartsOverEveryFiftyLines) {
    // With the overlay off the message reaches the log, here as an error because of the second
    // argument, but adds nothing to the overlay text.
    BPDebug::LogMessage("quiet", true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "quiet"));
    ASSERT_NE(engine::GameObject::Find("ScreenLogger"), nullptr);
    EXPECT_EQ(BPDebug::Instance()->logMessage, "");
    BPDebug::SetOverlay(true);
    for (int i = 1; i <= 49; ++i) BPDebug::LogMessage("m" + std::to_string(i), false);
    // rfind with position 0 tests for a prefix: m1 is still the first line after 49 messages.
    EXPECT_EQ(BPDebug::Instance()->logMessage.rfind("\nm1\n", 0), 0u);
    // The fiftieth message empties the text before adding itself, so it stands alone with its
    // leading line break. The message sent while the overlay was off did not count.
    BPDebug::LogMessage("m50", false);
    EXPECT_EQ(BPDebug::Instance()->logMessage, "\nm50");
    // A false third argument replaces the text instead of adding a line, which is why there is no
    // line break in front.
    BPDebug::LogMessage("top", true, false);
    EXPECT_EQ(BPDebug::Instance()->logMessage, "top");
}

TEST_F(UtilsTest, FrameRateCounterShowsTheRealRate) {
    auto* go = engine::GameObject::Create("Fps");
    auto* text = go->AddComponent<engine::Text>();
    auto* fps = go->AddComponent<FPS_Counter>();
    // A quarter of a second is 15 simulated frames, long enough for the counter to publish its
    // first reading.
    StepSeconds(0.25f);
    EXPECT_EQ(fps->frameRate, 60.0f);
    EXPECT_EQ(text->text(), "FPS - 60");
    EXPECT_EQ(FPS_Counter::instance.get(), fps);
    // Slow motion does not change how many frames the device draws.
    engine::Time::SetTimeScale(0.5f);
    StepSeconds(0.5f);
    EXPECT_EQ(fps->frameRate, 60.0f);
    // Paused frames have no duration; the last rate stays.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(fps->frameRate, 60.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(UtilsTest, TimeStringsAndTextPatterns) {
    EXPECT_EQ(X::ToString_yyyyMMddHHmmss(*DateTime::FromParts(2026, 1, 5, 7, 8, 9)), "20260105070809");
    // The year is padded to four digits, so these strings sort in time order even for early years.
    EXPECT_EQ(X::ToString_yyyyMMddHHmmss(*DateTime::FromParts(999, 12, 31, 23, 59, 59)), "09991231235959");
    // The result is the whole tag followed by its value. Without a match both are empty strings,
    // so the caller can still index the pair.
    EXPECT_EQ(X::ReplaceRichTextVar("<speed=12>fast", "speed"), (std::vector<std::string>{"<speed=12>", "12"}));
    EXPECT_EQ(X::ReplaceRichTextVar("<size=3>x", "speed"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(X::ReplaceRichTextVar("<a.b=1>", "a.b")[1], "1");  // the name is literal text
    // The columns are text, allowed characters, replacement and expected result. A run of refused
    // characters becomes one replacement: "--" turns into a single "_", and the two-byte é
    // together with "!" into a single "?".
    const std::tuple<const char*, const char*, const char*, const char*> special[] = {
        {"a b--c", "0-9a-zA-Z_", "_", "a_b_c"},
        {"--x--", "0-9a-zA-Z_", "", "x"},
        {"Hé!", "a-zA-Z", "?", "H?"},
        {"keep", "z-a", "_", "keep"},  // a reversed range is refused
    };
    for (auto [text, allowed, to, want] : special) EXPECT_EQ(X::ReplaceSpecialChars(text, allowed, to), want) << text;
    EXPECT_EQ(X::ToLayer(1 << 9), 9);
    // An empty mask gives 0, which is also a valid layer number, so a caller who needs to tell
    // them apart has to test the mask first.
    EXPECT_EQ(X::ToLayer(0), 0);
}

TEST_F(UtilsTest, ShufflesReplayFromTheSeedAndKeepTheElements) {
    auto shuffled = [](uint32_t seed) {
        engine::Random::InitState(seed);
        std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
        X::Shuffle(v);
        return v;
    };
    auto a = shuffled(11);
    EXPECT_EQ(a, shuffled(11));
    EXPECT_NE(a, shuffled(12));
    // Comparing as multisets ignores the order and shows that no element was lost or doubled.
    EXPECT_EQ(std::multiset<int>(a.begin(), a.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    engine::Random::InitState(11);
    JsonData arr = JsonData::array({1, 2, 3, 4, 5, 6, 7, 8});
    JsonData copy = X::Shuffle(arr);
    EXPECT_EQ(arr, JsonData::array({1, 2, 3, 4, 5, 6, 7, 8}));  // without apply the input stays
    EXPECT_NE(copy, arr);
    // With apply set, the input itself is reordered and the returned value equals it.
    JsonData applied = X::Shuffle(arr, true);
    EXPECT_EQ(applied, arr);
    JsonData one = JsonData::array({1});
    EXPECT_EQ(X::Shuffle(one, true), JsonData::array({1}));
    // An object has no order to shuffle and comes back unchanged.
    JsonData obj = JsonData{{"a", 1}};
    EXPECT_EQ(X::Shuffle(obj, true), obj);
}

// JSON helpers on input of the wrong kind or shape: each rule from a fresh start.
struct JsonRule {
    const char* name;
    // A plain function pointer, so a rule's lambda cannot capture anything and builds its data
    // itself.
    void (*check)();
};

class JsonOnBadInput : public UtilsTest, public ::testing::WithParamInterface<JsonRule> {};

TEST_P(JsonOnBadInput, FallsBackOrLeavesTheDataAlone) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Rules, JsonOnBadInput,
    ::testing::Values(JsonRule{"conversions",
                               [] {
                                   // The values cover a fraction, a word, a flag in capitals, a
                                   // number in text that exceeds 32 bits, and null.
                                   JsonData num = 12.5, text = "abc", flag = "TRUE", big = "9000000000", nil;
                                   EXPECT_EQ(X::ToInt(num), 0);
                                   EXPECT_EQ(X::ToInt(text), 0);
                                   EXPECT_EQ(X::ToInt(nil), 0);
                                   EXPECT_FLOAT_EQ(X::ToFloat(num), 12.5f);
                                   EXPECT_EQ(X::ToFloat(text), 0.0f);
                                   EXPECT_TRUE(X::ToBool(flag));
                                   EXPECT_FALSE(X::ToBool(text));
                                   EXPECT_EQ(X::ToInt(big), 0);  // does not fit 32 bits
                                   EXPECT_EQ(X::ToLong(big), 9000000000LL);
                                   EXPECT_FALSE(X::ToArrayInt(text).has_value());
                                   EXPECT_EQ(X::GetIndexInRangeJson(5, text), -1);
                                   // 15 lies past 10 but not past "20", so the answer is index 1.
                                   // Text entries are compared as numbers, and a value that is no
                                   // list gives -1 above.
                                   EXPECT_EQ(X::GetIndexInRangeJson(15, JsonData::array({10, "20", 30})), 1);
                               }},
                      JsonRule{"objectKeys",
                               [] {
                                   JsonData obj = JsonData::parse(R"({"z": 1, "a": "2", "m": [1]})");
                                   EXPECT_EQ(X::GetKeyByIndex(obj, 0), "z");  // insertion order
                                   EXPECT_FALSE(X::GetKeyByIndex(obj, 3).has_value());
                                   EXPECT_FALSE(X::GetKeyByIndex(obj, -1).has_value());
                                   EXPECT_EQ(X::GetIndexByKey(obj, "m"), 2);
                                   EXPECT_FALSE(X::Remove(obj, "absent").has_value());
                                   // Remove hands back the value it took out. The key goes with
                                   // it, so together with the ignored RemoveAt two of the three
                                   // members remain.
                                   EXPECT_EQ(X::Remove(obj, "a"), JsonData("2"));
                                   X::RemoveAt(obj, 7);
                                   EXPECT_EQ(obj.size(), 2u);
                               }},
                      JsonRule{"listEdits",
                               [] {
                                   JsonData list = JsonData::array({"x", 1, "y"});
                                   X::RemoveString(list, "absent");
                                   EXPECT_EQ(list.size(), 3u);
                                   X::RemoveString(list, "y");
                                   EXPECT_EQ(list, JsonData::array({"x", 1}));
                                   EXPECT_EQ(X::IndexOf(list, JsonData("1")), -1);  // same value, other kind
                                   EXPECT_EQ(X::IndexOf(list, JsonData(1)), 1);
                                   X::AddUniqueString(list, "x");
                                   X::AddUniqueString(list, "w");
                                   EXPECT_EQ(list, JsonData::array({"x", 1, "w"}));
                                   // On a text value this looks for a substring, while on a list
                                   // it looks for an element.
                                   EXPECT_TRUE(X::ContainsString(JsonData("abcdef"), "cd"));
                                   EXPECT_FALSE(X::ContainsKey(list, "x"));
                               }},
                      JsonRule{"counters",
                               [] {
                                   JsonData counts = JsonData::object();
                                   counts["k"] = 3;
                                   // 3 - 3 reaches zero, and the last argument asks for the member
                                   // to be removed then. The returned sum is still 0.
                                   EXPECT_EQ(X::AddOrSetInt(counts, "k", -3, true), 0);
                                   EXPECT_FALSE(counts.contains("k"));
                                   // An absent member counts as 0 and the default step is 1.
                                   // Adding 0.5 on the next line makes it 1.5, so a stored integer
                                   // can become a fraction.
                                   EXPECT_EQ(X::AddOrSetInt(counts, "n"), 1);
                                   EXPECT_FLOAT_EQ(X::AddOrSetFloat(counts, "n", 0.5f), 1.5f);
                                   JsonData list = JsonData::array({"x", 1, "w"});
                                   EXPECT_EQ(X::AddOrSetInt(list, "k"), 0);  // an array has no members: left alone
                                   EXPECT_EQ(list.size(), 3u);
                               }},
                      JsonRule{"clonesAndRandomPicks",
                               [] {
                                   JsonData mixed =
                                       JsonData::parse(R"({"s": "t", "i": 2, "b": true, "o": {"x": 1}, "l": [1]})");
                                   JsonData shallow = X::CloneData(mixed);
                                   // A shallow clone keeps text, numbers and flags, drops the
                                   // nested object and list, and turns integers into floats. JSON
                                   // equality treats 2 and 2.0 as the same, so the type is checked
                                   // separately below.
                                   EXPECT_EQ(shallow, JsonData::parse(R"({"s": "t", "i": 2.0, "b": true})"));
                                   EXPECT_TRUE(shallow["i"].is_number_float());
                                   EXPECT_EQ(X::CloneData(mixed, true), mixed);
                                   EXPECT_EQ(X::CloneDataFull(mixed), mixed);
                                   EXPECT_EQ(X::GetRandomIndex(JsonData::array()), 0);
                                   EXPECT_TRUE(X::GetRandomElement(JsonData::array()).is_null());
                                   // One number is not a range and gives 0. In the next line both
                                   // ends are 4, one of them as text, so the draw can only be 4.
                                   EXPECT_EQ(MGUtils::Random2_JsonIntArray(JsonData::array({4})), 0);
                                   EXPECT_EQ(MGUtils::Random2_JsonIntArray(JsonData::array({"4", 4})), 4);
                               }}),
    testsupport::CaseName{});

TEST_F(UtilsTest, TransformsRectanglesAndTriggers) {
    auto* root = engine::GameObject::Create("Root");
    auto* body = engine::GameObject::Create("Body", root->transform());
    auto* gun = engine::GameObject::Create("Gun", body->transform());
    auto* muzzle = engine::GameObject::Create("Muzzle", gun->transform());
    // The path leaves out the parent it is measured from. With no parent given it runs up to the
    // scene root and includes it.
    EXPECT_EQ(X::GetPathToParent(muzzle->transform(), root->transform()), "Body/Gun/Muzzle");
    EXPECT_EQ(X::GetPathToParent(muzzle->transform(), nullptr), "Root/Body/Gun/Muzzle");
    // The last argument limits the steps upward: Body is one step below Root, but Gun would need
    // two and gets no path.
    EXPECT_EQ(X::GetPathToParent(body->transform(), root->transform(), 1), "Body");
    EXPECT_FALSE(X::GetPathToParent(gun->transform(), root->transform(), 1).has_value());
    EXPECT_FALSE(X::GetChildren(muzzle->transform()).has_value());

    body->transform()->SetLocalScale({2, 2, 2});
    // Gun sits under a scale of 2, so its local scale has to become 0.5 for a world scale of 1.
    // With the last argument set, Muzzle is adjusted to stay at its earlier world scale of 2.
    X::SetLossyScale(gun->transform(), {1, 1, 1}, true);
    EXPECT_NEAR(gun->transform()->lossyScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(muzzle->transform()->lossyScale().x, 2.0f, 1e-5f);  // the child kept its size
    EXPECT_EQ(gun->transform()->parent(), body->transform());

    auto* ui = engine::GameObject::Create("Panel");
    auto* rect = engine::RectTransform::Of(ui);
    // The four insets differ, so a swapped side or a wrong sign would show in one of the getters.
    X::SetLeftRightTopBottom(rect, 1, 2, 3, 4);
    EXPECT_FLOAT_EQ(X::GetLeft(rect), 1);
    EXPECT_FLOAT_EQ(X::GetRight(rect), 2);
    EXPECT_FLOAT_EQ(X::GetTop(rect), 3);
    EXPECT_FLOAT_EQ(X::GetBottom(rect), 4);

    // The tangents start at 5, a value neither curve helper writes, so a tangent that was skipped
    // would be noticed.
    AnimationCurve curve{{{0, 0, 5, 5}, {1, 1, 5, 5}}};
    X::EaseIn(curve);
    EXPECT_EQ(curve.keys[0].outTangent, 2.0f);
    EXPECT_EQ(curve.keys[1].inTangent, 0.0f);
    AnimationCurve single{{{0, 0, 5, 5}}};
    X::EaseOut(single);  // a missing second key is skipped
    EXPECT_EQ(single.keys[0].inTangent, 0.0f);

    int hits = 0;
    MGUtils::AddTriggerListener(ui, engine::EventTriggerType::PointerDown, [&] { ++hits; });
    MGUtils::AddTriggerListener<int>(ui, engine::EventTriggerType::PointerDown, [&](int v) { hits += v; }, 10);
    X::AttachEventTrigger(ui, [&] { ++hits; });
    auto triggers = ui->GetComponents<engine::EventTrigger>();
    ASSERT_EQ(triggers.size(), 2u);  // a new component per listener; attach reuses the first
    engine::PointerEventData data;
    for (auto* t : triggers) t->OnPointerDown(data);
    // One press reaches three listeners on two components: 1 from the first, 10 from the one with
    // an argument, and 1 from the attached one.
    EXPECT_EQ(hits, 12);
}

TEST_F(UtilsTest, SceneSearchesAndReplacement) {
    auto* a = engine::GameObject::Create("A");
    auto* hidden = engine::GameObject::Create("Hidden", a->transform());
    hidden->AddComponent<BPDebug>();
    // Inactive objects have to be found too, while the one moved out of the scene by
    // DontDestroyOnLoad must be left out. BPDebug merely serves as a component to search for.
    hidden->SetActive(false);
    auto* kept = engine::GameObject::Create("Kept");
    kept->AddComponent<BPDebug>();
    engine::DontDestroyOnLoad(kept);
    auto found = MGUtils::FindSceneObjectsOfTypeAll<BPDebug>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), hidden);

    auto* slot = engine::GameObject::Create("Old", a->transform());
    slot->transform()->SetLocalPosition({1, 2, 0});
    auto* fresh = engine::GameObject::Create("New");
    engine::Transform* ref = slot->transform();
    // The reference is passed in and redirected to the new transform, which takes over the old
    // one's parent and local position. The old object is switched off, not destroyed, so it can
    // still be read below.
    MGUtils::ReplaceTransformRef(ref, fresh->transform());
    EXPECT_EQ(ref, fresh->transform());
    EXPECT_EQ(fresh->transform()->parent(), a->transform());
    EXPECT_EQ(fresh->transform()->localPosition(), engine::Vector3(1, 2, 0));
    EXPECT_FALSE(slot->activeSelf());

    enum class E { A = 1, B = 5 };
    // The index is a position in the given list, not the enum's value: position 1 holds B, whose
    // value is 5.
    EXPECT_EQ(MGUtils::GetEnumValueByIndex<E>(1, {E::A, E::B}), E::B);
    EXPECT_FALSE(MGUtils::GetEnumValueByIndex<E>(2, {E::A, E::B}).has_value());

    int completed = 0;
    auto tween = engine::tween::DOMoveX(a->transform(), 5.0f, 1.0f).OnComplete([&] { ++completed; });
    MGUtils::KillTween(tween);
    MGUtils::KillTween(tween);  // a dead tween is left alone
    // Runs past the tween's one-second length, so a tween that was still alive would have moved
    // the object and called its completion by now.
    StepSeconds(1.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(a->transform()->position().x, 0.0f);
}

TEST_F(UtilsTest, ExportRefusesNamesThatLeaveItsFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("voidrush-export-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // A link that leads out of the folder, so that "link/x.json" would land elsewhere although its
    // text contains no "..".
    fs::create_symlink(fs::temp_directory_path(), dir / "link");
    VASKPlugins::BPJsonUtil::SetExportFolder(dir);
    // Separators of both kinds, absolute paths and drive prefixes are refused. So is "a..json",
    // which would stay inside: the rule is stricter than it needs to be for that name.
    for (const char* bad : {"", ".", "..", "../x.json", "sub/x.json", "sub\\x.json", "/etc/passwd", "a..json",
                            "link/x.json", "c:x.json"}) {
        EXPECT_FALSE(VASKPlugins::BPJsonUtil::ExportTemplateJson(bad, Config{1, "a"})) << bad;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused file name"));
    ASSERT_TRUE(VASKPlugins::BPJsonUtil::ExportTemplateJson("level.json", Config{1, "a"}));
    ASSERT_TRUE(VASKPlugins::BPJsonUtil::ExportTemplateJson("level.json", Config{2, "b"}));  // replaced
    // The three entries are sub, link and level.json, so neither a refused name nor a temporary
    // file has been left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    std::ifstream in(dir / "level.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(VASKPlugins::BPJsonUtil::JsonToObject<Config>(text), (Config{2, "b"}));
    EXPECT_FALSE(VASKPlugins::BPJsonUtil::JsonToObject<Config>("{oops").has_value());
    // The text is valid JSON but its member has the wrong type, and that too must give an empty
    // result, not an exception.
    EXPECT_FALSE(VASKPlugins::BPJsonUtil::JsonToObject<Config>(R"({"a": "text"})").has_value());
    // The export folder is static, so it is cleared before the directory it points to is removed.
    // remove_all deletes the link itself and does not follow it.
    VASKPlugins::BPJsonUtil::SetExportFolder({});
    fs::remove_all(dir);
}

TEST_F(UtilsTest, DeviceBridgeAnswersFromLocalSettings) {
    // The plugin's state is static. It is reset here to start from known values and again at the
    // end so that nothing carries over.
    platform::android::NativePlugin::Reset();
    platform::android::NativePlugin::SetInstalledPackages({"com.example.other"});
    EXPECT_TRUE(PackageUtils::CheckInstalled("com.example.other"));
    EXPECT_FALSE(PackageUtils::CheckInstalled("com.example.none"));
    EXPECT_TRUE(QueltAPI::isAppInstalled("com.example.other"));
    EXPECT_FALSE(QueltAPI::getAccountName().has_value());
    platform::android::NativePlugin::SetAccountName("pilot@example.com");
    // The account name is the part of the address before the "@".
    EXPECT_EQ(QueltAPI::getAccountName(), "pilot");
    engine::Device::SetSystemLanguage(engine::SystemLanguage::Vietnamese);
    EXPECT_EQ(QueltAPI::getLanguage(), 1);
    engine::Device::SetSystemLanguage(engine::SystemLanguage::German);
    EXPECT_EQ(QueltAPI::getLanguage(), 0);
    QueltAPI::compose("+123456", "secret text");
    // The number and the text of a message are personal, so neither may appear in the log.
    EXPECT_FALSE(log.Contains("secret text"));
    EXPECT_FALSE(log.Contains("+123456"));
    EXPECT_TRUE(QueltAPI::CallStatic("toast", {"hello"}));
    EXPECT_EQ(platform::android::NativePlugin::lastToast(), "hello");
    // An unknown method name is reported through the return value, so callers can test for it.
    EXPECT_FALSE(QueltAPI::CallStatic("noSuchMethod", {}));
    platform::android::NativePlugin::Reset();
}

TEST_F(UtilsTest, PictureSwitcherSlotsSkinsAndChildren) {
    // The sprite measures 1.2 by 0.8 units and is expected to come out as 120 by 80 below, which
    // is 100 pixels per unit.
    auto sprite = std::make_shared<engine::Sprite>(engine::Sprite{"ship1", {1.2f, 0.8f}});
    auto* go = engine::GameObject::Create("Icon");
    auto* image = go->AddComponent<engine::Image>();
    auto* change = go->AddComponent<ImageChange>();
    change->listSprite = {nullptr, sprite};
    auto* child = engine::GameObject::Create("Child", go->transform());
    auto* childImage = child->AddComponent<engine::Image>();
    auto* childChange = child->AddComponent<ImageChange>();
    // The child's slots are in reverse order. One index therefore hides one image and shows the
    // other, which proves that both were reached.
    childChange->listSprite = {sprite, nullptr};

    // An empty slot switches the image off instead of showing a blank one. Index 0 is empty for
    // the parent and holds the sprite for the child.
    change->ChangeAll(0, true);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(childImage->spriteName(), "ship1");
    change->ChangeImageUI(1, true);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->spriteName(), "ship1");
    EXPECT_NEAR(image->rectTransform()->sizeDelta().x, 120.0f, 1e-3f);
    EXPECT_NEAR(image->rectTransform()->sizeDelta().y, 80.0f, 1e-3f);
    change->ChangeImageUI(5, false);  // no such slot: nothing changes
    EXPECT_TRUE(image->enabled());

    // Ship 3 takes its slot from this static field. Slot 1 is empty for the child, so its image
    // goes off, and the field is put back to 0 afterwards.
    ItemManager::indexSkinSpaceship3 = 1;
    change->UpdateSkinSpaceship(3);
    EXPECT_FALSE(childImage->enabled());
    change->UpdateSkinSpaceship(0);
    change->UpdateSkinSpaceship(11);
    EXPECT_FALSE(childImage->enabled());
    ItemManager::indexSkinSpaceship3 = 0;

    // With a skin controller the change goes to it alone.
    auto* skin = engine::GameObject::Create("Skin")->AddComponent<DownloadHost>();
    int skinIndex = -1;
    skin->RegisterHandler("ChangeSkin", [&](const engine::MessageArg& a) { skinIndex = std::get<int>(a); });
    change->mgSkin = skin;
    // Without the controller, slot 0 would switch the parent's image off and the child's on. Both
    // stay as they were, and the index arrives in the ChangeSkin message instead.
    change->ChangeAll(0, true);
    EXPECT_EQ(skinIndex, 0);
    EXPECT_TRUE(image->enabled());
    EXPECT_FALSE(childImage->enabled());
}

TEST_F(UtilsTest, SmallHelpers) {
    auto* parent = engine::GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* obj = engine::GameObject::Create("O", parent->transform());
    obj->transform()->SetLocalPosition({1, 0, 0});
    MGData_Transform snap(obj->transform());
    auto* other = engine::GameObject::Create("Other");
    snap.SetData(other->transform(), false);
    // The snapshot restores the world position, 10 + 2 * 1 = 12, but the local scale of 1, not the
    // world scale of 2 that comes from the parent.
    EXPECT_EQ(other->transform()->position(), engine::Vector3(12, 0, 0));
    EXPECT_EQ(other->transform()->localScale(), engine::Vector3(1, 1, 1));

    EXPECT_FALSE(GameObjectExtensions::GetActive(nullptr));
    parent->SetActive(false);
    // The object's own switch is still on. It counts as inactive because its parent is off.
    EXPECT_FALSE(GameObjectExtensions::GetActive(obj));

    auto* host = engine::GameObject::Create("Host")->AddComponent<DownloadHost>();
    CoroutineWithData<int> data(host, [](CoroutineWithData<int>::Slot slot) -> engine::Routine {
        *slot = 1;
        co_await engine::WaitForSeconds{0.5f};
        *slot = 2;
    });
    // The routine runs up to its first wait during construction, so a first result is there before
    // any frame is stepped.
    EXPECT_EQ(data.result(), 1);
    StepSeconds(0.6f);
    EXPECT_EQ(data.result(), 2);
    EXPECT_FALSE(engine::Routines::IsRunning(data.coroutine()));

    ItemManager::isPvpFullSkill = true;
    EXPECT_EQ(RoomManager::CalcCPRange(), 6);
    // The flag is static and is put back so that later tests do not run with full skills.
    ItemManager::isPvpFullSkill = false;
}

}  // namespace
