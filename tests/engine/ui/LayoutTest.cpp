#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiFixture.h"

namespace {

using namespace engine;

class Layout : public uitest::UiTest {
protected:
    // A 500 x 100 row with three children 50, 60 and 70 wide and 30 high, and between them an
    // inactive child and one that ignores layout.
    void SetUp() override {
        UiTest::SetUp();
        row = Element("Row", canvas, {500, 100});
        group = row->AddComponent<HorizontalLayoutGroup>();
        group->SetPadding({10, 10, 5, 5});
        group->SetSpacing(20);
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        items.push_back(RectTransform::Of(Element("A", row, {50, 30})));
        Element("Hidden", row, {999, 30})->SetActive(false);
        items.push_back(RectTransform::Of(Element("B", row, {60, 30})));
        Element("Floating", row, {999, 30})->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        items.push_back(RectTransform::Of(Element("C", row, {70, 30})));
    }

    std::vector<Vector2> Positions() const {
        std::vector<Vector2> out;
        for (auto* rt : items) out.push_back(rt->anchoredPosition());
        return out;
    }

    GameObject* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(Layout, HorizontalGroupPlacesActiveChildrenWithPaddingAndSpacing) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetComponent<RectTransform>());
    // Anchored at the row's top-left, centre pivots: x = inset + width / 2, y = -(top + height / 2).
    EXPECT_EQ(Positions(), (std::vector<Vector2>{{35, -20}, {110, -20}, {195, -20}}));
    EXPECT_EQ(items[0]->transform()->localPosition(), Vector3(-250 + 35, 50 - 20, 0));
    EXPECT_EQ(items[2]->rect().size(), Vector2(70, 30));

    // Centred: the 220-wide run and the 30-high children sit in the middle of the padded box.
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetComponent<RectTransform>());
    EXPECT_EQ(Positions(), (std::vector<Vector2>{{165, -50}, {240, -50}, {325, -50}}));
}

TEST_F(Layout, ControlledChildrenShareTheSpaceAndAFitterWrapsTheGroup) {
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(true);
    items[1]->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetComponent<RectTransform>());
    // 480 inner width less 40 of spacing; B prefers 100, the 340 left over is split evenly.
    EXPECT_FLOAT_EQ(items[0]->rect().width, 340.0f / 3.0f);
    EXPECT_FLOAT_EQ(items[1]->rect().width, 100.0f + 340.0f / 3.0f);

    group->SetChildForceExpandWidth(false);
    auto* fitter = row->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->GetComponent<RectTransform>());
    // Children without a preferred width get 0: the row is padding + 100 + spacing.
    EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->rect().width, 10 + 0 + 20 + 100 + 20 + 0 + 10);
}

TEST_F(Layout, RebuildsAfterLateUpdateWhenChildrenChange) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(items[2]->anchoredPosition().x, 195.0f);
    // A child moved by hand stays put while nothing else changes.
    items[0]->SetAnchoredPosition({0, 0});
    StepFrames(1);
    EXPECT_EQ(items[0]->anchoredPosition(), Vector2(0, 0));

    row->transform()->Find("Hidden")->gameObject()->SetActive(true);
    StepFrames(1);
    // A: 10..60, Hidden: 80..1079, B from 1099.
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition().x, 35.0f);
    EXPECT_FLOAT_EQ(items[1]->anchoredPosition().x, 1099.0f + 30.0f);
}

TEST_F(Layout, AFitterSizesALabelToItsShownText) {
    auto* label = Element("Message", canvas)->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("<b>Hi</b> th\xC3\xA9re");  // 8 characters shown, tags and UTF-8 bytes aside
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    StepFrames(1);
    EXPECT_EQ(label->rectTransform()->rect().size(), Vector2(8 * 10, 20));

    label->SetText("Hi\nthere, pilot");  // the automatic pass follows the text
    StepFrames(1);
    EXPECT_EQ(label->rectTransform()->rect().size(), Vector2(12 * 10, 2 * 20));
}

TEST_F(Layout, GridFillsRowsOfFixedColumnCount) {
    auto* panel = Element("Grid", canvas, {300, 300});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(RectTransform::Of(Element("Cell", panel, {1, 1})));
    auto* fitter = panel->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetComponent<RectTransform>());

    EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->rect().height, 3 * 50 + 2 * 10);
    EXPECT_EQ(cells[1]->anchoredPosition(), Vector2(110 + 50, -25));
    EXPECT_EQ(cells[4]->anchoredPosition(), Vector2(50, -(120 + 25)));
    EXPECT_EQ(cells[4]->rect().size(), Vector2(100, 50));
}

}  // namespace
