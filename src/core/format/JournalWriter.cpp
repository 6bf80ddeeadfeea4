/*
 * Keeps an append-only journal of framed records written by a background thread.
 * FrameJournalRecord and ReadJournalRecords define the on-disk frame. JournalWriter, on the
 * caller's thread, turns Open, Append, Close and DropBefore into requests queued on a Worker,
 * which alone owns the descriptor and runs them in order. The worker takes the whole queue at
 * once, joins consecutive appends into one write and one sync, and reports failure through a flag
 * the caller polls. A test fault can kill the worker, after which every request is discarded.
 */
#include "core/format/JournalWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvalitor::fileio {

namespace {

// Four bytes of length plus four of checksum, so a record of n payload bytes takes n + 8.
constexpr std::size_t FrameBytes = 8; // length before, checksum after

// The standard reflected CRC-32 with polynomial 0xEDB88320. The table is built once, on first use,
// and the usual initial value and final inversion are applied.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes)
        c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// Loops over partial writes and retries on EINTR. A write of 0 bytes, or any other error, gives
// false, and part of the bytes may already be written.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::mutex observerMutex;

JournalStepObserver& Observer() {
    static JournalStepObserver observer;
    return observer;
}

// Each step is told to the observer together with the call that takes it, so that a step
// cannot be dropped without the observer noticing.
template <typename Call> auto Take(JournalStep step, Call&& call) {
    // The observer is copied under the lock and called outside it. A call that sets another
    // observer meanwhile therefore neither waits nor replaces the function being run.
    JournalStepObserver observer;
    {
        std::lock_guard lock(observerMutex);
        observer = Observer();
    }
    if (observer)
        observer(step);
    return call();
}

// The folder's entry of a file just made survives a power cut only once the folder is synced.
void SyncFolderOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Opens (making it when missing) the regular file at `path` for writing; -1 for anything else.
// Opened without waiting, so that a pipe of that name fails at once instead of blocking the
// writer until a reader comes; then set back to blocking writes.
int OpenRegularForAppend(const std::string& path) {
    // O_NOFOLLOW makes a symbolic link at the path fail instead of being written through. The mode
    // 0600 applies only when the file is made.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return -1;
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    // Anything but a regular file, such as a pipe or a device, is refused after opening; the check
    // is made on the descriptor itself.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    // The candidate's clicks are theirs alone, also in a journal an earlier version made.
    if ((st.st_mode & 077) != 0 && ::fchmod(fd, st.st_mode & 0700) != 0) {
    }
    return fd;
}

} // namespace

// Example: payload "ab" gives 02 00 00 00, then 'a' and 'b', then the CRC of those six bytes: ten
// bytes in all.
std::string FrameJournalRecord(std::string_view payload) {
    std::string out;
    out.reserve(payload.size() + FrameBytes);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    out.append(payload);
    PutU32(out, Crc32(out));
    return out;
}

// Walks the frames from the start and stops at the first that is short, too long or fails its
// checksum. Nothing after that frame is taken, even when later frames are whole.
JournalRecords ReadJournalRecords(std::string_view bytes) {
    JournalRecords result;
    std::size_t at = 0;
    while (bytes.size() - at >= FrameBytes) {
        const std::uint32_t length = GetU32(bytes, at);
        // Written so that nothing overflows, since the loop guard keeps at + 8 within the bytes.
        // Example: 15 bytes holding one 10-byte record and a 5-byte torn tail give one payload and
        // wholeBytes 10.
        if (length > MaxJournalRecordBytes || length > bytes.size() - at - FrameBytes)
            break;
        const std::string_view framed = bytes.substr(at, 4 + std::size_t{length});
        // The checksum covers the length field too, so a damaged length that still fits is caught.
        if (GetU32(bytes, at + 4 + length) != Crc32(framed))
            break;
        result.payloads.emplace_back(framed.substr(4));
        at += length + FrameBytes;
    }
    result.wholeBytes = at;
    return result;
}

// Shared between two threads. The caller's thread pushes requests and reads the flags under
// `mutex`; the writer thread alone uses the descriptor.
struct JournalWriter::Worker {
    struct Request {
        enum class Kind { Open, Append, Close, Drop } kind;
        std::string path;  // Open
        std::string bytes; // Append: framed
        std::size_t keep = 0;
        bool remove = false;
        std::uint64_t opening = 0; // Open, Drop
        std::uint64_t drop = 0;    // Drop: bytes from the start
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Request> queue;
    // True while a batch runs outside the lock, so an empty queue alone does not mean idle.
    bool busy = false;
    bool stopping = false;
    bool dead = false;
    bool failed = false;
    JournalFaultHook faultHook;
    // Touched by the writer thread only.
    int fd = -1;
    std::string openPath;
    std::uint64_t opening = 0;
    // Started last, once everything it touches is made.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}

