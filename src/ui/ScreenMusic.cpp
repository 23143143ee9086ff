/*
 * Picks the music from the screen being switched to. A switch looks up the screen's clip list name
 * in the table, asks the audio controller for that list and plays it, remembering the name to
 * recognise a repeat.
 */
#include "ui/ScreenMusic.h"

#include "ui/AudioController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

namespace Zalvo {

ScreenMusic::ScreenMusic(WordSearch::UIScreenController& screens, AudioController* audio)
    : screens_(screens), audio_(audio) {}

const std::map<std::string, std::string>& ScreenMusic::Table() {
    static const std::map<std::string, std::string> table = {
        {Screens::Main, AudioClips::kMusicMenu},
        {Screens::GameSelector, AudioClips::kMusicMenu},
        {Screens::Game, AudioClips::kMusicPlay},
    };
    return table;
}

void ScreenMusic::Start() {
    switching_ = screens_.OnSwitchingScreens.Subscribe(
        [this](const std::optional<std::string>&, const std::string& to, bool overlay) {
            if (!overlay) Switched(to);
        });
    // A screen already shown raised its switch before the subscription, so it is handled here.
    if (auto current = screens_.CurrentScreenIdOrNone()) Switched(*current);
}

void ScreenMusic::OnDestroy() {
    switching_.Release();
}

void ScreenMusic::Switched(const std::string& to) {
    auto it = Table().find(to);
    // The same piece on the next screen plays on rather than starting again.
    if (it == Table().end() || it->second == playing_) return;
    AudioController* audio = audio_.Get();
    // playing_ changes only once a list is found, so a failed attempt is retried at the next
    // switch.
    if (audio == nullptr) return;
    if (const auto* list = audio->List(it->second)) {
        playing_ = it->second;
        audio->PlayMusic(*list);
    }
}

}  // namespace Zalvo
