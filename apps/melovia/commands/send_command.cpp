// melovia send PATH: asks the running host to add PATH to its schedule.

#include <ostream>

#include "command_registry.h"
#include "core/schedule/host_message.h"
#include "path_argument.h"
#include "platform/mailslot.h"

namespace melovia::cli {
namespace {

int runSend(CommandContext& context) {
    if (!platform::sendAddSongMessage(pathText(context.arguments.positional[0]))) {
        return fail(context.err, "no host is listening at " + quotedText(platform::mailSlotPath(
                                                                  schedule::hostMessageSlotName)));
    }
    return exitSuccess;
}

const CommandRegistration registration{
    "send", {"PATH", "asks the running host to add PATH to its schedule", {}, 1, 1, runSend}};

} // namespace
} // namespace melovia::cli