    // Run returns only once stopping is set and the queue is empty, so every request pushed before
    // this is done unless the writer died. The descriptor is closed only after the join.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
        if (fd >= 0)
            ::close(fd);
    }

    void Push(Request request) {
        {
            std::lock_guard lock(mutex);
            if (dead)
                return;
            queue.push_back(std::move(request));
        }
        wake.notify_all();
    }

    // With the descriptor closed, every later append and drop returns at once until the next Open.
    void Fail() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        std::lock_guard lock(mutex);
        failed = true;
    }

    // `failed` is cleared before the new file is checked, so it ends true only when this opening
    // fails. ftruncate cuts the file to `keep` bytes, extending it with zeros if it is shorter,
    // and the seek puts the next write at the end.
    void DoOpen(const Request& r) {
        if (fd >= 0)
            ::close(fd);
        openPath = r.path;
        opening = r.opening;
        fd = OpenRegularForAppend(r.path);
        {
            std::lock_guard lock(mutex);
            failed = false;
        }
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(r.keep)) != 0 ||
            ::lseek(fd, 0, SEEK_END) < 0 || ::fsync(fd) != 0) {
            Fail();
            return;
        }
        SyncFolderOf(r.path);
    }

    // Opening 0 makes a pending Drop from an earlier opening do nothing.
    void DoClose(const Request& r) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        opening = 0;
        if (r.remove && !r.path.empty()) {
            std::error_code ec;
            std::filesystem::remove(r.path, ec);
            std::filesystem::remove(r.path + ".next", ec); // left by a crash in DoDrop
        }
    }

    // The records after the first `r.drop` bytes become the whole file: written to a file
    // beside it, synced, and renamed over it; when there are none, the file is only emptied.
    void DoDrop(const Request& r) {
        struct stat st {};
        // A Drop from a different opening is stale and is ignored. A file smaller than `drop`
        // bytes is also left alone.
        if (fd < 0 || r.opening != opening || ::fstat(fd, &st) != 0 ||
            static_cast<std::uint64_t>(st.st_size) < r.drop)
            return; // opened again or closed since, or failed: the caller's state says so
        const auto size = static_cast<std::uint64_t>(st.st_size);
        // Example: a 60-byte file with drop 60 is emptied in place, while with drop 40 its last 20
        // bytes are copied to a new file. The descriptor has no O_APPEND, so without the seek to 0
        // the next write would land at the old offset.
        if (size == r.drop) {
            // Written from the start again, not at the old end.
            if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) < 0 || ::fsync(fd) != 0)
                Fail();
            return;
        }
        std::string rest(static_cast<std::size_t>(size - r.drop), '\0');
        std::size_t got = 0;
        // The kept bytes are read through a second descriptor opened by path, using pread at
        // absolute offsets, so the writing descriptor's offset is untouched.
        const int in = ::open(openPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        while (in >= 0 && got < rest.size()) {
            const ssize_t n =
                ::pread(in, rest.data() + got, rest.size() - got, static_cast<off_t>(r.drop + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (in >= 0)
            ::close(in);
        if (got != rest.size())
            return; // the records stay: replayed over the file written, they give the same
        const std::string next = openPath + ".next";
        // The new content goes to "<path>.next" first. rename then replaces the journal in one
        // step, so a crash leaves either the old file or the new one.
        const int out =
            ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (out < 0)
            return;
        if (!WriteAll(out, rest) || ::fsync(out) != 0 ||
            ::rename(next.c_str(), openPath.c_str()) != 0) {
            ::close(out);
            ::unlink(next.c_str());
            return;
        }
        SyncFolderOf(openPath);
        ::close(fd);
        fd = out;
    }

    // Appends every record of the batch with one write and one flush; false when the writer
    // died in the middle.
    bool DoAppend(const std::string& bytes) {
        if (fd < 0)
            return true; // nothing open, or an earlier failure: the caller learns of it
        JournalFault fault;
        JournalFaultHook hook;
        {
            std::lock_guard lock(mutex);
            hook = faultHook;
        }
        if (hook)
            fault = hook(bytes.size());
        switch (fault.action) {
        case JournalFault::Action::Fail:
            Fail();
            return true;
        case JournalFault::Action::Die:
            WriteAll(fd, std::string_view(bytes).substr(0, std::min(fault.bytes, bytes.size())));
            return false;
        case JournalFault::Action::Write:
            break;
        }
        // fdatasync is taken only when the write succeeded, and either step failing marks the
        // writer failed.
        if (!Take(JournalStep::Write, [&] { return WriteAll(fd, bytes); }) ||
            Take(JournalStep::Sync, [&] { return ::fdatasync(fd); }) != 0)
            Fail();
        return true;
    }

    // Takes the whole queue and runs it with the lock released. Consecutive appends are joined and
    // flushed before any other request, so order holds: Append a, Append b, Drop, Append c gives
    // one write of a+b, then the drop, then one write of c.
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) {
                if (stopping)
                    return;
                continue;
            }
            std::deque<Request> batch;
            batch.swap(queue);
            busy = true;
            lock.unlock();
            bool alive = true;
            std::string appends;
            auto flush = [&] {
                if (alive && !appends.empty())
                    alive = DoAppend(appends);
                appends.clear();
            };
            for (const Request& r : batch) {
                if (!alive)
                    break;
                if (r.kind == Request::Kind::Append) {
                    appends += r.bytes;
                    continue;
                }
                flush();
                if (!alive)
                    break;
                if (r.kind == Request::Kind::Open)
                    DoOpen(r);
                else if (r.kind == Request::Kind::Drop)
                    DoDrop(r);
                else
                    DoClose(r);
            }
            flush();
            lock.lock();
            busy = false;
            if (!alive) {
                // Killed: nothing more is ever written.
                dead = true;
                queue.clear();
            }
            idle.notify_all();
        }
    }
};

