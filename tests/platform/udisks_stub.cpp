// A stand-in for UDisks2 on the test's own system bus: owns org.freedesktop.UDisks2 and
// answers Filesystem.Unmount on any object, appending the object path it was asked about to a
// file. Prints "ready" once it owns the name.
//
//   udisks_stub <calls file> unmount <mount point>   unmounts it, or answers UDisks2's error
//   udisks_stub <calls file> refuse                  answers as UDisks2 does when polkit says no

#include <dbus/dbus.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void answer(DBusConnection* bus, DBusMessage* call, const char* errorName, const std::string& errorText)
{
    DBusMessage* reply =
        errorName ? dbus_message_new_error(call, errorName, errorText.c_str()) : dbus_message_new_method_return(call);
    dbus_connection_send(bus, reply, nullptr);
    dbus_connection_flush(bus);
    dbus_message_unref(reply);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 2 ? argv[2] : "";
    if (!(mode == "refuse" && argc == 3) && !(mode == "unmount" && argc == 4)) {
        std::fprintf(stderr, "usage: udisks_stub <calls file> unmount <mount point> | refuse\n");
        return 2;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get(DBUS_BUS_SYSTEM, &error);
    if (!bus || dbus_bus_request_name(bus, "org.freedesktop.UDisks2", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
                    DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        std::fprintf(stderr, "udisks_stub: %s\n", dbus_error_is_set(&error) ? error.message : "name taken");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Runs until the bus goes away or the test ends it.
    while (dbus_connection_read_write(bus, -1)) {
        while (DBusMessage* m = dbus_connection_pop_message(bus)) {
            if (dbus_message_is_method_call(m, "org.freedesktop.UDisks2.Filesystem", "Unmount")) {
                std::ofstream(argv[1], std::ios::app) << dbus_message_get_path(m) << "\n";
                if (mode == "refuse")
                    answer(bus, m, "org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain",
                           "Not authorized to perform operation");
                else if (umount2(argv[3], 0) != 0)
                    answer(bus, m, "org.freedesktop.UDisks2.Error.DeviceBusy",
                           std::string("Error unmounting: ") + std::strerror(errno));
                else
                    answer(bus, m, nullptr, {});
            } else if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                answer(bus, m, DBUS_ERROR_UNKNOWN_METHOD, "no such method here");
            }
            dbus_message_unref(m);
        }
    }
    return 0;
}
