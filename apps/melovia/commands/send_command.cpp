// melovia send PATH: asks the running host to add PATH to its schedule.

#include <ostream>

#include "command_registry.h"
#include "core/schedule/host_message.h"
#include "core/text/unicode_conversion.h"
#include "platform/mailslot.h"

namespace melovia::cli {
namespace {

constexpr const char* usage = "send PATH";

int runSend(CommandContext& context) {
    if (context.arguments.size() != 1) {
        context.err << "usage: melovia " << usage << '\n';
        return exitUsage;
    }
    if (!platform::sendAddSongMessage(text::utf8ToUtf16(context.arguments[0]))) {
        context.err << "melovia: no host is listening at "
                    << text::utf16ToUtf8(platform::mailSlotPath(schedule::hostMessageSlotName))
                    << '\n';
        return exitFailure;
    }
    return exitSuccess;
}

const CommandRegistration registration{"send", {usage, runSend}};

} // namespace
} // namespace melovia::cli
