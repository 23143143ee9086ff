/*
 * Keeps the sound player in a slot of the current engine: a silent one until Set installs another,
 * and again after Set(nullptr).
 */
#include "engine/Sounds.h"

#include "engine/Engine.h"

namespace engine {

namespace {
struct Installed {
    std::shared_ptr<SoundPlayer> player = std::make_shared<SilentSounds>();
};
}  // namespace

SoundPlayer& Sounds::Get() {
    return *Engine::Get().Slot<Installed>().player;
}

void Sounds::Set(std::shared_ptr<SoundPlayer> player) {
    Engine::Get().Slot<Installed>().player =
        player ? std::move(player) : std::make_shared<SilentSounds>();
}

}  // namespace engine
