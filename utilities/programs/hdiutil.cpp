// hdiutil: the image utility. `makehybrid -o image folder -iso -joliet` makes an ISO 9660
// image with Joliet and Rock Ridge names of a folder; `burn image [-drive n]` writes an
// image file to a medium.

#include "drives/Drive.h"
#include "common/Failure.h"
#include "sessions/ImageFile.h"
#include "programs/Commands.h"
#include "common/ProgramMain.h"
#include "common/SafeFiles.h"

#include <filesystem>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

using namespace tarnovix::platform;

namespace {

// Turns the command line into one call of a command function. The lambda in main picks makehybrid
// or burnImage by the command word; each parses its own arguments into locals, checks them as a
// whole and only then hands them on. Bad usage leaves as a UsageError thrown through the lambda,
// so neither function returns anything but 0.
const char* const kUsage = "usage: hdiutil makehybrid -o image folder [-iso] [-joliet]\n"
                           "       hdiutil burn image [-drive n] [-speed N|max] [-dummy] [-checksums FILE]\n"
                           "       hdiutil --help   (this usage)\n";

int makehybrid(const std::vector<std::string>& args)
{
    std::string output;
    std::string folder;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            // The value is taken as it stands, even with a leading dash: "-o -iso dir" names the
            // image "-iso".
            if (++i >= args.size())
                throw UsageError("-o needs the path of the image");
            output = args[i];
        } else if (args[i] == "-iso" || args[i] == "-joliet") {
            // The image always carries ISO 9660, Joliet and Rock Ridge names.
        } else if (!args[i].empty() && args[i][0] == '-') {
            throw UsageError("unknown option " + args[i]);
        } else if (folder.empty()) {
            // An empty argument lands here too and leaves the folder unset, so a later one can
            // still fill it.
            folder = args[i];
        } else {
            throw UsageError("more than one folder given");
        }
    }
    // Also catches an empty value after -o, which the loop lets through.
    if (output.empty() || folder.empty())
        throw UsageError("makehybrid needs -o image and a folder");
    requireReplaceableOutput(output, "the image " + output);
    makeHybridImage(output, folder);
    return 0;
}

int burnImage(const std::vector<std::string>& args)
{
    std::string image;
    // Stays unset without -drive, so the callee can tell no choice from a given one; the text is
    // passed on unchecked.
    std::optional<std::string> drive;
    WriteSettings write;
    std::optional<std::filesystem::path> checksums;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-drive") {
            if (++i >= args.size())
                throw UsageError("-drive needs a drive number");
            drive = args[i];
        } else if (args[i] == "-speed") {
            if (++i >= args.size())
                throw UsageError("-speed needs a speed (8, 2.4) or max");
            write.speedX = parseSpeed(args[i]);
        } else if (args[i] == "-dummy") {
            write.simulate = true;
        } else if (args[i] == "-checksums") {
            // An empty path must stop here: the optional would still count as set in the test
            // after the loop.
            if (++i >= args.size() || args[i].empty())
                throw UsageError("-checksums needs the file to write the checksums to");
            checksums = args[i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            throw UsageError("unknown option " + args[i]);
        } else if (image.empty()) {
            image = args[i];
        } else {
            throw UsageError("more than one image given");
        }
    }
    if (image.empty())
        throw UsageError("burn needs an image");
    // Tested after the loop so that -dummy and -checksums are caught together in either order.
    if (checksums && write.simulate)
        throw UsageError("-checksums goes with a real write: a test write (-dummy) writes nothing to verify");
    burnImageCommand(image, drive, write, checksums);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return runProgram("hdiutil", kUsage, argc, argv,
                      [](const std::string& command, const std::vector<std::string>& args) {
                          if (command == "makehybrid")
                              return makehybrid(args);
                          if (command == "burn")
                              return burnImage(args);
                          // Reached only when neither name matched, as both branches above return.
                          throw UsageError("unknown command " + command);
                      });
}
