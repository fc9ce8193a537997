// The material stage over the real game: overlay buttons over the changeable objects,
// their choices, the done button, and the buttons' placement and pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "_GAME/ChangeMaterialUi/ButtonChangeMaterialRef.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialButtonsContollerLogic.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialUiFeature.h"
#include "_GAME/ChangeMaterialUi/SelectMaterialRef.h"
#include "_GAME/Character/CharacterFeature.h"
#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/Ui/UIFeature.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "support/GameWorld.h"

using GAME::ChangeMaterialUi::ButtonChangeMaterialRef;
using GAME::ChangeMaterialUi::ChangeMaterialButtonsContollerLogic;
using GAME::ChangeMaterialUi::ChangeMaterialUiFeature;
using GAME::ChangeMaterialUi::SelectMaterialRef;
using GAME::Level::LevelFeature;
using testsupport::GameWorld;

namespace {

// A game whose level is live, ready to open its material stage.
struct Stage {
    explicit Stage(const std::string& level = "Level 1", bool guideDone = true)
        : world(GameWorld::WithStored({{"LevelSaves", GameWorld::StoredProgress(level, guideDone)}})) {
        world.Frames(2);
    }

    LevelFeature& level() { return world.Feature<LevelFeature>(); }
    ChangeMaterialUiFeature& stage() { return world.Feature<ChangeMaterialUiFeature>(); }
    ButtonChangeMaterialRef& Button(std::size_t i) { return *stage().ButtonsRefs.at(i); }
    SelectMaterialRef& Entry(std::size_t button, std::size_t i) {
        return *Button(button).ChangeMaterialItemRefsInstansiated.at(i);
    }
    platform::GameObject& Done() { return stage().Stage2DoneButton->gameObject(); }

    void Open() {
        stage().ShowSelectionsContainer.Invoke();
        world.Seconds(0.6f); // popped in
    }
    // A finger's tap on a widget, as a player does it.
    void Tap(const platform::GameObject& widget) {
        const auto at = platform::WidgetScreenCenter(widget);
        ASSERT_TRUE(at) << widget.name << " is not on a canvas";
        world.Down(*at);
        world.Frames(1);
        world.Up();
        world.Frames(1);
    }
    void Choose(std::size_t button, std::size_t entry) {
        Tap(Button(button).gameObject());
        world.Seconds(0.8f); // every entry popped in
        Tap(Entry(button, entry).gameObject());
    }
    void UseEveryButton() {
        for (std::size_t i = 0; i < stage().ButtonsRefs.size(); ++i) Choose(i, 0);
    }
    glm::vec4 Colour(const std::string& path) {
        return world.scene().FindByPath(path)->GetComponent<platform::MeshRenderer>()->materials.front().color;
    }

    GameWorld world;
};

// A button over the rug whose choices are a model with a renderer of its own, a
// material, and a second model: a fixture for choices that follow one another.
void UseMixedChoices(Stage& s) {
    auto& content = s.world.content();
    content.SetSource("test/cube.json", R"({"name": "Cube", "components": [
        {"type": "MeshRenderer", "materials": [{"color": [0.1, 0.2, 0.3, 1]}]}]})");
    content.SetSource("test/ball.json", R"({"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]})");
    const std::string entry = R"({"name": "%N", "components": [{"type": "RectTransform", "anchoredPosition": [%X, 0], "sizeDelta": [200, 200]},
        {"type": "Image"}, {"type": "SelectMaterialRef", %F}], "children": [{"name": "Plate"}]})";
    auto choice = [&](const std::string& file, const std::string& name, const std::string& fields, int x) {
        std::string text = entry;
        text.replace(text.find("%X"), 2, std::to_string(x));
        text.replace(text.find("%N"), 2, name);
        text.replace(text.find("%F"), 2, fields);
        content.SetSource(file, text);
    };
    choice("test/to_cube.json", "To Cube", R"("IsModel": true, "Model": "@test/cube.json")", -300);
    choice("test/berry.json", "Berry", R"("Material": "@prefabs/material/palettes/rug.json#2")", 0);
    choice("test/to_ball.json", "To Ball", R"("IsModel": true, "Model": "@test/ball.json")", 300);
    content.SetSource("test/button.json", R"({"include": "prefabs/material/overlay_button.json", "components": [
        {"type": "ButtonChangeMaterialRef", "ChangeMaterialItemRefs": ["@test/to_cube.json", "@test/berry.json", "@test/to_ball.json"]}]})");
    auto& pairs = s.level().currentLevel->ChangeMaterialButtonWithTargetRefs;
    pairs.resize(1);
    pairs[0].ButonRef = content.LoadTemplate("test/button.json").root()->GetComponent<ButtonChangeMaterialRef>();
}

