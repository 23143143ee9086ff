#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"

namespace Zalvo {
class ScreenContext;
}

namespace Lexmill::EventPopupKit {

// The pieces the event's popups and victory screen are made of, so they share one look: a dimmed
// (or screen-coloured) root over the whole area, a centred card with a column of rows, labels of
// table keys and capsule buttons, everything styled by theme roles.

// A root filling `parent` in `colorRole`, hidden until shown.
engine::ui::Image* Root(engine::ui::Element& parent, const char* name, const char* colorRole);
// A card of `size` centred in `root`.
engine::ui::Image* Card(engine::ui::Element& root, engine::ui::Vec2 size);
// The card's column, starting below the card's close button when `belowClose`.
engine::ui::ColumnLayout* Column(Zalvo::ScreenContext& context, engine::ui::Element& card,
                                 bool belowClose);
engine::ui::LayoutHints Height(float height);
engine::ui::LayoutHints Square(float size);
engine::ui::LocalizedText* Label(engine::ui::Element& parent, const char* name, const char* key,
                                 const char* fontRole, const char* colorRole);
// A capsule button in `colorRole` whose label fills it.
engine::ui::Button* CapsuleButton(engine::ui::Element& parent, const char* name,
                                  const char* colorRole, const char* key,
                                  engine::ui::LocalizedText** label = nullptr);
// Children side by side, centred.
engine::ui::RowLayout* CentredRow(engine::ui::Element& parent, const char* name, float spacing);

}  // namespace Lexmill::EventPopupKit
