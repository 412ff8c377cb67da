#include "plugin/native_owner.h"

#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>

#include "platform/window_owner.h"

namespace melovia::plugin {

void ownByNativeWindow(QWidget& overview, std::uintptr_t host) {
    const auto window = static_cast<std::uintptr_t>(overview.winId());
    auto disabledHost = std::make_shared<bool>(false);
    QObject::connect(overview.windowHandle(), &QWindow::visibleChanged, &overview,
                     [&overview, host, window, disabledHost](bool visible) {
                         if (!visible) {
                             // Before the overview goes, so that Windows activates the host again.
                             if (std::exchange(*disabledHost, false))
                                 platform::enableWindow(host, true);
                             return;
                         }
                         // Showing a window, Qt sets its owner to its Qt transient parent or to
                         // none, so the host's window becomes the owner once the overview is on the
                         // screen.
                         QMetaObject::invokeMethod(
                             &overview,
                             [&overview, host, window, disabledHost] {
                                 if (!overview.isVisible())
                                     return;
                                 platform::setWindowOwner(window, host);
                                 *disabledHost = !platform::enableWindow(host, false);
                             },
                             Qt::QueuedConnection);
                     });
}

} // namespace melovia::plugin
