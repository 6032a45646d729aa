#pragma once

#include <QGroupBox>

#include <memory>
#include <vector>

#include "import/FormatPreview.h"

class QLabel;
class QTextBrowser;

namespace orvex::ui {

// The format editor's live preview: a few programmes formatted with the format being edited, shown as title, event
// line and description. The programmes come from the job's XMLTV file when it can be read, else from a built-in
// sample. Its label of the source is named "sourceLabel", its text "previewText".
class EPGFormatPreviewPane : public QGroupBox {
    Q_OBJECT
public:
    explicit EPGFormatPreviewPane(QWidget* parent = nullptr);
    ~EPGFormatPreviewPane() override;

    // The job's language file and switches, and the programmes of xmltvFile (a full path; empty: the sample).
    // format decides which programmes of the file are kept (see FormatPreview::ReadProgrammes).
    void setSource(const JobSettings& job, const QString& xmltvFile, const StrStrings& format);
    // Formats the programmes again with format and shows them.
    void update(const StrStrings& format);

    const std::vector<PreviewText>& texts() const { return m_texts; }
    const FormatPreview& preview() const { return m_preview; }

private:
    QLabel* m_sourceLabel = nullptr;
    QTextBrowser* m_previewText = nullptr;
    FormatPreview m_preview;
    std::vector<PreviewText> m_texts;
};

} // namespace orvex::ui
