/*
 * Keeps libburn running for the process and carries a write through it. writeSession builds a
 * disc, a session and its tracks, settles the write type, starts the write and polls the drive
 * until it is idle. libburn works in the background meanwhile, so writeSession and waitForDrive
 * learn of progress only by asking. Setup and write errors become a Failure, mostly worded from
 * the message queue. ensureLibburn has to come before the rest.
 */
#include "LibBurn.h"

#include "Failure.h"
#include "Output.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tarnovix::platform {

namespace {

void finishLibburn() { burn::burn_finish(); }

int severityRank(const std::string& severity)
{
    int rank = 0;
    burn::burn_text_to_sev(const_cast<char*>(severity.c_str()), &rank, 0);
    return rank;
}

}  // namespace

void ensureLibburn()
{
    static bool started = false;
    if (started)
        return;
    if (!burn::burn_initialize())
        throw Failure("cannot start libburn");
    // Messages go to our queue and into our one failure line, not straight to stderr.
    burn::burn_msgs_set_severities(const_cast<char*>("SORRY"), const_cast<char*>("NEVER"),
                                   const_cast<char*>("libburn: "));
    // Exclusive, non-blocking opening: a drive that another program holds is reported
    // busy at once instead of being waited for.
    burn::burn_preset_device_open(1, 0, 0);
    std::atexit(finishLibburn);
    // Set last: a failed start throws with this still false, so the next call tries again.
    started = true;
}

std::string takeLibburnMessages()
{
    std::string worst;
    int worstRank = -1;
    int code = 0;
    int osErrno = 0;
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    while (burn::burn_msgs_obtain(const_cast<char*>("ALL"), &code, text, &osErrno, severity) == 1) {
        const int rank = severityRank(severity);
        // Ties go to the later message, and starting from -1 lets the first one in whatever its
        // rank. SORRY, FATAL, SORRY gives the FATAL text.
        if (rank >= worstRank) {
            worstRank = rank;
            worst = text;
            if (osErrno)
                worst += std::string(" (") + std::strerror(osErrno) + ")";
        }
    }
    return worst;
}

void writeSession(burn::burn_drive* drive, const std::vector<TrackToWrite>& tracks,
                  const SessionOptions& options)
{
    burn::burn_disc* disc = burn::burn_disc_create();
    burn::burn_session* session = burn::burn_session_create();
    burn::burn_disc_add_session(disc, session, BURN_POS_END);
    std::uint64_t total = 0;
    std::vector<burn::burn_source*> fifos;
    for (const TrackToWrite& t : tracks) {
        burn::burn_track* track = burn::burn_track_create();
        // No offset and no tail; the 1 pads an incomplete last sector with zeros.
        burn::burn_track_define_data(track, 0, 0, 1, t.mode);
        burn::burn_source* source = t.source;
        if (!t.hasOwnBuffer) {
            // A fifo decouples reading the file from the drive's pace.
            const int chunk = t.mode == BURN_AUDIO ? 2352 : 2048;
            // About 16 MB in whole chunks: 8192 of 2048 bytes, or 7133 of 2352.
            source = burn::burn_fifo_source_new(t.source, chunk, (16 << 20) / chunk, 1);
            if (source)
                fifos.push_back(source);
        }
        // The null test comes first and also catches a fifo that could not be created.
        if (!source || burn::burn_track_set_source(track, source) != burn::BURN_SOURCE_OK) {
            burn::burn_track_free(track);
            burn::burn_session_free(session);
            burn::burn_disc_free(disc);
            throw Failure("cannot set up the track: " + takeLibburnMessages());
        }
        burn::burn_session_add_track(session, track, BURN_POS_END);
        // The session holds its own reference to the track, so ours can go.
        burn::burn_track_free(track);
        total += t.bytes;
    }

    burn::burn_write_opts* opts = burn::burn_write_opts_new(drive);
    burn::burn_write_opts_set_multi(opts, 0);  // the disc is closed
    burn::burn_write_opts_set_underrun_proof(opts, 1);
    burn::burn_write_opts_set_simulate(opts, 0);
    burn::burn_write_opts_set_stdio_fsync(opts, -1);  // pseudo-drives: the kernel flushes, as for images
    char reasons[BURN_REASONS_LEN] = {0};
    bool ok = true;
    // Session-at-once is set by hand, and the final 1 makes libburn only check it against the
    // disc; with 0 it picks a type itself. BURN_WRITE_NONE means that no type fits.
    if (options.sessionAtOnce)
        ok = burn::burn_write_opts_set_write_type(opts, burn::BURN_WRITE_SAO, burn::BURN_BLOCK_SAO) == 1 &&
             burn::burn_write_opts_auto_write_type(opts, disc, reasons, 1) != burn::BURN_WRITE_NONE;
    else
        ok = burn::burn_write_opts_auto_write_type(opts, disc, reasons, 0) != burn::BURN_WRITE_NONE;
    // Called by hand once the options are no longer needed: after a refused write type, or when
    // the drive is idle. The callers' own sources are not touched.
    auto cleanup = [&] {
        burn::burn_write_opts_free(opts);
        burn::burn_disc_free(disc);
        for (burn::burn_source* f : fifos)
            burn::burn_source_free(f);
    };
    if (!ok) {
        const std::string libMessage = takeLibburnMessages();
        cleanup();
        throw Failure("the medium cannot be written this way: " +
                      std::string(reasons[0] ? reasons : libMessage.c_str()));
    }
    burn::burn_drive_set_speed(drive, 0, 0);  // the fastest the drive and medium allow

    // Only starts the write; a libburn thread carries it on, reading from the sources, so the disc
    // and fifos must outlive the loops below.
    burn::burn_disc_write(opts, disc);
    Progress progress(options.action, total, options.bytesPerX);
    burn::burn_progress p {};
    while (burn::burn_drive_get_status(drive, nullptr) == burn::BURN_DRIVE_SPAWNING)
        usleep(20000);
    while (burn::burn_drive_get_status(drive, &p) != burn::BURN_DRIVE_IDLE) {
        const std::uint64_t done = static_cast<std::uint64_t>(p.buffered_bytes);
        // Padding can push the count past the sum of the track sizes; the cap keeps the line at
        // 100%.
        progress.update(done > total ? total : done);
        usleep(100000);
    }
    const bool wroteWell = burn::burn_drive_wrote_well(drive);
    const std::string message = takeLibburnMessages();
    cleanup();
    // Thrown before finish(), so a failed write does not get a closing 100% line forced out.
    if (!wroteWell)
        throw Failure("write error: " + (message.empty() ? std::string("the drive reported a failure") : message));
    progress.finish();
}

void waitForDrive(burn::burn_drive* drive, const std::string& action)
{
    // 0x10000 is only a scale for the fraction done, hence no amounts.
    Progress progress(action, 0x10000, 0, false);
    burn::burn_progress p {};
    while (burn::burn_drive_get_status(drive, nullptr) == burn::BURN_DRIVE_SPAWNING)
        usleep(20000);
    while (burn::burn_drive_get_status(drive, &p) != burn::BURN_DRIVE_IDLE) {
        // Skips counts that would divide by zero or wrap when made unsigned. Sector 25 of 100
        // gives 16384 of 65536, shown as 25%.
        if (p.sectors > 0 && p.sector >= 0)
            progress.update(static_cast<std::uint64_t>(p.sector) * 0x10000 / static_cast<std::uint64_t>(p.sectors));
        usleep(500000);
    }
    progress.finish();
}

}  // namespace tarnovix::platform
