#pragma once

// The reference the benchmarks measure against: a folder tree walked as a plain C program
// walks it, opendir/readdir, each file named by its full path. POSIX only.

#include <dirent.h>

#include <string>

// Calls onFile(path, name) for every entry of the tree that is no folder; names starting
// with "." are passed over, as the scan does.
template <typename OnFile> void walkPlainly(const std::string& folder, OnFile&& onFile) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.starts_with('.')) {
            continue;
        }
        const std::string path = folder + '/' + name;
        if (entry->d_type == DT_DIR) {
            walkPlainly(path, onFile);
        } else {
            onFile(path, name);
        }
    }
    ::closedir(listing);
}
