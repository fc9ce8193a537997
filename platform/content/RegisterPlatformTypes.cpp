/*
 * Enters the platform's component types in a TypeRegistry, so that content can find them by name.
 * Each Add<T> takes T's TypeName and Fields and stores functions that create, clone, read, write
 * and remap a T. Add notes a registered type in TypeSlot<T>, which belongs to the type and not to
 * the registry, so a type goes only into the first registry that adds it.
 */
#include "platform/content/TypeRegistry.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

// A repeated call changes nothing, as Add and ContentPathFields both skip what is already there.
// The Add lines may stand in any order, except that AudioClip must come before its
// ContentPathFields call, which ignores an unregistered name.
void RegisterPlatformTypes(TypeRegistry& registry) {
    registry.Add<Transform>();
    // render
    registry.Add<Camera>();
    registry.Add<VirtualCamera>();
    registry.Add<MeshRenderer>();
    registry.Add<SkinnedMeshRenderer>();
    registry.Add<Outline>();
    registry.Add<LineRenderer>();
    registry.Add<ParticleEffect>();
    registry.Add<Animator>();
    registry.Add<Sprite>();
    // ui
    registry.Add<Canvas>();
    registry.Add<RectTransform>();
    registry.Add<Image>();
    registry.Add<RawImage>();
    registry.Add<Text>();
    registry.Add<Button>();
    registry.Add<ScrollView>();
    registry.Add<HorizontalLayoutGroup>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<GridLayoutGroup>();
    // audio
    registry.Add<AudioClip>();
    registry.Add<AudioSource>();
    // The audio device opens the clip's file: it must not be one outside the content.
    registry.ContentPathFields(AudioClip::TypeName, {"file"});
    // physics
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<Rigidbody>();
}

} // namespace platform
