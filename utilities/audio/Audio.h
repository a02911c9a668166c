#pragma once
// The tracks of an Audio CD: the WAV files of a folder, checked and ordered. Where they lie
// on the disc is decided by CdLayout.h.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnovix::platform {

struct WavFormat {
    int formatTag = 0;  // 1 = PCM (also when given as WAVE_FORMAT_EXTENSIBLE)
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint64_t dataOffset = 0;  // where the samples start in the file
    std::uint64_t dataBytes = 0;

    bool isCdAudio() const { return formatTag == 1 && channels == 2 && sampleRate == 44100 && bitsPerSample == 16; }
    std::string describe() const;  // "48000 Hz, 16-bit, 2 channels, PCM"
};

// Walks the RIFF chunks (a writer may put LIST and other chunks before the samples).
// Throws Failure naming the file when it is not a WAV file we can read.
WavFormat readWavFormat(const std::filesystem::path& file);

// Titles and performers as CD-TEXT holds them (UTF-8 here); either may be empty.
struct CdText {
    std::string title;
    std::string performer;

    bool empty() const { return title.empty() && performer.empty(); }
};

struct AudioTrack {
    std::filesystem::path file;
    std::string title;      // the file name without its extension (a CUE sheet's TITLE, if any)
    std::string performer;  // from the folder's CD-TEXT sheet or a CUE sheet's PERFORMER
    WavFormat format;       // where the samples are in the file, and how many bytes of them
};

// The folder's WAV files as tracks, in the order they were written (modification time,
// then name), each checked to be 16-bit 44100 Hz stereo PCM. Throws Failure otherwise,
// and when the folder holds no WAV file.
std::vector<AudioTrack> collectAudioTracks(const std::filesystem::path& folder);

}  // namespace tarnovix::platform
