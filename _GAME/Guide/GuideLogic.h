#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Canvas.h"

namespace CORE::UserCamera { class CameraFeature; }
namespace GAME::Basket { class BasketFeature; }
namespace GAME::Item { class ItemRef; }
namespace GAME::Level { class LevelFeature; }

namespace GAME::Guide {

class GuideFeature;

// The first level's tutorial. Clean-up: an arrow line from one piece of rubbish to the
// basket, the three pieces one at a time (the others locked), and a hand sliding to the
// basket until the first pick-up. Material stage: a still hand at the second overlay
// button. Item bar: a hand swiping up from the first entry; the first drag from the bar
// ends the tutorial for good.
class GuideLogic final : public platform::Component {
public:
    static constexpr float kHandScale = 1.5f;
    static constexpr glm::vec3 kHandRotation{-4.517f, -7.991f, 22.492f};  // local Euler degrees
    static constexpr glm::vec3 kHandOnWidget{56.0f, -82.0f, 0.0f};        // local, beside a button or bar entry
    static constexpr glm::vec3 kBarSwipeTo{302.0f, 476.0f, 0.0f};         // local, up into the room
    // World, from the first target to where the sliding hand starts: beside the piece, so
    // the finger starts on it and the piece stays in sight (five units would start the
    // hand outside the screen of our rooms).
    static constexpr glm::vec3 kFirstHandOffset{0.3f, 0.0f, 0.0f};
    static constexpr float kArrowLift = 1.0f;                             // world units above the rubbish

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    bool CheckIsLevel1() const;
    // Where on the canvas's world space the camera shows `worldPos`.
    glm::vec3 worldToUISpace(const platform::Canvas& parentCanvas, glm::vec3 worldPos) const;

    void GuildStage1();
    void GuildStage1HandDestroy();
    void HandAnimation(platform::Ref<platform::Transform> transformFrom);
    void DeleteHandAnimation();
    void HandAnimationScrollBarStart(platform::Ref<platform::Transform> transformFrom);
    void HandAnimationScrollBarEnd();

    REFLECT(GuideLogic)

private:
    void GuildStage1HandSpawn();
    platform::Routine SlideHandIE(platform::Ref<platform::GameObject> hand);
    void MoveArrowLine();
    void ChangeGuildStage();
    void GuildStage2();
    void GuildStage3();
    // The rubbish list without pieces of a level that is being torn down.
    std::vector<platform::Ref<GAME::Item::ItemRef>> LevelTrash() const;
    // Unlocks the rubbish item at `index` of LevelTrash() and aims the arrow at it.
    void TargetTrash(std::size_t index);
    // Removes what an earlier pass left: lines, hand and its tween, step flags.
    void ClearPass();
    platform::GameObject* SpawnHand(platform::Transform& parent);
    void DestroyHand();

    GuideFeature* _feature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::Basket::BasketFeature* _basketFeature = nullptr;
    CORE::UserCamera::CameraFeature* _cameraFeature = nullptr;

    platform::Ref<platform::LineRenderer> _lineRendererInstance;     // the arrow line of this pass
    platform::Ref<platform::LineRenderer> _handLineRendererInstance; // the second line of the first step
    platform::Material* _lineM = nullptr;                            // lives with _lineRendererInstance
    platform::Material* _handLineM = nullptr;                        // lives with _handLineRendererInstance
    platform::Ref<platform::Transform> _targetFrom; // the rubbish the arrow starts from; dies with it
    platform::Ref<platform::Transform> _targetTo;   // the basket's third child
    bool _guildStarted = false;
    bool _guildStage1Done = false;
    bool _guildStage2Done = false;
    bool _guildStage3Done = false;
    platform::Ref<platform::GameObject> _handGo;            // the one hand there is
    std::shared_ptr<platform::Sequence> _scrollBarSequence; // the hand's running tween
};

} // namespace GAME::Guide
