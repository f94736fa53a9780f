/*
 * Exercises the interface controls the way a player would, through driver helpers that click,
 * drag, toggle and type, and also through their setters. The tests build their controls under the
 * fixture's canvas and, where notifications matter, attach listeners that log into local
 * variables. They then compare the control's state, the helper's returned bool and the exact log.
 * The order of steps matters within a test, because later expectations build on the value, limit
 * or group state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/UiDriver.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine;
using testsupport::Click;

class Controls : public uitest::UiTest {};

TEST_F(Controls, ButtonClickHonoursEverythingATouchWould) {
    // One way of altering the scene between building the button and clicking it. The flag serves
    // twice: as the result expected from the click helper and as the listener count, 1 or 0.
    struct Case {
        const char* name;
        std::function<void(GameObject* panel, Button* button)> setup;
        bool clicks;
    };
    const std::vector<Case> cases = {
        {"plain", [](GameObject*, Button*) {}, true},
        {"not interactable", [](GameObject*, Button* b) { b->SetInteractable(false); }, false},
        {"component disabled", [](GameObject*, Button* b) { b->SetEnabled(false); }, false},
        {"object inactive", [](GameObject*, Button* b) { b->gameObject()->SetActive(false); }, false},
        {"parent inactive", [](GameObject* p, Button*) { p->SetActive(false); }, false},
        {"group not interactable",
         [](GameObject* p, Button*) { p->AddComponent<CanvasGroup>()->SetInteractable(false); }, false},
        {"group blocks no touches",
         [](GameObject* p, Button*) { p->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, false},
        {"disabled group has no say",
         [](GameObject* p, Button*) {
             // The group is locked before it is disabled, so the click can only succeed if a
             // disabled group's settings are left out of the decision.
             auto* g = p->AddComponent<CanvasGroup>();
             g->SetInteractable(false);
             g->SetEnabled(false);
         },
         true},
        {"inner group ignores the locked outer one",
         [](GameObject* p, Button* b) {
             // The panel's group is locked, but the button carries a group of its own that stops
             // the search there, so the outer lock never reaches it.
             p->AddComponent<CanvasGroup>()->SetInteractable(false);
             b->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         true},
        {"graphic not a raycast target",
         [](GameObject*, Button* b) { b->GetComponent<Image>()->SetRaycastTarget(false); }, false},
        {"canvas disabled", [](GameObject* p, Button*) { p->transform()->parent()->GetComponent<Canvas>()->SetEnabled(false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* panel = Element("Panel", canvas);
        auto* button = Control<Button>("Button", panel);
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        c.setup(panel, button);
        EXPECT_EQ(Click(button), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        // Removed at once because no frame runs between cases: the old button would otherwise
        // still sit at the same spot when the next one is clicked.
        DestroyImmediate(panel);
        // The canvas outlives the panel, so a case that disabled it must be undone here to keep
        // the cases independent of their order.
        canvas->GetComponent<Canvas>()->SetEnabled(true);
    }
}

TEST_F(Controls, FindButtonFollowsAPathAndAClickReachesEventTriggersToo) {
    GameObject* panel = Element("Panel", canvas);
    auto* button = Control<Button>("Play", Element("Row", panel));
    // The path names each level below the canvas. Leaving out "Row" finds nothing, even though the
    // button is deeper in the same panel.
    EXPECT_EQ(testsupport::FindButton(canvas, "Panel/Row/Play"), button);
    EXPECT_EQ(testsupport::FindButton(canvas, "Panel/Play"), nullptr);

    std::vector<std::string> events;
    auto* trigger = button->gameObject()->AddComponent<EventTrigger>();
    trigger->AddEntry(EventTriggerType::PointerDown).callback.AddListener([&](PointerEventData&) { events.push_back("down"); });
    trigger->AddEntry(EventTriggerType::PointerUp).callback.AddListener([&](PointerEventData&) { events.push_back("up"); });
    button->onClick.AddListener([&] { events.push_back("click"); });
    EXPECT_TRUE(Click(button));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Controls, ToggleGroupKeepsExactlyOneOnUnlessSwitchOffIsAllowed) {
    auto* group = Element("Tabs", canvas)->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> changes;
    for (const char* name : {"A", "B", "C"}) {
        auto* t = Control<Toggle>(name, group->gameObject());
        t->SetGroup(group);
        // The name is captured by value since the loop variable is gone when the listener runs;
        // the log is captured by reference because it outlives the loop.
        t->onValueChanged.AddListener([&changes, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    StepFrames(1);  // the group's Start turns the first one on
    EXPECT_TRUE(tabs[0]->isOn());
    // Drops whatever was reported while the group started up, so the next log holds only the
    // switch from A to C.
    changes.clear();

    EXPECT_TRUE(testsupport::SetToggle(tabs[2], true));
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_FALSE(tabs[1]->isOn());
    // A is turned off and reported before C's listener hears of the change. B was already off and
    // reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "C+"}));

    changes.clear();
    EXPECT_FALSE(testsupport::SetToggle(tabs[2], false)) << "the last one on stays on";
    EXPECT_TRUE(tabs[2]->isOn());
    // Listeners are still told the value after a refused switch-off, so they can hear "on" twice
    // in a row without an "off" between.
    EXPECT_EQ(changes, (std::vector<std::string>{"C+"}));

    group->SetAllowSwitchOff(true);
    EXPECT_TRUE(testsupport::SetToggle(tabs[2], false));
    EXPECT_FALSE(group->AnyTogglesOn());

    tabs[1]->gameObject()->SetActive(false);  // an inactive toggle leaves the group
    tabs[0]->SetIsOn(true);
    // B is on but inactive, so it neither turns A off nor appears among the active toggles.
    tabs[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{tabs[0]}));
}

TEST_F(Controls, SliderClampsRoundsAndReportsOnlyChanges) {
    auto* slider = Control<Slider>("Volume", canvas);
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    slider->SetMaxValue(10.0f);

    // The drag aims past the end of the 0 to 10 range: 12 is clamped to 10, and the drag still
    // counts as done.
    EXPECT_TRUE(testsupport::Drag(slider, 12.0f));
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    slider->SetValue(10.0f);  // unchanged: not reported
    slider->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    slider->SetWholeNumbers(true);
    slider->SetValue(2.5f);  // half goes to the even neighbour
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    slider->SetValue(3.5f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    slider->SetMaxValue(3.0f);  // a narrower range pulls the value in
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // One entry per real change: the drag gives 10, the repeated 10 nothing, -3 gives 0, then 2.5
    // and 3.5 round to 2 and 4. Lowering the maximum reports as well, giving 3.
    EXPECT_EQ(reported, (std::vector<float>{10.0f, 0.0f, 2.0f, 4.0f, 3.0f}));

    slider->SetInteractable(false);
    EXPECT_FALSE(testsupport::Drag(slider, 1.0f));
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(Controls, InputFieldAppliesLimitAndContentRules) {
    auto* field = Control<InputField>("Amount", canvas);
    auto* label = Element("Text", field->gameObject())->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    std::vector<std::string> changes, ended;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    // The minus is accepted only at the start, and "a", the second minus and the point are
    // dropped. "-123" then fills the limit of four, so 4 and 5 are dropped too. Listeners hear
    // once per accepted character.
    EXPECT_TRUE(testsupport::Type(field, "-1a2-.345"));
    EXPECT_EQ(field->text(), "-123");
    EXPECT_EQ(label->text(), "-123");
    EXPECT_EQ(changes, (std::vector<std::string>{"-", "-1", "-12", "-123"}));
    EXPECT_TRUE(testsupport::EndEdit(field));
    EXPECT_FALSE(testsupport::EndEdit(field)) << "not being edited any more";
    EXPECT_EQ(ended, (std::vector<std::string>{"-123"}));

    field->SetText("98x7654");  // code goes through the same rules
    // Rejected characters don't use up the limit: "x" goes first, then four digits are kept.
    // Cutting to four first would leave only "987".
    EXPECT_EQ(field->text(), "9876");

    field->SetContentType(InputField::ContentType::Name);
    // Zero means no limit: the name typed below comes out 11 characters long.
    field->SetCharacterLimit(0);
    field->SetText("");
    // The leading space, the doubled space and the digit are dropped. Letters are capitalised at
    // the start of a word and lowered elsewhere, and the one after the apostrophe counts as inside
    // the word.
    EXPECT_TRUE(testsupport::Type(field, " jOHN  o'neil2"));
    EXPECT_EQ(field->text(), "John O'neil");

    field->SetInteractable(false);
    EXPECT_FALSE(testsupport::Type(field, "x"));
    EXPECT_EQ(field->text(), "John O'neil");
}

TEST_F(Controls, ImageFillAmountIsClampedAndNativeSizeUsesTheSprite) {
    auto* image = Element("Bar", canvas)->AddComponent<Image>();
    for (auto [in, out] : std::vector<std::pair<float, float>>{{-0.5f, 0.0f}, {0.25f, 0.25f}, {7.0f, 1.0f}}) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out) << in;
    }
    // NaN fails every ordered comparison, so plain bounds checks can let it through. The amount
    // must still read 1, which is also what the loop left behind.
    image->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    image->SetNativeSize();  // no sprite size known: nothing changes
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(100, 100));
    // A sprite given by name brings its size along, and that size is used unscaled: 64 by 32.
    image->SetSprite("icon_gold", Vector2{64, 32});
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(64, 32));

    Sprite ship;
    ship.name = "ship_3";
    ship.size = {2.0f, 1.5f};  // world units at 100 pixels each
    image->SetSprite(std::make_shared<const Sprite>(ship));
    image->SetNativeSize();
    EXPECT_EQ(image->spriteName(), "ship_3");
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(200, 150));
}

}  // namespace
