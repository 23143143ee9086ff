/*
 * Builds the consent dialog's content as a list of tagged parts, each filling only the field that
 * its kind names.
 */
#include "engine/platform/Dialogs.h"

namespace engine::platform {

void ConsentDialog::AppendText(std::string text) {
    ConsentPart part;
    part.kind = ConsentPart::Kind::Text;
    part.text = std::move(text);
    content.push_back(std::move(part));
}

void ConsentDialog::AppendLink(std::string url, std::string text) {
    ConsentPart part;
    part.kind = ConsentPart::Kind::Link;
    part.link = {std::move(url), std::move(text)};
    content.push_back(std::move(part));
}

void ConsentDialog::AppendToggle(ConsentToggle toggle) {
    ConsentPart part;
    part.kind = ConsentPart::Kind::Toggle;
    part.toggle = std::move(toggle);
    content.push_back(std::move(part));
}

void ConsentDialog::AppendButton(ConsentButton button) {
    ConsentPart part;
    part.kind = ConsentPart::Kind::Button;
    part.button = std::move(button);
    content.push_back(std::move(part));
}

// Only Button parts are matched, and the first one wins when two share an id. The pointer reaches
// into content, so appending another part can invalidate it; null means there is no such button.
ConsentButton* ConsentDialog::FindButton(const std::string& buttonId) {
    for (auto& part : content)
        if (part.kind == ConsentPart::Kind::Button && part.button.id == buttonId)
            return &part.button;
    return nullptr;
}

}  // namespace engine::platform
