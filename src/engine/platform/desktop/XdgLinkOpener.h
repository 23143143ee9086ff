#pragma once

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/desktop/ProcessSpawner.h"

namespace engine::platform::desktop {

// Opens allowed links with `xdg-open <url>`, started directly (no shell), so nothing in a link
// can become a command.
class XdgLinkOpener final : public LinkOpener {
  public:
    XdgLinkOpener(Logger& log, Spawner spawn) : log_(log), spawn_(std::move(spawn)) {}

    bool OpenUrl(const std::string& url) override;

  private:
    Logger& log_;
    Spawner spawn_;
};

}  // namespace engine::platform::desktop
