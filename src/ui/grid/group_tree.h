#pragma once

#include <vector>

namespace melovia::ui {

// Rows split into nested groups. Rows come in display order; each level has a rank per source
// row (equal rank, same group). Groups are ordered by rank, rows keep their order inside.
class GroupTree {
public:
    struct Node {
        int parent;    // node index, -1 at the top level
        int row;       // position among its parent's children
        int level;     // 0 for the outermost grouping
        int firstLeaf; // the node's rows are leaves()[firstLeaf, firstLeaf + leafCount)
        int leafCount;
        std::vector<int> children; // node indexes; empty at the innermost level
    };

    // ranks[level][sourceRow]; no levels gives one flat list of leaves.
    void build(std::vector<int> rows, const std::vector<const std::vector<int>*>& ranks);
    void clear();
    // Rows in group order (by ranks, level by level), keeping their order inside a group.
    static void sortByGroups(std::vector<int>& rows,
                             const std::vector<const std::vector<int>*>& ranks);

    int levelCount() const { return m_levels; }
    const std::vector<Node>& nodes() const { return m_nodes; }
    const std::vector<int>& topNodes() const { return m_top; }
    const std::vector<int>& leaves() const { return m_leaves; }
    // Innermost node holding the leaf at a position of leaves(), -1 when ungrouped.
    int nodeOfLeaf(int leafPosition) const;

private:
    int split(int parent, int level, int begin, int end,
              const std::vector<const std::vector<int>*>& ranks);

    int m_levels = 0;
    std::vector<Node> m_nodes;
    std::vector<int> m_top;
    std::vector<int> m_leaves;
    std::vector<int> m_leafNode;
};

} // namespace melovia::ui
