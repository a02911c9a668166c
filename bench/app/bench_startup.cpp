// Figures, not a test. Start-up to the window on the screen: the program against a bare Qt
// Widgets window of its size (bare_window.cpp), each timed from the start of its process to
// its top-level window being mapped, as the X server tells a client that watches the root
// window; the process is then ended. Both run under one Xvfb of the bench's own (or the
// display given), in one private HOME prepared by the unmeasured first pair, with two folder
// drives and no session bus. Pairs alternate which side goes first.
// Run: cmake --build build --target bench_startup && build/bench/app/bench_startup [pairs] [:display]
// [/path/to/another/tarnovix]

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The monotonic clock is read because only differences between two calls count here, and a change
// of the system's date must not distort them.
double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "bench_startup: %s\n", why.c_str());
    std::exit(1);
}

// An Xvfb on a free display number between 40 and 99; it says through a pipe when it is ready.
pid_t startXvfb(std::string& display)
{
    // Seeding with the process id makes benches started side by side likely to try different
    // numbers.
    srand(unsigned(getpid()));
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string number = std::to_string(40 + rand() % 60);
        // A lock file or a socket under this number means a server has, or had, claimed it; the
        // number is skipped, and the skip uses up one of the 20 attempts.
        if (access(("/tmp/.X" + number + "-lock").c_str(), F_OK) == 0 ||
            access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) == 0)
            continue;
        int fds[2];
        if (pipe(fds) != 0)
            fail("no pipe");
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int null = ::open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            // The write end of the pipe stays open across exec, so its number can be handed to
            // Xvfb as text. Xvfb writes its display number and a newline there once it accepts
            // clients.
            const std::string fd = std::to_string(fds[1]);
            const std::string name = ":" + number;
            execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x900x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent gives up its own copy of the write end. Otherwise the read loop below would
        // wait for ever when Xvfb dies without a word, as the pipe would never report its end.
        close(fds[1]);
        std::string ready;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            ready += c;
        close(fds[0]);
        if (ready == number) {
            display = ":" + number;
            return pid;
        }
        // A server that ended early leaves the text empty; the child is reaped here before another
        // number is tried.
        waitpid(pid, nullptr, 0);
    }
    fail("Xvfb did not start");
}

struct Run {
    std::vector<std::string> env;
    xcb_connection_t* x = nullptr;
};

void drain(xcb_connection_t* x)
{
    // xcb hands over each event as allocated memory that the caller frees; a null pointer means
    // that no event is waiting.
    while (xcb_generic_event_t* e = xcb_poll_for_event(x))
        std::free(e);
}

