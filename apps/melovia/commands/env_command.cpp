// melovia env [HOST-ARGUMENTS...]: the host environment as the plug-in would
// see it in a host started with these arguments from the folder of melovia
// itself.

#include <ostream>

#include "command_registry.h"
#include "core/environment/host_environment.h"
#include "json_writer.h"
#include "path_argument.h"
#include "platform/os_host_system.h"

namespace melovia::cli {
namespace {

int runEnv(CommandContext& context) {
    std::vector<std::u16string> hostArguments;
    for (const auto& argument : context.arguments.positional) {
        // Converted one by one and in the order given, without any check, since the arguments are
        // meant for the host and not for this command.
        hostArguments.push_back(pathText(argument));
    }
    // Declared before the HostEnvironment that is built on it, and so destroyed after it.
    const platform::OsHostSystem system(std::move(hostArguments));
    environment::HostEnvironment host(system);
    // Taken once, so that all the values printed below come from the same look at the environment.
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

// Zero to anyNumber arguments are accepted, as a host may be started with none. The final true is
// hostArguments: what looks like an option is passed on instead of being looked up in the empty
// option list.
const CommandRegistration registration{
    "env",
    {"[HOST-ARGUMENTS...]",
     "the data folder, song folder, language and settings file the plug-in "
     "would use",
     {},
     0,
     anyNumber,
     runEnv,
     "HOST-ARGUMENTS are those of a host started from melovia's own folder "
     "(\"/KVAppData\n"
     "FOLDER\"); they are passed on as they are.",
     true}};

} // namespace
} // namespace melovia::cli
