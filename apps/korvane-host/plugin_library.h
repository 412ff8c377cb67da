#pragma once

#include <QLibrary>
#include <QString>

#include <cstdint>

namespace korvane_host {

// The plug-in library as the host sees it: loaded by file name, its interface version
// checked, its song overview opened through ExecutePlugIn.
class PluginLibrary {
public:
    static constexpr std::int32_t expectedInterfaceVersion = 4;

    // Loads the library; false with errorString() when it is missing, lacks an export or
    // speaks another interface version.
    bool load(const QString& fileName);
    void unload();
    bool isLoaded() const { return m_executePlugIn != nullptr; }
    QString errorString() const { return m_error; }
    QString fileName() const { return m_library.fileName(); }

    std::int32_t interfaceVersion() const;
    const void* form() const;
    void executePlugIn(std::int32_t hostValue = 0) const;

private:
    using ExecutePlugInFn = void (*)(std::int32_t);
    using GetFormFn = const void* (*)();
    using GetInterfaceVersionFn = std::int32_t (*)();

    QLibrary m_library;
    ExecutePlugInFn m_executePlugIn = nullptr;
    GetFormFn m_getForm = nullptr;
    GetInterfaceVersionFn m_getInterfaceVersion = nullptr;
    QString m_error;
};

} // namespace korvane_host
