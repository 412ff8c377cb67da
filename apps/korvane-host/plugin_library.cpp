/*
 * Loads the plug-in library and forwards calls to its three exports. load() accepts a library only
 * when all three resolve and the version matches; otherwise it unloads again, so the function
 * pointers are either all set or all null between calls. That is why isLoaded() can test just one
 * of them.
 */
#include "plugin_library.h"

namespace korvane_host {

bool PluginLibrary::load(const QString& fileName) {
    unload();
    m_library.setFileName(fileName);
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    m_executePlugIn = reinterpret_cast<ExecutePlugInFn>(m_library.resolve("ExecutePlugIn"));
    m_getForm = reinterpret_cast<GetFormFn>(m_library.resolve("GetForm"));
    m_getInterfaceVersion =
        reinterpret_cast<GetInterfaceVersionFn>(m_library.resolve("GetInterfaceVersion"));
    if (m_executePlugIn == nullptr || m_getForm == nullptr || m_getInterfaceVersion == nullptr) {
        m_error = QStringLiteral("%1 is not a Korvane plug-in.").arg(fileName);
        unload();
        return false;
    }
    const std::int32_t version = m_getInterfaceVersion();
    // The match is exact: a library answering 3 or 5 is refused when 4 is expected.
    if (version != expectedInterfaceVersion) {
        m_error = QStringLiteral("%1 speaks plug-in interface %2; this host needs %3.")
                      .arg(fileName)
                      .arg(version)
                      .arg(expectedInterfaceVersion);
        unload();
        return false;
    }
    m_error.clear();
    return true;
}

void PluginLibrary::unload() {
    // Cleared together with the unload, because they point into the library's code and would
    // dangle afterwards.
    m_executePlugIn = nullptr;
    m_getForm = nullptr;
    m_getInterfaceVersion = nullptr;
    if (m_library.isLoaded())
        m_library.unload();
}

std::int32_t PluginLibrary::interfaceVersion() const {
    // 0 stands for "nothing loaded".
    return m_getInterfaceVersion != nullptr ? m_getInterfaceVersion() : 0;
}

const void* PluginLibrary::form() const {
    return m_getForm != nullptr ? m_getForm() : nullptr;
}

void PluginLibrary::executePlugIn(std::int32_t hostValue) const {
    if (m_executePlugIn != nullptr)
        m_executePlugIn(hostValue);
}

} // namespace korvane_host
