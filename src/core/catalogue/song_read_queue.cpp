#include "core/catalogue/song_read_queue.h"

#include "core/catalogue/song_file_error.h"

namespace melovia::catalogue {

SongReadQueue::SongReadQueue(const SongHeaderContext& context, int threads)
    : context_(context), reader_(context.codePage) {
    for (int i = 0; i < threads && threads > 1; ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

SongReadQueue::~SongReadQueue() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobAdded_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
}

void SongReadQueue::push(std::u16string fileName, std::filesystem::path native) {
    {
        const std::lock_guard lock(mutex_);
        slots_.push_back({std::move(fileName), std::move(native), std::nullopt});
    }
    jobAdded_.notify_one();
}

bool SongReadQueue::empty() const {
    const std::lock_guard lock(mutex_);
    return slots_.empty();
}

std::optional<SongReadOutcome> SongReadQueue::next(bool wait) {
    std::unique_lock lock(mutex_);
    if (slots_.empty()) {
        return std::nullopt;
    }
    if (workers_.empty()) {
        Slot slot = std::move(slots_.front());
        slots_.pop_front();
        ++firstIndex_;
        ++nextJob_;
        lock.unlock();
        return read(reader_, std::move(slot.fileName), slot.native);
    }
    if (wait) {
        outcomeReady_.wait(lock, [this] { return slots_.front().outcome.has_value(); });
    } else if (!slots_.front().outcome) {
        return std::nullopt;
    }
    SongReadOutcome outcome = std::move(*slots_.front().outcome);
    slots_.pop_front();
    ++firstIndex_;
    return outcome;
}

SongReadOutcome SongReadQueue::read(SongFileReader& reader, std::u16string fileName,
                                    const std::filesystem::path& native) {
    SongReadOutcome outcome;
    std::int32_t counter = 0;
    try {
        const auto header = reader.readHeaderText(native, fileName);
        outcome.record = parseSongHeader(fileName, header, context_, counter);
    } catch (const SongFileError& e) {
        outcome.error = e.what();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    outcome.counted = counter > 0;
    outcome.fileName = std::move(fileName);
    return outcome;
}

void SongReadQueue::work() {
    SongFileReader reader(context_.codePage);
    std::unique_lock lock(mutex_);
    for (;;) {
        jobAdded_.wait(lock,
                       [this] { return stopping_ || nextJob_ < firstIndex_ + slots_.size(); });
        if (stopping_) {
            return;
        }
        const std::size_t job = nextJob_++;
        Slot& slot = slots_[job - firstIndex_];
        std::u16string fileName = slot.fileName;
        const std::filesystem::path native = slot.native;
        lock.unlock();
        SongReadOutcome outcome = read(reader, std::move(fileName), native);
        lock.lock();
        slots_[job - firstIndex_].outcome = std::move(outcome);
        if (job == firstIndex_) {
            outcomeReady_.notify_one();
        }
    }
}

} // namespace melovia::catalogue
