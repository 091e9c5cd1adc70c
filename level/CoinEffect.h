#pragma once
// The coin burst: one coin object per coin paid bursts out from this
// component's position to a random point around it, then each coin flies on
// to the target point (the game scene's coin counter). Each arriving coin is
// hidden and raises the game scene's coin label by one, so the label counts
// up from the old balance to the new one. The coins are made for each burst
// and destroyed when it ends. Key Space starts a 100-coin burst that changes
// no stored balance.
//
// Positions: for scene objects the burst works in world space. On a canvas
// (this component on a UI rectangle, the coins UI rectangles under it) a
// rectangle's position is its pivot on screen in this canvas's units, and a
// coin is placed by its anchored position from this rectangle's centre.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

class CoinText;

class CoinEffect : public Component {
public:
    // ---- scene data ----
    Template _CoinTemplate;
    float _RadiusMin = 150.0f;
    float _RadiusMax = 420.0f;
    float _BurstSpeed = 2.5f;
    AnimationCurve _BurstAnimCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float _ToTargetSpeed = 500000.0f;
    Ref<Transform> _TargetPoint;
    // The label the burst counts up; unset, the game scene's coin label.
    Ref<Text> CoinLabel;
    // Played as coins arrive, at most once per ArrivalSoundInterval seconds,
    // so a burst of 300 is a quick patter and not 300 clicks on top of each other.
    Ref<AudioSource> ArrivalSound;
    float ArrivalSoundInterval = 0.07f;

    // Starts a burst of `coinCount` coins, replacing any burst in progress.
    // The label counts up from the stored balance.
    void InitCoins(int coinCount);
    // The same for coins already added to the stored balance: the label
    // counts up from the balance before them to the balance now.
    void InitPaidCoins(int coinCount);

    // ---- read access for the panel, the dump and tests ----
    // The coin copies of the current burst, in creation order.
    const std::vector<Ref<Transform>>& coins() const { return _coins; }
    bool bursting() const { return running_; }
    // Coins arrived in the current (or last) burst.
    int arrived() const { return arrived_; }

    std::string TypeName() const override { return "CoinEffect"; }

protected:
    // Key Space: a 100-coin burst.
    void Update() override;
    // The label is let go when the burst cannot finish.
    void OnDisable() override;

private:
    void Burst(int coinCount);
    Routine CoinAnimation();
    void DestroyCoins();
    // Where a transform stands in the burst's space (see the top of this file).
    Vector3 PositionOf(Transform* t) const;
    void Place(Transform* coin, Vector3 position, Vector3 origin) const;
    float Uniform(float from, float to);
    void HoldLabel();
    void ReleaseLabel();
    Text* Label() const;

    std::vector<Ref<Transform>> _coins;
    bool coinsMade_ = false;
    // What the label shows when the coins set out.
    int countFrom_ = 0;
    bool running_ = false;
    int arrived_ = 0;
    float lastArrivalSound_ = -1.0e9f;
    Ref<CoinText> heldLabel_;
    std::mt19937 random_{20261223u};
    // Reused from run to run, so a burst allocates nothing per frame.
    std::vector<Vector3> burstPoints_;
    std::vector<float> flight_;
};
