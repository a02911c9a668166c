#include "drives/Drive.h"

#include "common/Failure.h"
#include "common/SafeFiles.h"
#include "common/Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

fs::path homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path("/");
}

fs::path expandHome(const std::string& text)
{
    if (text == "~")
        return homeFolder();
    if (text.rfind("~/", 0) == 0)
        return homeFolder() / text.substr(2);
    const fs::path p(text);
    return p.is_absolute() ? p : homeFolder() / p;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

namespace {

// "stdio:~/x.iso" and "stdio:x.iso" as for folders; the prefix stays.
fs::path expandEntry(const std::string& text)
{
    if (isPseudoDriveAddress(text))
        return fs::path(std::string(kStdioPrefix) + expandHome(text.substr(kStdioPrefix.size())).string());
    return expandHome(text);
}

}  // namespace

bool isPseudoDriveAddress(const std::string& address) { return address.rfind(kStdioPrefix, 0) == 0; }

namespace {

// A list entry that names no drive is left out, with a line on standard error, so that the
// numbers of the other drives stay what the listing shows: a bare "stdio:" names no file, and
// something that is there but is no folder can be no folder drive. (A folder not made yet is a
// drive with no disc in it.)
bool namesADrive(const std::string& item)
{
    if (isPseudoDriveAddress(item)) {
        if (!trim(item.substr(kStdioPrefix.size())).empty())
            return true;
        std::fprintf(stderr, "drutil: the virtual drive list's entry \"stdio:\" names no file; it is left out\n");
        return false;
    }
    const fs::path entry = expandEntry(item);
    const std::string text = entry.string();
    struct stat st {};
    if (::stat(entry.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return true;
    std::fprintf(stderr, "drutil: the virtual drive list names %s, which is no folder; it is left out\n",
                 printable(text).c_str());
    return false;
}

}  // namespace

std::vector<fs::path> virtualDriveFolders()
{
    std::vector<fs::path> folders;
    if (const char* env = std::getenv("TARNOVIX_VIRTUAL_DRIVES")) {
        const std::string list(env);
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t colon = std::min(list.find(':', start), list.size());
            // "stdio:/path" is one entry: its own colon does not separate.
            if (list.compare(start, colon - start, "stdio") == 0 && colon < list.size())
                colon = std::min(list.find(':', colon + 1), list.size());
            const std::string item = trim(list.substr(start, colon - start));
            if (!item.empty() && namesADrive(item))
                folders.push_back(expandEntry(item));
            start = colon + 1;
        }
        return folders;
    }
    // The same folder as the application's settings file (QSettings honours XDG_CONFIG_HOME).
    fs::path config = homeFolder() / ".config";
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    const fs::path listFile = config / "Quillanbrook" / "virtual-drives";
    std::istringstream in(readSmallFile(listFile, 1 << 20, listFile.string(), true).text);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (!line.empty() && line[0] != '#' && namesADrive(line))
            folders.push_back(expandEntry(line));
    }
    return folders;
}

namespace {

// Virtual drives follow the real ones, in the order of their list.
std::vector<DriveEntry> numbered(std::vector<DriveEntry> drives)
{
    for (const fs::path& folder : virtualDriveFolders()) {
        DriveEntry e;
        if (isPseudoDriveAddress(folder.string())) {
            // libburn's pseudo-drive on a file or block device: served by the real-drive code.
            const fs::path target = folder.string().substr(kStdioPrefix.size());
            e.vendor = "stdio";
            e.product = target.filename().string();
            e.revision = "1.0";
            e.bus = "stdio";
            e.address = folder.string();
            drives.push_back(e);
            continue;
        }
        e.isVirtual = true;
        // Virtual drives show vendor "Virtual" and their folder's name as product, so that
        // two of them are told apart in the application's drive menu.
        e.vendor = "Virtual";
        const fs::path named = folder.has_filename() ? folder : folder.parent_path();
        e.product = named.filename().string();
        e.revision = "1.0";
        e.bus = "virtual";
        e.address = folder.string();
        drives.push_back(e);
    }
    if (drives.size() > static_cast<std::size_t>(kMaxDrives))
        drives.resize(kMaxDrives);
    for (std::size_t i = 0; i < drives.size(); ++i)
        drives[i].number = static_cast<int>(i + 1);
    return drives;
}

}  // namespace

std::vector<DriveEntry> listDrives()
{
    return numbered(orderRealDrives(kernelOpticalDrives(), genericOpticalDrives()));
}

std::string listingText(const std::vector<DriveEntry>& drives)
{
    std::size_t width = 1;
    for (const DriveEntry& d : drives)
        width = std::max(width, std::to_string(d.number).size());
    std::string text = fitColumn("#", width) + "  Vendor   Product            Rev  Bus\n";
    for (const DriveEntry& d : drives) {
        // Fixed columns: the product keeps one space after it (17 characters of 18).
        text += fitColumn(std::to_string(d.number), width) + "  " + fitColumn(d.vendor, 9) + fitColumn(d.product, 17) +
                " " + fitColumn(d.revision, 4) + " " + d.bus + " (" + d.address + ")\n";
    }
    return text;
}

DriveEntry findDrive(const std::string& numberText)
{
    int number = 0;
    bool digits = !numberText.empty() && numberText.size() < 4;
    for (char c : numberText)
        digits = digits && c >= '0' && c <= '9';
    if (digits)
        number = std::atoi(numberText.c_str());
    const std::vector<DriveEntry> drives = listDrives();
    for (const DriveEntry& d : drives)
        if (d.number == number)
            return d;
    const std::string known = drives.empty()       ? std::string("there is no drive at all")
                              : drives.size() == 1 ? std::string("the only drive is 1")
                                                   : "drives are numbered 1 to " + std::to_string(drives.size());
    throw Failure("no drive " + numberText + ": " + known + " (see drutil list)");
}

std::unique_ptr<Drive> openDrive(const DriveEntry& entry, DriveUse use)
{
    return entry.isVirtual ? openVirtualDrive(entry, use) : openRealDrive(entry, use);
}

double parseSpeed(const std::string& text)
{
    if (text == "max")
        return 0;
    char* end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(x > 0) || x > 100)
        throw UsageError("-speed takes a speed in x of the medium (8, 2.4) or max, not " + text);
    return x;
}

bool Drive::canSimulate(const MediumInfo& medium) const
{
    if (!medium.kind)
        return false;
    for (std::string_view name : {"CD-R", "CD-RW", "DVD-R", "DVD-RW"})
        if (medium.kind->name == name)
            return true;
    return false;
}

double bytesPerX(Family family)
{
    switch (family) {
    case Family::CD: return 176400.0;
    case Family::DVD: return 1385000.0;
    case Family::BD: return 4495500.0;
    }
    return 0;
}

}  // namespace tarnovix::platform
