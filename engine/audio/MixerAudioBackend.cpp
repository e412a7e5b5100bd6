/*
 * Plays voices through SDL_mixer, giving each one a channel. Two tables mirror each other: owners_
 * maps a channel to its voice and channels_ maps a voice to its channel, so start and stop must
 * change both. Decoded chunks are cached by path and freed in the destructor. A channel becomes
 * free only through stop, even if its sound has already run out, so whoever starts a voice must
 * also stop it.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Scales 0..1 to the mixer's 0..128 and rounds to nearest: 0.5 gives 64, and 0.3 gives 38.4, so
// 38.
int mixer_volume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No sound: the audio system did not start: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("No sound: no audio device: ") + Mix_GetError());
        // Undoes the successful SDL_InitSubSystem above, since no backend object will exist whose
        // destructor could do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // The table takes its size from the number of channels the mixer reports, not the number asked
    // for.
    backend->owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels are halted before their chunks are freed, so the mixer is not left playing released
    // memory. The device is closed after that, and the SDL audio subsystem goes last.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunk_for(const AudioClip& clip) {
    const std::string path = clip.path().string();
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // Read by the engine, never opened by the mixer: a pipe or a device in place of the file
    // would block. The chunk is decoded whole, so the bytes are needed only for the call.
    auto file = read_data_file(clip.path());
    if (file.status != FileText::Status::Read) {
        Log::warning("Cannot read the audio clip " + clip.name() + ": " +
                     (file.error.empty() ? path + ": no such file" : file.error));
        return nullptr;
    }
    // SDL takes the size as an int, so a larger file would be cut or turn negative in the cast
    // below.
    if (file.text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::warning("Cannot decode the audio clip " + clip.name() + " (" + path +
                     "): the file is too large");
        return nullptr;
    }
    SDL_RWops* bytes = SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size()));
    // The 1 tells the mixer to close the stream itself, on failure too. An empty file also ends in
    // the warning below, because SDL makes no stream for zero bytes.
    Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
    if (!chunk) {
        Log::warning("Cannot decode the audio clip " + clip.name() + " (" + path +
                     "): " + Mix_GetError());
        return nullptr;
    }
    // Only successes are cached; a clip that failed is read again at its next start.
    chunks_.emplace(path, chunk);
    return chunk;
}

int MixerAudioBackend::free_channel() {
    for (std::size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i] == 0) return static_cast<int>(i);
    // When all channels are taken the number is doubled. With 64 in use, 128 are requested and
    // channel 64 is the first new one. If the mixer grants no more, the index is out of range and
    // -1 is returned.
    int first_new = static_cast<int>(owners_.size());
    owners_.resize(static_cast<std::size_t>(Mix_AllocateChannels(first_new * 2)), 0);
    return first_new < channel_count() ? first_new : -1;
}

void MixerAudioBackend::start(VoiceId voice, const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = chunk_for(clip);
    int channel = chunk ? free_channel() : -1;
    if (channel < 0) return;
    // A channel keeps the volume of its previous voice, so the new one is set before playback
    // begins.
    Mix_Volume(channel, mixer_volume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::warning("Cannot play the audio clip " + clip.name() + ": " + Mix_GetError());
        // Neither table has been touched yet, so the channel stays free and the voice remains
        // unknown to this backend.
        return;
    }
    owners_[static_cast<std::size_t>(channel)] = voice;
    channels_[voice] = channel;
}

void MixerAudioBackend::stop(VoiceId voice) {
    auto it = channels_.find(voice);
    // A voice that never got a channel is not in the table, and stopping it does nothing.
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    owners_[static_cast<std::size_t>(it->second)] = 0;
    channels_.erase(it);
}

void MixerAudioBackend::pause(VoiceId voice) {
    // The channel keeps its owner while paused, so free_channel cannot give it to another voice.
    if (int channel = channel_of(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::set_volume(VoiceId voice, float volume) {
    if (int channel = channel_of(voice); channel >= 0) Mix_Volume(channel, mixer_volume(volume));
}

int MixerAudioBackend::channel_of(VoiceId voice) const {
    auto it = channels_.find(voice);
    return it == channels_.end() ? -1 : it->second;
}

}  // namespace engine
