/*
 * Feeds one label in two ways: literal exclamations spaced out by real time, and quotes set by
 * localisation key, the first of them fixed by a saved preference.
 */
#include "ui/FunFact.h"

#include "engine/Engine.h"
#include "engine/storage/Prefs.h"

namespace Zalvo {

std::string FunFact::QuoteKey(int index) {
    return "FunFact.Quote" + std::to_string(index + 1);
}

bool FunFact::ShowExclamation() {
    engine::ui::LocalizedText* label = label_.Get();
    if (label == nullptr) return false;
    const double now = GetEngine().RealTime();
    // A negative time means nothing was shown yet, so the first call passes; after one at 100 s,
    // calls before 130 s return false.
    if (lastExclamation_ >= 0.0 && now - lastExclamation_ < kExclamationSeconds) return false;
    lastExclamation_ = now;
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(kExclamations.size()));
    // Said the same way in every language: shown as written, not looked up.
    label->SetKey("");
    label->SetText(kExclamations[static_cast<size_t>(pick)]);
    return true;
}

int FunFact::ShowQuote() {
    engine::Prefs& prefs = GetEngine().GetPrefs();
    int index = 0;
    if (prefs.HasKey(kFirstTipPref)) {
        index = GetEngine().GetRandom().Range(0, kQuoteCount);
    } else {
        // Saved even when the label is gone, so this call uses up the fixed first quote either
        // way.
        prefs.SetBool(kFirstTipPref, true);
    }
    if (engine::ui::LocalizedText* label = label_.Get()) label->SetKey(QuoteKey(index));
    return index;
}

}  // namespace Zalvo
