#pragma once

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "TranslationCheck.h"
#include "core/Folders.h"
#include "support/TempDir.h"
#include "support/UnnamedControls.h"
#include "ui/Dialogs.h"

namespace orvex::ui::test {

// Every message box recorded since the last MessageBox::clearShown() shows its text in the window language: on a
// German desktop, a line in the English form of a German message (a run's error, a refusal from below the windows)
// is a test failure.
inline void expectMessageBoxesTranslated()
{
    const QString tsFile = QStringLiteral(ORVEX_TRANSLATIONS_SOURCE_DIR "/orvex_de.ts");
    for (const MessageBox::Shown& shown : MessageBox::shown())
        EXPECT_EQ(untranslatedLines(shown.title + "\n" + shown.text, tsFile).join(" | ").toStdString(), "")
            << "a message box in English: " << shown.text.toStdString();
}

// A data folder of its own for every window test, with the recorded dialogs forgotten; at its end, the message
// boxes it showed are checked for English texts on a German desktop.
class WindowFixture {
public:
    WindowFixture() : m_oldFolders(folders())
    {
        folders() = Folders::fromCommonAppData(dir.path());
        MessageBox::clearShown();
        FileDialog::clearShown();
        Clipboard::clear();
        DesktopOpener::clearOpened();
        DesktopOpener::setScriptedResult(true);
    }
    ~WindowFixture()
    {
        expectMessageBoxesTranslated();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folders() = m_oldFolders;
    }

    orvex::test::TempDir dir;

private:
    Folders m_oldFolders;
};

} // namespace orvex::ui::test