// Seconds from the fork to the first top-level window of the process being mapped.
double timeToMap(const Run& run, const std::string& program)
{
    // Map events left over from the run before would otherwise be taken for this program's window.
    drain(run.x);
    std::vector<char*> env;
    // The pointers borrow the strings held in run.env, and execve needs the null entry at the end.
    // The array is built before the clock starts, so it adds nothing to the figure.
    for (const std::string& e : run.env)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int null = ::open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execve(program.c_str(), argv, env.data());
        _exit(127);
    }
    // Parent and child both set the group, as either may run first after the fork; the kill of the
    // group below relies on it existing.
    setpgid(pid, pid);
    double mapped = 0;
    pollfd p{xcb_get_file_descriptor(run.x), POLLIN, 0};
    while (mapped == 0) {
        // The queue is emptied before each wait, because an event xcb has already read from the
        // socket would not wake poll.
        while (xcb_generic_event_t* e = xcb_poll_for_event(run.x)) {
            // The top bit of the type only marks an event sent by another client, so it is masked
            // off. Override-redirect windows, such as menus and tooltips, do not count, and only
            // the first match sets the time.
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect && mapped == 0)
                mapped = now();
            std::free(e);
        }
        if (mapped != 0)
            break;
        if (xcb_connection_has_error(run.x))
            fail("the X connection broke");
        // Looks without waiting whether the program has ended. A failed exec shows up here too,
        // since the child then leaves with 127.
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            fail(program + " ended before its window was mapped");
        if (now() - start > 60)
            fail(program + " mapped no window in 60 s");
        // The descriptor wakes poll as soon as the server sends something. The 100 ms limit only
        // makes sure that the checks above run again when nothing arrives.
        poll(&p, 1, 100);
    }
    // The negative number addresses the whole process group, so helpers the program started in it
    // end too and do not disturb the next run.
    kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return mapped - start;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count takes the mean of the two middle values: 1, 2, 4, 10 gives 3. The list must
    // not be empty, which holds because at least one pair is measured.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void line(const char* name, const std::vector<double>& v, const char* unit)
{
    std::printf("  %-8s min %9.3f  median %9.3f  max %9.3f %s\n", name, *std::min_element(v.begin(), v.end()),
                median(v), *std::max_element(v.begin(), v.end()), unit);
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

int main(int argc, char* argv[])
{
    int pairs = 7;
    std::string display;
    std::string ours = TARNOVIX_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The first character tells the arguments apart, so their order is free. Anything else is
        // a count of pairs, and text without a number becomes 1.
        if (arg.rfind(':', 0) == 0)
            display = arg;
        else if (arg.rfind('/', 0) == 0)
            ours = arg;
        else
            pairs = std::max(1, std::atoi(arg.c_str()));
    }
    // Stays 0 when a display was given, so the end of the run stops only a server started here.
    pid_t xvfb = 0;
    if (display.empty())
        xvfb = startXvfb(display);

    char folder[] = "/tmp/tarnovix-bench-startup-XXXXXX";
    if (!mkdtemp(folder))
        fail("no temporary folder");
    const std::string work = folder;
    for (const char* sub : {"/home", "/runtime", "/vd1", "/vd2"})
        mkdir((work + sub).c_str(), 0700);
    writeText(work + "/vd1/medium", "DVD+R blank\n");
    writeText(work + "/vd2/medium", "CD-R blank\n");

    Run run;
    // Inherited settings that would change the start or clash with the entries added below are
    // left out, so both programs see the same surroundings whoever runs the bench.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name.rfind("XDG_", 0) != 0 && name.rfind("QT_", 0) != 0 && name != "HOME" && name != "DISPLAY" &&
            name != "DBUS_SESSION_BUS_ADDRESS" && name != "TARNOVIX_VIRTUAL_DRIVES" && name.rfind("LC_", 0) != 0 &&
            name != "LANG" && name != "LANGUAGE")
            run.env.push_back(entry);
    }
    run.env.push_back("HOME=" + work + "/home");
    run.env.push_back("XDG_RUNTIME_DIR=" + work + "/runtime");
    run.env.push_back("DISPLAY=" + display);
    run.env.push_back("QT_QPA_PLATFORM=xcb");
    run.env.push_back("LANG=C.UTF-8");
    run.env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/tarnovix-bench-has-no-session-bus");
    run.env.push_back("TARNOVIX_VIRTUAL_DRIVES=" + work + "/vd1:" + work + "/vd2");

    run.x = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns a connection object even on failure, and it has to be released before
    // the next try. The 100 tries of 50 ms wait about 5 s.
    for (int i = 0; i < 100 && xcb_connection_has_error(run.x); ++i) {
        xcb_disconnect(run.x);
        usleep(50000);
        run.x = xcb_connect(display.c_str(), nullptr);
    }
    if (xcb_connection_has_error(run.x))
        fail("cannot reach the display " + display);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(run.x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(run.x, root, XCB_CW_EVENT_MASK, &mask);
    // Requests sit in xcb's buffer until flushed; without this the server would not know that map
    // events are wanted.
    xcb_flush(run.x);

    const std::string sides[2] = {ours, BARE_WINDOW_PROGRAM};
    std::vector<double> figures[2];
    const int warmup = 1;
    for (int n = 0; n < warmup + pairs; ++n)
        for (int k = 0; k < 2; ++k) {
            // Even rounds run ours first, odd rounds the bare window. Round 0 is the warm-up, so
            // with 7 pairs the bare window leads in rounds 1, 3, 5 and 7, ours in 2, 4 and 6.
            const int side = n % 2 == 0 ? k : 1 - k;
            const double t = timeToMap(run, sides[side]);
            if (n >= warmup)
                figures[side].push_back(t);
        }

    std::vector<double> ratios;
    // Entry i on both sides comes from the same round, so each ratio compares two neighbouring
    // runs.
    for (size_t i = 0; i < figures[0].size(); ++i)
        ratios.push_back(figures[0][i] / figures[1][i]);
    std::printf("start-up to the window mapped: %s vs a bare Qt Widgets window (%s)\n", ours.c_str(), display.c_str());
    std::printf("  time, %d interleaved pairs (after %d unmeasured)\n", pairs, warmup);
    line("ours", figures[0], "s");
    line("anchor", figures[1], "s");
    line("ratio", ratios, "x");
    // This can differ from the median of the ratios: ours 2, 3, 4 against 1, 3, 2 gives 1.5 here,
    // but 2 there.
    const double ratio = median(figures[0]) / median(figures[1]);
    std::printf("  ratio of the medians %.3f x  (goal at most 2.00 x: %s)\n", ratio,
                ratio <= 2.0 ? "at goal" : "ABOVE GOAL");

    xcb_disconnect(run.x);
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    std::system(("rm -rf '" + work + "'").c_str());
    return 0;
}
