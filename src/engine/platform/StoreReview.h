#pragma once

namespace engine::platform {

// The store's rating dialog and review page.
class StoreReview {
  public:
    virtual ~StoreReview() = default;

    // False once the store's yearly limit of rating requests is used up.
    virtual bool CanRequestReview() const = 0;
    // Shows the rating dialog when allowed; otherwise nothing happens (as stores do).
    virtual void RequestReview() = 0;
    // Opens the store page where a review is written.
    virtual void OpenStorePage() = 0;
};

}  // namespace engine::platform
