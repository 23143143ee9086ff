#pragma once

#include <vector>

#include "engine/ui/Image.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch: a tap flips it. The checkmark element (if any) is shown while on.
class Toggle : public Image {
  public:
    explicit Toggle(std::string name = "Toggle");
    ~Toggle() override;

    Callbacks<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // onValueChanged runs only on a change and only when `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    void SetCheckmark(Element* checkmark);
    Element* Checkmark() const { return checkmark_.Get(); }

    // In a group, at most one toggle is on (radio buttons).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_; }

    bool HandlesPointer() const override { return true; }

  protected:
    bool FocusableByDefault() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;

  private:
    friend class ToggleGroup;
    void ShowState();

    bool isOn_ = false;
    Ref<Element> checkmark_;
    ToggleGroup* group_ = nullptr;
};

// Keeps at most one of its toggles on. With switch-off disallowed, tapping the toggle that is on
// leaves it on, so exactly one stays on once one has been chosen.
class ToggleGroup {
  public:
    explicit ToggleGroup(bool allowSwitchOff = false) : allowSwitchOff_(allowSwitchOff) {}
    ~ToggleGroup();
    ToggleGroup(const ToggleGroup&) = delete;
    ToggleGroup& operator=(const ToggleGroup&) = delete;

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    // The toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    std::vector<Toggle*> Toggles() const;

  private:
    friend class Toggle;
    void Add(Toggle* toggle);
    void Remove(Toggle* toggle);
    void TurnedOn(Toggle* toggle, bool notify);

    std::vector<Toggle*> toggles_;  // toggles remove themselves when destroyed
    bool allowSwitchOff_;
};

}  // namespace engine::ui