const glm::vec4 kSunny{0.96f, 0.76f, 0.33f, 1.0f};
const glm::vec4 kBerry{0.79f, 0.4f, 0.55f, 1.0f};

TEST(MaterialStage, EveryButtonUsedArmsTheDoneButtonWhichHandsOverToTheItemBarOnce) {
    Stage s;
    std::vector<std::string> order;
    auto record = [&order](const char* what) { return [&order, what] { order.push_back(what); }; };
    s.world.Feature<GAME::ScrollBarUI::ScrollBarUIFeature>().ShowScrollBarEvent.Add(&order, record("bar"));
    s.world.Feature<GAME::Ui::UIFeature>().SetThirdStageGuideEvent.Add(&order, record("caption"));
    s.world.Feature<GAME::Character::CharacterFeature>().SetStage3StateEvent.Add(&order, record("character"));
    platform::LogCapture log;

    s.Open();
    ASSERT_EQ(s.stage().ButtonsRefs.size(), 3u);
    EXPECT_TRUE(s.stage().SelectionsContainer->activeSelf());
    EXPECT_EQ(s.Button(0).TargetChangebleObj->Path(), "Level 1/Rug/Rug Field");

    s.Choose(0, 1); // the rug turns sunny
    EXPECT_EQ(s.Colour("Level 1/Rug/Rug Field"), kSunny);
    EXPECT_TRUE(s.Button(0).IsChanged);
    EXPECT_FALSE(s.Button(0).DefaultIcon->gameObject().activeSelf());
    EXPECT_TRUE(s.Button(0).MaterialSelectedIcon->gameObject().activeSelf());
    s.Choose(1, 1); // the blue armchair: the kid moves beside it and the closing shot follows
    EXPECT_EQ(s.world.scene().FindByPath("Level 1/Character")->transform().position(), glm::vec3(1.15f, 0.0f, 1.35f));
    EXPECT_EQ(s.level().currentLevel->FocusEndPos, glm::vec3(10.867f, 13.681f, -8.367f));
    EXPECT_NE(s.level().currentLevelForInstance->FocusEndPos, s.level().currentLevel->FocusEndPos); // the template keeps its own
    EXPECT_FALSE(s.Done().activeSelf()); // the third is still unused
    s.Choose(2, 0);
    EXPECT_TRUE(s.Done().activeSelf());

    s.Choose(0, 2); // used again: changes the rug again, the done button stays
    EXPECT_EQ(s.Colour("Level 1/Rug/Rug Field"), kBerry);
    EXPECT_TRUE(s.Done().activeSelf());
    EXPECT_EQ(s.stage().Stage2DoneButton->onClick.Count(), 1u);

    const int before = s.level().LevelesLoadedData.LeaveGameProgess;
    s.Tap(s.Done());
    s.stage().Stage2DoneButton->onClick.Invoke(); // a second press finds nothing attached
    s.world.Frames(1);
    EXPECT_EQ(s.level().LevelesLoadedData.LeaveGameProgess, before + 33);
    EXPECT_EQ(log.Count("GoTo3StageButtonHandler"), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"bar", "caption", "character"}));
    EXPECT_FALSE(s.Done().activeSelf());
    EXPECT_FALSE(s.stage().SelectionsContainer->activeSelf());
    EXPECT_TRUE(s.stage().ButtonsRefs.empty());
    EXPECT_TRUE(s.stage().SelectionsRefs.empty());
    EXPECT_EQ(s.world.scene().Find("ChangeMaterialButton"), nullptr);
    EXPECT_EQ(s.stage().SelectionsContainer->transform().children().size(), 0u);
}

