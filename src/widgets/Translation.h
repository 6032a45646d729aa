#pragma once

#include <QString>

#include <string>

namespace orvex::widgets {

// The language of the windows: the desktop's (German when its locale is German, English otherwise) or a fixed one.
enum class InterfaceLanguage { Automatic, English, German };

// The Config.ini text of a choice ("Automatic", "English", "German"); any other text reads as Automatic.
InterfaceLanguage interfaceLanguageFromKey(const std::string& key);
std::string interfaceLanguageKey(InterfaceLanguage language);

// Where the compiled translations lie: share/orvex/translations beside an installed program, else the build's.
QString translationsFolder();

// Installs on the running application the translations of program ("orvex" or "tandrel") and Qt's own dialog
// texts for language, replacing those installed before; English installs none. Returns true when the windows
// show German.
bool installTranslations(const QString& program, InterfaceLanguage language);

// Whether the windows show German: the result of the last InstallTranslations (false before the first).
bool interfaceIsGerman();

} // namespace orvex::widgets
