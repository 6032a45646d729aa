/*
 * Takes one picture of the synchronizer window and one of its options dialog, both built on the
 * same settings and message box. The translation is installed first, as the windows are created
 * after it.
 */
#include "TandrelShots.h"

#include "Shoot.h"

#include <QDir>
#include <QTemporaryDir>

#include "tandrel/TandrelSettings.h"
#include "tandrel/ui/QtMessageBox.h"
#include "tandrel/ui/SynchronizerOptionsDialog.h"
#include "tandrel/ui/SynchronizerWindow.h"
#include "widgets/Translation.h"

bool saveTandrelScreenshots(const QString& folder, const QString& dataFolder)
{
    orvex::widgets::installTranslations("tandrel", orvex::widgets::InterfaceLanguage::Automatic);
    orvex::tandrel::QtMessageBox box;
    orvex::tandrel::TandrelSettings settings;
    orvex::tandrel::SynchronizerWindow window(settings, box, (dataFolder + "Tandrel.rtf").toStdString());
    bool ok = shoot(window, folder + "tandrel.png");
    // The options dialog reads Tandrel.ini of the working directory: an empty one shows the defaults.
    QTemporaryDir empty;
    const QString old = QDir::currentPath();
    // From here until the directory is restored a relative folder would point into the temporary
    // one, so folder must be absolute; main passes it that way.
    QDir::setCurrent(empty.path());
    orvex::tandrel::SynchronizerOptionsDialog options(settings, box);
    ok = shoot(options, folder + "tandrel-options.png") && ok;
    QDir::setCurrent(old);
    return ok;
}
