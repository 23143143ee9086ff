#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Types.h"

namespace engine::platform {

struct ConsentToggle {
    std::string id;
    std::string title;
    std::string onDescription;
    std::string offDescription;
    // The description shown follows the toggle's state; otherwise the on-description stays.
    bool descriptionFollowsToggle = false;
    bool isOn = false;
};

struct ConsentButton {
    std::string id;
    std::string title;
    ui::Color titleColor = ui::Color::White();
    ui::Color backgroundColor = ui::Color(0.25882354f, 0.7019608f, 1.0f);
    bool interactable = true;
};

// A link inside the dialog's text.
struct ConsentLink {
    std::string url;
    std::string text;
};

// One piece of the dialog's content, shown in the order appended.
struct ConsentPart {
    enum class Kind { Text, Link, Toggle, Button };
    Kind kind = Kind::Text;
    std::string text;  // Text
    ConsentLink link;  // Link
    ConsentToggle toggle;
    ConsentButton button;
};

// The data-privacy consent dialog: a title and content (text, links, toggles, buttons) built by
// the caller, shown dismissible or not. A button press completes it with every toggle's state.
class ConsentDialog {
  public:
    virtual ~ConsentDialog() = default;

    std::string title;
    std::vector<ConsentPart> content;

    void AppendText(std::string text);
    void AppendLink(std::string url, std::string text);
    void AppendToggle(ConsentToggle toggle);
    void AppendButton(ConsentButton button);

    virtual void Show(bool dismissible) = 0;
    virtual bool IsShowing() const = 0;
    // Works before and while the dialog shows.
    virtual void SetButtonInteractable(const std::string& buttonId, bool interactable) = 0;

    Event<> Dismissed;
    // button id, toggle id -> state
    Event<const std::string&, const std::map<std::string, bool>&> Completed;
    // toggle id, new state
    Event<const std::string&, bool> ToggleStateUpdated;

  protected:
    ConsentButton* FindButton(const std::string& buttonId);
};

// Native dialogs: the consent dialog and a plain alert.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual std::shared_ptr<ConsentDialog> CreateConsentDialog() = 0;
    // Buttons left to right; an empty list gives one "OK". onButton gets the pressed button's
    // index, from the main thread.
    virtual void ShowAlert(const std::string& title, const std::string& message,
                           std::vector<std::string> buttons = {},
                           std::function<void(int)> onButton = {}) = 0;
    virtual bool IsAlertShowing() const = 0;
};

}  // namespace engine::platform
