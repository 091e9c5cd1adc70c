/*
 * Each enable sets the scale to zero, then a per-frame routine follows the Scale curve until
 * Duration has passed.
 */
#include "scenes/PopIn.h"

#include "platform/time.h"

void PopIn::OnEnable() {
    transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    if (Sound && (!PlaySoundIf || PlaySoundIf())) Sound->Play();
    StartRoutine(Pop());
}

Routine PopIn::Pop() {
    for (float t = 0.0f; t < Duration; t += Time::DeltaTime()) {
        const float s = Scale.Evaluate(t / Duration);
        transform()->SetLocalScale({s, s, 1.0f});
        co_await NextFrame();
    }
    // The loop ends without evaluating the curve at its end, so the exact full size is set here.
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}
