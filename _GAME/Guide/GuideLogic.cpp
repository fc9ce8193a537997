#include "_GAME/Guide/GuideLogic.h"

#include "_CORE/UserCamera/Code/CameraFeature.h"
#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Basket/BasketRef.h"
#include "_GAME/Guide/GuideFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "_GAME/Level/LevelFeature.h"
#include "_GAME/Level/LevelRef.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Layout.h"

namespace GAME::Guide {
namespace {

// Whether the object or one of its parents is going at the end of this frame.
bool IsGoing(const platform::GameObject& object) {
    for (const platform::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().IsDestroyRequested()) return true;
    return false;
}

} // namespace

void GuideLogic::OnCreate() {
    _feature = Require<GuideFeature>();
    _levelFeature = Require<GAME::Level::LevelFeature>();
    _basketFeature = Require<GAME::Basket::BasketFeature>();
    _cameraFeature = Require<CORE::UserCamera::CameraFeature>();
}

void GuideLogic::OnStart() {
    _feature->GuideStage1StartAction.Add(this, &GuideLogic::GuildStage1);
    _feature->GuidState1HandMovementDestroyEvent.Add(this, &GuideLogic::GuildStage1HandDestroy);
    _feature->GuidPaintAction.Add(this, &GuideLogic::HandAnimation);
    _feature->GuidDestroyHandOnPaintEvent.Add(this, &GuideLogic::DeleteHandAnimation);
    _feature->GuidScrollBarStartEvent.Add(this, &GuideLogic::HandAnimationScrollBarStart);
    _feature->GuidScrollBarEndEvent.Add(this, &GuideLogic::HandAnimationScrollBarEnd);
}

void GuideLogic::OnDisable() {
    _feature->GuideStage1StartAction.Remove(this, &GuideLogic::GuildStage1);
    _feature->GuidState1HandMovementDestroyEvent.Remove(this, &GuideLogic::GuildStage1HandDestroy);
    _feature->GuidPaintAction.Remove(this, &GuideLogic::HandAnimation);
    _feature->GuidDestroyHandOnPaintEvent.Remove(this, &GuideLogic::DeleteHandAnimation);
    _feature->GuidScrollBarStartEvent.Remove(this, &GuideLogic::HandAnimationScrollBarStart);
    _feature->GuidScrollBarEndEvent.Remove(this, &GuideLogic::HandAnimationScrollBarEnd);
}

void GuideLogic::OnUpdate() { MoveArrowLine(); }

bool GuideLogic::CheckIsLevel1() const {
    const auto& level = _levelFeature->currentLevel;
    return level && level->Name == "Level 1" && _levelFeature->LevelesLoadedData.Level1Guid;
}

glm::vec3 GuideLogic::worldToUISpace(const platform::Canvas& parentCanvas, glm::vec3 worldPos) const {
    const glm::vec3 screen = _cameraFeature->CameraMain->WorldToScreenPoint(worldPos);
    const glm::vec2 local = parentCanvas.ScreenToCanvasPoint(glm::vec2(screen));
    return parentCanvas.CanvasToWorldPoint(local);
}

// --- clean-up stage: the arrow line ----------------------------------------------------

void GuideLogic::GuildStage1() {
    // Every spawn starts clean: a restart (or another level) while the arrow guide runs
    // must not leave the earlier pass's lines, hand or step flags behind. The earlier
    // pass's locked rubbish died with its level.
    ClearPass();
    if (!CheckIsLevel1()) return;
    const std::vector<platform::Ref<GAME::Item::ItemRef>> trash = LevelTrash();
    // The first level holds three pieces: the guide starts at the last one (index 2).
    if (trash.empty()) return;
    for (std::size_t i = 0; i + 1 < trash.size(); ++i) trash[i]->CanBeMovement = false;

    platform::Scene& s = scene();
    _handLineRendererInstance = s.Instantiate(_feature->HandGuidLineRenderer);
    _lineRendererInstance = s.Instantiate(_feature->ArrowGuideLineRenderer);
    _handLineM = &_handLineRendererInstance->material;
    _lineM = &_lineRendererInstance->material;

    TargetTrash(std::min<std::size_t>(2, trash.size() - 1));
    const auto& basket = _levelFeature->currentLevel->Basket;
    const auto& basketChildren = basket->transform().children();
    _targetTo = basketChildren.size() > 2 ? basketChildren[2] : &basket->transform();
    GuildStage1HandSpawn();
    _guildStarted = true;
}

void GuideLogic::GuildStage1HandSpawn() {
    if (!CheckIsLevel1() || !_feature->Cnv || !_targetFrom) return;
    SpawnHand(_feature->Cnv->transform());
    StartRoutine(SlideHandIE(_handGo));
}

platform::Routine GuideLogic::SlideHandIE(platform::Ref<platform::GameObject> hand) {
    // The spawn places the camera at the level's start in this same frame's late update:
    // the hand's two points are taken once that picture is on screen.
    co_await platform::EndOfFrame{};
    if (!hand || hand != _handGo || !_targetFrom) co_return;
    const platform::Canvas& canvas = *_feature->Cnv;
    platform::Transform& t = hand->transform();
    t.SetPosition(worldToUISpace(canvas, _targetFrom->position() + kFirstHandOffset));
    t.localPosition.z = 0.0f;
    const glm::vec3 to = worldToUISpace(canvas, _levelFeature->currentLevel->Basket->Transform->position());
    platform::TweenHandle slide = platform::tween::Move(t, to, 1.0f);
    slide->SetEase(platform::Ease::InOutSine);
    _scrollBarSequence = platform::tween::NewSequence(scene());
    platform::tween::Append(*_scrollBarSequence, scene(), slide);
    _scrollBarSequence->SetLoops(-1);
}

void GuideLogic::GuildStage1HandDestroy() {
    if (!CheckIsLevel1()) return;
    DestroyHand();
}

void GuideLogic::MoveArrowLine() {
    if (!CheckIsLevel1() || !_lineRendererInstance || (!_targetFrom && !_guildStarted)) return;
    if (!_targetFrom) { // its rubbish landed in the basket and was destroyed
        ChangeGuildStage();
        return;
    }
    const glm::vec3 a = _targetFrom->position() + glm::vec3(0.0f, kArrowLift, 0.0f);
    const glm::vec3 b = _targetTo ? _targetTo->position() : a;
    const float d = glm::distance(a, b);
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    // Five points from the basket (0) to the rubbish (4), highest in the middle.
    auto& p = _lineRendererInstance->positions;
    p.resize(5);
    p[4] = a;
    p[0] = b;
    p[2] = a + (b - a) * 0.5f + up * d * 0.15f;
    p[3] = a + (b - a) * 0.25f + up * d * 0.1f;
    p[1] = a + (b - a) * 0.75f + up * d * 0.1f;
    _lineM->mainTextureOffset = {static_cast<float>(scene().time.time) * _feature->ArrowGuideLineSpeed, 0.0f};
}

void GuideLogic::ChangeGuildStage() {
    if (_targetFrom) return;
    if (!_guildStage1Done) {
        _guildStage1Done = true;
        GuildStage2();
    } else if (!_guildStage2Done) {
        _guildStage2Done = true;
        GuildStage3();
    } else if (!_guildStage3Done) {
        _guildStage3Done = true;
        _guildStarted = false;
        scene().Destroy(&_lineRendererInstance->gameObject());
    }
}

// Each finished piece has left the list by now, so index 0 is the next one.
void GuideLogic::GuildStage2() {
    if (!CheckIsLevel1()) return;
    TargetTrash(0);
    if (_handLineRendererInstance) scene().Destroy(&_handLineRendererInstance->gameObject());
}

void GuideLogic::GuildStage3() {
    if (!CheckIsLevel1()) return;
    TargetTrash(0);
}

std::vector<platform::Ref<GAME::Item::ItemRef>> GuideLogic::LevelTrash() const {
    // A restart spawns the level in the frame that tears the old one down, and the rubbish
    // list holds both until the old pieces are gone: only the live level's pieces count.
    std::vector<platform::Ref<GAME::Item::ItemRef>> live;
    for (const auto& item : _basketFeature->TrashItemsOnSceen)
        if (item && !IsGoing(item->gameObject())) live.push_back(item);
    return live;
}

void GuideLogic::TargetTrash(std::size_t index) {
    const std::vector<platform::Ref<GAME::Item::ItemRef>> trash = LevelTrash();
    _targetFrom = {};
    if (index >= trash.size()) return;
    trash[index]->CanBeMovement = true;
    _targetFrom = trash[index]->Transform ? trash[index]->Transform : platform::Ref<platform::Transform>(&trash[index]->transform());
}

void GuideLogic::ClearPass() {
    if (_lineRendererInstance) scene().Destroy(&_lineRendererInstance->gameObject());
    if (_handLineRendererInstance) scene().Destroy(&_handLineRendererInstance->gameObject());
    _lineRendererInstance = {};
    _handLineRendererInstance = {};
    _lineM = _handLineM = nullptr;
    _targetFrom = {};
    _targetTo = {};
    _guildStarted = _guildStage1Done = _guildStage2Done = _guildStage3Done = false;
    DestroyHand();
}

// --- hands -------------------------------------------------------------------------------

platform::GameObject* GuideLogic::SpawnHand(platform::Transform& parent) {
    platform::GameObject* hand = scene().Instantiate(*_feature->ScrollBarHandImg, &parent);
    hand->transform().localScale = glm::vec3(kHandScale);
    hand->transform().SetLocalEulerAngles(kHandRotation);
    _handGo = hand;
    return hand;
}

void GuideLogic::DestroyHand() {
    if (_scrollBarSequence) _scrollBarSequence->Kill();
    _scrollBarSequence.reset();
    if (_handGo) scene().Destroy(_handGo.Get());
    _handGo = {};
}

void GuideLogic::HandAnimation(platform::Ref<platform::Transform> transformFrom) {
    if (!CheckIsLevel1() || !transformFrom) return;
    platform::GameObject* hand = SpawnHand(*transformFrom);
    hand->transform().localPosition = kHandOnWidget; // it stays still
}

void GuideLogic::DeleteHandAnimation() {
    if (_handGo) scene().Destroy(_handGo.Get());
}

void GuideLogic::HandAnimationScrollBarStart(platform::Ref<platform::Transform> transformFrom) {
    if (!CheckIsLevel1() || !transformFrom) return;
    // The bar's viewport clips what lies outside it and the swipe leaves the bar, so the
    // hand goes on the bar's canvas, at the entry's point, with the same local offsets.
    platform::Transform* parent = &*transformFrom;
    glm::vec3 origin{0.0f};
    const platform::Canvas* canvas = platform::RootCanvasOf(transformFrom->gameObject());
    if (const auto centre = platform::WidgetScreenCenter(transformFrom->gameObject()); canvas && centre) {
        parent = &canvas->transform();
        origin = glm::vec3(canvas->ScreenToCanvasPoint(*centre), 0.0f);
    }
    platform::GameObject* hand = SpawnHand(*parent);
    platform::Transform& t = hand->transform();
    t.localPosition = origin + kHandOnWidget;
    platform::TweenHandle up = platform::tween::LocalMove(t, origin + kBarSwipeTo, 1.0f);
    up->SetEase(platform::Ease::InOutSine);
    platform::TweenHandle back = platform::tween::LocalMove(t, origin + kHandOnWidget, 1.0f);
    back->SetEase(platform::Ease::InOutSine);
    _scrollBarSequence = platform::tween::NewSequence(scene());
    _scrollBarSequence->AppendInterval(0.3f);
    platform::tween::Append(*_scrollBarSequence, scene(), up);
    platform::tween::Append(*_scrollBarSequence, scene(), back);
    _scrollBarSequence->SetLoops(-1);
}

void GuideLogic::HandAnimationScrollBarEnd() {
    if (!_handGo) return;
    if (_scrollBarSequence) _scrollBarSequence->Kill();
    _scrollBarSequence.reset();
    _levelFeature->LevelesLoadedData.Level1Guid = false;
    scene().Destroy(_handGo.Get());
    _handGo = {};
}

} // namespace GAME::Guide
