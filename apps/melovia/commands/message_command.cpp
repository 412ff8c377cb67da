// melovia message PATH: the exact bytes of the host message that adds PATH to the schedule.

#include <ostream>

#include "command_registry.h"
#include "core/schedule/host_message.h"
#include "core/text/unicode_conversion.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = "message PATH";

int runMessage(CommandContext& context) {
    if (context.arguments.size() != 1) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    const auto message = schedule::addSongMessage(text::utf8ToUtf16(context.arguments[0]));
    context.out.write(message.data(), static_cast<std::streamsize>(message.size()));
    context.out.flush();
    return context.out ? exitSuccess : exitFailure;
}

const CommandRegistration registration{"message", {usage, runMessage}};

} // namespace
} // namespace melovia::cli
