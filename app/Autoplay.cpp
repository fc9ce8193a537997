/*
 * Drives the game through scripted finger input, one short move at a time. BeforeFrame lets the
 * running move play out and then calls Decide, which compares a text mark of the game's progress
 * with the last one, handles level changes and wins, and tries the stage helpers in order. A
 * helper picks its target from the live scene objects and hands a tap or drag to Play, which turns
 * it into a script and a player. A stage helper returns true when its stage claims the decision,
 * even if no move was started.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/ChangeMaterialUi/ChangeMaterialUiFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "_GAME/Item/SnapRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/ScrollBarUI/ScrollBarUIFeature.h"
#include "_GAME/UIViewControl/UiViewControlFeature.h"
#include "_GAME/Ui/ButtonWithTextRef.h"
#include "_GAME/Ui/GameplayViewRef.h"
#include "_GAME/Ui/UIFeature.h"
#include "_GAME/UiInitialization/LevelEntryViewRef.h"
#include "_GAME/UiInitialization/LevelSeletionUiRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"

namespace app {
namespace {

// Seconds, as a player's hand moves: long enough for every stage's animation to settle.
constexpr double kRubbishDrag = 0.4;
constexpr double kBarDrag = 0.6;
constexpr double kAfterRubbish = 0.6;
constexpr double kAfterTap = 0.5;
constexpr double kAfterOverlayTap = 0.8; // the choices slide in
constexpr double kAfterPlacing = 0.5;
constexpr double kLevelSettle = 0.6;     // a new level's camera and items arrive
constexpr float kOccupied = 0.5f;        // world units: a place with an item this close is taken
constexpr float kCaptionGone = 0.01f;    // a caption shrunk to this scale is out of sight

bool Live(const platform::GameObject& object) { return object.activeInHierarchy(); }

// A null button counts as not pressable, so callers can pass the Get() of an optional reference
// unchecked.
bool Pressable(const platform::Button* button) {
    return button && button->enabled() && button->interactable && Live(button->gameObject());
}

// Two decimals and a comma without a space, as the tap and drag lines of the script are written:
// (12.5, 300) becomes "12.50,300.00".
std::string Pixels(glm::vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// Is `object` the basket or inside it?
bool InsideOf(const platform::GameObject& object, const platform::GameObject& ancestor) {
    // The walk starts at the object itself, so an object counts as inside itself, and it ends
    // after the root, which has no parent.
    for (const platform::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

} // namespace

// The seed feeds only the pick among material choices; the other choices follow from the scene and
// _turn.
Autoplay::Autoplay(std::optional<std::int64_t> levels, bool passByDefault, Stop stop, std::uint64_t seed)
    : _levels(levels), _passByDefault(passByDefault), _stop(stop), _random(seed) {}

// False means the run must stop and _error says why. A finished run keeps returning true and plays
// nothing more.
bool Autoplay::BeforeFrame(platform::Scene& scene, double clock, float frameTime) {
    _clock = clock;
    if (_finished) return true;
    if (_player) {
        // The player gets the frame before it is asked whether it has finished, so the frame that
        // ends a move goes straight on to Decide. A move started there gets its first input on the
        // next frame.
        if (!_player->BeforeFrame(scene, clock, frameTime)) {
            _error = "autoplay: " + _player->error();
            return false;
        }
        if (!_player->Finished(clock)) return true;
        // The player was built on *_script, so it is dropped before the script is.
        _player.reset();
        _script.reset();
    }
    return Decide(scene, clock);
}

bool Autoplay::Decide(platform::Scene& scene, double clock) {
    // Decide runs only when no move is in flight, so this mark shows the outcome of the last move,
    // including the rest after it.
    const std::string mark = ProgressMark(scene);
    // Separates a move without effect from a decision that could play nothing: waiting for an
    // animation leaves _turn where it is.
    const bool moved = _moved;
    _moved = false;
    if (mark != _lastMark) {
        _lastMark = mark;
        _progressAt = clock;
        _turn = 0; // the level moved on: candidates from the first again
    } else {
        if (moved) ++_turn; // the last move changed nothing: try the next candidate
        // Waiting counts as well as failed moves: with the last change at 100 s, the first
        // decision after 145 s stops the run. The test comes before the early returns below, so a
        // home view that never leads into a level ends the run too.
        if (clock - _progressAt > kStuckSeconds) {
            const auto* levels = scene.FindObjectOfType<GAME::Level::LevelFeature>();
            const std::string name = levels && levels->currentLevel ? levels->currentLevel->Name : "no level";
            _error = "autoplay: " + name + " made no progress for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                     " s (" + mark + ")";
            return false;
        }
    }

    auto* levels = scene.FindObjectOfType<GAME::Level::LevelFeature>();
    if (!levels) return true;
    if (HomeView(scene)) return true;
    GAME::Level::LevelRef* level = levels->currentLevel.Get();
    if (!level) return true;

    if (!(platform::Ref<GAME::Level::LevelRef>(level) == _level)) {
        // A new level is up (or the first one): settle before the first move.
        _level = platform::Ref<GAME::Level::LevelRef>(level);
        _winCounted = false;
        _choosingFor.Reset();
        _turn = 0;
        // Checked when the new level appears and not at the win, so the next-level tap is still
        // played and the run ends with the next level up.
        if (_stopAtNextLevel) {
            platform::Log::Info("autoplay: " + std::to_string(_won) + " levels won, " + level->Name + " is up");
            _finished = true;
            return true;
        }
        Play("wait " + std::to_string(kLevelSettle) + "\n", "settle in " + level->Name);
        return true;
    }

    if (levels->IsLevelDone) {
        // IsLevelDone is seen by many decisions while the button is revealed. The flag makes the
        // win count once and is cleared when another level comes up.
        if (!_winCounted) {
            _winCounted = true;
            ++_won;
            platform::Log::Info("autoplay: won " + level->Name + " with progress " +
                                std::to_string(levels->LevelesLoadedData.LeaveGameProgess) + " (" +
                                std::to_string(_won) + " won)");
            // Without a given limit, one pass means as many wins as AllLevels has entries, so a
            // list of 12 ends at the twelfth win. It is set at the first win and kept from then
            // on.
            if (!_levels && _passByDefault) _levels = static_cast<std::int64_t>(levels->AllLevels.size());
            if (_levels && _won >= *_levels) {
                // Exactly one of the two flags is raised. Holding on the won room starts in this
                // same decision, while the other way still needs the next-level tap.
                _stopOnWonRoom = _stop == Stop::WonRoom;
                _stopAtNextLevel = !_stopOnWonRoom;
            }
        }
        if (_stopOnWonRoom) HoldOnWonRoom(scene, *level, clock);
        else NextLevel(scene);
        return true;
    }
    // The order matters: a stage returns false only when it has nothing on the screen, and that
    // hands the decision to the one after it. Nothing follows ItemBar, so its result is not read;
    // it reports a dead end through _error.
    if (Rubbish(scene, *level)) return true;
    if (MaterialStage(scene)) return true;
    ItemBar(scene, *level);
    return _error.empty();
}

// --- moves ------------------------------------------------------------------------------

bool Autoplay::HomeView(platform::Scene& scene) {
    const auto* views = scene.FindObjectOfType<GAME::UIViewControl::UiViewControlFeature>();
    // From here on the answer is true whether or not a room is tapped, so no level move is tried
    // while the level list is the current view.
    if (!views || !views->CurrentView || views->CurrentView != views->LevelSelectionView) return false;
    // The room the game continues with carries the current mark.
    for (platform::GameObject* object : scene.Objects()) {
        const auto* view = object->GetComponent<GAME::UiInitialization::LevelEntryViewRef>();
        const auto* entry = object->GetComponent<GAME::UiInitialization::LevelSeletionUiRef>();
        if (!view || !entry || !Live(*object) || !view->CurrentMark || !Live(*view->CurrentMark)) continue;
        if (!Pressable(entry->StartLevelButton.Get())) continue;
        Tap(scene, entry->StartLevelButton->gameObject(), "the current room in the level list", kAfterTap);
        return true;
    }
    return true; // the list is still being built
}

// Decide ignores the result: as long as the button is not ready, the next decision asks again.
bool Autoplay::NextLevel(platform::Scene& scene) {
    const auto* ui = scene.FindObjectOfType<GAME::Ui::UIFeature>();
    if (!ui || !ui->reference || !ui->reference->NextLevelButton) return false;
    const GAME::Ui::ButtonWithTextRef& next = *ui->reference->NextLevelButton;
    if (next.IsHided || !Pressable(next.Button.Get())) return false; // still revealing
    Tap(scene, next.Button->gameObject(), "the next-level button", kAfterTap);
    return true;
}

void Autoplay::HoldOnWonRoom(platform::Scene& scene, const GAME::Level::LevelRef& level, double clock) {
    // The next-level button comes after the close-up on the character (if any); the
    // camera may still be on its way back to the whole room then. A quick furnisher
    // wins while the item-bar caption is still up: it leaves on its own, soon after.
    const auto* ui = scene.FindObjectOfType<GAME::Ui::UIFeature>();
    const auto* camera = platform::Camera::Main(scene);
    if (!ui || !ui->reference || !ui->reference->NextLevelButton || !camera) return;
    const GAME::Ui::ButtonWithTextRef& next = *ui->reference->NextLevelButton;
    if (next.IsHided || !Pressable(next.Button.Get())) return;
    for (const auto* caption : {ui->FirstStageGO.Get(), ui->SecondStageGO.Get(), ui->ThirdStageGO.Get()}) {
        if (!caption || !Live(*caption)) continue;
        const glm::vec3 scale = caption->transform().localScale;
        // The largest axis decides, whatever its sign: a caption at scale (0, 0.02, 0) is still in
        // sight, as 0.02 is above kCaptionGone.
        if (std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) > kCaptionGone) return;
    }
    const glm::vec3 at = camera->transform().position();
    // A negative time means the camera has not been looked at yet. The comparison is exact, so the
    // slightest drift restarts the wait: last seen changing at 20.0 s, the run can end from 20.5 s
    // on.
    if (_cameraStillSince < 0.0 || at != _cameraAt || camera->orthographicSize != _cameraSize) {
        _cameraAt = at;
        _cameraSize = camera->orthographicSize;
        _cameraStillSince = clock;
        return;
    }
    if (clock - _cameraStillSince < kStillSeconds) return;
    platform::Log::Info("autoplay: " + std::to_string(_won) + " levels won, stopped on " + level.Name);
    _finished = true;
}

bool Autoplay::Rubbish(platform::Scene& scene, GAME::Level::LevelRef& level) {
    const auto* basket = scene.FindObjectOfType<GAME::Basket::BasketFeature>();
    if (!basket || !level.Basket) return false;
    std::vector<const GAME::Item::ItemRef*> movable;
    bool any = false;
    for (const auto& item : basket->TrashItemsOnSceen) {
        if (!item || !Live(item->gameObject())) continue;
        any = true;
        // The guide locks all but the piece it points at.
        if (item->CanBeMovement) movable.push_back(item.Get());
    }
    if (!any) return false;
    if (movable.empty()) return true; // on its way into the basket
    // The remainder keeps the index in range: with three movable pieces, turn 4 takes index 1.
    // When a piece leaves the list its size changes the mark, and _turn starts at 0 again.
    const GAME::Item::ItemRef& item = *movable[static_cast<std::size_t>(_turn) % movable.size()];
    const auto from = ScreenPoint(scene, item.gameObject());
    const auto to = ScreenPoint(scene, level.Basket->gameObject());
    if (!from || !to) return true;
    Drag(*from, *to, kRubbishDrag, item.gameObject().name + " into the basket", kAfterRubbish);
    return true;
}

bool Autoplay::MaterialStage(platform::Scene& scene) {
    const auto* stage = scene.FindObjectOfType<GAME::ChangeMaterialUi::ChangeMaterialUiFeature>();
    if (!stage) return false;
    std::vector<GAME::ChangeMaterialUi::ButtonChangeMaterialRef*> buttons;
    for (const auto& button : stage->ButtonsRefs)
        if (button && button->Button && Live(button->Button->gameObject())) buttons.push_back(button.Get());
    // No live overlay button means this stage is not on the screen, and the item bar gets its
    // chance.
    if (buttons.empty()) return false;

    // The choices of the button tapped last are up: one of them, at random.
    std::vector<const GAME::ChangeMaterialUi::SelectMaterialRef*> choices;
    for (const auto& choice : stage->SelectionsRefs)
        if (choice && Live(choice->gameObject())) choices.push_back(choice.Get());
    // A choice is made only for the button tapped last, and only while that button is unchanged.
    // Choices still on the screen for a button already used are passed over.
    if (_choosingFor && !_choosingFor->IsChanged && !choices.empty()) {
        // Both bounds are inclusive, hence size() - 1; the test for empty above keeps that from
        // wrapping round.
        const auto pick = std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(_random);
        Tap(scene, choices[pick]->gameObject(), "the choice " + choices[pick]->gameObject().name, kAfterTap);
        // Cleared whether or not the choice takes effect. A button that is still unchanged
        // afterwards is among the open ones again and gets another tap.
        _choosingFor.Reset();
        return true;
    }
    std::vector<GAME::ChangeMaterialUi::ButtonChangeMaterialRef*> open;
    for (auto* button : buttons)
        if (!button->IsChanged) open.push_back(button);
    if (!open.empty()) {
        auto* button = open[static_cast<std::size_t>(_turn) % open.size()];
        // Remembered so that the next decision can tell which button the choices on the screen
        // belong to.
        _choosingFor = platform::Ref<GAME::ChangeMaterialUi::ButtonChangeMaterialRef>(button);
        Tap(scene, button->Button->gameObject(), "an overlay button", kAfterOverlayTap);
        return true;
    }
    // Reached only when every live button is changed. The stage claims the decision even if the
    // done button cannot be pressed yet, which keeps the bot off the item bar until the buttons
    // are gone.
    if (Pressable(stage->Stage2DoneButton.Get()))
        Tap(scene, stage->Stage2DoneButton->gameObject(), "the stage-done button", kAfterTap);
    return true;
}

bool Autoplay::ItemBar(platform::Scene& scene, GAME::Level::LevelRef& level) {
    const auto* bar = scene.FindObjectOfType<GAME::ScrollBarUI::ScrollBarUIFeature>();
    const auto* items = scene.FindObjectOfType<GAME::Item::ItemFeature>();
    auto* camera = platform::Camera::Main(scene);
    if (!bar || !items || !camera || !bar->ScrollRectBar || !Live(bar->ScrollRectBar->gameObject())) return false;
    std::vector<const GAME::ScrollBarUI::UIItemRef*> entries;
    for (const auto& entry : bar->references)
        if (entry && Live(entry->gameObject())) entries.push_back(entry.Get());
    if (entries.empty()) return false;

    // Free places: not the basket's, with no item brought in standing on them.
    std::vector<const GAME::Item::SnapRef*> places;
    for (const auto& place : level.Snaps) {
        if (!place || !place->Transform || place->IsBusy) continue;
        if (level.Basket && InsideOf(place->gameObject(), level.Basket->gameObject())) continue;
        const glm::vec3 p = place->Transform->position();
        const bool taken = std::any_of(items->AddedItemsOnScreen.begin(), items->AddedItemsOnScreen.end(), [&](const auto& item) {
            if (!item || !item->Transform || item == items->reference) return false;
            // Only the distance in the ground plane counts, so an item raised above the place
            // still takes it. An offset of 0.3 in x and z is 0.42 long and blocks the place; 0.4
            // in both is 0.57 and leaves it free.
            const glm::vec3 d = item->Transform->position() - p;
            return glm::length(glm::vec2(d.x, d.z)) < kOccupied;
        });
        if (!taken) places.push_back(place.Get());
    }
    // This ends the run at once instead of after kStuckSeconds, because Decide returns false as
    // soon as _error is set here.
    if (places.empty()) {
        _error = "autoplay: " + level.Name + " has bar items left and no free place for them";
        return true;
    }

    // After a miss: another aim at the same place, then the next place, then the next
    // entry. The bar drag shows the item beside the finger, shifted by the touch offset
    // in the ground plane, so the first aim is where that shift lands the item on the
    // place; the others are for places that something in front hides from that aim.
    const float o = bar->UiItemTouchPosOffset;
    std::vector<glm::vec3> aims = {{o, 0.0f, -o}, {0.0f, 0.0f, 0.0f}};
    for (const float r : {0.4f, 0.8f})
        for (int k = 0; k < 8; ++k) {
            // 0.785398 is a quarter of pi, so eight steps go once round a circle about the shifted
            // aim. Two rings of eight and the two aims above make 18.
            const float a = static_cast<float>(k) * 0.785398f;
            aims.push_back({o + r * std::cos(a), 0.0f, -o + r * std::sin(a)});
        }
    const std::size_t nAims = aims.size();
    const auto turn = static_cast<std::size_t>(_turn);
    // _turn works as a counter with three digits: the aim changes fastest, then the place, then
    // the entry. With 18 aims and 3 places, turn 40 means aim 4 (40 % 18), place step 2 (40 / 18)
    // and entry 0 (40 / 54). The divisor is never zero, since an empty list of places has returned
    // above.
    const GAME::ScrollBarUI::UIItemRef& entry = *entries[turn / (nAims * places.size()) % entries.size()];
    // A place named after the item is meant for it; the others come after it.
    std::size_t first = 0;
    if (entry.ItemPrefab) {
        // An item prefab named "Lamp" looks for "Lamp Place". Without a match the search starts at
        // the first free place; with several, the last match is taken.
        const std::string meant = entry.ItemPrefab->gameObject().name + " Place";
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i]->gameObject().name == meant) first = i;
    }
    // The named place only shifts the start, and the remainder wraps round to the others: with
    // three places and first at 2, the order is 2, 0, 1.
    const GAME::Item::SnapRef& place = *places[(first + turn / nAims) % places.size()];
    const auto from = platform::WidgetScreenCenter(entry.gameObject());
    if (!from) return true;
    // The aim is added in world units before the projection, because the touch offset lies in the
    // ground plane and its size in pixels depends on the camera.
    const glm::vec3 to = camera->WorldToScreenPoint(place.Transform->position() + aims[turn % nAims]);
    Drag(*from, {to.x, to.y}, kBarDrag, entry.gameObject().name + " onto " + place.gameObject().name, kAfterPlacing);
    return true;
}

// --- fingers ------------------------------------------------------------------------------

void Autoplay::Tap(platform::Scene& scene, const platform::GameObject& target, const std::string& what, double rest) {
    const auto at = ScreenPoint(scene, target);
    // Without a screen point nothing is played and _moved stays false, so the next decision looks
    // at the same candidate again.
    if (!at) return;
    Play("tap " + Pixels(*at) + "\nwait " + std::to_string(rest) + "\n", what);
}

void Autoplay::Drag(glm::vec2 from, glm::vec2 to, double seconds, const std::string& what, double rest) {
    // The rest is part of the script, so the game has that time to react before Decide compares
    // the progress marks.
    Play("drag " + Pixels(from) + " " + Pixels(to) + " " + std::to_string(seconds) + "\nwait " + std::to_string(rest) + "\n",
         what);
}

// Called at most once in a decision, and only when no player is left, so it cuts no move short.
// _moved is set only after the script has parsed.
void Autoplay::Play(const std::string& script, const std::string& what) {
    std::string error;
    auto parsed = platform::InputScript::Parse(script, "autoplay", error);
    if (!parsed) {
        _error = "autoplay: " + error;
        return;
    }
    platform::Log::Debug("autoplay: " + what);
    _moved = true;
    _script = std::make_unique<platform::InputScript>(std::move(*parsed));
    _player = std::make_unique<platform::ScriptPlayer>(*_script);
}

std::optional<glm::vec2> Autoplay::ScreenPoint(platform::Scene& scene, const platform::GameObject& object) {
    if (auto widget = platform::WidgetScreenCenter(object)) return widget;
    const platform::Camera* camera = platform::Camera::Main(scene);
    if (!camera) return std::nullopt;
    glm::vec3 aim = object.transform().position();
    // An object's origin may lie outside its collider, for example at its foot, so the press aims
    // at the middle of the collider's bounds.
    if (const auto* collider = object.GetComponent<platform::Collider>()) aim = collider->bounds().center;
    const glm::vec3 screen = camera->WorldToScreenPoint(aim);
    return glm::vec2(screen.x, screen.y);
}

// A line such as "Attic, rubbish 2, overlay buttons 3 (1 used, choices 4), bar 5". It holds counts
// and not identities, so only a change in a count, the level's name or the won state is progress.
// Decide also puts it in the message of a stuck run.
std::string Autoplay::ProgressMark(platform::Scene& scene) const {
    std::string mark;
    const auto* levels = scene.FindObjectOfType<GAME::Level::LevelFeature>();
    if (levels && levels->currentLevel)
        mark += levels->currentLevel->Name + (levels->IsLevelDone ? " won" : "") + ", ";
    if (const auto* basket = scene.FindObjectOfType<GAME::Basket::BasketFeature>())
        mark += "rubbish " + std::to_string(basket->TrashItemsOnSceen.size()) + ", ";
    if (const auto* stage = scene.FindObjectOfType<GAME::ChangeMaterialUi::ChangeMaterialUiFeature>()) {
        const auto changed = std::count_if(stage->ButtonsRefs.begin(), stage->ButtonsRefs.end(),
                                           [](const auto& b) { return b && b->IsChanged; });
        // With the number of choices in the mark, a list of choices that grows or shrinks is
        // progress even before a button counts as used.
        mark += "overlay buttons " + std::to_string(stage->ButtonsRefs.size()) + " (" + std::to_string(changed) +
                " used, choices " + std::to_string(stage->SelectionsRefs.size()) + "), ";
    }
    if (const auto* bar = scene.FindObjectOfType<GAME::ScrollBarUI::ScrollBarUIFeature>())
        mark += "bar " + std::to_string(bar->references.size());
    return mark;
}

} // namespace app
