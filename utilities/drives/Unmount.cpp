#include "drives/Unmount.h"

#include "common/Failure.h"
#include "common/Output.h"

#include <dbus/dbus.h>
#include <dlfcn.h>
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
#include <type_traits>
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

// libdbus is loaded only when a mounted disc is to be unmounted: every other command (a
// status, a burn onto a blank disc) starts without it and the dozen libraries it brings.
struct Libdbus {
    void* handle = nullptr;
    decltype(&dbus_error_init) errorInit = nullptr;
    decltype(&dbus_error_free) errorFree = nullptr;
    decltype(&dbus_error_has_name) errorHasName = nullptr;
    decltype(&dbus_bus_get_private) busGetPrivate = nullptr;
    decltype(&dbus_connection_set_exit_on_disconnect) setExitOnDisconnect = nullptr;
    decltype(&dbus_connection_close) connectionClose = nullptr;
    decltype(&dbus_connection_unref) connectionUnref = nullptr;
    decltype(&dbus_connection_send_with_reply_and_block) sendWithReplyAndBlock = nullptr;
    decltype(&dbus_message_new_method_call) messageNewMethodCall = nullptr;
    decltype(&dbus_message_unref) messageUnref = nullptr;
    decltype(&dbus_message_iter_init_append) iterInitAppend = nullptr;
    decltype(&dbus_message_iter_open_container) iterOpenContainer = nullptr;
    decltype(&dbus_message_iter_close_container) iterCloseContainer = nullptr;

    // Null when the library or one of its functions is not there: then there is no bus.
    static const Libdbus* load()
    {
        static const Libdbus loaded = [] {
            Libdbus l;
            l.handle = ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
            if (!l.handle)
                return l;
            bool complete = true;
            const auto bind = [&](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(l.handle, name));
                complete = complete && function;
            };
            bind(l.errorInit, "dbus_error_init");
            bind(l.errorFree, "dbus_error_free");
            bind(l.errorHasName, "dbus_error_has_name");
            bind(l.busGetPrivate, "dbus_bus_get_private");
            bind(l.setExitOnDisconnect, "dbus_connection_set_exit_on_disconnect");
            bind(l.connectionClose, "dbus_connection_close");
            bind(l.connectionUnref, "dbus_connection_unref");
            bind(l.sendWithReplyAndBlock, "dbus_connection_send_with_reply_and_block");
            bind(l.messageNewMethodCall, "dbus_message_new_method_call");
            bind(l.messageUnref, "dbus_message_unref");
            bind(l.iterInitAppend, "dbus_message_iter_init_append");
            bind(l.iterOpenContainer, "dbus_message_iter_open_container");
            bind(l.iterCloseContainer, "dbus_message_iter_close_container");
            if (!complete) {
                ::dlclose(l.handle);
                l.handle = nullptr;
            }
            return l;
        }();
        return loaded.handle ? &loaded : nullptr;
    }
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
    const Libdbus* dbus = Libdbus::load();
    if (!dbus)
        return;
    const auto closeBus = [dbus](DBusConnection* bus) {
        dbus->connectionClose(bus);
        dbus->connectionUnref(bus);
    };
    const auto unrefMessage = [dbus](DBusMessage* m) { dbus->messageUnref(m); };
    using Message = std::unique_ptr<DBusMessage, decltype(unrefMessage)>;
    DBusError error;
    dbus->errorInit(&error);
    // A connection of our own, closed when done; libdbus honours DBUS_SYSTEM_BUS_ADDRESS.
    std::unique_ptr<DBusConnection, decltype(closeBus)> bus(dbus->busGetPrivate(DBUS_BUS_SYSTEM, &error), closeBus);
    if (!bus) {
        dbus->errorFree(&error);
        return;
    }
    dbus->setExitOnDisconnect(bus.get(), FALSE);
    Message call(dbus->messageNewMethodCall("org.freedesktop.UDisks2", object.c_str(),
                                            "org.freedesktop.UDisks2.Filesystem", "Unmount"),
                 unrefMessage);
    if (!call)
        return;
    DBusMessageIter args;
    DBusMessageIter options;
    dbus->iterInitAppend(call.get(), &args);
    if (!dbus->iterOpenContainer(&args, DBUS_TYPE_ARRAY, "{sv}", &options) ||
        !dbus->iterCloseContainer(&args, &options))
        return;
    Message reply(dbus->sendWithReplyAndBlock(bus.get(), call.get(), kUdisksTimeoutMs, &error), unrefMessage);
    if (!reply && !dbus->errorHasName(&error, DBUS_ERROR_SERVICE_UNKNOWN) &&
        !dbus->errorHasName(&error, DBUS_ERROR_NAME_HAS_NO_OWNER))
        say(std::string("UDisks2 did not unmount the disc: ") + (error.message ? error.message : error.name));
    dbus->errorFree(&error);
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
