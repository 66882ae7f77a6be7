#include "game/state/BenchWriter.h"

#include <cassert>

#include "engine/platform/AtomicFile.h"

namespace game {

BenchWriter::BenchWriter(Mode mode) : mode_(mode), owner_(std::this_thread::get_id()) {
#ifdef __EMSCRIPTEN__
    mode_ = Mode::Inline;  // one thread only
#endif
}

BenchWriter::~BenchWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (helper_.joinable()) helper_.join();
}

void BenchWriter::CheckThread() const {
    assert(std::this_thread::get_id() == owner_ && "a BenchWriter is used from the thread that made it");
}

std::optional<std::string> BenchWriter::Run(const Job& job) {
    try {
        engine::WriteFileAtomically(job.path, EncodeBench(job.record));
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

void BenchWriter::Write(std::filesystem::path path, BenchRecord record) {
    CheckThread();
    Job job{std::move(path), std::move(record)};
    if (mode_ == Mode::Inline) {
        if (auto failed = Run(job)) failure_ = std::move(failed);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(job);
    }
    if (!helper_.joinable()) helper_ = std::thread([this] { Loop(); });
    wake_.notify_one();
}

void BenchWriter::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (!pending_) return;  // stopping, nothing left to write
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        std::optional<std::string> failed = Run(job);
        lock.lock();
        busy_ = false;
        if (failed) failure_ = std::move(failed);
        idle_.notify_all();
    }
}

void BenchWriter::Flush() {
    CheckThread();
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

std::optional<std::string> BenchWriter::TakeFailure() {
    CheckThread();
    std::lock_guard lock(mutex_);
    std::optional<std::string> out = std::move(failure_);
    failure_.reset();
    return out;
}

int BenchWriter::Unfinished() {
    CheckThread();
    std::lock_guard lock(mutex_);
    return (pending_ ? 1 : 0) + (busy_ ? 1 : 0);
}

}  // namespace game
