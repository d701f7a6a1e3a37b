#include "player/stamina.h"

#include "player/first_person_controller.h"

namespace hs {

void Stamina::describe(ClassBuilder<Stamina>& c) {
    c.field("boostStamina", &Stamina::boostStamina)
        .field("speed_Stamina", &Stamina::speed_Stamina)
        .field("reload_speed_Stamina", &Stamina::reload_speed_Stamina)
        .field("aud", &Stamina::aud)
        .field("isrunning", &Stamina::isrunning)
        .field("timerImage", &Stamina::timerImage)
        .field("controller", &Stamina::controller)
        .field("timer", &Stamina::timer)
        .op("pressRun", &Stamina::pressRun)
        .op("releaseRun", &Stamina::releaseRun);
}

void Stamina::start() {
    controller = world().findObjectOfType<FirstPersonController>();
}

void Stamina::pressRun() {
    FirstPersonController* fpc = controller.get();
    if (!fpc || !timerImage) return;
    if (fpc->movingl && fpc->Grounded && timerImage->fillAmount() > kPressMinimum) {
        isrunning = true;
        fpc->isrun = true;
    }
}

void Stamina::releaseRun() {
    isrunning = false;
    if (controller) controller->isrun = false;
}

void Stamina::fixedUpdate() {
    timer += world().deltaTime();
    if (timer < kStepInterval) return;
    // The excess is dropped: a step every fourth physics step of 0.02 s.
    timer = 0.0f;
    if (!timerImage) return;
    Image& bar = *timerImage;
    if (isrunning) {
        bar.setFillAmount(bar.fillAmount() - speed_Stamina / boostStamina);
        // The image holds the fill at 0, so an empty bar reads exactly 0.
        if (bar.fillAmount() == 0.0f) {
            isrunning = false;
            if (controller) controller->isrun = false;
            if (aud) aud->play();
        }
    }
    // Not an else: the step that empties the bar already starts refilling it.
    if (!isrunning && bar.fillAmount() != 1.0f) {
        bar.setFillAmount(bar.fillAmount() + reload_speed_Stamina);
    }
}

}  // namespace hs
