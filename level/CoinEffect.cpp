/*
 * Runs a coin burst as one routine that advances a step per frame: first outward, then on to the
 * target, with _coins, burstPoints_ and flight_ sharing one index per coin. InitCoins and
 * InitPaidCoins differ only in the starting count; Burst then replaces the coins and restarts the
 * routine. The label's CoinText is held while the routine counts, and released by a restart, by
 * the routine's end or by OnDisable. PositionOf and Place hide whether the coins are scene objects
 * or canvas rectangles.
 */
#include "level/CoinEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/PrefsManager.h"
#include "level/GameSceneManager.h"
#include "menus/CoinText.h"
#include "platform/input.h"
#include "platform/time.h"

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void CoinEffect::InitCoins(int coinCount) {
    countFrom_ = PrefsManager::GetCoinCount();
    Burst(coinCount);
}

void CoinEffect::InitPaidCoins(int coinCount) {
    // With 130 stored after a payment of 30, the count starts at 100. A negative payment counts as
    // zero.
    countFrom_ = PrefsManager::GetCoinCount() - std::max(coinCount, 0);
    Burst(coinCount);
}

void CoinEffect::Burst(int coinCount) {
    DestroyCoins();
    coinsMade_ = true;
    for (int i = 0; i < coinCount; ++i) {
        GameObject* coin = Instantiate(_CoinTemplate, transform());
        if (!coin) break;
        coin->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* rect = dynamic_cast<RectTransform*>(coin->transform())) rect->anchoredPosition = {0.0f, 0.0f};
        _coins.emplace_back(coin->transform());
    }
    // A routine stopped midway never reaches its own ReleaseLabel, so the label is released here
    // before the new routine holds it again.
    StopAllRoutines();
    ReleaseLabel();
    StartRoutine(CoinAnimation());
}

Routine CoinEffect::CoinAnimation() {
    running_ = true;
    arrived_ = 0;
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    int shown = countFrom_;
    HoldLabel();

    // Set-up: one burst point per coin, the angle drawn before the distance.
    const Vector3 start = PositionOf(transform());
    burstPoints_.clear();
    for (std::size_t i = 0; i < _coins.size(); ++i) {
        const float angle = Uniform(0.0f, 360.0f) * kDegreesToRadians;
        const float radius = Uniform(_RadiusMin, _RadiusMax);
        burstPoints_.push_back(start + Vector3{std::cos(angle), std::sin(angle), 0.0f} * radius);
    }

    // Burst: every coin moves out together along the easing curve.
    float t = 0.0f;
    do {
        const Vector3 origin = PositionOf(transform());
        for (std::size_t i = 0; i < _coins.size(); ++i)
            if (Transform* coin = _coins[i].Get()) Place(coin, Vector3::Lerp(origin, burstPoints_[i], Clamp01(t)), origin);
        // The curve scales how fast t grows, not the position itself: at speed 2.5 and a curve
        // value of 1 the burst lasts about 0.4 seconds. The curve must not stay at zero, or t
        // stops and the loop never ends.
        t += Time::DeltaTime() * _BurstSpeed * _BurstAnimCurve.Evaluate(t);
        co_await NextFrame();
    } while (t <= 1.0f);

    // Flight: each coin at its own pace, slower the farther it has to go.
    flight_.assign(_coins.size(), 0.0f);
    bool finished = true;
    do {
        finished = true;
        const Vector3 origin = PositionOf(transform());
        const Vector3 target = _TargetPoint ? PositionOf(_TargetPoint.Get()) : origin;
        for (std::size_t i = 0; i < _coins.size(); ++i) {
            Transform* coin = _coins[i].Get();
            if (coin) Place(coin, Vector3::Lerp(burstPoints_[i], target, Clamp01(flight_[i])), origin);
            const Vector3 d = target - burstPoints_[i];
            // Progress is divided by the squared distance: at speed 500000 a coin 500 units away
            // needs half a second, one 1000 units away two seconds.
            flight_[i] += Time::DeltaTime() * _ToTargetSpeed / Vector3::Dot(d, d);
            if (flight_[i] < 1.0f) {
                finished = false;
            } else if (coin && coin->gameObject()->activeInHierarchy()) {
                ++shown;
                ++arrived_;
                // Hiding the coin also keeps it from being counted twice, since its progress stays
                // past 1 while other coins are still flying.
                coin->gameObject()->SetActive(false);
                if (Text* label = Label()) label->SetText(std::to_string(shown));
                if (ArrivalSound && Time::GetTime() - lastArrivalSound_ >= ArrivalSoundInterval) {
                    lastArrivalSound_ = Time::GetTime();
                    ArrivalSound->Play();
                }
            }
        }
        co_await NextFrame();
    } while (!finished);

    DestroyCoins();
    // The count ends at the stored balance when that has grown meanwhile (a
    // reward paid while the coins flew); a developer burst, which stores
    // nothing, keeps its raised count.
    ReleaseLabel();
    if (Text* label = Label(); label && PrefsManager::GetCoinCount() > shown)
        label->SetText(std::to_string(PrefsManager::GetCoinCount()));
    running_ = false;
}

void CoinEffect::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) InitCoins(100);
}

void CoinEffect::OnDisable() {
    ReleaseLabel();
    running_ = false;
}

void CoinEffect::DestroyCoins() {
    for (const Ref<Transform>& coin : _coins)
        if (coin) Object::Destroy(coin->gameObject());
    _coins.clear();
}

Vector3 CoinEffect::PositionOf(Transform* t) const {
    RectTransform* rect = RectTransform::Of(t);
    if (!rect) return t->position();
    RectTransform* own = RectTransform::Of(transform());
    // This component's own canvas sets the scale even for a target on another canvas, so coins and
    // target share units: a pivot at 600 pixels with scale 2 gives 300.
    Canvas* canvas = own ? own->canvas() : rect->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const Vector2 pivot = rect->screenPivot() / scale;
    return {pivot.x, pivot.y, 0.0f};
}

void CoinEffect::Place(Transform* coin, Vector3 position, Vector3 origin) const {
    if (RectTransform* rect = RectTransform::Of(coin))
        rect->anchoredPosition = (position - origin).xy();
    else
        coin->SetPosition(position);
}

// The shift leaves 0 to 16777215, so unit stays below 1; a unit of 0.25 between 0 and 360 gives
// 90.
float CoinEffect::Uniform(float from, float to) {
    // 24 random bits make every float step of [0, 1) equally likely, the same
    // on every machine (the standard distributions are not).
    const float unit = static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
    return from + (to - from) * unit;
}

Text* CoinEffect::Label() const {
    if (CoinLabel) return CoinLabel.Get();
    GameSceneManager* manager = GameSceneManager::Instance();
    return manager ? manager->CoinText : nullptr;
}

void CoinEffect::HoldLabel() {
    Text* label = Label();
    CoinText* coins = label ? label->GetComponent<CoinText>() : nullptr;
    if (!coins) return;
    coins->Hold();
    heldLabel_ = coins;
}

// Releases the CoinText that was actually held, as Label() may find another by now. The reset
// makes a repeated call do nothing.
void CoinEffect::ReleaseLabel() {
    if (CoinText* coins = heldLabel_.Get()) coins->Release();
    heldLabel_.Reset();
}
