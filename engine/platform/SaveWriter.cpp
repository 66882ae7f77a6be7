#include "engine/platform/SaveWriter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/platform/AtomicFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// On the web the profile folder is a copy in memory of the browser's IndexedDB: the page writes it back
// once it hears that a file landed (web/index.html, Module.profileWritten), so a closed tab keeps it.
void TellThePageAFileLanded() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.profileWritten) Module.profileWritten();
    });
#endif
}

}  // namespace

SaveWriter::SaveWriter(Mode mode) : mode_(mode) {
#ifdef __EMSCRIPTEN__
    mode_ = Mode::Inline;  // one thread only
#endif
}

SaveWriter::~SaveWriter() {
    (void)Drain();  // what still fails is lost, as after a kill now; the storage has reported it
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::Write(std::filesystem::path path, Bytes bytes, std::string what) {
    Queue({std::move(path), std::make_shared<const Bytes>(std::move(bytes)), nullptr, std::move(what)});
}

void SaveWriter::WriteEncoded(std::filesystem::path path, std::function<Bytes()> encode, std::string what) {
    Queue({std::move(path), nullptr, std::make_shared<const Encoder>(std::move(encode)), std::move(what)});
}

void SaveWriter::Queue(Entry entry) {
    std::unique_lock lock(mutex_);
    const bool headBusy = writing_ && queue_.size() == 1;
    if (!queue_.empty() && !headBusy && queue_.back().path == entry.path)
        queue_.back() = std::move(entry);
    else
        queue_.push_back(std::move(entry));
    stalled_ = false;
    if (mode_ == Mode::Inline) {
        while (!queue_.empty() && !writing_ && WriteHead(lock)) {
        }
        return;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    lock.unlock();
    wake_.notify_one();
}

std::shared_ptr<const SaveWriter::Bytes> SaveWriter::Queued(const std::filesystem::path& path) const {
    std::shared_ptr<const Encoder> encode;
    {
        std::lock_guard lock(mutex_);
        auto it =
            std::find_if(queue_.rbegin(), queue_.rend(), [&](const Entry& e) { return e.path == path; });
        if (it == queue_.rend()) return nullptr;
        if (it->bytes) return it->bytes;
        encode = it->encode;
    }
    return std::make_shared<const Bytes>((*encode)());
}

bool SaveWriter::Drain() {
    std::unique_lock lock(mutex_);
    if (queue_.empty()) return true;
    stalled_ = false;
    if (mode_ == Mode::Inline) {
        while (!queue_.empty() && !writing_ && WriteHead(lock)) {
        }
    } else {
        wake_.notify_one();
    }
    // Also waits for a write another thread is making in the inline mode.
    done_.wait(lock, [this] { return queue_.empty() || (stalled_ && !writing_); });
    return queue_.empty();
}

std::size_t SaveWriter::Waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::vector<SaveWriter::Failure> SaveWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void SaveWriter::SetBeforeWrite(std::function<void(const std::filesystem::path&)> check) {
    std::lock_guard lock(mutex_);
    beforeWrite_ = std::move(check);
}

bool SaveWriter::WriteHead(std::unique_lock<std::mutex>& lock) {
    const Entry head = queue_.front();
    const std::function<void(const std::filesystem::path&)> check = beforeWrite_;
    writing_ = true;
    lock.unlock();
    std::string failed;
    try {
        if (check) check(head.path);
        WriteFileAtomically(head.path, head.bytes ? *head.bytes : (*head.encode)());
    } catch (const std::exception& e) {
        failed = e.what();
        if (failed.empty()) failed = "the write failed";
    }
    lock.lock();
    writing_ = false;
    if (failed.empty()) {
        // Still the front: a newer write of its path queues behind a head that is being written.
        queue_.pop_front();
        lastFailure_.clear();
        TellThePageAFileLanded();
    } else {
        stalled_ = true;
        std::string key = head.path.string() + '\n' + failed;
        if (key != lastFailure_) {
            failures_.push_back({head.what, head.path, failed});
            lastFailure_ = std::move(key);
        }
    }
    done_.notify_all();
    return failed.empty();
}

void SaveWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (!queue_.empty() && !stalled_); });
        if (queue_.empty() || stalled_) return;  // stopping
        WriteHead(lock);
    }
}

}  // namespace engine
