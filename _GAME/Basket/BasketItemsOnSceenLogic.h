#pragma once

#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"
#include "platform/tween/ColorTargets.h"

namespace GAME::Item { class ItemFeature; }
namespace GAME::Level { class LevelFeature; }
namespace GAME::Ui { class UIFeature; }
namespace GAME::ScrollBarUI { class ScrollBarUIFeature; }
namespace GAME::ChangeMaterialUi { class ChangeMaterialUiFeature; }
namespace GAME::Character { class CharacterFeature; }
namespace GAME::Analytics { class GameAnalyticsFeature; }

namespace GAME::Basket {

// The clean-up stage: builds the rubbish list at every level spawn, makes the rubbish
// glow every few seconds, and ends the stage once the basket has taken the last piece.
class BasketItemsOnSceenLogic final : public platform::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    void SetTrashItems();
    void DeleteTrashItemFromArr(platform::Ref<GAME::Item::ItemRef> item);
    void CheckAllItemsRemoved();
    void EmmitionTest();
    void EmmitionReset();
    // Opens the material stage without clearing the room; for binding to a control.
    void SkipFirstStage();

    REFLECT(BasketItemsOnSceenLogic)

private:
    void StartPulse();
    // Reads part `part` of the pulse's colours ahead of its first step.
    void WarmPulse(std::size_t part);
    // The pulse's materials as a fresh walk of the rubbish would find them now.
    const platform::ColorTargets& PulseTargets();
    void EndPulse();
    void OpenSecondStage();

    BasketFeature* _feature = nullptr;
    GAME::ScrollBarUI::ScrollBarUIFeature* _scrollBarUIFeature = nullptr;
    GAME::Ui::UIFeature* _uIFeature = nullptr;
    GAME::Level::LevelFeature* _levelFeature = nullptr;
    GAME::ChangeMaterialUi::ChangeMaterialUiFeature* _changeMaterialUiFeature = nullptr;
    GAME::Character::CharacterFeature* _characterFeature = nullptr;
    GAME::Item::ItemFeature* _itemFeature = nullptr;
    GAME::Analytics::GameAnalyticsFeature* _gameAnalyticsFeature = nullptr; // looked up, not used

    bool _isTrashItemOutlined = false;  // a glow pulse is due or running
    bool _canOutlineTrashItems = false; // set by the first build, never cleared
    bool _outlineProcecing = false;     // a glow pulse is running
    float t = 3.0f;                     // seconds between the end of one pulse and the next
    float fireT = 0.0f;                 // seconds since the last pulse ended
    // The pulse's materials, kept from pulse to pulse: walked again only when the rubbish
    // list, the held piece or the life of any object has changed since (an item's
    // outline and renderers are set when it is made, and a renderer's materials are
    // fixed). A pulse still running on the old list keeps it; a new one is made then.
    std::shared_ptr<platform::ColorTargets> _pulseTargets;
    std::vector<const platform::LifeToken*> _pulseRubbish; // the rubbish list it was walked from
    const platform::LifeToken* _pulseHeld = nullptr;       // the piece under the finger then
    bool _pulseWalked = false;
    float _pulseRead = 0.0f; // what WarmPulse read, kept so that the reads are made
    std::vector<platform::Material*> _pulseFound; // the walk's scratch list, kept for its capacity
};

} // namespace GAME::Basket