JournalStepObserver SetJournalStepObserver(JournalStepObserver observer) {
    std::lock_guard lock(observerMutex);
    return std::exchange(Observer(), std::move(observer));
}

JournalWriter::JournalWriter() = default;

JournalWriter::~JournalWriter() = default;

// The worker is made on first use. `failed` is cleared here too, so Failed() reads false at once.
// Each Open gets the next opening number, never 0, and askedBytes restarts at keepBytes.
void JournalWriter::Open(const std::string& file, std::size_t keepBytes) {
    if (!worker)
        worker = std::make_unique<Worker>();
    path = file;
    {
        std::lock_guard lock(worker->mutex);
        worker->failed = false;
    }
    askedBytes = keepBytes;
    Worker::Request r{Worker::Request::Kind::Open, file, {}, keepBytes, false, ++opening, 0};
    worker->Push(std::move(r));
}

void JournalWriter::Append(std::string_view payload) {
    if (!worker || path.empty())
        return;
    Worker::Request r{
        Worker::Request::Kind::Append, {}, FrameJournalRecord(payload), 0, false, 0, 0};
    // askedBytes counts framed bytes, so a 2-byte payload adds 10.
    askedBytes += r.bytes.size();
    worker->Push(std::move(r));
}

void JournalWriter::Close(bool removeFile) {
    if (!worker || path.empty())
        return;
    Worker::Request r{Worker::Request::Kind::Close, path, {}, 0, removeFile, 0, 0};
    worker->Push(std::move(r));
    // With the path cleared, Mark returns opening 0 and Append is ignored until the next Open.
    path.clear();
}

JournalMark JournalWriter::Mark() const {
    if (path.empty())
        return {};
    return {opening, askedBytes};
}

void JournalWriter::DropBefore(const JournalMark& mark) {
    if (!worker || mark.opening == 0)
        return;
    Worker::Request r{Worker::Request::Kind::Drop, {}, {}, 0, false, mark.opening, mark.bytes};
    worker->Push(std::move(r));
}

void JournalWriter::WaitIdle() {
    if (!worker)
        return;
    std::unique_lock lock(worker->mutex);
    // Waits until the queue is empty and no batch is running, or until the writer is dead.
    worker->idle.wait(lock,
                      [this] { return worker->dead || (!worker->busy && worker->queue.empty()); });
}

bool JournalWriter::WaitIdle(std::chrono::milliseconds bound) {
    if (!worker)
        return true;
    std::unique_lock lock(worker->mutex);
    return worker->idle.wait_for(
        lock, bound, [this] { return worker->dead || (!worker->busy && worker->queue.empty()); });
}

bool JournalWriter::Failed() const {
    if (!worker)
        return false;
    std::lock_guard lock(worker->mutex);
    return worker->failed;
}

void JournalWriter::SetFaultHook(JournalFaultHook hook) {
    if (!worker)
        worker = std::make_unique<Worker>();
    std::lock_guard lock(worker->mutex);
    worker->faultHook = std::move(hook);
}

} // namespace kvalitor::fileio
