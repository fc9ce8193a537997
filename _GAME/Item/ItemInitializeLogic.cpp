/*
 * Resolves its two features once, at creation; every update then runs Initialize, so work put
 * there would repeat each frame.
 */
#include "_GAME/Item/ItemInitializeLogic.h"

#include "_CORE/Main/Code/MainFeature.h"
#include "_GAME/Item/ItemFeature.h"
#include "platform/core/Scene.h"

namespace GAME::Item {

void ItemInitializeLogic::OnCreate() {
    _main = Require<CORE::Main::MainFeature>();
    _feature = Require<ItemFeature>();
}

void ItemInitializeLogic::OnUpdate() { Initialize(); }

void ItemInitializeLogic::Initialize() {}

} // namespace GAME::Item
