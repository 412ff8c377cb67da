#include "core/catalogue/song_read_queue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

#include "core/catalogue/song_file_error.h"

namespace melovia::catalogue {
namespace {

// How long the queue's end waits for workers still inside a read before leaving them.
constexpr std::chrono::milliseconds abandonAfter{200};

SongReadOutcome readSong(const SongHeaderContext& context, SongFileReader& reader,
                         std::u16string fileName, NativeName native) {
    SongReadOutcome outcome;
    std::int32_t counter = 0;
    try {
        const auto header = reader.readHeaderText(native, fileName);
        outcome.record = parseSongHeader(fileName, header, context, counter);
    } catch (const SongFileError& e) {
        outcome.error = e.what();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    outcome.counted = counter > 0;
    outcome.fileName = std::move(fileName);
    return outcome;
}

} // namespace

// What the queue and its workers share. Workers hold it too, so one that the queue has left
// behind in a hanging read finds it intact when the read returns.
//
// Files pass in runs rather than one by one: the walk hands over files by the dozen, a worker
// takes several at once and hands their outcomes back together, and the caller collects
// every outcome that is ready in one go. That keeps the threads from waking each other and
// meeting at the lock for every file, which costs more than reading the file, most of all
// on a machine with few cores that other programs keep busy.
struct SongReadQueue::Shared {
    struct Slot {
        std::u16string fileName;
        NativeName native;
        std::optional<SongReadOutcome> outcome;
    };

    Shared(const SongHeaderContext& headerContext, int threads)
        : context(headerContext), workers(static_cast<std::size_t>(std::max(threads, 1))) {}

    bool hasJob() const { return nextJob < firstIndex + slots.size(); }

    // How many files a worker takes at once: its share of what waits, within bounds.
    std::size_t jobsToTake() const {
        const std::size_t waiting = firstIndex + slots.size() - nextJob;
        return std::clamp<std::size_t>(waiting / workers, 1, maxJobsAtOnce);
    }

    void work() {
        SongFileReader reader(context.codePage);
        std::vector<Slot> jobs;
        std::unique_lock lock(mutex);
        for (;;) {
            jobAdded.wait(lock, [this] { return stopping || hasJob(); });
            if (stopping) {
                break;
            }
            const std::size_t first = nextJob;
            nextJob += jobsToTake();
            for (std::size_t job = first; job < nextJob; ++job) {
                Slot& slot = slots[job - firstIndex];
                jobs.push_back({std::move(slot.fileName), std::move(slot.native), std::nullopt});
            }
            lock.unlock();
            for (Slot& job : jobs) {
                job.outcome =
                    readSong(context, reader, std::move(job.fileName), std::move(job.native));
            }
            lock.lock();
            if (stopping) {
                break;
            }
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                slots[first + i - firstIndex].outcome = std::move(jobs[i].outcome);
            }
            jobs.clear();
            if (first == firstIndex) {
                frontReady.store(true, std::memory_order_release);
                outcomeReady.notify_one();
            }
        }
        --running;
        workerLeft.notify_all();
    }

    static constexpr std::size_t maxJobsAtOnce = 32;

    SongHeaderContext context;
    std::size_t workers;
    std::mutex mutex;
    std::condition_variable jobAdded;
    std::condition_variable outcomeReady;
    std::condition_variable workerLeft;
    std::deque<Slot> slots;     // queued files, oldest first
    std::size_t firstIndex = 0; // queue number of slots.front()
    std::size_t nextJob = 0;    // queue number of the next file to read
    bool stopping = false;
    int running = 0; // workers that have not left their loop
    // Whether the oldest queued file has its outcome; also read without the lock.
    std::atomic<bool> frontReady = false;
};

SongReadQueue::SongReadQueue(const SongHeaderContext& context, int threads)
    : shared_(std::make_shared<Shared>(context, threads)), reader_(context.codePage) {
    if (threads <= 1) {
        return;
    }
    shared_->running = threads;
    for (int i = 0; i < threads; ++i) {
        workers_.emplace_back([shared = shared_] { shared->work(); });
    }
}

SongReadQueue::~SongReadQueue() {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->jobAdded.notify_all();
    const bool allLeft =
        shared_->workerLeft.wait_for(lock, abandonAfter, [this] { return shared_->running == 0; });
    lock.unlock();
    for (auto& worker : workers_) {
        if (allLeft) {
            worker.join();
        } else {
            worker.detach();
        }
    }
}

void SongReadQueue::push(std::u16string fileName, NativeName native) {
    if (workers_.empty()) {
        shared_->slots.push_back({std::move(fileName), std::move(native), std::nullopt});
        return;
    }
    unsent_.push_back({std::move(fileName), std::move(native)});
    if (unsent_.size() >= maxUnsent) {
        const std::lock_guard lock(shared_->mutex);
        sendUnsent();
    }
}

// The caller holds the lock.
void SongReadQueue::sendUnsent() {
    if (unsent_.empty()) {
        return;
    }
    for (auto& [fileName, native] : unsent_) {
        shared_->slots.push_back({std::move(fileName), std::move(native), std::nullopt});
    }
    unsent_.clear();
    shared_->jobAdded.notify_all();
}

bool SongReadQueue::empty() const {
    const std::lock_guard lock(shared_->mutex);
    return unsent_.empty() && ready_.empty() && shared_->slots.empty();
}

std::optional<SongReadOutcome> SongReadQueue::next(bool wait) {
    if (wait) {
        return next(std::chrono::milliseconds::max());
    }
    return next(std::chrono::milliseconds::zero());
}

std::optional<SongReadOutcome> SongReadQueue::next(std::chrono::milliseconds patience) {
    Shared& shared = *shared_;
    if (workers_.empty()) {
        if (shared.slots.empty()) {
            return std::nullopt;
        }
        Shared::Slot slot = std::move(shared.slots.front());
        shared.slots.pop_front();
        return readSong(shared.context, reader_, std::move(slot.fileName), std::move(slot.native));
    }
    if (ready_.empty() && !takeReady(patience)) {
        return std::nullopt;
    }
    SongReadOutcome outcome = std::move(ready_.front());
    ready_.pop_front();
    return outcome;
}

// Moves the outcomes that are ready, oldest first, to ready_; false when there are none.
bool SongReadQueue::takeReady(std::chrono::milliseconds patience) {
    Shared& shared = *shared_;
    const bool waits = patience > std::chrono::milliseconds::zero();
    // Asked in passing, the queue answers without the lock until the oldest file is read.
    if (!waits && !shared.frontReady.load(std::memory_order_acquire)) {
        return false;
    }
    std::unique_lock lock(shared.mutex);
    if (waits) {
        sendUnsent();
    }
    if (shared.slots.empty()) {
        return false;
    }
    const auto frontReady = [&shared] { return shared.slots.front().outcome.has_value(); };
    if (patience == std::chrono::milliseconds::max()) {
        shared.outcomeReady.wait(lock, frontReady);
    } else if (!shared.outcomeReady.wait_for(lock, patience, frontReady)) {
        return false;
    }
    while (!shared.slots.empty() && frontReady()) {
        ready_.push_back(std::move(*shared.slots.front().outcome));
        shared.slots.pop_front();
        ++shared.firstIndex;
    }
    shared.frontReady.store(false, std::memory_order_release);
    return true;
}

} // namespace melovia::catalogue
