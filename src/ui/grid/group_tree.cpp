/*
 * Sorts rows by their group ranks, then cuts the sorted list into nested runs of equal rank. build
 * resets the tree, sorts the leaves and lets split recurse level by level. Nodes refer to each
 * other by index and to their rows by a range in m_leaves, so no rows are copied per group. split
 * relies on the sort: unsorted leaves would give several nodes for one group.
 */
#include "ui/grid/group_tree.h"

#include <algorithm>

namespace melovia::ui {

void GroupTree::clear() {
    m_levels = 0;
    m_nodes.clear();
    m_top.clear();
    m_leaves.clear();
    m_leafNode.clear();
}

void GroupTree::sortByGroups(std::vector<int>& rows,
                             const std::vector<const std::vector<int>*>& ranks) {
    const auto before = [&ranks](int a, int b) {
        for (const std::vector<int>* rank : ranks) {
            const int ra = (*rank)[static_cast<std::size_t>(a)];
            const int rb = (*rank)[static_cast<std::size_t>(b)];
            if (ra != rb) {
                return ra < rb;
            }
        }
        return false;
    };
    // Rows taken from an order sorted once per grouping need only this look.
    if (!std::is_sorted(rows.begin(), rows.end(), before)) {
        // The sort must be stable: rows equal in all ranks compare as neither before the other,
        // and their incoming order is the display order to keep.
        std::stable_sort(rows.begin(), rows.end(), before);
    }
}

void GroupTree::build(std::vector<int> rows, const std::vector<const std::vector<int>*>& ranks) {
    clear();
    m_levels = static_cast<int>(ranks.size());
    m_leaves = std::move(rows);
    if (m_levels == 0) {
        // m_leafNode stays empty here, which is how nodeOfLeaf knows that the rows are ungrouped.
        return;
    }
    sortByGroups(m_leaves, ranks);
    m_leafNode.assign(m_leaves.size(), -1);
    split(-1, 0, 0, static_cast<int>(m_leaves.size()), ranks);
}

// Makes the groups of one level over leaves [begin, end) and returns how many it made.
int GroupTree::split(int parent, int level, int begin, int end,
                     const std::vector<const std::vector<int>*>& ranks) {
    // With sorted leaves [1, 0, 2], outer ranks {1, 0, 1} and inner ranks {0, 0, 1} by source row,
    // node 0 holds row 1 with child 1, and node 2 holds rows 0 and 2 with children 3 and 4. m_top
    // becomes [0, 2] and m_leafNode [1, 3, 4].
    const std::vector<int>& rank = *ranks[static_cast<std::size_t>(level)];
    int made = 0;
    for (int first = begin; first < end;) {
        const int value = rank[static_cast<std::size_t>(m_leaves[static_cast<std::size_t>(first)])];
        int last = first + 1;
        while (last < end &&
               rank[static_cast<std::size_t>(m_leaves[static_cast<std::size_t>(last)])] == value) {
            ++last;
        }
        // Kept as an index, not a reference, because the recursion appends to m_nodes and may move
        // its elements.
        const int node = static_cast<int>(m_nodes.size());
        m_nodes.push_back({parent, made, level, first, last - first, {}});
        if (parent < 0) {
            m_top.push_back(node);
        } else {
            m_nodes[static_cast<std::size_t>(parent)].children.push_back(node);
        }
        if (level + 1 < m_levels) {
            split(node, level + 1, first, last, ranks);
        } else {
            std::fill(m_leafNode.begin() + first, m_leafNode.begin() + last, node);
        }
        ++made;
        first = last;
    }
    return made;
}

// Takes a position in leaves(), not a source row; with groups present it must be in range, as it
// is not checked.
int GroupTree::nodeOfLeaf(int leafPosition) const {
    if (m_leafNode.empty()) {
        return -1;
    }
    return m_leafNode[static_cast<std::size_t>(leafPosition)];
}

} // namespace melovia::ui