TEST(MaterialStage, WithOneButtonTheFirstChoiceArmsTheDoneButton) {
    Stage s;
    s.level().currentLevel->ChangeMaterialButtonWithTargetRefs.resize(1);
    s.Open();
    ASSERT_EQ(s.stage().ButtonsRefs.size(), 1u);
    EXPECT_FALSE(s.Done().activeSelf());
    s.Choose(0, 0);
    EXPECT_TRUE(s.Done().activeSelf());
}

// With the tutorial on, the first level's guide hands come and go meanwhile; the
// models must land where their objects were all the same.
TEST(MaterialStage, AChoiceAfterAModelChoiceActsOnTheNewModel) {
    for (const bool guideDone : {true, false}) {
        SCOPED_TRACE(guideDone ? "tutorial done" : "tutorial on");
        Stage s("Level 1", guideDone);
        UseMixedChoices(s);
        s.Open();
        const glm::vec3 place = s.world.scene().FindByPath("Level 1/Rug/Rug Field")->transform().position();

        s.Choose(0, 0); // the rug field becomes a cube in its place
        platform::GameObject* cube = s.Button(0).TargetChangebleObj.Get();
        ASSERT_NE(cube, nullptr);
        EXPECT_EQ(cube->Path(), "Level 1/Cube");
        EXPECT_EQ(cube->transform().position(), place);
        s.world.Frames(1);
        EXPECT_EQ(s.world.scene().FindByPath("Level 1/Rug/Rug Field"), nullptr);

        s.world.Seconds(1.5f); // a while with the cube: it stays put
        EXPECT_EQ(cube->transform().position(), place);
        s.Choose(0, 1); // a material now paints the cube
        EXPECT_EQ(s.Colour("Level 1/Cube"), kBerry);

        s.Choose(0, 2); // and a model replaces the cube
        s.world.Frames(1);
        EXPECT_EQ(s.world.scene().FindByPath("Level 1/Cube"), nullptr);
        ASSERT_TRUE(s.Button(0).TargetChangebleObj);
        EXPECT_EQ(s.Button(0).TargetChangebleObj->Path(), "Level 1/Ball");
        EXPECT_EQ(s.Button(0).TargetChangebleObj->transform().position(), place);
    }
}

// A choice is seen and heard: the changed object bounces back to its own size and
// the chime plays; choosing again mid-bounce never leaves it shrunk or grown.
TEST(MaterialStage, AChoiceBouncesTheChangedObjectAndChimes) {
    Stage s;
    UseMixedChoices(s);
    s.Open();
    platform::GameObject& field = *s.world.scene().FindByPath("Level 1/Rug/Rug Field");
    const glm::vec3 rest = field.transform().localScale;
    const platform::AudioSource& chime = *s.world.scene().Find("Choice Applied")->GetComponent<platform::AudioSource>();
    ASSERT_FALSE(chime.isPlaying());

    s.Choose(0, 1); // a material: the same object, repainted
    EXPECT_TRUE(chime.isPlaying());
    EXPECT_LT(field.transform().localScale.x, rest.x);
    s.Tap(s.Entry(0, 1).gameObject()); // again, before the bounce is over
    s.world.Seconds(1.0f);
    EXPECT_EQ(field.transform().localScale, rest);

    s.Choose(0, 2); // a model: the new object bounces from its own size
    platform::GameObject& ball = *s.Button(0).TargetChangebleObj;
    EXPECT_LT(ball.transform().localScale.x, 1.0f);
    s.world.Seconds(1.0f);
    EXPECT_EQ(ball.transform().localScale, glm::vec3(1.0f));
}

