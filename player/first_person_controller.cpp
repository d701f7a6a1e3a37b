/*
 * Moves the player once per frame from the state in ControlInputs. The vertical speed, the ground
 * test and the horizontal speed are worked out in turn and end in a single displacement for the
 * CharacterController, whose measured velocity feeds the next frame's speed. Footsteps and the
 * camera animation follow from the flags that the move leaves behind. Looking comes last, so a
 * turn changes the walking direction from the next frame on.
 */
#include "player/first_person_controller.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "core/saved_keys.h"
#include "platform/math/float_rules.h"
#include "platform/math/random.h"
#include "platform/store/saved_state.h"
#include "platform/text/number_text.h"
#include "player/stamina.h"
#include "player/touch_field.h"

namespace hs {

namespace {
// Half-width of the band in which the speed snaps to its target: for a target of 4, from 3.9 to
// 4.1.
constexpr float kSpeedOffset = 0.1f;
// Seconds of movement between two footsteps, compared with stepTimer; the sprint's shorter gap
// gives a quicker beat.
constexpr float kWalkSteps = 0.65f;
constexpr float kSprintSteps = 0.3f;
constexpr float kShootPitchFactor = 0.2f;

bool isZero(Vec2 v) {
    return v.x * v.x + v.y * v.y < 1e-10f;
}

// Directions this short count as none, as in the engine's normalising of vectors.
Vec3 normalizedOrZero(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}
}  // namespace

void FirstPersonController::describe(ClassBuilder<FirstPersonController>& c) {
    using F = FirstPersonController;
    c.field("touch_panel", &F::touch_panel)
        .field("MoveSpeed", &F::MoveSpeed)
        .field("SprintSpeed", &F::SprintSpeed)
        .field("RotationSpeed", &F::RotationSpeed)
        .field("RotationShoot", &F::RotationShoot)
        .field("SpeedChangeRate", &F::SpeedChangeRate)
        .field("JumpHeight", &F::JumpHeight)
        .field("Gravity", &F::Gravity)
        .field("JumpTimeout", &F::JumpTimeout)
        .field("FallTimeout", &F::FallTimeout)
        .field("Grounded", &F::Grounded)
        .field("GroundedOffset", &F::GroundedOffset)
        .field("GroundedRadius", &F::GroundedRadius)
        .field("GroundLayers", &F::GroundLayers)
        .field("CameraTarget", &F::CameraTarget)
        .field("TopClamp", &F::TopClamp)
        .field("BottomClamp", &F::BottomClamp)
        .field("_cameraTargetPitch", &F::_cameraTargetPitch)
        .field("_speed", &F::_speed)
        .field("_rotationVelocity", &F::_rotationVelocity)
        .field("_verticalVelocity", &F::_verticalVelocity)
        .field("_terminalVelocity", &F::_terminalVelocity)
        .field("_jumpTimeoutDelta", &F::_jumpTimeoutDelta)
        .field("_fallTimeoutDelta", &F::_fallTimeoutDelta)
        .field("_playerInput", &F::_playerInput)
        .field("_controller", &F::_controller)
        .field("_input", &F::_input)
        .field("_mainCamera", &F::_mainCamera)
        .field("movingl", &F::movingl)
        .field("isrun", &F::isrun)
        .field("stepsAudio", &F::stepsAudio)
        .field("audioSource", &F::audioSource)
        .field("anim_camera", &F::anim_camera)
        .field("anim_skin", &F::anim_skin)
        .field("stepTimer", &F::stepTimer)
        .field("speedSteps", &F::speedSteps)
        .op("ControllerDontMove", &F::ControllerDontMove)
        .op("lookSensSet", &F::lookSensSet);
}

void FirstPersonController::awake() {
    instance = this;
    if (!_mainCamera) _mainCamera = world().findWithTag("MainCamera");
    groundHits_.reserve(16);
}

// Handles and timers set in the scene are overwritten here. Because the jump timer starts full,
// the first jump has to wait JumpTimeout seconds on the ground.
void FirstPersonController::start() {
    _controller = object().getComponent<CharacterController>();
    _input = object().getComponent<ControlInputs>();
    _playerInput = object().getComponent<PlayerInput>();
    lookSensSet();
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;
}

void FirstPersonController::lookSensSet() {
    RotationSpeed = prefs().getFloat(keys::kSens0, 1.0f);
    RotationShoot = prefs().getFloat(keys::kSens1, 0.02f);
}

// The order matters: JumpAndGravity still sees the previous frame's Grounded, Move needs the fresh
// one together with the new vertical speed, and StepSound reads the movingl, isrun and speedSteps
// that Move sets.
void FirstPersonController::update() {
    if (!_input) return;
    JumpAndGravity();
    GroundedCheck();
    Move();
    StepSound();
    // Both look modes may turn the view in one frame, each from the same look input.
    if (TouchField* panel = touch_panel.get()) {
        // The mouse is asked only while the panel is not pressed, so a mouse dragging the panel
        // does not turn the view twice. mouseLook also overwrites the look input, which the stick
        // below then reads.
        if (panel->pressed)
            CameraRotation();
        else if (mouseLook())
            CameraRotation();
        if (panel->pressedStick) CameraRotationShoot();
    }
}

bool FirstPersonController::mouseLook() {
    // A desktop's mouse captured for looking turns the view as a drag on the panel does. It is
    // the device's look action, so it counts only while the cursor is taken for looking.
    const Vec2 d = world().input().lookDelta();
    if ((d.x == 0.0f && d.y == 0.0f) || !_input->cursorInputForLook) return false;
    _input->OnLook(d);
    return true;
}

void FirstPersonController::JumpAndGravity() {
    const float dt = world().deltaTime();
    if (Grounded) {
        _fallTimeoutDelta = FallTimeout;
        // Held a little into the ground, so that the mover keeps touching it.
        if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
        // Launch speed that just reaches JumpHeight, v = sqrt(2gh): 1.2 and -15 give sqrt(36) = 6.
        // Gravity must be negative for a positive height, or the root is not a number. A press
        // during the timeout stays set on the ground and jumps once the timer has run out.
        if (_input->jump && _jumpTimeoutDelta <= 0.0f)
            _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
        if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
    } else {
        // Refilled on every frame in the air, so the wait for the next jump counts from the
        // landing.
        _jumpTimeoutDelta = JumpTimeout;
        if (_fallTimeoutDelta >= 0.0f) _fallTimeoutDelta -= dt;
        // A jump pressed in the air is dropped, not kept for the landing.
        _input->jump = false;
    }
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void FirstPersonController::GroundedCheck() {
    const Vec3 p = transform().position();
    // A negative offset raises the centre: -0.14 puts it 0.14 above the object's position, and a
    // radius of 0.5 then reaches 0.36 below it.
    const Vec3 centre(p.x, p.y - GroundedOffset, p.z);
    Grounded = physics::overlapSphere(centre, GroundedRadius, groundHits_,
                                      static_cast<uint32_t>(GroundLayers)) > 0;
}

void FirstPersonController::Move() {
    const float dt = world().deltaTime();
    const Stamina* stamina = Stamina::instance.get();
    float targetSpeed;
    // Clearing either flag ends the sprint, and so does leaving the ground: in the air the target
    // falls back to MoveSpeed.
    if (stamina && stamina->isrunning && _input->sprint && Grounded) {
        isrun = true;
        speedSteps = kSprintSteps;
        targetSpeed = SprintSpeed;
    } else {
        isrun = false;
        speedSteps = kWalkSteps;
        targetSpeed = MoveSpeed;
    }
    const Vec2 move = _input->move;
    if (isZero(move)) targetSpeed = 0.0f;

    // Starts from the speed the mover really reached, not the one asked for, so a blocked player
    // speeds up afresh. The vertical part is left out, or falling would count as walking speed.
    const Vec3 v = _controller ? _controller->velocity() : Vec3(0.0f);
    const float currentSpeed = glm::length(Vec3(v.x, 0.0f, v.z));
    const float inputMagnitude = _input->analogMovement ? glm::length(move) : 1.0f;
    if (currentSpeed < targetSpeed - kSpeedOffset || currentSpeed > targetSpeed + kSpeedOffset) {
        // Share of the gap closed this frame: from 0 towards 4 with dt 0.02 and rate 10, t is 0.2
        // and the speed 0.8. The clamp keeps a long frame from overshooting the target.
        const float t = clamp01(dt * SpeedChangeRate);
        _speed = currentSpeed + (targetSpeed * inputMagnitude - currentSpeed) * t;
        // Kept to three decimals: the float product with 1000 goes to the nearest whole number,
        // halves to the even one.
        _speed = static_cast<float>(roundToEven(_speed * 1000.0f)) / 1000.0f;
    } else {
        _speed = targetSpeed;
    }

    Vec3 direction(0.0f);
    if (!isZero(move)) {
        movingl = true;
        const Transform& t = transform();
        direction = t.right() * move.x + t.forward() * move.y;
    } else {
        movingl = false;
    }
    // Normalising keeps diagonals from being faster, and the fall is added afterwards so that it
    // is not scaled. Without move input the direction is zero, so walking stops at once even while
    // _speed is still easing down.
    const Vec3 step =
        normalizedOrZero(direction) * (_speed * dt) + Vec3(0.0f, _verticalVelocity, 0.0f) * dt;
    if (_controller) _controller->move(step);
}

void FirstPersonController::StepSound() {
    if (movingl && Grounded) {
        if (anim_camera) anim_camera->setInteger("walk", 1);
        stepTimer += world().deltaTime();
        if (stepTimer >= speedSteps) {
            if (audioSource && !stepsAudio.empty()) {
                const int i = rng().range(0, static_cast<int>(stepsAudio.size()));
                audioSource->playOneShot(stepsAudio[static_cast<size_t>(i)]);
            }
            // Restarts from zero even when no clip could play. Standing still does not reset the
            // timer, so the next walk goes on with the time already gathered.
            stepTimer = 0.0f;
        }
    }
    // Has to come after the walking branch, whose 1 it replaces with 2 in the same frame. Moving
    // through the air writes nothing, so the animator keeps its last value.
    if (isrun && movingl && anim_camera) anim_camera->setInteger("walk", 2);
    if (!movingl && anim_camera) anim_camera->setInteger("walk", 0);
}

// Only angles beyond a full turn are wrapped: with limits of ±90, -370 becomes -10, but 350 is
// clamped to 90.
float FirstPersonController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return angle < min ? min : (angle > max ? max : angle);
}

// Takes the pitch as the new absolute angle and the yaw as an amount to add. Only the camera
// target tilts, so looking up or down does not tilt the forward direction that Move walks along.
void FirstPersonController::turn(float pitch, float yaw) {
    _rotationVelocity = yaw;
    _cameraTargetPitch = ClampAngle(pitch, BottomClamp, TopClamp);
    if (CameraTarget)
        CameraTarget->transform().setLocalRotation(quatFromEuler(Vec3(_cameraTargetPitch, 0, 0)));
    transform().rotate(Vec3(0.0f, _rotationVelocity, 0.0f));
}

void FirstPersonController::CameraRotation() {
    const Vec2 look = _input->look;
    // The threshold is a squared length, so looks shorter than 0.1 are ignored: (0.05, 0.05) gives
    // 0.005 and does nothing.
    if (look.x * look.x + look.y * look.y < kLookThreshold) return;
    // Degrees per sampled frame, not per second: the look is not scaled by the frame time.
    turn(_cameraTargetPitch - look.y * RotationSpeed, look.x * RotationSpeed);
}

// With RotationShoot at 0.02, a look of (10, 10) turns the body by 0.2 degrees and raises the
// pitch angle by 0.04.
void FirstPersonController::CameraRotationShoot() {
    const Vec2 look = _input->look;
    if (look.x * look.x + look.y * look.y < kLookThreshold) return;
    // The stick tilts the other way round from the drag, and slower.
    turn(_cameraTargetPitch + look.y * RotationShoot * kShootPitchFactor, look.x * RotationShoot);
}

void FirstPersonController::ControllerDontMove() {
    // A trigger may fire before this controller's start has found its input.
    ControlInputs* in = _input ? _input.get() : object().getComponent<ControlInputs>();
    if (in) in->move = Vec2(0.0f);
    if (TouchField* panel = TouchField::instance.get()) panel->pressed = false;
    // The sprint inputs are left as they are, so Move can set this again on the next frame.
    isrun = false;
}

}  // namespace hs
