#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QPushButton;
class QTextBrowser;

namespace orvex::ui {

// The help ids; each names the slot of its viewer. AnyFile is the slot for files that are not help topics
// (Orvex.LOG, Syncronizer.LOG).
enum class HelpTopic : int {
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
QString helpTopicName(HelpTopic topic);

// One non-modal viewer: a read-only text area showing a help topic (rich text) or any other file (plain text).
// Escape and "&OK" close it; closing it empties its slot in the manager and deletes it. Its controls are named
// "text", "okButton" and "copyButton".
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Title "Help-" + name; the file is HelpFolder + name + ".rtf", or on a German interface the German edition
    // (LanguageFolder + "German/" + name + ".rtf") when the data folder has it.
    void setHelpName(const QString& name, int hid);
    // Title: the file name without its folder.
    void setAnyFileName(const QString& fullFileName, int hid);
    // Reads the file into the text area: RTF as rich text, anything else as UTF-8 plain text. False, with the
    // reason in error, when the file cannot be read.
    bool loadFile(QString* error = nullptr);

    const QString& fileName() const { return m_fileName; }
    int helpId() const { return m_helpId; }
    // Brings the viewer to the front with the focus in its text.
    void bringToFront();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copyText();

    QString m_fileName;
    int m_helpId = -1;
    QTextBrowser* m_text = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_copyButton = nullptr;
};

// Keeps at most one viewer per help id: asking for an open topic brings its viewer to the front.
class HelpWindowsManager {
public:
    static constexpr int kSlotCount = 12;

    void showHelpTopic(HelpTopic topic);
    // The same by topic name ("Main", "EditJob", ...); an unknown name does nothing.
    void showHelpTopic(const QString& name);
    // Brings the open viewer of hid forward, or opens one for HelpFolder + name + ".rtf"; a file that cannot be
    // shown leaves no viewer and reports "Could not create/show help window".
    void showHelp(const QString& name, int hid);
    // Replaces the viewer of hid by a fresh one showing fullFileName; failure: "Could not create/show window".
    void showAnyFile(const QString& fullFileName, int hid = static_cast<int>(HelpTopic::AnyFile));

    void add(int hid, HelpWindow* viewer);
    void remove(int hid);
    bool isLaunched(int hid) const;
    void setWindowFocus(int hid);
    HelpWindow* viewer(int hid) const;
    // Closes every open viewer (the main window does this when it closes).
    void closeAll();

private:
    static bool validId(int hid) { return hid >= 0 && hid < kSlotCount; }
    // Shows viewer in the slot hid once its file is read; else deletes it and reports failure.
    void open(int hid, HelpWindow* viewer, const QString& failure);
    // A new viewer; while a modal window runs it belongs to that window, so the modal window does not block it.
    static HelpWindow* createViewer();

    std::array<QPointer<HelpWindow>, kSlotCount> m_viewers;
};

// The process-wide manager; only interactive runs use it.
HelpWindowsManager& helpWindows();

} // namespace orvex::ui
