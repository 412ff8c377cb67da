/*
 * Groups songs that share a title key or a lyrics key. Both passes join songs in the same disjoint
 * sets, so two songs linked only through a third end up together. The groups are then collected by
 * root and sorted, because the hash map yields them in no fixed order.
 */
#include "core/search/twin_rules.h"

#include "core/search/lyrics_words.h"
#include "core/search/search_folding.h"
#include "core/text/text_file_decoding.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace melovia::search {

namespace {

// Songs joined into sets as equal keys are found.
class DisjointSets {
public:
    explicit DisjointSets(std::size_t size) : parent_(size) {
        // Each song starts as its own root: an item that is its own parent marks a set.
        std::iota(parent_.begin(), parent_.end(), std::size_t{0});
    }
    std::size_t root(std::size_t item) {
        while (parent_[item] != item) {
            // Hangs the item on its grandparent while climbing, which keeps chains short: with
            // 3→2→1→0, root(3) leaves 3 pointing at 1.
            parent_[item] = parent_[parent_[item]];
            item = parent_[item];
        }
        return item;
    }
    void join(std::size_t a, std::size_t b) { parent_[root(a)] = root(b); }

private:
    std::vector<std::size_t> parent_;
};

void joinEqualKeys(const std::vector<TwinCandidate>& songs, std::u16string TwinCandidate::*key,
                   DisjointSets& sets) {
    // The views point into the songs' own keys, so the songs must not change while the map lives.
    std::unordered_map<std::u16string_view, std::size_t> first;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const std::u16string& value = songs[i].*key;
        if (value.empty()) {
            continue;
        }
        // The first song with a key stands for it: if songs 0, 2 and 5 share one, 2 and 5 are each
        // joined to 0.
        const auto [it, inserted] = first.emplace(value, i);
        if (!inserted) {
            sets.join(i, it->second);
        }
    }
}

} // namespace

std::u16string twinKey(std::u16string_view text) {
    std::u16string key = foldForSearch(text);
    std::erase_if(key, [](char16_t c) { return !isWordCharacter(c); });
    return key;
}

std::u16string lyricsTwinKey(std::u16string_view body) {
    std::u16string key;
    int lines = 0;
    // The loop has no step of its own; nextLine moves the position on.
    for (std::size_t at = 0; at < body.size();) {
        const std::u16string lineKey = twinKey(text::nextLine(body, at));
        if (lineKey.empty()) {
            continue;
        }
        key += lineKey;
        // The break keeps the lines "ab", "c" from matching "a", "bc".
        key += u'\n';
        if (++lines == 2) {
            return key;
        }
    }
    return {};
}

std::vector<std::vector<std::u16string>> findTwinSets(const std::vector<TwinCandidate>& songs) {
    DisjointSets sets(songs.size());
    joinEqualKeys(songs, &TwinCandidate::titleKey, sets);
    joinEqualKeys(songs, &TwinCandidate::lyricsKey, sets);
    std::unordered_map<std::size_t, std::vector<std::u16string>> byRoot;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        byRoot[sets.root(i)].push_back(songs[i].fileName);
    }
    std::vector<std::vector<std::u16string>> twinSets;
    for (auto& [root, members] : byRoot) {
        if (members.size() > 1) {
            std::sort(members.begin(), members.end());
            twinSets.push_back(std::move(members));
        }
    }
    std::sort(twinSets.begin(), twinSets.end(),
              [](const auto& a, const auto& b) { return a.front() < b.front(); });
    return twinSets;
}

} // namespace melovia::search
