#include "core/catalogue/song_read_queue.h"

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
                         std::u16string fileName, const std::filesystem::path& native) {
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
struct SongReadQueue::Shared {
    struct Slot {
        std::u16string fileName;
        std::filesystem::path native;
        std::optional<SongReadOutcome> outcome;
    };

    explicit Shared(const SongHeaderContext& headerContext) : context(headerContext) {}

    void work() {
        SongFileReader reader(context.codePage);
        std::unique_lock lock(mutex);
        for (;;) {
            jobAdded.wait(lock, [this] { return stopping || nextJob < firstIndex + slots.size(); });
            if (stopping) {
                break;
            }
            const std::size_t job = nextJob++;
            Slot& slot = slots[job - firstIndex];
            std::u16string fileName = slot.fileName;
            const std::filesystem::path native = slot.native;
            lock.unlock();
            SongReadOutcome outcome = readSong(context, reader, std::move(fileName), native);
            lock.lock();
            if (stopping) {
                break;
            }
            slots[job - firstIndex].outcome = std::move(outcome);
            if (job == firstIndex) {
                outcomeReady.notify_one();
            }
        }
        --running;
        workerLeft.notify_all();
    }

    SongHeaderContext context;
    std::mutex mutex;
    std::condition_variable jobAdded;
    std::condition_variable outcomeReady;
    std::condition_variable workerLeft;
    std::deque<Slot> slots;     // queued files, oldest first
    std::size_t firstIndex = 0; // queue number of slots.front()
    std::size_t nextJob = 0;    // queue number of the next file to read
    bool stopping = false;
    int running = 0; // workers that have not left their loop
};

SongReadQueue::SongReadQueue(const SongHeaderContext& context, int threads)
    : shared_(std::make_shared<Shared>(context)), reader_(context.codePage) {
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

void SongReadQueue::push(std::u16string fileName, std::filesystem::path native) {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->slots.push_back({std::move(fileName), std::move(native), std::nullopt});
    }
    shared_->jobAdded.notify_one();
}

bool SongReadQueue::empty() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->slots.empty();
}

std::optional<SongReadOutcome> SongReadQueue::next(bool wait) {
    if (wait) {
        return next(std::chrono::milliseconds::max());
    }
    return next(std::chrono::milliseconds::zero());
}

std::optional<SongReadOutcome> SongReadQueue::next(std::chrono::milliseconds patience) {
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    if (shared.slots.empty()) {
        return std::nullopt;
    }
    if (workers_.empty()) {
        Shared::Slot slot = std::move(shared.slots.front());
        shared.slots.pop_front();
        ++shared.firstIndex;
        ++shared.nextJob;
        lock.unlock();
        return readSong(shared.context, reader_, std::move(slot.fileName), slot.native);
    }
    const auto ready = [&shared] { return shared.slots.front().outcome.has_value(); };
    if (patience == std::chrono::milliseconds::max()) {
        shared.outcomeReady.wait(lock, ready);
    } else if (!shared.outcomeReady.wait_for(lock, patience, ready)) {
        return std::nullopt;
    }
    SongReadOutcome outcome = std::move(*shared.slots.front().outcome);
    shared.slots.pop_front();
    ++shared.firstIndex;
    return outcome;
}

} // namespace melovia::catalogue
