/*
 * Checks that RingQueue hands out its items in the order they were pushed, through front and
 * pop_front as well as by index, while it wraps and grows.
 */
#include "core/catalogue/ring_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using melovia::catalogue::RingQueue;

// Growing while the front has moved round the end of the array keeps the order.
TEST(RingQueueTest, KeepsOrderAcrossWrapAndGrowth) {
    RingQueue<std::string> queue;
    int pushed = 0;
    int popped = 0;
    // The rounds leave 10, 50, 100 and at last 0 items. The 30 pops of the first round move the
    // front forward before the larger pushes follow.
    for (const auto& [push, pop] : {std::pair{40, 30}, {50, 10}, {200, 150}, {0, 100}}) {
        for (int i = 0; i < push; ++i) {
            queue.push_back("song " + std::to_string(pushed++));
        }
        for (int i = 0; i < pop; ++i) {
            ASSERT_EQ(queue.front(), "song " + std::to_string(popped++));
            queue.pop_front();
        }
        ASSERT_EQ(queue.size(), static_cast<std::size_t>(pushed - popped));
        // Index 0 must be the current front, wherever it lies in the array.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            ASSERT_EQ(queue[i], "song " + std::to_string(popped + static_cast<int>(i)));
        }
    }
    EXPECT_TRUE(queue.empty());
}

} // namespace
