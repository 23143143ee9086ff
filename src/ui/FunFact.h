#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/ui/LocalizedText.h"

namespace Zalvo {

// A line of cheer. During play, ShowExclamation puts a random exclamation ("YES!", "OMG!", ...)
// on its label at most once per kExclamationSeconds; on the victory screen ShowQuote puts one of
// the ten short quotes and facts there (localised, following a language change): the first one
// on the very first showing, remembered by the preference "FirstTip", a random one after that.
class FunFact : public engine::Component {
  public:
    static constexpr float kExclamationSeconds = 30.0f;
    static constexpr const char* kFirstTipPref = "FirstTip";
    static constexpr std::array<const char*, 10> kExclamations = {
        "YES!", "OMG!", "GREAT!", "YAY!", "GOOD!", "YEAH!", "FIRE!", "GROOVY!", "NICE", "PROPER"};
    // Localisation keys of the quotes and facts ("FunFact.Quote1" ... "FunFact.Quote10").
    static constexpr int kQuoteCount = 10;
    static std::string QuoteKey(int index);

    explicit FunFact(engine::ui::LocalizedText* label) : label_(label) {}

    // True when an exclamation was shown (false within kExclamationSeconds of the last one).
    bool ShowExclamation();
    // Shows a quote; returns its index (0 on the very first showing).
    int ShowQuote();

  private:
    engine::ui::Ref<engine::ui::LocalizedText> label_;
    double lastExclamation_ = -1.0;
};

}  // namespace Zalvo
