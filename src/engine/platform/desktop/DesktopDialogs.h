#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Dialogs.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/desktop/OverlayKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::platform::desktop {

// The consent dialog as an overlay card: title, texts, links (opened through the link layer),
// toggles with their descriptions, buttons in their own colours; a close button when dismissible.
class DesktopConsentDialog final : public ConsentDialog {
  public:
    DesktopConsentDialog(std::function<ui::Canvas&()> canvas, LinkOpener* links,
                         overlay::BackProvider back = {});
    ~DesktopConsentDialog() override;

    void Show(bool dismissible) override;
    bool IsShowing() const override { return static_cast<bool>(overlay_); }
    void SetButtonInteractable(const std::string& buttonId, bool interactable) override;

    // The player's actions through the overlay's own controls.
    bool PressButton(const std::string& buttonId);
    bool SetToggle(const std::string& toggleId, bool isOn);
    bool Dismiss();
    bool ClickLink(size_t index = 0);

  private:
    void Build(bool dismissible);
    void Close();
    void OnToggle(size_t part, bool isOn);
    void OnButton(size_t part);

    std::function<ui::Canvas&()> canvas_;
    LinkOpener* links_;
    ui::Ref<ui::Element> overlay_;
    std::map<std::string, ui::Ref<ui::Button>> buttons_;
    std::map<std::string, ui::Ref<ui::Toggle>> toggles_;
    std::map<std::string, ui::Ref<ui::Text>> descriptions_;
    std::vector<ui::Ref<ui::Button>> links_shown_;
    ui::Ref<ui::Button> close_;
    overlay::BackProvider back_;
    overlay::BackGuard backGuard_;
};

// Native dialogs on the desktop: the consent dialog above and alerts as overlay cards.
class DesktopDialogs final : public Dialogs {
  public:
    DesktopDialogs(Logger& log, std::function<ui::Canvas&()> canvas, LinkOpener* links,
                   overlay::BackProvider back = {});
    ~DesktopDialogs() override;

    std::shared_ptr<ConsentDialog> CreateConsentDialog() override;
    void ShowAlert(const std::string& title, const std::string& message,
                   std::vector<std::string> buttons = {},
                   std::function<void(int)> onButton = {}) override;
    bool IsAlertShowing() const override { return static_cast<bool>(alert_); }
    // Presses a button of the alert on screen; false when none shows.
    bool PressAlertButton(int index);

  private:
    Logger& log_;
    std::function<ui::Canvas&()> canvas_;
    LinkOpener* links_;
    ui::Ref<ui::Element> alert_;
    std::vector<ui::Ref<ui::Button>> alertButtons_;
    overlay::BackProvider back_;
    overlay::BackGuard backGuard_;
};

}  // namespace engine::platform::desktop
