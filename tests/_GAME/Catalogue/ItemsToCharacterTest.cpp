/*
 * Checks that item, basket, material, bar, character and effects components load from content with
 * the right fields, references and behaviour. Some tests load the game's own scene and compare
 * component dumps with a table or with layer bits. Another feeds in-memory files to the loader,
 * instantiates a small level from them and verifies that its references lead into the live copy.
 * The last one steps physics and logs what a collision catcher forwards. They share a scene
 * wrapper that registers the game types first, and in-memory files have to be supplied before the
 * load that names them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/Registration/RegisterGameTypes.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/ChangeMaterialUi/ButtonChangeMaterialRef.h"
#include "_GAME/Character/CharacterRef.h"
#include "_GAME/Item/CollisionCatcher.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/ScrollBarUI/UIItemRef.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

// The scene entries of the item, room drag, basket, material stage, item bar,
// character and effects features, the reference components that level templates
// are made of, and the collision catcher on every item.

namespace {

using Strings = std::vector<std::string>;

constexpr float kStep = 0.02f; // one frame of this length runs exactly one physics step

struct FeatureEntry {
    const char* feature; // object name and component type
    // Compared as a whole, so order counts as well as presence. The targets of references are not
    // part of this table.
    Strings fields;
};

const std::vector<FeatureEntry> kEntries = {
    {"ItemFeature",
     {"reference", "AddedItemsOnScreen", "data", "RoadSnapPlaces", "NearestSnap", "draggingitem", "SnapDistance",
      "RayItemHitLayer", "RayUiHitLayer", "ReferenceChangedEvent", "OutReferenceChangedEvent",
      "ChangeIndicationModeEvent", "CallHardSnap", "IsItemCollision", "ItemCanBePlaced", "RotationLayer",
      "TurnOnItemsTriggerEvent", "TurnOffItemsTriggerEvent", "ClearAddedItemsEvent"}},
    {"DragAndDropFeature",
     {"data", "IsDragging", "IsRayHitGround", "DragTouchOffset", "UiEventData", "DragAndDropEndEvent"}},
    {"BasketFeature",
     {"TrashItemsOnSceen", "BlindTrashItemsSpeed", "BasketMoveAwayEvent", "DeleteItemFromTrashArrEvent",
      "AddTrashElementsEvent", "CheckIsTrashItemsEvent"}},
    {"ChangeMaterialUiFeature",
     {"Stage2DoneButton", "ButtonsContainer", "SelectionsContainer", "DefaultButtonBg", "DefautButtonImg",
      "SelectedButtonImg", "SelectedButtonImgSize", "ButtonsRefs", "SelectionsRefs", "InitializeButtons",
      "ShowSelectionsContainer", "HideSelectionsContainer", "HideStage2DoneButtonEvent"}},
    {"ScrollBarUIFeature",
     {"data", "references", "IsDragging", "IsRayHitGround", "UiItemTouchPosOffset", "SpawnUiItems",
      "ScrollRectBar", "UiItemsCountZero", "InitializeScrollBarItems", "ResetScrollBarInitialize", "DragEndEvent",
      "DragAndDropInitialazeEvent", "ScrolItmsExistsCheckEvent", "ShowScrollBarEvent", "HideScrollBarEvent"}},
    {"CharacterFeature",
     {"CurrentCharacter", "InitializeIdleStateEvent", "SetStage2StateEvent", "SetStage3StateEvent",
      "SwithStateToVictoryEvent", "HardTeleportCharacterEvent"}},
    {"VFXFeature",
     {"EmojiYOffset", "SmokeExplosionEffect", "SpawnSadEmojiEvent", "SpawnStage2EmojiEffectEvent",
      "SpawnStage3EmojiEffectEvent", "SpawnVictoryEmojiEvent", "SpawnSmokeExplosionEvent"}},
};

// The layer names of the game scene, so layer masks authored by name resolve as
// they do there.
platform::Json GameLayers() {
    // Reads the layer list straight from the file, without loading the game's objects, so a small
    // test scene can borrow the layers alone.
    std::ifstream in(std::string(TIDYROOM_CONTENT_DIR) + "/scene.json");
    return platform::Json::parse(in)["layers"];
}

// A scene with the game's layers and the given top-level objects; content files
// are read from the project's content folder unless a test supplies them.
class CatalogueScene {
public:
    // Only prepares the loader. The scene stays empty until Load or LoadGame is called, which
    // leaves room to supply files first.
    CatalogueScene() : _loader(TIDYROOM_CONTENT_DIR) {
        Core::Registration::RegisterGameTypes(platform::TypeRegistry::Instance());
    }

    // Makes the loader use this text for the given path. Call it before loading anything that
    // refers to the path with "@".
    void AddFile(const std::string& file, const std::string& text) { _loader.SetSource(file, text); }

    // Wraps the objects in a complete scene document, stores its text under a made-up file name
    // and loads that name, so test objects go through the same LoadScene call as the game's scene.
    // An empty array gives a scene with layers and no objects of its own.
    void Load(const platform::Json& objects) {
        platform::Json scene = platform::Json::object();
        scene["layers"] = GameLayers();
        scene["objects"] = objects;
        _loader.SetSource("catalogue-scene.json", scene.dump());
        _loader.LoadScene(_scene, "catalogue-scene.json");
    }

    // The game's own scene file: the feature files as the game places them, with the
    // logics beside them (which expect every other feature to exist).
    void LoadGame() { _loader.LoadScene(_scene, "scene.json"); }

    platform::Scene& scene() { return _scene; }
    platform::ContentLoader& loader() { return _loader; }

    // Never returns null: a wrong path throws with the path in the message, so callers can use the
    // result directly.
    platform::GameObject& Object(const std::string& path) {
        platform::GameObject* object = _scene.FindByPath(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }

private:
    platform::ContentLoader _loader;
    platform::Scene _scene;
};

// The dump of the component named `type` on `object`.
platform::Json Dump(const platform::GameObject& object, const std::string& type) {
    // Returns the first component whose registered name matches. It works on any object, whether
    // it came from a scene file or from Instantiate.
    for (const auto& component : object.components()) {
        const platform::TypeInfo& info = component->GetTypeInfo();
        if (info.name != type) continue;
        platform::WriteContext ctx;
        return info.write(*component, ctx);
    }
    throw std::runtime_error("no " + type + " on " + object.name);
}

Strings Keys(const platform::Json& json) {
    Strings keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(CatalogueItemsToCharacter, EachSceneEntryLoadsWithItsFieldsInCatalogueOrder) {
    for (const FeatureEntry& entry : kEntries) {
        SCOPED_TRACE(entry.feature);
        // A new scene for each row keeps one feature's load from influencing the next.
        CatalogueScene scene;
        platform::Json dump;
        ASSERT_NO_THROW({
            scene.LoadGame();
            dump = Dump(scene.Object(std::string("ROOT/Features/") + entry.feature), entry.feature);
        });
        EXPECT_EQ(Keys(dump), entry.fields);
    }
    // The one settings asset of these subsystems is referred to by nothing, so load it on its own.
    CatalogueScene scene;
    EXPECT_NO_THROW(scene.loader().LoadTemplate("settings/ItemSettings.json"));
}

// The scene file authors masks as layer names, but the dump gives an integer with one bit per
// layer. The expected value is built from the loader's own indices, so renumbering the layers does
// not break the test. If Ground were 6 and Item 7, the first mask would be 64 | 128 = 192.
TEST(CatalogueItemsToCharacter, ItemFeatureLayerMasksNameTheGameLayers) {
    CatalogueScene scene;
    scene.LoadGame();
    const platform::Json dump = Dump(scene.Object("ROOT/Features/ItemFeature"), "ItemFeature");
    auto bit = [&](const char* layer) {
        const int index = scene.loader().LayerIndex(layer);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // cannot be used in a lambda that returns one.
        EXPECT_GE(index, 0) << layer;
        return 1u << index;
    };
    EXPECT_EQ(dump["RayItemHitLayer"], bit("Ground") | bit("Item"));
    // The only one of the three masks without Item; equality, rather than a bit test, is what
    // proves that Item is absent.
    EXPECT_EQ(dump["RayUiHitLayer"], bit("Ground"));
    EXPECT_EQ(dump["RotationLayer"], bit("Ground") | bit("Item"));
}

// A small level written the way level templates use the reference components: an
// item of rubbish, a snap place, the basket, the character, a bar entry and an
// overlay button with one choice. Templates that a field names ("@...") are
// separate files, as in content.
const char* const kItemTemplate = R"({"name": "Chair", "components": [
    {"type": "BoxCollider"}, {"type": "ItemRef", "Type": "Ground", "BoxCollider": ".", "Transform": "."}]})";
const char* const kEmojiTemplate = R"({"name": "Sad", "components": [{"type": "ParticleEffect", "texture": "emoji-sad"}]})";
const char* const kHappyTemplate = R"({"name": "Happy", "components": [{"type": "CharacterRef", "Transform": "."}]})";
// In ".#0" the dot is the object that holds the component and #0 is the first material of its
// renderer. The end of the level test confirms this by address.
const char* const kChoiceTemplate = R"({"name": "Blue", "components": [
    {"type": "MeshRenderer", "materials": [{"name": "Blue paint"}]},
    {"type": "SelectMaterialRef", "Material": ".#0", "CharacterPosChange": [1, 0, 2]}]})";
// Paths start below the level's root: "Trash" is a child, "Snap/Inside" a grandchild, and
// "Trash#1" the second material on Trash, which is Glow. Several fields are left out on purpose of
// the reference components, such as SnapeDistance and SmokeYOffset, and the test expects their
// default values.
const char* const kLevel = R"({"name": "Level", "children": [
    {"name": "Trash", "tag": "ItemTrash", "components": [
        {"type": "BoxCollider"}, {"type": "CollisionCatcher"}, {"type": "Outline"},
        {"type": "MeshRenderer", "materials": [{"name": "Paint"}, {"name": "Glow"}]},
        {"type": "ItemRef", "GuidId": 3, "Type": "SimpleItem", "CanIteractionWithType": ["OnlySnaps", "Bath"],
         "BoxCollider": "Trash", "Transform": "Trash", "CollisionCatcher": "Trash", "OutlineShader": "Trash",
         "EmmitionMaterials": ["Trash#1"], "MeshRenderers": ["Trash"]}]},
    {"name": "Snap", "components": [{"type": "SnapRef", "Transform": "Snap", "MoveToT": "Snap/Inside", "CanSnapWithType": "Bath"}],
     "children": [{"name": "Inside"}]},
    {"name": "Basket", "components": [{"type": "BasketRef", "Transform": "Basket"}]},
    {"name": "Girl", "components": [{"type": "Animator"},
        {"type": "CharacterRef", "Animator": "Girl", "Transform": "Girl", "CharacterToReplace": "@test/happy.json",
         "StartEmoji": "@test/emoji.json", "EmojiScal": 2.5}]},
    {"name": "Entry", "components": [{"type": "RawImage"},
        {"type": "UIItemRef", "ItemPrefab": "@test/chair.json", "ItemIcon": "Entry", "Id": 7}]},
    {"name": "Button", "components": [{"type": "Button"}, {"type": "ButtonChangeMaterialRef", "Button": "Button",
        "TargetChangebleObj": "Trash", "ChangeMaterialItemRefs": ["@test/choice.json"]}]}]})";

TEST(CatalogueItemsToCharacter, LevelReferenceComponentsResolveAndFollowTheCopy) {
    CatalogueScene scene;
    scene.AddFile("test/chair.json", kItemTemplate);
    scene.AddFile("test/emoji.json", kEmojiTemplate);
    scene.AddFile("test/happy.json", kHappyTemplate);
    scene.AddFile("test/choice.json", kChoiceTemplate);
    scene.AddFile("test/level.json", kLevel);
    // The level names the chair, emoji, happy and choice files, so all of them are supplied before
    // this call.
    platform::Template& level = scene.loader().LoadTemplate("test/level.json");
    // The level itself is not in this scene; the empty scene is only the place it is instantiated
    // into below.
    scene.Load(platform::Json::array());

    // What each field names, as the dump writes it (object or material names).
    struct Expect {
        const char* object;
        const char* type;
        // A partial list: just these fields are compared, unlike the catalogue test, which demands
        // the full set of keys.
        std::vector<std::pair<const char*, platform::Json>> fields;
    };
    // Authored values and defaults are mixed here. CanBeMovement, CanPlace, IsBusy, SnapeDistance
    // 5, SmokeYOffset 2 and ButtonVectorOffset (0, 3, 0) do not occur in the level text, so they
    // must come from the components. References show the bare object name, so "Snap/Inside" is
    // expected as "Inside", and an event slot with no handlers shows 0.
    const std::vector<Expect> expects = {
        {"Trash", "ItemRef",
         {{"GuidId", 3}, {"CanBeMovement", true}, {"CanPlace", true}, {"Type", "SimpleItem"},
          {"CanIteractionWithType", platform::Json::array({"OnlySnaps", "Bath"})}, {"BoxCollider", "Trash"}, {"Transform", "Trash"},
          {"CollisionCatcher", "Trash"}, {"OutlineShader", "Trash"}, {"EmmitionMaterials", platform::Json::array({"Glow"})},
          {"MeshRenderers", platform::Json::array({"Trash"})}, {"SkinnedMeshRenderers", platform::Json::array()}}},
        {"Snap", "SnapRef", {{"Transform", "Snap"}, {"MoveToT", "Inside"}, {"IsBusy", false}, {"CanSnapWithType", "Bath"}}},
        {"Basket", "BasketRef", {{"Transform", "Basket"}, {"SnapeDistance", 5.0}}},
        {"Girl", "CharacterRef",
         {{"Animator", "Girl"}, {"CharacterToReplace", "Happy"}, {"StartEmoji", "Sad"}, {"EmojiScal", 2.5},
          {"SmokeYOffset", 2.0}}},
        {"Entry", "UIItemRef", {{"ItemPrefab", "Chair"}, {"ItemIcon", "Entry"}, {"Id", 7.0}, {"OnBeginDragEvent", 0}}},
        {"Button", "ButtonChangeMaterialRef",
         {{"Button", "Button"}, {"ButtonVectorOffset", platform::Json::array({0.0, 3.0, 0.0})},
          {"ChangeMaterialItemRefs", platform::Json::array({"Blue"})},
          {"TargetChangebleObj", "Trash"}}},
    };

    // The copy keeps the root's name, which is why the paths below begin with "Level/".
    platform::GameObject* live = scene.scene().Instantiate(*level.root());
    // Fatal, since the lookups that follow would all fail without the live level.
    ASSERT_NE(live, nullptr);
    for (const Expect& expect : expects) {
        SCOPED_TRACE(expect.object);
        const platform::Json dump = Dump(scene.Object(std::string("Level/") + expect.object), expect.type);
        for (const auto& [field, value] : expect.fields) EXPECT_EQ(dump[field], value) << field;
    }

    // The live item's references point into the live copy, not into the template.
    platform::GameObject& trash = scene.Object("Level/Trash");
    // Template and copy carry the same names, so the dumps above cannot tell which of the two a
    // reference leads to. Comparing addresses can: a reference still aimed at the template would
    // pass the name check and fail here.
    auto* item = trash.GetComponent<GAME::Item::ItemRef>();
    EXPECT_EQ(item->BoxCollider.Get(), trash.GetComponent<platform::BoxCollider>());
    EXPECT_EQ(item->CollisionCatcher.Get(), trash.GetComponent<GAME::Item::CollisionCatcher>());
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(item->EmmitionMaterials.size(), 1u);
    // A material reference has to follow the copy too: "Trash#1" must be element 1 of the live
    // renderer's own material list, not the template's.
    EXPECT_EQ(item->EmmitionMaterials[0].Get(), &trash.GetComponent<platform::MeshRenderer>()->materials[1]);
    // ... while templates named by a field stay templates.
    auto* character = scene.Object("Level/Girl").GetComponent<GAME::Character::CharacterRef>();
    // The replacement character comes from its own file, outside the level's tree, so copying the
    // level must not copy it.
    EXPECT_TRUE(character->CharacterToReplace->IsTemplate());
    auto* button = scene.Object("Level/Button").GetComponent<GAME::ChangeMaterialUi::ButtonChangeMaterialRef>();
    ASSERT_EQ(button->ChangeMaterialItemRefs.size(), 1u);
    const GAME::ChangeMaterialUi::SelectMaterialRef& choice = *button->ChangeMaterialItemRefs[0];
    EXPECT_TRUE(choice.gameObject().IsTemplate());
    // The "." in the choice file was resolved within that file, so the material belongs to the
    // choice template's renderer and not to the button or the level.
    EXPECT_EQ(choice.Material.Get(), &choice.GetComponent<platform::MeshRenderer>()->materials[0]);
}

// Records what each slot of a catcher forwards, by the other object's name.
struct CatcherLog {
    // Entries read "<event> <other object>", for example "enter Wall", in the order the handlers
    // ran.
    Strings calls;

    // The handlers capture this log by address, and the same address is the key they are added
    // under. The log must therefore stay alive and in place for as long as the catcher can call
    // it.
    void Listen(GAME::Item::CollisionCatcher& catcher) {
        // Builds one handler per label. The three trigger slots can share it because each passes
        // the other collider; the collision slots pass a Collision record and need lambdas of
        // their own.
        auto named = [this](const char* what) {
            return [this, what](platform::Ref<platform::Collider> other) {
                calls.push_back(std::string(what) + " " + other->gameObject().name);
            };
        };
        catcher.OnTriggerEnterEvent.Add(this, named("enter"));
        catcher.OnTriggerStayEvent.Add(this, named("stay"));
        catcher.OnTriggerExitEvent.Add(this, named("exit"));
        catcher.OnCollisionEnterEvent.Add(this, [this](const platform::Collision& c) {
            calls.push_back("hit " + c.collider->gameObject().name);
        });
        catcher.OnCollisionExitEvent.Add(this, [this](const platform::Collision& c) {
            calls.push_back("part " + c.collider->gameObject().name);
        });
    }
    // Hands over the recorded calls and leaves the list empty, so each expectation sees only what
    // happened since the previous Take.
    Strings Take() { return std::exchange(calls, {}); }
};

TEST(CatalogueItemsToCharacter, CollisionCatcherForwardsEachCallbackToItsOwnSlot) {
    CatalogueScene scene;
    // Two separate pairs, one for triggers and one for collisions. The floor is centred at -10.5
    // and 1 high, so its top is at -10. If the falling box is 1 high, its underside starts at -9.9
    // and has 0.1 to drop.
    scene.Load(platform::Json::parse(R"([
        {"name": "Wall", "position": [5, 0, 0], "components": [{"type": "BoxCollider"}]},
        {"name": "Floor", "position": [0, -10.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Dragged", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "CollisionCatcher"}]},
        {"name": "Falling", "position": [0, -9.4, 0],
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}, {"type": "CollisionCatcher"}]}])"));
    // Both objects are looked up once and moved through these references for the rest of the test.
    platform::GameObject& dragged = scene.Object("Dragged");
    platform::GameObject& falling = scene.Object("Falling");
    CatcherLog draggedLog;
    CatcherLog fallingLog;
    draggedLog.Listen(*dragged.GetComponent<GAME::Item::CollisionCatcher>());
    fallingLog.Listen(*falling.GetComponent<GAME::Item::CollisionCatcher>());

    // Moves the trigger from 0 to 4.2, close enough to the wall at 5 to overlap it. Nothing is
    // reported until a physics step runs, hence the Tick afterwards.
    dragged.transform().localPosition = {4.2f, 0, 0};
    scene.scene().Tick(kStep);
    // The first step with an overlap gives one enter and no stay.
    EXPECT_EQ(draggedLog.Take(), Strings{"enter Wall"});
    scene.scene().Tick(kStep);
    scene.scene().Tick(kStep);
    // Two steps, two stays, as each Tick runs one physics step. The extra parentheses keep the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(draggedLog.Take(), (Strings{"stay Wall", "stay Wall"}));
    dragged.transform().localPosition = {0, 0, 0};
    scene.scene().Tick(kStep);
    // The step that finds the boxes apart reports an exit and no further stay.
    EXPECT_EQ(draggedLog.Take(), Strings{"exit Wall"});

    // A solid body: it lands on the floor, then is lifted off by hand.
    for (int i = 0; i < 50 && fallingLog.calls.empty(); ++i) scene.scene().Tick(kStep);
    // The body has been falling since the first Tick of the test, so it may have landed before the
    // loop, which then does not run at all. Otherwise the loop stops at the first recorded call or
    // after 50 steps of 0.02, one second. With no landing, the list is empty and this fails.
    EXPECT_EQ(fallingLog.Take(), Strings{"hit Floor"});
    // Puts the body 15 above the floor's top, so it cannot land again within the two steps that
    // follow and add a second hit to the log.
    falling.transform().localPosition = {0, 5, 0};
    scene.scene().Tick(kStep);
    scene.scene().Tick(kStep);
    EXPECT_EQ(fallingLog.Take(), Strings{"part Floor"});
}

} // namespace