TEST(MaterialStage, SwitchingButtonsShowsEachOnesOwnEntriesWithTheirMarks) {
    Stage s;
    s.Open();
    s.Choose(0, 1);
    const std::vector<platform::Ref<SelectMaterialRef>> first = s.Button(0).ChangeMaterialItemRefsInstansiated;
    ASSERT_EQ(first.size(), 3u);
    auto marked = [](const SelectMaterialRef& e) {
        return e.SelectedImg->gameObject().activeSelf() && !e.SelectText->gameObject().activeSelf();
    };
    EXPECT_TRUE(marked(*first[1]));
    EXPECT_FALSE(marked(*first[0]));

    s.Tap(s.Button(1).gameObject());
    for (const auto& e : first) EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(s.stage().SelectionsRefs, s.Button(1).ChangeMaterialItemRefsInstansiated);
    for (const auto& e : s.stage().SelectionsRefs) {
        EXPECT_TRUE(e->gameObject().activeSelf());
        EXPECT_FALSE(marked(*e));
    }

    s.Tap(s.Button(0).gameObject());
    EXPECT_EQ(s.Button(0).ChangeMaterialItemRefsInstansiated, first); // the same entries again
    EXPECT_EQ(s.stage().SelectionsRefs, first);
    for (const auto& e : first) {
        EXPECT_TRUE(e->gameObject().activeSelf());
        EXPECT_LT(e->transform().localScale.x, 0.5f); // popping in again
    }
    EXPECT_TRUE(marked(*first[1]));
    EXPECT_EQ(first[1]->transform().children().front()->localScale.y, 1.5f);
}

TEST(MaterialStage, ButtonsAndEntriesPopInOverTheirDurations) {
    Stage s;
    s.stage().ShowSelectionsContainer.Invoke();
    auto until = [&](auto done) {
        const double from = s.world.scene().time.time;
        while (!done() && s.world.scene().time.time - from < 3.0) s.world.Frames(1);
        return s.world.scene().time.time - from;
    };
    EXPECT_EQ(s.Button(0).transform().localScale, glm::vec3(0.0f));
    EXPECT_NEAR(until([&] { return s.Button(0).transform().localScale == glm::vec3(0.8f); }), 0.5, 0.05);

    s.Tap(s.Button(0).gameObject());
    // Timed from the press; the tap's release frame already stepped the tweens once.
    const double pressed = s.world.scene().time.time - GameWorld::kFrame;
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        SelectMaterialRef& e = s.Entry(0, k);
        until([&] { return e.transform().localScale == glm::vec3(1.0f); });
        EXPECT_NEAR(s.world.scene().time.time - pressed, 0.3 + 0.2 * static_cast<double>(k), 0.05);
    }
}

TEST(MaterialStage, TheGuidePointsAtTheSecondButtonInTheFirstLevelOnly) {
    for (const std::string level : {"Level 1", "Level 3"}) {
        SCOPED_TRACE(level);
        Stage s(level);
        ASSERT_EQ(s.level().currentLevel->Name, level);
        std::vector<platform::Transform*> pointed;
        s.world.Feature<GAME::Guide::GuideFeature>().GuidPaintAction.Add(
            &pointed, [&pointed](platform::Ref<platform::Transform> t) { pointed.push_back(t.Get()); });
        int handsGone = 0;
        s.world.Feature<GAME::Guide::GuideFeature>().GuidDestroyHandOnPaintEvent.Add(&handsGone, [&handsGone] { ++handsGone; });
        s.Open();
        ASSERT_GE(s.stage().ButtonsRefs.size(), 2u);
        if (level == "Level 1") EXPECT_EQ(pointed, std::vector<platform::Transform*>{&s.Button(1).transform()});
        else EXPECT_TRUE(pointed.empty());
        s.Tap(s.Button(0).gameObject());
        EXPECT_EQ(handsGone, 1);
    }
}

