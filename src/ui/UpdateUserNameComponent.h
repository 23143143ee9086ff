#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/InputField.h"

namespace Zalvo {

// Drives a text field that edits the profile's name: the field shows the stored name, and a name
// typed into it is taken when it has at least three characters once the white space around it
// is trimmed; otherwise the stored name comes back. The name itself is never logged.
class UpdateUserNameComponent : public engine::Component {
  public:
    explicit UpdateUserNameComponent(engine::ui::InputField& field, int userId = 0);

    static bool IsValidName(const std::string& name);
    static void UpdateUserName(const std::string& newname, int userid);
    void SetDisplayName(const std::string& name);
    engine::Routine SetDefaultName();

    int UserID = 0;
    engine::ui::InputField* InputFieldComponent() const { return field_.Get(); }

  protected:
    void Awake() override;

  private:
    void OnValueChange(const std::string& text);
    void OnEndEdit(const std::string& text);

    engine::ui::Ref<engine::ui::InputField> field_;
};

}  // namespace Zalvo
