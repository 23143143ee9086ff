#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The game's one way to make a sound. Game code names a sound action ("Use_Key", "Use_Hint":
// the audio controller draws one of that action's clips) or plays one clip at a pitch (the
// selected-word clicks); the installed player decides what is heard. Until one is installed,
// and in tests that do not care, nothing is played.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void PlaySoundAction(const std::string& action) = 0;
    virtual void PlayEffect(const std::string& clip, float pitch) = 0;
};

class SilentSounds final : public SoundPlayer {
  public:
    void PlaySoundAction(const std::string&) override {}
    void PlayEffect(const std::string&, float) override {}
};

// Records what it was asked to play, in order (tests).
class ScriptedSounds final : public SoundPlayer {
  public:
    std::vector<std::string> actions;
    std::vector<std::pair<std::string, float>> played;
    void PlaySoundAction(const std::string& action) override { actions.push_back(action); }
    void PlayEffect(const std::string& clip, float pitch) override {
        played.emplace_back(clip, pitch);
    }
    std::vector<std::string> Clips() const {
        std::vector<std::string> clips;
        for (const auto& p : played) clips.push_back(p.first);
        return clips;
    }
};

// The installed player, kept in the current engine.
struct Sounds {
    static SoundPlayer& Get();
    // Null installs the silent player.
    static void Set(std::shared_ptr<SoundPlayer> player);
};

}  // namespace engine
