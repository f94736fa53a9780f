// Player names shortened for a row or a card are cut by letters: a name in any script keeps whole
// letters, and the tournament's all-time row and the match card cut the way the boards do.
#include <gtest/gtest.h>

#include <string>

#include "competitions/boards/BoardText.h"
#include "competitions/tournament/TournamentScreens.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "pvp/PvPPlayerCards.h"
#include "support/EngineTest.h"

namespace {

class NameCut : public testsupport::EngineTest {};

TEST_F(NameCut, ANameKeepsWholeLettersAtAnyLength) {
    struct Case {
        const char* name;
        size_t letters;
        const char* shown;
    };
    const Case cases[] = {
        {"AVeryLongPilotName", 10, "AVeryLongP"},
        {"Short", 10, "Short"},
        {"", 10, ""},
        {"Phạm Đức Anh Tuấn", 10, "Phạm Đức A"},
        {"Phạm Đức Anh", 6, "Phạm Đ"},
        {"日本語のなまえです長い", 10, "日本語のなまえです長"},
        {"🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀", 10, "🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boards::Cut(c.name, c.letters), c.shown);
    }
    EXPECT_EQ(PvPPlayerProfile::SubStringName("Phạm Đức Anh Tuấn"), "Phạm Đức A") << "the match card";
}

TEST_F(NameCut, TheTournamentsAllTimeRowShowsAndKeepsTheCutName) {
    auto* row = engine::GameObject::Create("Row")->AddComponent<TourTopUserRankItem>();
    row->nickName = engine::GameObject::Create("Name", row->transform())->AddComponent<engine::Text>();
    TopPlayerInfo record;
    record.nickname = "Phạm Đức Anh Tuấn";
    row->SetRecord(record, 4);
    EXPECT_EQ(row->nickName->text(), "Phạm Đức A");
    EXPECT_EQ(record.nickname, "Phạm Đức A") << "the cached board holds the shortened name";
}

}  // namespace
