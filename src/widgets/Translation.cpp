/*
 * Chooses the window language and keeps the application's translators in step with it.
 * installTranslations drops the previous translators, decides whether German is wanted, then loads
 * the program's own texts and after them Qt's. The outcome is kept in one process-wide flag, which
 * interfaceIsGerman reads back. The application object must exist first, as the folder is looked
 * for relative to its path.
 */
#include "widgets/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace orvex::widgets {

InterfaceLanguage interfaceLanguageFromKey(const std::string& key)
{
    if (key == "English")
        return InterfaceLanguage::English;
    if (key == "German")
        return InterfaceLanguage::German;
    return InterfaceLanguage::Automatic;
}

std::string interfaceLanguageKey(InterfaceLanguage language)
{
    switch (language) {
    case InterfaceLanguage::English: return "English";
    case InterfaceLanguage::German: return "German";
    case InterfaceLanguage::Automatic: break;
    }
    return "Automatic";
}

QString translationsFolder()
{
    // A program in /opt/orvex/bin looks in /opt/orvex/share/orvex/translations; cleanPath takes
    // the ".." out of the result.
    const QString installed = QCoreApplication::applicationDirPath() + "/../share/orvex/translations";
    if (QDir(installed).exists())
        return QDir::cleanPath(installed);
    return QStringLiteral(ORVEX_BUILD_TRANSLATIONS_DIR);
}

namespace {

bool& germanShown()
{
    static bool german = false;
    return german;
}

} // namespace

bool interfaceIsGerman()
{
    return germanShown();
}

bool installTranslations(const QString& program, InterfaceLanguage language)
{
    // Kept for the life of the process: the application holds only pointers to them.
    static std::vector<std::unique_ptr<QTranslator>> installed;
    for (const auto& translator : installed)
        QCoreApplication::removeTranslator(translator.get());
    installed.clear();
    germanShown() = false;

    // Automatic goes by the first language the desktop lists: "de-AT" in front means German,
    // "en-US" ahead of "de-DE" does not.
    const bool german = language == InterfaceLanguage::German ||
                        (language == InterfaceLanguage::Automatic &&
                         QLocale(QLocale::system().uiLanguages().value(0)).language() == QLocale::German);
    if (!german)
        return false;
    const auto add = [](const QString& name, const QString& folder) {
        auto translator = std::make_unique<QTranslator>();
        // A translator that does not load is destroyed on this return, before the application has
        // heard of it.
        if (!translator->load(name, folder))
            return false;
        QCoreApplication::installTranslator(translator.get());
        installed.push_back(std::move(translator));
        return true;
    };
    // The program's own file alone decides the result. Without Qt's file the windows still count
    // as German.
    const bool own = add(program + "_de", translationsFolder());
    add("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    germanShown() = own;
    return own;
}

} // namespace orvex::widgets
