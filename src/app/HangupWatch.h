#pragma once

namespace desktop {

// Closing the terminal the game was started from sends SIGHUP, whose default action ends the
// process on the spot: no quit handler runs and the unfinished board and the profile keep only
// what their last save held. While a watch lives, a hang-up is only noted, and the main loop
// quits the game the normal way. (SDL already turns SIGINT and SIGTERM into a quit event.)
class HangupWatch {
  public:
    HangupWatch();
    ~HangupWatch();
    HangupWatch(const HangupWatch&) = delete;
    HangupWatch& operator=(const HangupWatch&) = delete;

    // True once a hang-up arrived while the watch lived.
    bool Requested() const;
};

}  // namespace desktop
