#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QPushButton;
class QTextBrowser;

namespace orvex::ui {

// The help ids; each names the slot of its viewer. AnyFile is the slot for files that are not help topics
// (Orvex.LOG, Syncronizer.LOG).
enum class THelpTopic : int {
    Main = 0,
    Pairing = 1,
    EditJob = 2,
    Options = 3,
    ReadMe = 4,
    Automate = 5,
    AutoPair = 6,
    Timings = 7,
    AutoAskPair = 8,
    PairSearch = 9,
    Format = 10,
    AnyFile = 11,
};

// The topic name of a help id ("Main", "EditJob", ...); empty for AnyFile.
QString HelpTopicName(THelpTopic topic);

// One non-modal viewer: a read-only text area showing a help topic (rich text) or any other file (plain text).
// Escape and "&OK" close it; closing it empties its slot in the manager and deletes it.
class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);

    // Title "Help-" + name; the file is HelpFolder + name + ".rtf".
    void SetHelpName(const QString& name, int hid);
    // Title: the file name without its folder.
    void SetAnyFileName(const QString& fullFileName, int hid);
    // Reads the file into the text area: RTF as rich text, anything else as UTF-8 plain text. False, with the
    // reason in error, when the file cannot be read.
    bool LoadFile(QString* error = nullptr);

    const QString& FileName() const { return FFileName; }
    int HelpId() const { return FHID; }

    QTextBrowser* reText = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCopy = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnCopyClick();

    QString FFileName;
    int FHID = -1;
};

// Keeps at most one viewer per help id: asking for an open topic brings its viewer to the front.
class THelpWindowsManager {
public:
    static constexpr int SlotCount = 12;

    void ShowHelpTopic(THelpTopic topic);
    // The same by topic name ("Main", "EditJob", ...); an unknown name does nothing.
    void ShowHelpTopic(const QString& name);
    // Brings the open viewer of hid forward, or opens one for HelpFolder + name + ".rtf"; a file that cannot be
    // shown leaves no viewer and reports "Could not create/show help window".
    void ShowHelp(const QString& name, int hid);
    // Replaces the viewer of hid by a fresh one showing fullFileName; failure: "Could not create/show window".
    void ShowAnyFile(const QString& fullFileName, int hid = static_cast<int>(THelpTopic::AnyFile));

    void Add(int hid, TfrmHelp* viewer);
    void Remove(int hid);
    bool IsLaunched(int hid) const;
    void SetWindowFocus(int hid);
    TfrmHelp* Viewer(int hid) const;
    // Closes every open viewer (the main window does this when it closes).
    void CloseAll();

private:
    static bool ValidId(int hid) { return hid >= 0 && hid < SlotCount; }
    // A new viewer; while a modal window runs it belongs to that window, so the modal window does not block it.
    static TfrmHelp* CreateViewer();

    std::array<QPointer<TfrmHelp>, SlotCount> FWs;
};

// The process-wide manager; only interactive runs use it.
THelpWindowsManager& HelpWindows();

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
