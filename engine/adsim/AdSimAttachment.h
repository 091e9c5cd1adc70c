#pragma once
// Ties the simulated ad networks to a backend's World for as long as the
// backend lives: the overlay takes pointer events before the game, banners
// and the overlay are laid out for the World's screen, and the run's dump
// gets an "ads" section. While the app is paused (in the background) the
// wall clock of the ads stands still, so a shown ad does not run out unseen
// and no load completes behind the player's back. When the backend goes, every notification still
// pending is dropped, so none arrives after the engine has shut down.

class World;

enum class AdClock {
    Wall,       // ads play in real time (the window)
    FrameTime,  // ads play in game time and deliver what is due by each frame's end (headless, repeatable)
};

class AdSimAttachment {
public:
    AdSimAttachment(World& world, AdClock clock);
    ~AdSimAttachment();
    AdSimAttachment(const AdSimAttachment&) = delete;
    AdSimAttachment& operator=(const AdSimAttachment&) = delete;

private:
    World& world_;
    int inputToken_ = 0;
    int drawToken_ = 0;
    int pauseToken_ = 0;
};
