#pragma once

// A first-in first-out queue in one array that grows by doubling. std::deque allocates a
// block per element once elements are a few hundred bytes; this allocates only when it
// grows, which suits a queue that is emptied often (growing moves every element).

#include <cstddef>
#include <utility>
#include <vector>

namespace melovia::catalogue {

template <typename T> class RingQueue {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

    T& front() { return items_[head_]; }
    // The element `index` places behind the front.
    T& operator[](std::size_t index) { return items_[(head_ + index) & (items_.size() - 1)]; }

    void push_back(T item) {
        if (size_ == items_.size()) {
            grow();
        }
        items_[(head_ + size_) & (items_.size() - 1)] = std::move(item);
        ++size_;
    }

    void pop_front() {
        items_[head_] = T(); // gives back what the element held now, not when it is reused
        head_ = (head_ + 1) & (items_.size() - 1);
        --size_;
    }

private:
    void grow() {
        std::vector<T> larger(items_.empty() ? std::size_t{64} : items_.size() * 2);
        for (std::size_t i = 0; i < size_; ++i) {
            larger[i] = std::move((*this)[i]);
        }
        items_ = std::move(larger);
        head_ = 0;
    }

    std::vector<T> items_; // its size is 0 or a power of two
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

} // namespace melovia::catalogue
