#include "plugin/native_owner.h"

#if defined(_WIN32)
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>

#include <windows.h>
#endif

namespace melovia::plugin {

#if defined(_WIN32)
void ownByNativeWindow(QWidget& overview, std::uintptr_t host) {
    const auto hostWindow = reinterpret_cast<HWND>(host);
    const auto window = reinterpret_cast<HWND>(overview.winId());
    auto disabledHost = std::make_shared<bool>(false);
    QObject::connect(overview.windowHandle(), &QWindow::visibleChanged, &overview,
                     [&overview, hostWindow, window, disabledHost](bool visible) {
                         if (!visible) {
                             // Before the overview goes, so that Windows activates the host again.
                             if (std::exchange(*disabledHost, false))
                                 EnableWindow(hostWindow, TRUE);
                             return;
                         }
                         // Showing a window, Qt sets its owner to its Qt transient parent or to
                         // none, so the host's window becomes the owner once the overview is on the
                         // screen.
                         QMetaObject::invokeMethod(
                             &overview,
                             [&overview, hostWindow, window, disabledHost] {
                                 if (!overview.isVisible())
                                     return;
                                 SetWindowLongPtrW(window, GWLP_HWNDPARENT,
                                                   reinterpret_cast<LONG_PTR>(hostWindow));
                                 *disabledHost = EnableWindow(hostWindow, FALSE) == 0;
                             },
                             Qt::QueuedConnection);
                     });
}
#else
void ownByNativeWindow(QWidget& /*overview*/, std::uintptr_t /*host*/) {}
#endif

} // namespace melovia::plugin
