#pragma once

#include <QCoreApplication>
#include <QWidget>

#include "core/Folders.h"
#include "support/TempDir.h"
#include "support/UnnamedControls.h"
#include "ui/Dialogs.h"

namespace orvex::ui::test {

// A data folder of its own for every window test, with the recorded dialogs forgotten.
class WindowFixture {
public:
    WindowFixture() : m_oldFolders(Folders())
    {
        Folders() = TFolders::FromCommonAppData(Dir.Path());
        MessageBox::ClearShown();
        FileDialog::ClearShown();
        Clipboard::Clear();
        DesktopOpener::ClearOpened();
        DesktopOpener::SetScriptedResult(true);
    }
    ~WindowFixture()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Folders() = m_oldFolders;
    }

    orvex::test::TTempDir Dir;

private:
    TFolders m_oldFolders;
};

} // namespace orvex::ui::test
