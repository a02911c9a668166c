// drutil: the drive utility. Lists drives, tells what medium a drive holds, burns a folder
// as a data disc or its WAV files (or a copied Audio CD's CUE sheet) as an Audio CD, reads a
// disc sector by sector for a copy, erases rewritable media, moves the tray.

#include "sessions/DataSession.h"
#include "drives/Drive.h"
#include "common/Failure.h"
#include "programs/Commands.h"
#include "drives/LibBurn.h"
#include "common/ProgramMain.h"
#include "common/StatusKeys.h"
#include "common/Text.h"
#include "verify/Verify.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace tarnovix::platform;

namespace {

// This text is only handed to runProgram; parse and run never read it. The rules it describes are
// enforced separately, option words in parse and allowed combinations in run, so a change of
// syntax has to be made in both places to keep the help true.
const char* const kUsage =
    "usage: drutil list [-format keys]\n"
    "       drutil status [-drive n] [-format keys]\n"
    "         (-format keys: key=value lines for programs, one fact a line, see README)\n"
    "       drutil burn [-appendable] [data options] [write options] folder [-drive n]\n"
    "       drutil burn [-appendable] [data options] [write options] -folders item... [-drive n]\n"
    "         (each item, a folder or a file, at the disc's root under its own name)\n"
    "       drutil size [-appendable] folder [-drive n]\n"
    "       drutil size [-appendable] -folders item... [-drive n]\n"
    "         (the blocks the data burn of the same words would write on the disc in the\n"
    "         drive, and its room: \"Size: N blocks of M free\"; nothing is written)\n"
    "       drutil burn -audio [write options] folder [-drive n]\n"
    "       drutil burn -cue [write options] [-checksums FILE] image.cue [-drive n]\n"
    "         (AUDIO tracks, or one MODE1/2048 or MODE1/2352 data track, to a blank CD;\n"
    "         that data track then AUDIO tracks: a mixed-mode CD, track at once, no CD-TEXT;\n"
    "         -checksums for a data track only)\n"
    "         write options: -speed N|max (N in x of the medium), -dummy (a test write)\n"
    "         data options: -volid NAME (the volume name, 32 of A-Z 0-9 _),\n"
    "                       -checksums FILE (the written blocks' checksums, for verify)\n"
    "       drutil verify -checksums FILE [-drive n]\n"
    "       drutil verify -audio folder [-drive n]\n"
    "       drutil verify -cue image.cue [-drive n]\n"
    "       drutil read image [-drive n]     (an Audio CD: image.cue and image.bin)\n"
    "       drutil read -check [-drive n] [-format keys]\n"
    "       drutil erase full|quick [-drive n]\n"
    "       drutil tray eject|close [-drive n]\n"
    "       drutil version   (drutil's own version, then those of libburn, libisofs and libisoburn)\n"
    "       drutil --help    (this usage)\n";

// What parse gathers from the words after the command. It holds no notion of which command was
// given, so options that exclude each other can be set here together; run refuses them before it
// calls a command.
struct Arguments {
    // Kept as text and passed on as typed; a command line without -drive goes to drive 1.
    std::string drive = "1";
    bool audio = false;
    bool cue = false;                                // the one word is a CUE sheet of a raw Audio CD image
    bool check = false;                              // read: only tell whether the disc can be read sector by sector
    bool folders = false;                            // each folder or file goes on the disc under its own name
    bool appendable = false;                         // the data disc stays open for more sessions
    // Unset means the option was not given. A set value has passed checkedVolumeId, so it has 1 to
    // 32 characters.
    std::optional<std::string> volumeId;             // -volid, cleaned
    std::optional<std::filesystem::path> checksums;  // -checksums FILE
    WriteSettings write;
    // In the order typed, wherever they stood among the options. What they mean depends on the
    // command: a folder, an image, or a word such as full or eject.
    std::vector<std::string> words;             // everything that is not an option
    AnswerFormat format = AnswerFormat::Human;  // -format keys: list, status, read -check
    // Lets run refuse -format for a command that would otherwise silently ignore it.
    bool formatGiven = false;
};

// A disc name as the volume identifier it becomes; a name that leaves none, or a longer one
// than ISO 9660 holds, is refused rather than changed behind the user's back.
std::string checkedVolumeId(const std::string& name)
{
    std::string id = volumeIdCharacters(name);
    if (id.empty())
        throw UsageError("-volid \"" + name + "\" leaves no volume name: it takes letters, digits and _");
    // The length is that of the converted name, since that is what goes on the disc: 32 characters
    // pass, 33 are refused. The message shows both forms, so the user sees what was counted.
    if (id.size() > 32)
        throw UsageError("-volid \"" + name + "\" is longer than the 32 characters of a volume name (" + id + ")");
    return id;
}

// One pass from left to right. An option with a value moves i on to that value itself, so the
// loop's own ++i then steps past it. Options may stand before, between or after the plain words,
// and one given twice keeps its last value.
Arguments parse(const std::vector<std::string>& args)
{
    Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-drive") {
            // The increment comes first, so the test asks whether a value follows at all. Whatever
            // follows is taken as the value, even if it begins with a dash.
            if (++i >= args.size())
                throw UsageError("-drive needs a drive number");
            a.drive = args[i];
        } else if (args[i] == statuskeys::formatOption) {
            // The range test has to stay on the left: it keeps args[i] from being read past the
            // end when -format is the last word. A missing value and a wrong one get the same
            // message.
            if (++i >= args.size() || args[i] != statuskeys::formatKeys)
                throw UsageError(std::string("-format takes ") + statuskeys::formatKeys);
            a.format = AnswerFormat::Keys;
            a.formatGiven = true;
        } else if (args[i] == "-audio") {
            a.audio = true;
        } else if (args[i] == "-cue") {
            a.cue = true;
        } else if (args[i] == "-check") {
            a.check = true;
        } else if (args[i] == "-folders") {
            a.folders = true;
        } else if (args[i] == "-appendable") {
            a.appendable = true;
        } else if (args[i] == "-speed") {
            if (++i >= args.size())
                throw UsageError("-speed needs a speed (8, 2.4) or max");
            a.write.speedX = parseSpeed(args[i]);
        } else if (args[i] == "-dummy") {
            a.write.simulate = true;
        } else if (args[i] == "-volid") {
            if (++i >= args.size())
                throw UsageError("-volid needs the volume name");
            a.volumeId = checkedVolumeId(args[i]);
        } else if (args[i] == "-checksums") {
            // An empty file name is refused here because a set optional counts as "given" in run,
            // even if the path inside it is empty.
            if (++i >= args.size() || args[i].empty())
                throw UsageError("-checksums needs the file to write or read the checksums");
            // The same option names a file to write for burn and one to read for verify; parse
            // does not look at the file.
            a.checksums = args[i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // Reached only after the known options have been tried. A lone "-" is too short for
            // this test and counts as a plain word.
            throw UsageError("unknown option " + args[i]);
        } else {
            a.words.push_back(args[i]);
        }
    }
    return a;
}

