// The main camera follows the leading virtual camera after late update, with the
// extensions' hooks after each stage of the rig.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRigExtension.h"
#include "platform/render/VirtualCamera.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Journals the stages it is called for and lifts the camera by 1 after the body stage.
class StageJournal final : public CameraRigExtension {
public:
    std::vector<CameraRigStage> stages;
    REFLECT(StageJournal)
    void PostPipelineStageCallback(VirtualCamera&, CameraRigStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        // Changes the state handed along the rig, not the transform, so the virtual camera's own
        // position stays put. Without the check on the stage the lift would be added at each of
        // the four stages.
        if (stage == CameraRigStage::Body) state.rawPosition.y += 1.0f;
    }
};

// Moves its virtual camera in late update, as a camera logic might.
class LateMover final : public Component {
public:
    // Added once per late update without a delta time, so it is a distance per frame.
    glm::vec3 step{0.0f};
    REFLECT(LateMover)
    void OnLateUpdate() override { transform().SetPosition(transform().position() + step); }
};

VirtualCamera& AddVirtualCamera(Scene& scene, const char* name, int priority) {
    GameObject* object = scene.CreateGameObject(name);
    auto* camera = object->AddComponent<VirtualCamera>();
    camera->priority = priority;
    return *camera;
}

} // namespace

TEST(CameraRig, TheMainCameraTakesTheVirtualCamerasPoseAndLensAfterLateUpdate) {
    testsupport::TestWorld world;
    Scene& scene = world.scene();
    Camera& main = *scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    VirtualCamera& virtualCamera = AddVirtualCamera(scene, "Virtual Camera", 10);
    virtualCamera.transform().SetPosition({1, 2, 3});
    virtualCamera.transform().SetEulerAngles({40, -45, 0});
    virtualCamera.orthographicSize = 2.5f;
    auto& journal = *virtualCamera.gameObject().AddComponent<StageJournal>();
    auto& mover = *virtualCamera.gameObject().AddComponent<LateMover>();
    mover.step = {0.5f, 0, 0};

    // In this frame the mover takes x from 1 to 1.5 and the journal then lifts y from 2 to 3; a
    // rig that ran before late update would give x = 1.
    world.Frames(1);
    EXPECT_EQ(main.transform().position(), glm::vec3(1.5f, 3, 3)) << "after late update, lifted after the body stage";
    EXPECT_EQ(main.transform().rotation(), virtualCamera.transform().rotation());
    EXPECT_EQ(main.orthographicSize, 2.5f);
    EXPECT_EQ(journal.stages, (std::vector<CameraRigStage>{CameraRigStage::Body, CameraRigStage::Aim,
                                                          CameraRigStage::Noise, CameraRigStage::Finalize}));
    EXPECT_EQ(static_cast<int>(CameraRigStage::Body), 0);

    world.Frames(1);
    // The main camera moved 0.5 during this one frame, so its velocity is that distance over the
    // frame length.
    EXPECT_NEAR(main.velocity().x, 0.5f / testsupport::TestWorld::kFrame, 1e-3f);
    mover.step = glm::vec3(0.0f);
    world.Frames(1);
    EXPECT_EQ(main.velocity(), glm::vec3(0.0f));
    // The virtual camera itself is where the logic left it.
    EXPECT_EQ(virtualCamera.transform().position(), glm::vec3(2, 2, 3));
}

TEST(CameraRig, TheLiveVirtualCameraWithTheHighestPriorityLeads) {
    testsupport::TestWorld world;
    Scene& scene = world.scene();
    Camera& main = *scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    VirtualCamera& room = AddVirtualCamera(scene, "Room", 10);
    VirtualCamera& closeUp = AddVirtualCamera(scene, "Close-up", 20);
    // Different lens sizes show which virtual camera leads: a main camera size of 2 means the
    // close-up, 6 the room.
    room.orthographicSize = 6.0f;
    closeUp.orthographicSize = 2.0f;
    world.Frames(1);
    EXPECT_EQ(main.orthographicSize, 2.0f);
    closeUp.SetEnabled(false);
    world.Frames(1);
    EXPECT_EQ(main.orthographicSize, 6.0f);
    scene.Destroy(&room.gameObject());
    // Lets the rig run once after the destroy, before a size is written by hand; were the room
    // still followed, the next frame would turn 4 back into 6.
    world.Frames(1);
    main.orthographicSize = 4.0f;
    world.Frames(1);
    EXPECT_EQ(main.orthographicSize, 4.0f) << "no virtual camera: the main camera stays as it is";
}