TEST(MaterialStage, ButtonsStayOverTheirObjectsWhenTheCameraMovesAndPulseTogether) {
    Stage s;
    auto& controller = *s.world.scene().FindObjectOfType<ChangeMaterialButtonsContollerLogic>();
    s.world.Seconds(2.0f);
    EXPECT_EQ(controller.fireT, 0.0f); // no buttons: the clock stands still

    s.Open();
    const auto& hud = s.world.Feature<GAME::Ui::UIFeature>().UiCanvas;
    const platform::Canvas& canvas =
        hud ? *hud : *platform::RootCanvasOf(s.stage().ButtonsContainer->gameObject());
    auto* camera = platform::Camera::Main(s.world.scene());
    auto over = [&](ButtonChangeMaterialRef& b) {
        const glm::vec3 screen = camera->WorldToScreenPoint(b.TargetChangebleObj->transform().position());
        return canvas.ScreenToCanvasPoint(glm::vec2(screen)) + glm::vec2(b.ButtonVectorOffset);
    };
    auto* rig = s.world.scene().FindObjectOfType<platform::VirtualCamera>();
    ASSERT_NE(rig, nullptr);
    const glm::vec3 home = rig->transform().position();
    const float lens = rig->orthographicSize;
    for (glm::vec3 shift : {glm::vec3(0.0f), glm::vec3(1.5f, 0.0f, -0.5f), glm::vec3(-2.0f, 0.5f, 1.0f)}) {
        rig->transform().SetPosition(rig->transform().position() + shift);
        rig->orthographicSize *= 0.9f;
        s.world.Frames(1); // in the very frame the camera moves: no frame behind it
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ButtonChangeMaterialRef& b = s.Button(i);
            const glm::vec2 want = over(b);
            EXPECT_NEAR(b.transform().localPosition.x, want.x, 0.5f);
            EXPECT_NEAR(b.transform().localPosition.y, want.y, 0.5f);
            EXPECT_EQ(b.transform().localPosition.z, 0.0f);
        }
    }

    rig->transform().SetPosition(home);
    rig->orthographicSize = lens;

    // All buttons swell to 1 and settle at 0.92, together, every 1.2 s.
    float biggest = 0.0f;
    s.world.Seconds(1.3f);
    for (int f = 0; f < 80; ++f) {
        s.world.Frames(1);
        biggest = std::max(biggest, s.Button(0).transform().localScale.x);
        EXPECT_EQ(s.Button(0).transform().localScale, s.Button(2).transform().localScale);
    }
    EXPECT_NEAR(biggest, 1.0f, 0.01f);

    s.UseEveryButton();
    s.Tap(s.Done());
    const float left = controller.fireT;
    s.world.Seconds(2.0f);
    EXPECT_EQ(controller.fireT, left); // closed: not advanced, not reset
}

// Leaving a level while its done button is up must not carry the button, armed, into
// the next one: the player could skip that level's stage with it.
TEST(MaterialStage, LeavingALevelWhileTheDoneButtonIsUpHidesAndDisarmsIt) {
    for (const std::string way : {"restart", "home"}) {
        SCOPED_TRACE(way);
        Stage s;
        s.Open();
        s.UseEveryButton();
        ASSERT_TRUE(s.Done().activeSelf());

        if (way == "restart") {
            // What the gameplay view's restart button does.
            s.level().RestartLevelEvent.Invoke();
            s.stage().HideSelectionsContainer.Invoke();
        } else {
            // The home button removes the live level; a level is chosen from the list later.
            s.level().ResetLevelInitializationEvent.Invoke();
            s.world.Frames(1);
            s.level().InitializeLevelEvent.Invoke(s.level().AllLevels.front());
        }
        s.world.Frames(2);
        EXPECT_FALSE(s.Done().activeSelf());
        EXPECT_EQ(s.stage().Stage2DoneButton->onClick.Count(), 0u);
        EXPECT_TRUE(s.stage().ButtonsRefs.empty());
        EXPECT_FALSE(s.stage().SelectionsContainer->activeSelf());
        EXPECT_EQ(s.world.scene().Find("ChangeMaterialButton"), nullptr);
        const int progress = s.level().LevelesLoadedData.LeaveGameProgess;

        // The new level's stage has to be done again, and is handed over once.
        platform::LogCapture log;
        s.Open();
        s.UseEveryButton();
        s.Tap(s.Done());
        EXPECT_EQ(log.Count("GoTo3StageButtonHandler"), 1);
        EXPECT_EQ(s.level().LevelesLoadedData.LeaveGameProgess, progress + 33);
    }
}

} // namespace
