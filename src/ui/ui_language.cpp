/*
 * Switches the application's texts between English and German by installing or removing two Qt
 * translators, whose presence in one shared holder doubles as the record of the active language.
 */
#include "ui/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "core/environment/ui_language.h"

namespace melovia::ui {

namespace {

struct Catalogues {
    std::unique_ptr<QTranslator> melovia;
    std::unique_ptr<QTranslator> qtBase;
};

Catalogues& catalogues() {
    static Catalogues instance;
    return instance;
}

std::unique_ptr<QTranslator> loadCatalogue(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder))
        return nullptr;
    // Qt keeps a bare pointer and takes no ownership, so the translator has to live on in the
    // holder for as long as it is installed.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

bool isGermanLanguageName(const QString& hostLanguage) {
    return environment::isGermanLanguageName(
        {reinterpret_cast<const char16_t*>(hostLanguage.utf16()),
         static_cast<std::size_t>(hostLanguage.size())});
}

void activateLanguage(bool german) {
    Catalogues& installed = catalogues();
    if (german == germanActive())
        return;
    if (!german) {
        if (installed.melovia)
            QCoreApplication::removeTranslator(installed.melovia.get());
        if (installed.qtBase)
            QCoreApplication::removeTranslator(installed.qtBase.get());
        // Destroying the translators empties the holder, and that is what makes germanActive()
        // answer false from here on.
        installed = Catalogues{};
        return;
    }
    installed.melovia =
        loadCatalogue(QStringLiteral("melovia_de"), QStringLiteral(":/melovia/i18n"));
    installed.qtBase = loadCatalogue(QStringLiteral("qtbase_de"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// Qt's own catalogue does not count: if just that one fails to load, German is active all the
// same.
bool germanActive() {
    return catalogues().melovia != nullptr;
}

} // namespace melovia::ui
