#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zalvo {

// The named sounds of the game, in order; each plays one clip drawn from its clip list.
enum class SoundAction {
    Button,
    Button_Play,
    WordFound,
    Victory,
    VictoryChallenge,
    Defeat,
    RewardChest,
    TimeLow,
    TimeExtra,
    Reward_Coins,
    Reward_Key,
    Reward_Hints,
    Use_Coins,
    Use_Key,
    Use_Hint,
    Use_NOHints,
    Start_Classic,
    Start_Progression,
    Start_Event,
    LetterSelected,
    WordSelectWrong,
    Cheer,
};

struct SoundActionRow {
    SoundAction action;
    const char* name;      // as game code names it
    const char* clipList;  // the clip list it draws from
};

struct SoundActions {
    static constexpr int kCount = 22;
    static const std::array<SoundActionRow, kCount>& Table();
    static std::optional<SoundAction> Find(std::string_view name);
    static const SoundActionRow& Row(SoundAction action);
};

// The clips the game ships, by clip list. A clip is the stem of a WAV file in content/sounds/,
// made by scripts/make_sounds.py.
struct AudioClips {
    static constexpr const char* kPopupOpen = "PopupOpen";
    static constexpr const char* kPopupClose = "PopupClose";
    static constexpr const char* kMusicMenu = "Music_Menu";
    static constexpr const char* kMusicPlay = "Music_Play";

    static const std::map<std::string, std::vector<std::string>>& Lists();
    // Clips that components play by their own name (selected-word clicks, stars).
    static const std::vector<std::string>& Loose();
};

}  // namespace Zalvo
