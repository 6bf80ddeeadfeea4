// Times one start of a program to its visible window, for bench/startup.sh:
//   startup_clock TITLE PROGRAM [ARGUMENTS...]
// starts PROGRAM and waits, on the X server of $DISPLAY, for a top-level window titled TITLE to
// be mapped; then prints "wall_ms cpu_ms libraries" (the shared libraries the program has loaded
// by then) and closes the window. It listens for the server's map events instead of asking the
// server again and again, so the waiting takes no processor time from the program it times.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The window's title: the UTF-8 one when it has it, else the plain one.
std::string TitleOf(xcb_connection_t* x, xcb_window_t window, xcb_atom_t utf8Name,
                    xcb_atom_t utf8String) {
    for (const auto& [atom, type] :
         {std::pair{utf8Name, utf8String},
          std::pair<xcb_atom_t, xcb_atom_t>{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(x, xcb_get_property(x, 0, window, atom, type, 0, 1024), nullptr),
            &std::free);
        if (reply && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(
                static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

xcb_atom_t Atom(xcb_connection_t* x, const std::string& name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The processor time of the process's threads so far, in milliseconds: the scheduler's own
// count in nanoseconds (/proc/PID/task/TID/schedstat), finer than the clock ticks of
// /proc/PID/stat.
double CpuMs(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            ns += onCpu;
    }
    return ns / 1e6;
}

std::size_t LibrariesLoaded(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos &&
            (path.ends_with(".so") || path.find(".so.") != std::string::npos))
            libraries.insert(path);
    }
    return libraries.size();
}

// Closes the window as a user would (the window manager's close request), so that the program
// ends as it normally does and its next start is not a start after a crash; a program still
// running after 10 s is stopped.
void Close(xcb_connection_t* x, xcb_window_t window, pid_t pid) {
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = Atom(x, "WM_PROTOCOLS");
    close.data.data32[0] = Atom(x, "WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    xcb_flush(x);
    const Clock::time_point sent = Clock::now();
    while (waitpid(pid, nullptr, WNOHANG) != pid) {
        if (Clock::now() - sent > std::chrono::seconds(10)) {
            std::fprintf(stderr,
                         "startup_clock: the window did not close; the program is stopped\n");
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return;
        }
        poll(nullptr, 0, 10);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_clock TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_clock: cannot connect to the X server\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t utf8Name = Atom(x, "_NET_WM_NAME");
    const xcb_atom_t utf8String = Atom(x, "UTF8_STRING");
    // Told of every top-level window mapped from now on.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(x));
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }

    pollfd events{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        while (std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{
            xcb_poll_for_event(x), &std::free}) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (TitleOf(x, map->window, utf8Name, utf8String) != title)
                continue;
            const auto wallMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            std::printf("%lld %.1f %zu\n", static_cast<long long>(wallMs.count()), CpuMs(pid),
                        LibrariesLoaded(pid));
            std::fflush(stdout);
            Close(x, map->window, pid);
            return 0;
        }
        if (xcb_connection_has_error(x)) {
            std::fprintf(stderr, "startup_clock: the X server went away\n");
            kill(pid, SIGTERM);
            return 1;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_clock: %s ended without a window \"%s\"\n", argv[2],
                         title.c_str());
            return 1;
        }
        if (Clock::now() - start > std::chrono::seconds(30)) {
            std::fprintf(stderr, "startup_clock: no window \"%s\" from %s in 30 s\n", title.c_str(),
                         argv[2]);
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        // Woken by the server's next event, or now and then to see whether the program ended.
        poll(&events, 1, 100);
    }
}
