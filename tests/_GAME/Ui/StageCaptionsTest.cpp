#include <gtest/gtest.h>

#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "support/GameWorld.h"

using GAME::Ui::UIFeature;
using testsupport::GameWorld;

namespace {

float ScaleOf(const platform::Ref<platform::GameObject>& caption) { return caption->transform().localScale.x; }
bool Shown(const platform::Ref<platform::GameObject>& caption) { return caption->activeSelf(); }

// The authored timing of the scene: a caption waits 1 s and grows or shrinks over 0.5 s.
TEST(StageCaptions, EachStageCaptionPopsInAfterTheDelayAndReplacesTheOneBefore) {
    GameWorld world;
    world.Frames(1);
    auto& ui = world.Feature<UIFeature>();
    ASSERT_FLOAT_EQ(ui.ChangeStageDelay, 1.0f);
    ASSERT_FLOAT_EQ(ui.GuideScaleTime, 0.5f);
    world.Frames(1); // the level spawns in this frame
    ASSERT_TRUE(world.Feature<GAME::Level::LevelFeature>().currentLevel);
    EXPECT_FALSE(Shown(ui.FirstStageGO));

    world.Seconds(0.9f);
    EXPECT_FALSE(Shown(ui.FirstStageGO));
    world.Seconds(0.2f);
    EXPECT_TRUE(Shown(ui.FirstStageGO));
    EXPECT_LT(ScaleOf(ui.FirstStageGO), 1.0f); // growing
    world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(ui.FirstStageGO), 1.0f);

    ui.SetSecondStageGuideEvent.Invoke();
    world.Seconds(0.6f);
    EXPECT_FLOAT_EQ(ScaleOf(ui.FirstStageGO), 0.0f); // shrunk, still there until the delay ends
    EXPECT_TRUE(Shown(ui.FirstStageGO));
    world.Seconds(0.5f);
    EXPECT_FALSE(Shown(ui.FirstStageGO));
    EXPECT_TRUE(Shown(ui.SecondStageGO));
    world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(ui.SecondStageGO), 1.0f);

    ui.SetThirdStageGuideEvent.Invoke();
    world.Seconds(1.05f);
    EXPECT_FALSE(Shown(ui.SecondStageGO));
    EXPECT_TRUE(Shown(ui.ThirdStageGO));
    // It started growing 1 s after the call; it starts shrinking 6 s after that.
    world.Seconds(5.9f);
    EXPECT_FLOAT_EQ(ScaleOf(ui.ThirdStageGO), 1.0f);
    world.Seconds(0.7f);
    EXPECT_FLOAT_EQ(ScaleOf(ui.ThirdStageGO), 0.0f);
    EXPECT_TRUE(Shown(ui.ThirdStageGO));
}

TEST(StageCaptions, ASpawnHidesEveryCaptionAndTheDragHintGoesWithTheFirstPan) {
    GameWorld world;
    world.Frames(2);
    auto& ui = world.Feature<UIFeature>();
    ui.SetThirdStageGuideEvent.Invoke();
    world.Seconds(2.0f);
    ASSERT_TRUE(Shown(ui.ThirdStageGO));

    world.Feature<GAME::Level::LevelFeature>().RestartLevelEvent.Invoke();
    EXPECT_FALSE(Shown(ui.FirstStageGO));
    EXPECT_FALSE(Shown(ui.ThirdStageGO));
    world.Seconds(1.1f);
    EXPECT_TRUE(Shown(ui.FirstStageGO));

    EXPECT_TRUE(ui.DragToStartText->Text->gameObject().activeSelf());
    ui.HideDragAndDropTextEvent.Invoke();
    EXPECT_FALSE(ui.DragToStartText->Text->gameObject().activeSelf());
    EXPECT_TRUE(ui.LevelNameText->Text->gameObject().activeSelf());
    world.Feature<GAME::Level::LevelFeature>().RestartLevelEvent.Invoke();
    EXPECT_FALSE(ui.DragToStartText->Text->gameObject().activeSelf()); // nothing shows it again
}

// The bar emptied: the level is won.
void Win(GameWorld& world) {
    auto& bar = world.Feature<GAME::ScrollBarUI::ScrollBarUIFeature>();
    bar.references.clear();
    bar.ScrolItmsExistsCheckEvent.Invoke();
}

// The victory plays over the room: a won level takes the captions and the drag hint
// off it, whether the last stage's caption is up or still waiting for its delay.
TEST(StageCaptions, AWinClearsTheCaptionsAndTheDragHintOffTheRoom) {
    for (const float wonAfter : {2.0f, 0.3f}) {
        SCOPED_TRACE(wonAfter);
        GameWorld world;
        world.Frames(2);
        auto& ui = world.Feature<UIFeature>();
        const auto& hint = ui.DragToStartText->Text->gameObject();
        ui.SetThirdStageGuideEvent.Invoke();
        world.Seconds(wonAfter);
        ASSERT_TRUE(hint.activeSelf());
        Win(world);
        EXPECT_FALSE(hint.activeSelf());
        world.Seconds(2.0f);
        EXPECT_TRUE(!Shown(ui.ThirdStageGO) || ScaleOf(ui.ThirdStageGO) == 0.0f);
        EXPECT_TRUE(ui.LevelNameText->Text->gameObject().activeSelf()); // the level's name stays
    }
}

} // namespace
