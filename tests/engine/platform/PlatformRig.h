#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/DataDir.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine::platform::testing {

// A test engine and the engine parts the desktop layers are built on, reached through the rig so
// they follow the engine across Restart().
struct PlatformRig {
    engine::testing::TestEngine eng;

    std::function<DataDir&()> Data() {
        return [this]() -> DataDir& { return eng->Data(); };
    }
    std::function<ui::Canvas&()> Canvas() {
        return [this]() -> ui::Canvas& { return eng->Canvas(); };
    }
    PlatformServices& Services() { return eng->Platform(); }
    ui::Element& Overlays() { return eng->Canvas().OverlayLayer(); }
    // A named element anywhere in the overlay layer, or null.
    ui::Element* FindOverlay(const std::string& name) { return Overlays().FindDescendant(name); }
    // Every label text under an element, in tree order.
    static std::vector<std::string> Texts(const ui::Element& root) {
        std::vector<std::string> texts;
        std::vector<const ui::Element*> stack{&root};
        while (!stack.empty()) {
            const ui::Element* e = stack.back();
            stack.pop_back();
            if (auto* text = dynamic_cast<const ui::Text*>(e)) texts.push_back(text->GetText());
            for (auto it = e->Children().rbegin(); it != e->Children().rend(); ++it)
                stack.push_back(it->get());
        }
        return texts;
    }
    static bool HasText(const ui::Element& root, const std::string& part) {
        for (const auto& text : Texts(root))
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    // Taps a button by name under the overlay layer, as the pointer would.
    bool Tap(const std::string& name) {
        auto* button = dynamic_cast<ui::Button*>(FindOverlay(name));
        if (!button || !button->ActiveInHierarchy() || !button->InteractableInHierarchy())
            return false;
        const ui::Vec2 at = button->WorldBounds().Center();
        ui::Canvas& canvas = eng->Canvas();
        canvas.PointerDown(1, at);
        canvas.PointerUp(1, at);
        return true;
    }
};

}  // namespace engine::platform::testing
