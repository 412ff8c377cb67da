/*
 * Keeps one writer per thread. Each object restores the writer it found, so nested overrides must
 * end in reverse order, on the thread that made them.
 */
#include "core/fileio/file_writer_override.h"

namespace melovia::fileio {
namespace {

thread_local WholeFileWriter overridingWriter = nullptr;

} // namespace

FileWriterOverride::FileWriterOverride(WholeFileWriter writer) : previous_(overridingWriter) {
    overridingWriter = writer;
}

FileWriterOverride::~FileWriterOverride() {
    overridingWriter = previous_;
}

WholeFileWriter FileWriterOverride::current() {
    return overridingWriter;
}

} // namespace melovia::fileio
