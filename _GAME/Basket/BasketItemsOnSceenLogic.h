#pragma once

#include "_GAME/Basket/BasketFeature.h"
#include "_GAME/Item/ItemRef.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"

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
    std::vector<platform::Material*> _pulseMaterials; // the pulse's list, kept for its capacity
};

} // namespace GAME::Basket
