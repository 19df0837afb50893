/*
 * Builds a clip from the bytes of a WAV or OGG file. Decode chooses the reader by the leading
 * bytes, the reader fills in channels, frequency and frame count, and Audio::Prepare then passes
 * the clip to the current backend. The encoded bytes stay in the clip; input that does not read
 * gives nullptr and a log line.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/assets/SoundClip.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/log/Log.hpp"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

bool StartsWith(const std::vector<uint8_t>& bytes, size_t offset, const char* magic) {
    const size_t n = std::strlen(magic);
    // The size check comes first, so short input is a plain mismatch and is not read past its end.
    return bytes.size() >= offset + n && std::memcmp(bytes.data() + offset, magic, n) == 0;
}

// vorbisfile reads the clip straight out of memory.
struct MemoryCursor {
    const std::vector<uint8_t>* bytes;
    size_t position = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto& cursor = *static_cast<MemoryCursor*>(source);
    if (size == 0) {
        return 0;
    }
    const size_t left = cursor.bytes->size() - cursor.position;
    // Whole items only, like fread: with 10 bytes left and a size of 4 it copies 2 items, 8 bytes.
    const size_t items = std::min(count, left / size);
    std::memcpy(out, cursor.bytes->data() + cursor.position, items * size);
    cursor.position += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& cursor = *static_cast<MemoryCursor*>(source);
    const auto size = static_cast<ogg_int64_t>(cursor.bytes->size());
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR) {
        target += static_cast<ogg_int64_t>(cursor.position);
    } else if (whence == SEEK_END) {
        target += size;
    }
    // The end itself is a valid position, which vorbisfile seeks to when it measures the stream.
    // Refusing anything beyond keeps position within the size, so the subtraction in ReadMemory
    // cannot wrap.
    if (target < 0 || target > size) {
        return -1;
    }
    cursor.position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryCursor*>(source)->position);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::vector<uint8_t> bytes) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    bool ok = false;
    // RIFF is a container for several kinds of data; the kind follows the 4-byte length, at offset
    // 8.
    if (StartsWith(clip->bytes_, 0, "RIFF") && StartsWith(clip->bytes_, 8, "WAVE")) {
        clip->format_ = Format::WAV;
        ok = clip->ReadWav();
    } else if (StartsWith(clip->bytes_, 0, "OggS")) {
        clip->format_ = Format::OGG;
        ok = clip->ReadOgg();
    } else {
        Log::Error(fmt::format("Audio clip '{}' is not a WAV or OGG sound", clip->name_));
        return nullptr;
    }
    if (!ok) {
        return nullptr;
    }
    Audio::Prepare(*clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSoundClip(const SoundClip& clip) {
    return Decode(clip.name, clip.data);
}

bool AudioClip::ReadWav() {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 makes SDL close rw, also when loading fails.
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length) == nullptr) {
        Log::Error(fmt::format("Audio clip '{}' does not read as WAV: {}", name_, SDL_GetError()));
        return false;
    }
    // Only the length of the decoded samples is needed here, and it outlives them.
    SDL_FreeWAV(samples);
    const int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) {
        Log::Error(fmt::format("Audio clip '{}' has no usable sample format", name_));
        return false;
    }
    channels_ = spec.channels;
    frequency_ = spec.freq;
    // 16-bit stereo has 4 bytes a frame, so 176400 bytes are 44100 frames.
    frames_ = length / uint64_t(frameBytes);
    return true;
}

bool AudioClip::ReadOgg() {
    MemoryCursor cursor{&bytes_};
    // No close callback, because the memory belongs to the clip.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    const int opened = ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks);
    if (opened != 0) {
        Log::Error(fmt::format("Audio clip '{}' does not read as OGG Vorbis (error {})", name_, opened));
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    bool ok = info != nullptr && info->rate > 0 && info->channels > 0 && total >= 0;
    if (ok) {
        channels_ = info->channels;
        frequency_ = static_cast<int>(info->rate);
        frames_ = static_cast<uint64_t>(total);
    } else {
        Log::Error(fmt::format("Audio clip '{}' has no usable OGG stream", name_));
    }
    // Comes after the values are copied, since info points into file.
    ov_clear(&file);
    return ok;
}

}  // namespace engine
