/*
 * Replaces a file by filling a numbered sibling and renaming it over the target.
 * replaceFileContents() opens the target's folder and hands over to replaceInFolder(), which tries
 * temporary names in turn; createTemporary() fills one, and moveOver() copies the access, runs the
 * checks and renames. Failures travel as optional messages, where nothing means success. A
 * temporary name already taken travels separately, through an error code, because it leads to the
 * next number and not to a failure.
 */
#include "core/fileio/safe_file_replace.h"

#include <chrono>
#include <system_error>

#include "core/fileio/file_replace_system.h"
#include "core/fileio/file_writer_override.h"

namespace melovia::fileio {
namespace {

std::string quoted(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return "\"" + std::string(utf8.begin(), utf8.end()) + "\"";
}

// A temporary file of ours that a crash left behind: a replace takes milliseconds, so one
// this old belongs to no replace still running.
void removeStaleTemporary(const OpenFolder& folder, const std::filesystem::path& name) {
    // Without an age nothing is removed. The result of the removal is ignored: if the file stays,
    // creating it reports the name as taken and the caller goes on to the next number.
    if (const auto age = folder.ageOfRegularFile(name); age && *age > std::chrono::minutes(10)) {
        (void)folder.remove(name);
    }
}

std::optional<std::string> createTemporary(const OpenFolder& folder,
                                           const std::filesystem::path& name,
                                           std::string_view bytes, std::error_code& error) {
    // The override's answer is returned as it is and `error` stays clear, so with a writer in
    // place the first number is also the last one tried.
    if (const auto writer = FileWriterOverride::current()) {
        return writer(folder.path() / name, bytes);
    }
    error = folder.createFlushedFile(name, bytes);
    // A taken name gives no message but leaves `error` set, so the caller must look at `error`
    // before it takes an empty result for success.
    if (error && error != std::errc::file_exists) {
        return "Cannot write file " + quoted(folder.path() / name) + ". " + error.message();
    }
    return std::nullopt;
}

// Hands the flushed temporary file over to `name`; the message when it must not or cannot.
std::optional<std::string> moveOver(const OpenFolder& folder,
                                    const std::filesystem::path& temporary,
                                    const std::filesystem::path& name,
                                    const ReplaceCheck& lastCheck) {
    // Done before the rename, so that `name` never shows the new contents with the wrong access. A
    // missing original is fine: there is nothing to take over when the file is new.
    const auto accessError = folder.copyAccess(name, temporary);
    if (accessError && accessError != std::errc::no_such_file_or_directory) {
        return "Cannot give the new file the owner, group and permissions of " +
               quoted(folder.path() / name) + ", so it was left as it is. " + accessError.message();
    }
    if (!folder.isStillAtItsPath()) {
        return "Cannot write file " + quoted(folder.path() / name) +
               ". Its folder was moved or replaced while it was written, so the file was "
               "left as it is.";
    }
    // Calling an empty std::function would throw, hence the test. Only the rename follows, which
    // keeps the time between the check and the replace short.
    if (lastCheck) {
        if (auto refusal = lastCheck()) {
            return refusal;
        }
    }
    if (const auto error = folder.replace(temporary, name)) {
        return "Cannot rename " + quoted(folder.path() / temporary) + " to " +
               quoted(folder.path() / name) + ". " + error.message();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> replaceInFolder(const OpenFolder& folder,
                                           const std::filesystem::path& name,
                                           std::string_view bytes, const ReplaceCheck& lastCheck) {
    constexpr int maximumTemporaries = 1000;
    for (int number = 1; number <= maximumTemporaries; ++number) {
        // For "list.txt" the first try is "list.txt.1.$$$", in the same folder, so the move is a
        // rename within one folder.
        std::filesystem::path temporary = name;
        temporary += "." + std::to_string(number) + ".$$$";
        removeStaleTemporary(folder, temporary);
        std::error_code error;
        auto failure = createTemporary(folder, temporary, bytes, error);
        if (error == std::errc::file_exists) {
            continue; // another writer's, right now
        }
        if (!failure) {
            failure = moveOver(folder, temporary, name, lastCheck);
        }
        // This covers a failed write as well as a failed move. The result of the removal is
        // dropped so that the first failure is the one reported; after success the temporary name
        // no longer exists, as it was renamed.
        if (failure) {
            (void)folder.remove(temporary);
        }
        return failure;
    }
    return "Cannot create a temporary file beside " + quoted(folder.path() / name) + ".";
}

std::optional<std::string> replaceFileContents(const std::filesystem::path& target,
                                               std::string_view bytes) {
    // A bare name such as "list.txt" has no parent path, so the current folder is opened for it.
    const std::filesystem::path folderPath =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    const auto folder = fileReplaceSystem().openFolder(folderPath, error);
    if (!folder) {
        return "Cannot create file " + quoted(target) + ". " + error.message();
    }
    return replaceInFolder(*folder, target.filename(), bytes);
}

} // namespace melovia::fileio
