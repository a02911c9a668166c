/*
 * Builds a libburn disc from checked tracks and writes it as one audio session. AudioDisc opens
 * each file at its samples, puts a fifo in front of it, and ties track, pregap and padding to the
 * computed layout. writeAudioSession then asks libburn which write type the drive accepts for that
 * disc, sets it, starts the write and watches it to the end. The disc, its sources and the write
 * options must all outlive the write, which runs in libburn's own thread.
 */
#include "audio/AudioSession.h"

#include "audio/CdLayout.h"
#include "audio/CdText.h"
#include "drives/Drive.h"
#include "common/Failure.h"
#include "common/Interrupt.h"
#include "drives/LibBurn.h"
#include "common/Output.h"
#include "drives/WriteType.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarnovix::platform {

namespace {

// A CD drive at 52x takes 9 MB a second; the fifo holds more than a second of that.
constexpr int kAudioFifoBytes = 16 << 20;

// Leaves the probed type set in opts, so the caller sets its final choice again afterwards. A
// refusal comes back with libburn's reasons as text.
WriteTypeCheck checkWriteType(burn::burn_write_opts* opts, burn::burn_disc* disc, burn::burn_write_types type,
                              int blockType)
{
    if (burn::burn_write_opts_set_write_type(opts, type, blockType) != 1) {
        takeLibburnMessages();
        return {false, "the drive offers no such write type"};
    }
    char reasons[BURN_REASONS_LEN] = {0};
    // bit0: check the type that is set instead of choosing one.
    const bool accepted = burn::burn_write_opts_auto_write_type(opts, disc, reasons, 1) == type;
    return {accepted, reasons};
}

}  // namespace

// Expects each track's format to be filled in already, since dataOffset positions the file. Layout
// entries and tracks share the same index.
AudioDisc::AudioDisc(const std::vector<AudioTrack>& tracks, const CdText& album)
{
    const CdLayout layout = layOutAudioCd(tracks);
    ensureLibburn();
    m_disc = burn::burn_disc_create();
    burn::burn_session* session = burn::burn_session_create();
    burn::burn_disc_add_session(m_disc, session, BURN_POS_END);
    burn::burn_session_free(session);  // the disc holds its own reference
    try {
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const AudioTrack& t = tracks[i];
            const CdTrackPlace& place = layout.tracks[i];
            const int fd = ::open(t.file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || lseek(fd, static_cast<off_t>(t.format.dataOffset), SEEK_SET) < 0) {
                // Saved before close, which may overwrite errno.
                const std::string why = std::strerror(errno);
                if (fd >= 0)
                    ::close(fd);
                throw Failure("cannot read " + t.file.string() + ": " + why);
            }
            // Reads the samples from the fd's position; closes it when freed.
            burn::burn_source* file = burn::burn_fd_source_new(fd, -1, static_cast<off_t>(place.sampleBytes));
            // Without a source nobody else has taken over the descriptor, so it is closed here;
            // afterwards it belongs to the source. The size passed above stops reading at the end
            // of the samples, so chunks that follow them are not burnt as sound.
            if (!file) {
                ::close(fd);
                throw Failure("cannot read " + t.file.string() + ": " + takeLibburnMessages());
            }
            // Recorded before the fifo is created, so that release() frees it if that step fails.
            m_sources.push_back(file);
            // A fifo decouples reading the file from the drive's pace.
            burn::burn_source* fifo =
                burn::burn_fifo_source_new(file, kAudioSectorBytes, kAudioFifoBytes / kAudioSectorBytes, 1);
            if (!fifo)
                throw Failure("cannot set up track " + std::to_string(i + 1) + ": " + takeLibburnMessages());
            // m_sources holds the reference to be freed; m_fifos only borrows the pointer, for
            // watching the fill level during the write.
            m_sources.push_back(fifo);
            m_fifos.push_back(fifo);
            burn::burn_track* track = burn::burn_track_create();
            // The silence after the samples makes the track as long as the layout says.
            burn::burn_track_define_data(track, 0, static_cast<int>(place.paddingBytes()), 1, BURN_AUDIO);
            // A pregap of -1 tells libburn to generate none.
            burn::burn_track_set_pregap_size(track,
                                             place.pregapSectors > 0 ? static_cast<int>(place.pregapSectors) : -1, 0);
            const bool sourced = burn::burn_track_set_source(track, fifo) == burn::BURN_SOURCE_OK;
            if (sourced)
                burn::burn_session_add_track(session, track, BURN_POS_END);
            // Drops only this function's reference: an added track lives on in the session, and
            // one without a source is destroyed here.
            burn::burn_track_free(track);
            if (!sourced)
                throw Failure("cannot set up track " + std::to_string(i + 1) + ": " + takeLibburnMessages());
            // Counts whole sectors, so the padding is part of the total that the write is watched
            // against.
            m_bytes += place.sectors * kAudioSectorBytes;
        }
        if (hasCdText(album, tracks)) {
            attachCdText(session, album, tracks);
            // Too much text for the lead-in's packs: the disc goes without rather than not at all.
            if (burn::burn_cdtext_from_session(session, nullptr, nullptr, 1) > 0) {
                m_hasText = true;
            } else {
                say("The titles do not fit into CD-TEXT (" + takeLibburnMessages() +
                    "); the disc is written without them");
                // Text is attached to the session and to every track, so both have to be cleared;
                // -1 means all text blocks.
                burn::burn_session_dispose_cdtext(session, -1);
                int count = 0;
                burn::burn_track** held = burn::burn_session_get_tracks(session, &count);
                for (int i = 0; i < count; ++i)
                    burn::burn_track_dispose_cdtext(held[i], -1);
            }
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so what was built so
        // far is freed here.
        release();
        throw;
    }
}

