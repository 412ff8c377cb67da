// melovia env [HOST-ARGUMENTS...]: the host environment as the plug-in would see it in a host
// started with these arguments from the folder of melovia itself.

#include <ostream>

#include "command_registry.h"
#include "core/environment/host_environment.h"
#include "core/text/unicode_conversion.h"
#include "json_writer.h"
#include "platform/os_host_system.h"

namespace melovia::cli {
namespace {

int runEnv(CommandContext& context) {
    std::vector<std::u16string> hostArguments;
    for (const auto& argument : context.arguments) {
        hostArguments.push_back(text::utf8ToUtf16(argument));
    }
    const platform::OsHostSystem system(std::move(hostArguments));
    environment::HostEnvironment host(system);
    const auto snapshot = host.snapshot();
    JsonWriter writer(context.out);
    writer.beginObject();
    writer.key("dataDir");
    writer.value(snapshot.dataDir);
    writer.key("songBaseDir");
    writer.value(snapshot.songBaseDir);
    writer.key("language");
    writer.value(snapshot.language);
    writer.key("iniFile");
    writer.value(snapshot.iniFile);
    writer.key("settingsFile");
    writer.value(snapshot.settingsFile);
    writer.key("germanUserInterface");
    writer.value(snapshot.germanUserInterface);
    writer.endObject();
    return exitSuccess;
}

const CommandRegistration registration{"env", {"env [HOST-ARGUMENTS...]", runEnv}};

} // namespace
} // namespace melovia::cli
