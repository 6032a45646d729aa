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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folders() = m_oldFolders;
    }

    orvex::test::TempDir dir;

private:
    Folders m_oldFolders;
};

} // namespace orvex::ui::test
