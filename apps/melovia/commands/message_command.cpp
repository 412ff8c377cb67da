// melovia message PATH: the exact bytes of the host message that adds PATH to
// the schedule.

#include <ostream>

#include "command_registry.h"
#include "core/schedule/host_message.h"
#include "path_argument.h"

namespace melovia::cli {
namespace {

int runMessage(CommandContext& context) {
    const auto message = schedule::addSongMessage(pathText(context.arguments.positional[0]));
    context.out.write(message.data(), static_cast<std::streamsize>(message.size()));
    context.out.flush();
    return context.out ? exitSuccess : fail(context.err, "cannot write the message");
}

const CommandRegistration registration{
    "message",
    {"PATH", "the host message that adds PATH to the schedule, as bytes", {}, 1, 1, runMessage}};

} // namespace
} // namespace melovia::cli
