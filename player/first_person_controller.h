#pragma once
// The player: walking, sprinting, jumping and falling through the capsule mover, turning the
// body and tilting the camera target from the look input, and footsteps with the camera bob.
// Every step reads the input state of ControlInputs on the same object; nothing moves while the
// game is paused, but the look turns by the given degrees per frame.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/world3d/colliders.h"
#include "player/control_inputs.h"
#include "player/player_input.h"

namespace hs {

class TouchField;

class FirstPersonController : public Component {
    HS_COMPONENT(FirstPersonController, Component)
  public:
    /// Squared length of the look input below which the view does not turn.
    static constexpr float kLookThreshold = 0.01f;

    Handle<TouchField> touch_panel;
    float MoveSpeed = 4.0f;
    float SprintSpeed = 6.0f;
    float RotationSpeed = 1.0f;
    float RotationShoot = 1.0f;
    float SpeedChangeRate = 10.0f;
    float JumpHeight = 1.2f;
    float Gravity = -15.0f;
    float JumpTimeout = 0.1f;
    float FallTimeout = 0.15f;
    bool Grounded = true;
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.5f;
    int32_t GroundLayers = 1;  // the default layer
    Handle<Object> CameraTarget;
    float TopClamp = 90.0f;
    float BottomClamp = -90.0f;
    float _cameraTargetPitch = 0.0f;
    float _speed = 0.0f;
    float _rotationVelocity = 0.0f;
    float _verticalVelocity = 0.0f;
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0.0f;
    float _fallTimeoutDelta = 0.0f;
    Handle<PlayerInput> _playerInput;
    Handle<CharacterController> _controller;
    Handle<ControlInputs> _input;
    Handle<Object> _mainCamera;
    bool movingl = false;
    bool isrun = false;
    std::vector<AssetRef<AudioClip>> stepsAudio;
    Handle<AudioSource> audioSource;
    Handle<Animator> anim_camera;
    Handle<Animator> anim_skin;
    float stepTimer = 0.0f;
    float speedSteps = 0.65f;
    static inline Handle<FirstPersonController> instance;

    static void describe(ClassBuilder<FirstPersonController>& c);
    void awake() override;
    void start() override;
    void update() override;

    /// Stops the walking and the view drag at once; the player walks again with the next move
    /// input. Gravity, jumping and the look stick go on.
    void ControllerDontMove();
    /// Reloads both look sensitivities from the store.
    void lookSensSet();

    /// Wraps by one turn beyond ±360 degrees, then clamps to min..max.
    static float ClampAngle(float angle, float min, float max);

    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void StepSound();
    void CameraRotation();
    void CameraRotationShoot();

  private:
    void turn(float pitchDelta, float yaw);
    /// Takes this frame's look movement of a captured mouse into the look input; false when
    /// there is none.
    bool mouseLook();
    std::vector<Collider*> groundHits_;
};

}  // namespace hs
