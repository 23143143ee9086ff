/*
 * Converts decibels to amplitude and implements a mixer that makes no sound but records what it
 * was asked. LoadClip has to come first: it admits a name to the loaded set only when WavSamples
 * finds 16-bit PCM samples in the file, and both play calls ignore names outside that set.
 * Volumes, pitches and decibels are stored as given, neither clamped nor combined.
 */
#include "engine/AudioMixer.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

float AudioMixer::Gain(float decibels) {
    // Written as a negation so that NaN also gives silence. -20 dB yields 0.1, while -80 dB yields
    // exactly 0 rather than 0.0001.
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

namespace {

uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

long SilentMixer::WavSamples(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return 0;
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12)) return 0;
    if (std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE")
        return 0;
    bool pcm16 = false;
    int channels = 0;
    // Walk the chunks: "fmt " must say 16-bit PCM before "data" holds the samples.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return 0;
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const uint32_t size = Le32(chunk + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            channels = Le16(fmt + 2);
            pcm16 = Le16(fmt) == 1 && Le16(fmt + 14) == 16 && channels > 0;
            // 16 bytes are already consumed, so only the rest is skipped, plus the pad byte RIFF
            // puts after an odd size; a size of 18 skips 2.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            if (!pcm16) return 0;
            // Counts per channel: 8820 bytes of stereo give 8820 / 4 = 2205. The size comes from
            // the chunk header; the sample data itself is not read.
            return static_cast<long>(size / (2u * static_cast<uint32_t>(channels)));
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
        if (!in) return 0;
    }
    return 0;
}

bool SilentMixer::LoadClip(const std::string& clip, const std::filesystem::path& file) {
    loadAttempts.push_back(clip);
    // A name already loaded succeeds without a look at the file, even when the path differs.
    if (loaded.count(clip) != 0) return true;
    if (WavSamples(file) <= 0) return false;
    loaded.insert(clip);
    return true;
}

void SilentMixer::PlayOneShot(const std::string& clip, float volume, float pitch) {
    if (loaded.count(clip) == 0) return;
    oneShots.push_back({clip, volume, pitch});
}

void SilentMixer::PlayMusic(int channel, const std::string& clip, float volume) {
    if (channel < 0 || channel >= kMusicChannels) return;
    // An unknown clip leaves the channel untouched; an empty one passes, clears the name and adds
    // no start.
    if (!clip.empty() && loaded.count(clip) == 0) return;
    music[channel].clip = clip;
    music[channel].volume = volume;
    if (!clip.empty()) ++music[channel].starts;
}

void SilentMixer::SetMusicVolume(int channel, float volume) {
    if (channel < 0 || channel >= kMusicChannels) return;
    music[channel].volume = volume;
}

void SilentMixer::SetParameter(const std::string& name, float decibels) {
    parameters[name] = decibels;
}

}  // namespace engine
