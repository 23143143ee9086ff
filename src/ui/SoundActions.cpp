/*
 * Holds the fixed sound tables that lead from a name in game code to clip names. Find turns a name
 * into an action, Row gives that action's clip list name, and Lists maps the list name to its
 * clips. For example "TimeLow" finds row 7, whose list "Sound_HeartBeat" holds the one clip
 * "heartbeat". The tables are built at their first use and the references returned stay valid
 * while the program runs.
 */
#include "ui/SoundActions.h"

namespace Zalvo {

const std::array<SoundActionRow, SoundActions::kCount>& SoundActions::Table() {
    using A = SoundAction;
    // Rows must stand in the order of the enum, because Row uses the action's value as the index.
    // A new action needs an enumerator, a row at the same place and a larger kCount; a missing row
    // would leave a null name that Find cannot compare.
    static const std::array<SoundActionRow, kCount> table = {{
        {A::Button, "Button", "Sound_Button"},
        {A::Button_Play, "Button_Play", "Sound_PlayButton"},
        {A::WordFound, "WordFound", "Sound_WordFound"},
        {A::Victory, "Victory", "Sound_Victory"},
        {A::VictoryChallenge, "VictoryChallenge", "Sound_VictoryChallenge"},
        {A::Defeat, "Defeat", "Sound_Defeat"},
        {A::RewardChest, "RewardChest", "Sound_RewardChest"},
        {A::TimeLow, "TimeLow", "Sound_HeartBeat"},
        {A::TimeExtra, "TimeExtra", "Sound_TimeExtra"},
        {A::Reward_Coins, "Reward_Coins", "Sound_Reward_Coins"},
        {A::Reward_Key, "Reward_Key", "Sound_Reward_Key"},
        {A::Reward_Hints, "Reward_Hints", "Sound_Reward_Hints"},
        {A::Use_Coins, "Use_Coins", "Sound_Use_Coins"},
        {A::Use_Key, "Use_Key", "Sound_Use_Key"},
        {A::Use_Hint, "Use_Hint", "Sound_Use_Hint"},
        {A::Use_NOHints, "Use_NOHints", "Sound_Use_NOHints"},
        {A::Start_Classic, "Start_Classic", "Sound_Start_Classic"},
        {A::Start_Progression, "Start_Progression", "Sound_Start_Progression"},
        {A::Start_Event, "Start_Event", "Sound_Start_Event"},
        {A::LetterSelected, "LetterSelected", "Sound_LetterSelected"},
        {A::WordSelectWrong, "WordSelectWrong", "Sound_WordSelectWrong"},
        {A::Cheer, "Cheer", "Sound_Cheer"},
    }};
    return table;
}

// The match is exact and case-sensitive; an unknown name gives an empty optional.
std::optional<SoundAction> SoundActions::Find(std::string_view name) {
    for (const auto& row : Table())
        if (name == row.name) return row.action;
    return std::nullopt;
}

// The index is not checked, so the action must be one of the enumerators.
const SoundActionRow& SoundActions::Row(SoundAction action) {
    return Table()[static_cast<size_t>(action)];
}

// Keys must match the clipList texts of the action table letter for letter. The last four lists,
// for popups and music, have no action and are looked up by their constants.
const std::map<std::string, std::vector<std::string>>& AudioClips::Lists() {
    static const std::map<std::string, std::vector<std::string>> lists = {
        {"Sound_Button", {"button_1", "button_2"}},
        {"Sound_PlayButton", {"play_button"}},
        {"Sound_WordFound", {"word_found_1", "word_found_2"}},
        {"Sound_Victory", {"victory"}},
        {"Sound_VictoryChallenge", {"victory_challenge"}},
        {"Sound_Defeat", {"defeat"}},
        {"Sound_RewardChest", {"chest_open"}},
        {"Sound_HeartBeat", {"heartbeat"}},
        {"Sound_TimeExtra", {"time_extra"}},
        {"Sound_Reward_Coins", {"coins_1", "coins_2"}},
        {"Sound_Reward_Key", {"key_jingle"}},
        {"Sound_Reward_Hints", {"hints_reward"}},
        {"Sound_Use_Coins", {"coins_spend"}},
        {"Sound_Use_Key", {"key_use"}},
        {"Sound_Use_Hint", {"hint_use"}},
        {"Sound_Use_NOHints", {"no_hints"}},
        {"Sound_Start_Classic", {"start_classic"}},
        {"Sound_Start_Progression", {"start_progression"}},
        {"Sound_Start_Event", {"start_event"}},
        {"Sound_LetterSelected", {"letter_1", "letter_2", "letter_3"}},
        {"Sound_WordSelectWrong", {"wrong_buzz"}},
        {"Sound_Cheer", {"cheer"}},
        {kPopupOpen, {"popup_open"}},
        {kPopupClose, {"popup_close"}},
        {kMusicMenu, {"music_menu"}},
        {kMusicPlay, {"music_play"}},
    };
    return lists;
}

// These are clip names themselves, not list names, so they appear in neither the action table nor
// Lists.
const std::vector<std::string>& AudioClips::Loose() {
    static const std::vector<std::string> loose = {"right",        "wrong",        "back",
                                                   "Sound_Star_1", "Sound_Star_2", "Sound_Star_3"};
    return loose;
}

}  // namespace Zalvo
