#pragma once
// The player's files, written in the order they were asked for, off the main thread.
//
// Write() queues the whole new content of one file and returns at once. One background thread takes the
// queue first in, first out and writes each file as WriteFileAtomically does (AtomicFile.h: a temporary,
// its fsync, the rename, the folder's fsync), one after the other. So the files on the device are always
// those of a prefix of the queue: a kill loses at most the newest writes still queued, never an older one
// while a newer one is on the device. A change spread over several files keeps its order on the device
// when its writes are queued in that order: what the player gains first, what it costs them after.
//
// The queue is part of the truth: a reader of a file asks Queued() first and, when a write of it is
// queued, uses that content instead of the file's, so that nothing ever reads an older value back.
//
// A failed write (a full disk, a read-only folder, a folder in the file's place, an I/O error) stops the
// queue there. It and every write after it stay queued, so the device still holds a prefix and no later
// write lands without it; the failure is kept for TakeFailures() (once per path and cause until a write
// succeeds: a lasting fault is not reported at every attempt). The next Write() or Drain() tries again
// from the failed write on, so once the fault has passed everything lands, in order. The writer never
// logs: its thread does not own the log; the host's storage reports the failures on the main thread.
//
// A write of the same path as the newest queued write, that has not begun, takes its place instead of
// queueing behind it (the device never held the replaced content, so nothing is reordered): repeated
// saves of one file while the device is slow or failing do not pile up.
//
// Inline mode: Write() does the writing itself before it returns, with the same order and failure rules
// (a failed write stays queued and is tried again by the next Write or Drain). For builds without threads
// (the web build is always inline) and for callers that need each file on the device at return.
//
// Threads: every call may come from any thread (the calls lock); the owner of the host's services makes
// them. The destructor drains (one more try of a failed write) and stops the thread; what still fails is
// lost, as after a kill at that moment.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SaveWriter {
public:
    enum class Mode { Background, Inline };
    using Bytes = std::vector<std::uint8_t>;

    struct Failure {
        std::string what;  // as the writer's caller named it ("\"coins\"", "the preferences")
        std::filesystem::path path;
        std::string cause;  // the StorageError's message: path, cause and remedy
    };

    explicit SaveWriter(Mode mode = Mode::Background);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `bytes` as the whole new content of `path`, whose folder must exist when the write is made.
    // `what` names the value for a failure report. Never throws for the write itself (see above).
    void Write(std::filesystem::path path, Bytes bytes, std::string what);
    // The same, with the content made by `encode` on the writing thread, for a large file whose encoding
    // would cost the frame; `encode` must own what it reads, and is run again for each try and by
    // Queued(). Whatever it throws fails the write (and comes out of Queued()).
    void WriteEncoded(std::filesystem::path path, std::function<Bytes()> encode, std::string what);
    // The newest content queued for `path` and not yet on the device; null when none is.
    [[nodiscard]] std::shared_ptr<const Bytes> Queued(const std::filesystem::path& path) const;
    // Tries every queued write (a failed one again) and returns once the queue is empty (true) or a write
    // has failed (false; the rest stays queued).
    [[nodiscard]] bool Drain();
    // Writes queued and not yet on the device.
    [[nodiscard]] std::size_t Waiting() const;
    // The failures since the last call, oldest first.
    [[nodiscard]] std::vector<Failure> TakeFailures();

    // For tests that inject faults: runs on the writing thread with the path before every write; whatever
    // it throws fails that write before anything is touched. An empty function removes it. Set it while
    // nothing is queued.
    void SetBeforeWrite(std::function<void(const std::filesystem::path&)> check);

private:
    using Encoder = std::function<Bytes()>;
    struct Entry {
        std::filesystem::path path;
        std::shared_ptr<const Bytes> bytes;  // the content, or null when `encode` makes it
        std::shared_ptr<const Encoder> encode;
        std::string what;
    };

    void Queue(Entry entry);

    // Writes the head of the queue, with `lock` held on entry and on return (released while writing);
    // false when it failed.
    bool WriteHead(std::unique_lock<std::mutex>& lock);
    void Loop();

    Mode mode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a write is queued, a retry is asked for, or the thread should stop
    std::condition_variable done_;  // the head was written or failed
    std::deque<Entry> queue_;
    bool writing_ = false;  // the head is being written
    bool stalled_ = false;  // the head failed; nothing is tried until the next Write or Drain
    bool stop_ = false;
    std::string lastFailure_;  // path and cause of the last failure reported, until a write succeeds
    std::vector<Failure> failures_;
    std::function<void(const std::filesystem::path&)> beforeWrite_;
    std::thread thread_;
};

}  // namespace engine