AudioDisc::~AudioDisc() { release(); }

// Drops the disc first and then this object's references to the sources. Clearing the pointer and
// the lists makes a second call do nothing.
void AudioDisc::release()
{
    if (m_disc)
        burn::burn_disc_free(m_disc);
    m_disc = nullptr;
    for (burn::burn_source* s : m_sources)
        burn::burn_source_free(s);
    m_sources.clear();
    m_fifos.clear();
}

void writeAudioSession(burn::burn_drive* drive, const std::vector<AudioTrack>& tracks, const CdText& album,
                       const SessionOptions& options)
{
    // Declared ahead of the options and the try block, so the disc is still there until the write
    // has ended and the options are freed.
    AudioDisc audio(tracks, album);
    burn::burn_write_opts* opts = newWriteOptions(drive, false, options.simulate);
    try {
        const WriteTypeCheck sao = checkWriteType(opts, audio.disc(), burn::BURN_WRITE_SAO, burn::BURN_BLOCK_SAO);
        // Track at once is probed only after session at once was refused; otherwise an empty check
        // stands in its place.
        const WriteTypeCheck tao =
            sao.accepted ? WriteTypeCheck{}
                         : checkWriteType(opts, audio.disc(), burn::BURN_WRITE_TAO, burn::BURN_BLOCK_MODE1);
        takeLibburnMessages();
        const AudioWriteChoice choice = chooseAudioWriteType(sao, tao);
        // Without a type the line is the reason for failing; with one it is a notice, possibly
        // empty.
        if (!choice.type)
            throw Failure(choice.line);
        if (!choice.line.empty())
            say(choice.line);
        if (audio.hasText() && *choice.type != AudioWriteType::SessionAtOnce)
            say("CD-TEXT goes into the lead-in of a disc written at once; this one is written track at once, "
                "without it");
        if (*choice.type == AudioWriteType::SessionAtOnce)
            burn::burn_write_opts_set_write_type(opts, burn::BURN_WRITE_SAO, burn::BURN_BLOCK_SAO);
        else
            burn::burn_write_opts_set_write_type(opts, burn::BURN_WRITE_TAO, burn::BURN_BLOCK_MODE1);
        setWriteSpeed(drive, options.speedX, bytesPerX(Family::CD));
        interrupt::DeferSignals defer;
        // Returns at once while libburn writes in the background. watchWrite has to follow before
        // opts and the disc are freed.
        burn::burn_disc_write(opts, audio.disc());
        SessionOptions watched = options;
        watched.bytesPerX = bytesPerX(Family::CD);
        watchWrite(drive, audio.bytes(), watched, nullptr, audio.fifos());
    } catch (...) {
        burn::burn_write_opts_free(opts);
        throw;
    }
    burn::burn_write_opts_free(opts);
}

}  // namespace tarnovix::platform