// Demands exactly n plain words, with what as the whole error text. Callers rely on it before they
// read words[0], so it has to come first.
void expectWords(const Arguments& a, std::size_t n, const char* what)
{
    if (a.words.size() != n)
        throw UsageError(what);
}

// The items of a data burn or its measure: one folder's contents, or -folders item... at the
// disc's root.
DataPlan dataPlanOf(const Arguments& a, const char* oneFolder)
{
    DataPlan plan;
    plan.leaveOpen = a.appendable;
    plan.volumeId = a.volumeId;
    if (a.folders) {
        if (a.words.empty())
            throw UsageError("-folders needs at least one folder or file");
        // With -folders the words become the plan's items in the order typed, and contentsOf is
        // left alone; without it, the reverse.
        plan.folders.assign(a.words.begin(), a.words.end());
    } else {
        expectWords(a, 1, oneFolder);
        plan.contentsOf = a.words[0];
    }
    return plan;
}

// Checks options and word counts first and calls the command last, so a usage error found here
// comes before any work on a drive. Failures leave as exceptions; a normal return is always 0.
int run(const std::string& command, const Arguments& a)
{
    // For read the option counts only together with -check: a plain read has no answer to print in
    // keys.
    if (a.formatGiven && command != "list" && command != "status" && !(command == "read" && a.check))
        throw UsageError("-format keys goes with list, status and read -check");
    if (command == "version") {
        expectWords(a, 0, "version takes no arguments");
        // The literals around TARNOVIX_VERSION join at compile time, so the macro must itself be a
        // string literal. The temporary string lives until fputs returns, which keeps its c_str()
        // valid.
        std::fputs(("drutil " TARNOVIX_VERSION "\n" + libraryVersions()).c_str(), stdout);
    } else if (command == "list") {
        expectWords(a, 0, "list takes no arguments");
        std::fputs(listCommand(a.format).c_str(), stdout);
    } else if (command == "status") {
        expectWords(a, 0, "status takes only -drive n");
        std::fputs(statusCommand(a.drive, a.format).c_str(), stdout);
    } else if (command == "burn") {
        if (a.check)
            throw UsageError("-check goes with read");
        // -checksums with -cue passes here, because only the sheet tells whether there is a data
        // track; that is left to burnCueSheetCommand.
        if ((a.volumeId && (a.audio || a.cue)) || (a.checksums && a.audio))
            throw UsageError("-volid and -checksums go with data burns, not -audio (with -cue, -checksums only, "
                             "for a data track)");
        if (a.checksums && a.write.simulate)
            throw UsageError("-checksums goes with a real write: a test write (-dummy) writes nothing to verify");
        if (a.audio && (a.folders || a.appendable || a.cue))
            throw UsageError("-audio takes one folder and closes the disc");
        if (a.cue) {
            if (a.folders || a.appendable)
                throw UsageError("-cue takes one CUE sheet and closes the disc");
            expectWords(a, 1, "burn -cue needs one CUE sheet");
            burnCueSheetCommand(a.words[0], a.drive, a.write, a.checksums);
            return 0;
        }
        // Also runs for -audio, where the plan goes unused but its word check counts: -folders has
        // been refused above, so exactly one word is demanded and words[0] below exists.
        const DataPlan plan = dataPlanOf(a, "burn needs one folder");
        if (a.audio)
            burnAudioCommand(a.words[0], a.drive, a.write);
        else
            burnDataCommand(plan, a.drive, a.write, a.checksums);
    } else if (command == "size") {
        if (a.audio || a.cue || a.check || a.checksums || a.write.simulate || a.write.speedX > 0)
            throw UsageError("size takes a data burn's folder or -folders item..., -appendable, -volid and -drive n");
        const DataPlan plan = dataPlanOf(a, "size needs one folder");
        std::fputs(sizeDataCommand(plan, a.drive).c_str(), stdout);
    } else if (command == "verify") {
        if (a.check || a.folders || a.appendable || a.volumeId || a.write.simulate || a.write.speedX > 0)
            throw UsageError("verify takes -checksums FILE, -audio folder or -cue image.cue, and -drive n");
        // Counts the sources given: none makes 0, -audio with -cue makes 2, and both are refused.
        // Past this line exactly one is set, so in the branch without checksums "not audio" means
        // -cue.
        if (int(a.audio) + int(a.cue) + int(bool(a.checksums)) != 1)
            throw UsageError("verify needs one of -checksums FILE, -audio folder, -cue image.cue");
        if (a.checksums) {
            expectWords(a, 0, "verify -checksums takes only -drive n besides the file");
            verifyChecksumsCommand(*a.checksums, a.drive);
        } else {
            expectWords(a, 1,
                        a.audio ? "verify -audio needs the folder that was burnt"
                                : "verify -cue needs the CUE sheet that was burnt");
            if (a.audio)
                verifyAudioCommand(a.words[0], a.drive);
            else
                verifyCueSheetCommand(a.words[0], a.drive);
        }
    } else if (command == "read") {
        if (a.audio || a.cue || a.folders || a.appendable || a.volumeId || a.checksums)
            throw UsageError("read takes an image, or -check");
        if (a.check) {
            expectWords(a, 0, "read -check takes only -drive n");
            std::fputs(readCheckCommand(a.drive, a.format).c_str(), stdout);
        } else {
            expectWords(a, 1, "read needs the image to read the disc into");
            readCommand(a.words[0], a.drive);
        }
    } else if (command == "erase") {
        expectWords(a, 1, "erase needs full or quick");
        if (a.words[0] != "full" && a.words[0] != "quick")
            throw UsageError("erase needs full or quick, not " + a.words[0]);
        // Only full and quick get this far, so a false comparison means quick.
        eraseCommand(a.words[0] == "full", a.drive);
    } else if (command == "tray") {
        expectWords(a, 1, "tray needs eject or close");
        const std::string& what = a.words[0];
        // "open" is taken as another word for eject, though the usage text does not list it.
        if (what != "eject" && what != "open" && what != "close")
            throw UsageError("tray needs eject or close, not " + what);
        trayCommand(what != "close", a.drive);
    } else if (command == "eject") {
        // A short form of "tray eject".
        trayCommand(true, a.drive);
    } else {
        throw UsageError("unknown command " + command);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // parse runs before run is entered, so a bad option is reported ahead of an unknown command:
    // "drutil foo -bogus" complains about -bogus.
    return runProgram(
        "drutil", kUsage, argc, argv,
        [](const std::string& command, const std::vector<std::string>& args) { return run(command, parse(args)); });
}
