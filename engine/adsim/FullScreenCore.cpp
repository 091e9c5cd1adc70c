/*
 * Runs a full-screen ad from Show to its close. Show claims the screen's overlay and schedules the
 * countdown's end, plus a halfway close in Early mode. Each show has its own id, and callbacks
 * carrying an id that is no longer current do nothing. The reward is settled once per show, by
 * CountdownEnd or Close, whichever comes first.
 */
#include "engine/adsim/FullScreenCore.h"

#include "engine/adsim/SimState.h"

FullScreenCore::FullScreenCore(AdSim::Network network, AdSim::AdKind kind, bool hasUnit)
    : SimAdCore(network, hasUnit), kind_(kind) {}

FullScreenCore::ShowResult FullScreenCore::Show() {
    if (released() || !loaded_) return ShowResult::NotLoaded;
    const AdSim::Config config = Sim().config();
    SimScreen& screen = Sim().screen;
    const SimTime now = Sim().clock.Now();
    FullScreenSession session;
    session.id = screen.NewId();
    session.network = networkId_;
    session.kind = kind_;
    session.start = now;
    session.end = now + SimSeconds(config.duration);
    // The screen holds the ad while it shows, whoever else lets go of it.
    auto self = Self<FullScreenCore>();
    const std::uint64_t id = session.id;
    session.close = [self, id] { self->Close(id, Sim().clock.Now()); };
    session.click = [self, id] { self->Click(id); };
    {
        std::lock_guard lock(mutex_);
        // Checked again under the lock, since a Load on another thread may have cleared the flag
        // since the first check.
        if (!loaded_) return ShowResult::NotLoaded;
        // A refused overlay leaves loaded_ set, so the same ad can be shown later.
        if (!screen.BeginOverlay(session)) return ShowResult::Busy;
        loaded_ = false;
        showId_ = id;
        showEnd_ = session.end;
        rewardSettled_ = false;
    }
    Post(now, AdEvent::Opened);
    network().Schedule(session.end, [self, id] { self->CountdownEnd(id); });
    // With a duration of 5 the close falls at 2.5 seconds. The scheduled time is passed on, so a
    // worker running late cannot push the close past the end and earn a reward.
    if (config.close == AdSim::CloseMode::Early)
        network().Schedule(now + SimSeconds(config.duration * 0.5),
                           [self, id, at = now + SimSeconds(config.duration * 0.5)] { self->Close(id, at); });
    return ShowResult::Shown;
}

void FullScreenCore::CountdownEnd(std::uint64_t show) {
    bool reward = false;
    SimTime end;
    {
        std::lock_guard lock(mutex_);
        if (show != showId_) return;
        end = showEnd_;
        if (!rewardSettled_) {
            rewardSettled_ = true;
            reward = kind_ == AdSim::AdKind::RewardedVideo;
        }
    }
    // Emitted directly, while Close only posts its event, so in End mode the reward arrives before
    // the close.
    if (reward) Emit(AdEvent::RewardEarned);
    if (Sim().config().close == AdSim::CloseMode::End) Close(show, end);
}

void FullScreenCore::Close(std::uint64_t show, SimTime now) {
    bool rewardOwed = false;
    {
        std::lock_guard lock(mutex_);
        if (show != showId_) return;
        // Clearing the id makes a second close, a late click or the countdown's own task find no
        // match.
        showId_ = 0;
        // Played to its end, but the countdown's own task has not run yet:
        // the reward still comes, before the close.
        if (!rewardSettled_ && now >= showEnd_) rewardOwed = kind_ == AdSim::AdKind::RewardedVideo;
        // Closing before the end forfeits the reward.
        rewardSettled_ = true;
    }
    Sim().screen.EndOverlay(show);
    if (rewardOwed) Post(now, AdEvent::RewardEarned);
    Post(now, AdEvent::Closed);
    if (activityDestroyedAfterClose_) Post(now, AdEvent::ActivityDestroyed);
}

void FullScreenCore::Click(std::uint64_t show) {
    {
        std::lock_guard lock(mutex_);
        if (show != showId_) return;
    }
    Post(Sim().clock.Now(), AdEvent::Clicked);
}

void FullScreenCore::Release() {
    StopNotifications();
    std::uint64_t show;
    {
        std::lock_guard lock(mutex_);
        // The id is taken under the lock and the overlay ended outside it; zero means nothing was
        // showing.
        show = showId_;
        showId_ = 0;
        loaded_ = false;
    }
    if (show) Sim().screen.EndOverlay(show);
}

void FullScreenCore::ReportShowFailure(const std::string& reason) {
    Post(Sim().clock.Now(), AdEvent::FailedToShow, reason);
}
