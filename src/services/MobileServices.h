#pragma once

namespace Zalvo {

// The mobile-services runtime the consent decision and the bootstrap start. The desktop has no
// such runtime: what is kept is whether this run has started it, which decides whether a consent
// change can still reach the packages in this run. State lives in the current engine.
class MobileServices {
  public:
    static bool IsInitialized();
    // Logs and marks the runtime started; a second call does nothing.
    static void Initialize();
};

}  // namespace Zalvo
