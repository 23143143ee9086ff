#pragma once

#include "engine/ui/Types.h"

namespace engine::ui {
class Button;
class ColumnLayout;
class Element;
class Image;
class LocalizedText;
class RowLayout;
struct LayoutHints;
}  // namespace engine::ui

namespace Zalvo {

class ScreenContext;

// The small building blocks the catalogue's screens and popups are made of, so each screen's
// file says what it shows rather than how a label or a root is set up. Colours and fonts are
// theme roles: a replaced theme restyles every piece made here.
namespace ScreenKit {

// A screen's root: the whole canvas in the theme's screen colour.
engine::ui::Image* ScreenRoot(engine::ui::Element& parent, const char* id);
// A popup's root: the whole canvas under the theme's scrim, hidden until the popup opens.
engine::ui::Image* PopupRoot(engine::ui::Element& parent, const char* id);

// Layout hints: a preferred height, a square, a flexible share of the room left over.
engine::ui::LayoutHints Height(float height);
engine::ui::LayoutHints Square(float size);
engine::ui::LayoutHints Flexible(float width = 1.0f, float height = 0.0f);

// A label showing `key` in the language shown (it follows a language change), in the theme's
// font and colour roles; it lets presses through to what is under it.
engine::ui::LocalizedText* Label(engine::ui::Element& parent, const char* name, const char* key,
                                 const char* fontRole, const char* colorRole);
// A picture `size` units square, kept in its own proportions, that lets presses through.
engine::ui::Image* Picture(engine::ui::Element& parent, const char* name, const char* picture,
                           float size);

// A popup's card of `size`, centred in `root`, in the theme's card colour and radius.
engine::ui::Image* Card(engine::ui::Element& root, engine::ui::Vec2 size);
// The card's column of rows, padded by the theme; it starts below the card's close button when
// `belowClose`.
engine::ui::ColumnLayout* Column(ScreenContext& context, engine::ui::Element& card,
                                 bool belowClose);
// A capsule button in `colorRole` whose label (`key`) fills it, shrinking to fit.
engine::ui::Button* CapsuleButton(engine::ui::Element& parent, const char* name,
                                  const char* colorRole, const char* key,
                                  engine::ui::LocalizedText** label = nullptr);
// Children side by side, centred.
engine::ui::RowLayout* CentredRow(engine::ui::Element& parent, const char* name, float spacing);

}  // namespace ScreenKit
}  // namespace Zalvo
