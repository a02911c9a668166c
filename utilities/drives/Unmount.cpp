#include "drives/Unmount.h"

#include "common/Failure.h"
#include "common/Output.h"

#include <dbus/dbus.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tarnovix::platform {

namespace {

// mountinfo writes space, tab, newline and backslash in a path as octal escapes (\040).
std::string unescaped(const std::string& field)
{
    auto octal = [&](std::size_t i) { return i < field.size() && field[i] >= '0' && field[i] <= '7'; };
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

struct BlockDevice {
    dev_t number = 0;
    fs::path realPath;
};

bool blockDeviceAt(const fs::path& device, BlockDevice& out)
{
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0 || !S_ISBLK(st.st_mode))
        return false;
    std::error_code ec;
    out.number = st.st_rdev;
    out.realPath = fs::canonical(device, ec);
    return true;
}

// A line of mountinfo: "36 25 11:0 / /media/u/DISC rw,nosuid - iso9660 /dev/sr0 ro"; the
// optional fields before " - " vary in number.
bool isMountOf(const std::vector<std::string>& fields, const BlockDevice& device)
{
    const auto separator = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 5 || separator == fields.end() || fields.end() - separator < 3)
        return false;
    unsigned major = 0;
    unsigned minor = 0;
    if (std::sscanf(fields[2].c_str(), "%u:%u", &major, &minor) == 2 && makedev(major, minor) == device.number)
        return true;
    // File systems with anonymous device numbers (btrfs) are known by their source.
    const std::string source = unescaped(*(separator + 2));
    std::error_code ec;
    return !device.realPath.empty() && source.rfind('/', 0) == 0 && fs::canonical(source, ec) == device.realPath;
}

std::vector<fs::path> mountPointsOf(const BlockDevice& device)
{
    std::vector<fs::path> points;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;)
            fields.push_back(w);
        if (isMountOf(fields, device))
            points.emplace_back(unescaped(fields[4]));
    }
    return points;
}

// UDisks2 names a block device's object after its kernel name, with every byte outside
// [A-Za-z0-9_] written as _xx.
std::string udisksObjectPath(dev_t device)
{
    std::error_code ec;
    const fs::path sys =
        fs::canonical("/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device)), ec);
    std::string path = "/org/freedesktop/UDisks2/block_devices/";
    for (const char ch : sys.filename().string()) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            path += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "_%02x", c);
            path += escape;
        }
    }
    return ec ? std::string() : path;
}

struct BusCloser {
    void operator()(DBusConnection* bus) const
    {
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
};
struct MessageUnref {
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};

// Time for the desktop to ask for a password when the mount is not the user's own.
constexpr int kUdisksTimeoutMs = 60000;

// Asks UDisks2 to unmount the file system of the block device. UDisks2's own refusal is
// said (it names the reason, such as a missing authorization); no bus or no UDisks2 is not.
void unmountThroughUdisks(dev_t device)
{
    const std::string object = udisksObjectPath(device);
    if (object.empty())
        return;
    DBusError error;
    dbus_error_init(&error);
    // A connection of our own, closed when done; libdbus honours DBUS_SYSTEM_BUS_ADDRESS.
    std::unique_ptr<DBusConnection, BusCloser> bus(dbus_bus_get_private(DBUS_BUS_SYSTEM, &error));
    if (!bus) {
        dbus_error_free(&error);
        return;
    }
    dbus_connection_set_exit_on_disconnect(bus.get(), FALSE);
    std::unique_ptr<DBusMessage, MessageUnref> call(dbus_message_new_method_call(
        "org.freedesktop.UDisks2", object.c_str(), "org.freedesktop.UDisks2.Filesystem", "Unmount"));
    if (!call)
        return;
    DBusMessageIter args;
    DBusMessageIter options;
    dbus_message_iter_init_append(call.get(), &args);
    if (!dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options) ||
        !dbus_message_iter_close_container(&args, &options))
        return;
    std::unique_ptr<DBusMessage, MessageUnref> reply(
        dbus_connection_send_with_reply_and_block(bus.get(), call.get(), kUdisksTimeoutMs, &error));
    if (!reply && !dbus_error_has_name(&error, DBUS_ERROR_SERVICE_UNKNOWN) &&
        !dbus_error_has_name(&error, DBUS_ERROR_NAME_HAS_NO_OWNER))
        say(std::string("UDisks2 did not unmount the disc: ") + (error.message ? error.message : error.name));
    dbus_error_free(&error);
}

}  // namespace

fs::path mountPointOf(const fs::path& device)
{
    BlockDevice block;
    if (!blockDeviceAt(device, block))
        return {};
    const std::vector<fs::path> points = mountPointsOf(block);
    return points.empty() ? fs::path() : points.front();
}

void unmountWhatIsMountedFrom(const fs::path& device)
{
    BlockDevice block;
    if (!blockDeviceAt(device, block))
        return;
    const std::vector<fs::path> mounted = mountPointsOf(block);
    if (mounted.empty())
        return;
    unmountThroughUdisks(block.number);
    std::vector<fs::path> left = mountPointsOf(block);
    if (!left.empty() && geteuid() == 0) {
        // Mounted last, on top of the others: undone first. Never lazily: a detached file
        // system still holds the device.
        for (auto p = left.rbegin(); p != left.rend(); ++p)
            ::umount2(p->c_str(), 0);
        left = mountPointsOf(block);
    }
    for (const fs::path& p : mounted)
        if (std::find(left.begin(), left.end(), p) == left.end())
            say("Unmounted the disc at " + p.string() + ".");
    if (!left.empty())
        throw Failure("The disc is in use at " + left.front().string() + "; close what uses it and try again");
}

}  // namespace tarnovix::platform
