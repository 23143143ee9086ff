#pragma once

#include <functional>

namespace engine::platform {

// The store's rating dialog and review page.
class StoreReview {
  public:
    virtual ~StoreReview() = default;

    // False once the store's yearly limit of rating requests is used up.
    virtual bool CanRequestReview() const = 0;
    // Shows the rating dialog when allowed; otherwise nothing happens (as stores do).
    void RequestReview() { RequestReview(nullptr); }
    // The same, and `onClosed` runs once when the dialog is gone: when the player closes it, or
    // at once when no dialog was shown, so a caller waiting on it always goes on.
    virtual void RequestReview(std::function<void()> onClosed) = 0;
    // Opens the store page where a review is written.
    virtual void OpenStorePage() = 0;
};

}  // namespace engine::platform
