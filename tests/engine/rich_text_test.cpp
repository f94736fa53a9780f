// Which parts of a label's text are rich-text tags: what is shown, and what the size estimate
// counts, for well-formed, broken and hostile markup.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace {

using engine::Text;

class RichText : public testsupport::EngineTest {
protected:
    Text* Label(const std::string& text, bool rich = true) {
        auto* label = engine::GameObject::Create("Label")->AddComponent<Text>();
        label->SetFontSize(10);
        label->SetSupportRichText(rich);
        label->SetText(text);
        return label;
    }
};

struct Case {
    const char* text;
    const char* shown;
};

TEST_F(RichText, OnlyKnownTagsAreHidden) {
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b>", "bold"},
        {"<i>x</i><b>y</b>", "xy"},
        {"<size=20>big</size>", "big"},
        {"<color=#ff0000ff>red</color>", "red"},
        {"<material=2>m</material><quad=1>", "m"},
        // Names in any letter case.
        {"Collect <Color=#13FF00FF>Star Shard</Color>", "Collect Star Shard"},
        {"<B>x</B><SIZE=3>y</Size>", "xy"},
        {"</b>closing only", "closing only"},
        // A name that merely starts like a tag, or an unknown tag, is text.
        {"<bold>x</bold>", "<bold>x</bold>"},
        {"<sizes=2>x", "<sizes=2>x"},
        {"<colour=red>x", "<colour=red>x"},
        {"<>", "<>"},
        {"</>", "</>"},
        {"<=b>", "<=b>"},
        // The tag ends at the first '>' after its '<', whatever lies between.
        {"<color=<b>x", "x"},
        {"<b<b>x", "<bx"},
        {"<<b>>", "<>"},
        // No closing '>' at all: everything is shown.
        {"<b", "<b"},
        {"a<b c<i d", "a<b c<i d"},
        {"<<<<", "<<<<"},
        {"<b>x<i", "x<i"},
        // '>' on its own is text.
        {"a > b <b>c", "a > b c"},
        {">>><b>", ">>>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Label(c.text)->visibleText(), c.shown) << "text: " << c.text;
        EXPECT_EQ(Label(c.text, false)->visibleText(), c.text) << "tags off: " << c.text;
    }
}

TEST_F(RichText, LongMarkupWithoutAnEndIsShownWhole) {
    // Many '<' before one late '>' (or none): each '<' must not claim a tag it has no name for.
    const std::string opens(20000, '<');
    EXPECT_EQ(Label(opens)->visibleText(), opens);
    EXPECT_EQ(Label(opens + ">")->visibleText(), opens + ">");
    EXPECT_EQ(Label(opens + "b>")->visibleText(), std::string(19999, '<'));
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "<b>x</b><color";
    EXPECT_EQ(Label(many)->visibleText().substr(0, 8), "x<colorx");
    // The width estimate skips the same tags the shown text does: 5 characters at font size 10.
    EXPECT_FLOAT_EQ(Label("<color=<<<<b>hello</color>")->preferredWidth(), 5 * 5.0f);
}

}  // namespace

namespace {

// The log reads markup the same way and writes what a label would show: plain lines, with a
// '<' that opens no known tag kept as it is.
TEST_F(RichText, LogLinesArePlainText) {
    log.Clear();
    engine::Log::Info("<color=#FFAE00>levelPaths: 3</color>");
    engine::Log::Warning("<b>half</b> of <size=20>it</size>");
    engine::Log::Error("a < b and <unknown> stay");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "levelPaths: 3");
    EXPECT_EQ(log.lines()[1].text, "half of it");
    EXPECT_EQ(log.lines()[2].text, "a < b and <unknown> stay");
}

}  // namespace
