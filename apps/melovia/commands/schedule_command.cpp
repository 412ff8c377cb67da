// melovia schedule FILE: the items of a schedule file, loaded as the plug-in
// loads them, as a JSON array. A broken file gives []; a missing one is an
// error.

#include <ostream>

#include "command_registry.h"
#include "core/fileio/whole_file_reading.h"
#include "core/schedule/schedule_file.h"
#include "core/stream/stream_error.h"
#include "json_writer.h"
#include "path_argument.h"
#include "printable_text.h"

namespace melovia::cli {
namespace {

// Two digits per byte, high half first and with leading zeros kept: the bytes 0x0A 0xFF become
// "0AFF". Empty input gives an empty string.
std::string upperHex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        // char may be signed; without the cast a byte from 0x80 up would turn negative and index
        // before the start of digits.
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

// Each key call has to be followed by exactly one value, null or array. The names and their order
// are the output format that readers of the JSON see.
void writeItem(JsonWriter& json, const schedule::ScheduleItem& item) {
    json.beginObject();
    json.key("Caption");
    json.value(item.caption);
    json.key("Color");
    json.value(item.color);
    json.key("BGColor");
    json.value(item.bgColor);
    json.key("FileName");
    json.value(item.fileName);
    json.key("Video_Bookmarks");
    json.value(item.videoBookmarks);
    json.key("DVDStartPos");
    json.value(item.dvdStartPos);
    json.key("Video_MarkIn");
    json.value(item.videoMarkIn);
    json.key("Video_MarkOut");
    json.value(item.videoMarkOut);
    json.key("DVD_MarkOutTitle");
    json.value(item.dvdMarkOutTitle);
    json.key("Content");
    json.value(item.content);
    json.key("StreamClass");
    json.value(item.streamClass);
    json.key("PrimaryLang");
    // The braces permit only a conversion to int that cannot lose a value; a wider type for
    // primaryLang would no longer compile.
    json.value(int{item.primaryLang});
    json.key("Data");
    // An item without data gives null, while data that is present but empty gives "", so the two
    // can be told apart.
    if (item.data) {
        json.value(upperHex(*item.data));
    } else {
        json.null();
    }
    json.key("Lang");
    json.beginArray();
    for (int number : item.lang) {
        json.value(number);
    }
    json.endArray();
    json.endObject();
}

int runSchedule(CommandContext& context) {
    const std::string& argument = context.arguments.positional[0];
    const std::filesystem::path file = pathOf(argument);
    // The plug-in treats a missing schedule as an empty one; asked for by name,
    // it is an error.
    if (auto reason = fileio::reasonNotToRead(file, fileio::streamFileSizeLimit)) {
        return fail(context.err, "cannot read " + quotedName(argument) + ": " + *reason);
    }
    schedule::ScheduleFile plan;
    try {
        plan.loadFromFile(file);
    } catch (const stream::StreamError& error) {
        return fail(context.err, printable(error.what()));
    }
    // Writing starts only after the load has succeeded, so an error leaves standard output empty
    // instead of a half-written array.
    JsonWriter json(context.out);
    json.beginArray();
    // A schedule without items skips the loop and gives [].
    for (const schedule::ScheduleItem& item : plan.items().items()) {
        writeItem(json, item);
    }
    json.endArray();
    return exitSuccess;
}

// Exactly one FILE and no options. The fields left out at the end keep their defaults, so an error
// while the command runs exits with 1.
const CommandRegistration registration{
    "schedule",
    {"FILE",
     "the items of a schedule file as JSON, loaded as the plug-in loads them",
     {},
     1,
     1,
     runSchedule,
     "A file that is no schedule gives []."}};

} // namespace
} // namespace melovia::cli
