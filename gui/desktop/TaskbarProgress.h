#pragma once
// The running job's progress on the program's taskbar or dock entry, through the
// com.canonical.Unity.LauncherEntry signal that KDE's task manager and GNOME's docks read.

#include <QDBusConnection>

#include <optional>

// One per job: created at its start, destroyed at its end, which clears the entry.
class TaskbarProgress {
public:
    TaskbarProgress();
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    // 0..100; a signal goes out only when the whole percent changes.
    void show(double percent);

private:
    void send(double fraction, bool visible);

    std::optional<QDBusConnection> m_bus;
    int m_shown = -1;
};
