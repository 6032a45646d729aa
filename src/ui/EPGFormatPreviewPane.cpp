/*
 * Shows how programmes look with the format being edited. setSource loads the language file and
 * the programmes into the FormatPreview and ends in update, which formats them and rebuilds the
 * HTML. Later edits of the format need only update, as the loaded programmes are reused.
 */
#include "ui/EPGFormatPreviewPane.h"

#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/Folders.h"
#include "core/StrStrings.h"
#include "ui/DomainMessages.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

// A text of the TV application as HTML: line breaks kept.
QString html(const std::string& text)
{
    // Escaping comes first, or the added <br> tags would be escaped too. "\r\n" goes before "\n",
    // else a carriage return would stay in front of the break.
    return QString::fromStdString(text).toHtmlEscaped().replace("\r\n", "<br>").replace("\n", "<br>");
}

} // namespace

EPGFormatPreviewPane::EPGFormatPreviewPane(QWidget* parent) : QGroupBox(tr("Preview"), parent)
{
    nameAfterCaption(this, title());
    m_sourceLabel = new QLabel(this);
    m_sourceLabel->setWordWrap(true);
    m_sourceLabel->setObjectName("sourceLabel");
    m_previewText = new QTextBrowser(this);
    m_previewText->setObjectName("previewText");
    m_previewText->setAccessibleName(tr("Preview text"));
    // Following a link would replace the preview with another document.
    m_previewText->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sourceLabel);
    layout->addWidget(m_previewText, 1);
}

EPGFormatPreviewPane::~EPGFormatPreviewPane() = default;

void EPGFormatPreviewPane::setSource(const JobSettings& job, const QString& xmltvFile, const StrStrings& format)
{
    m_preview.setJob(job);
    std::string error;
    QString note;
    // A language file that fails to load does not stop the preview; the reason is put in front of
    // the source label.
    if (!m_preview.loadLanguage(folders().m_languageFolder, job.formatLanguageFile, error))
        note = tr("Without labels (%1). ").arg(domainMessageText(error));
    const QFileInfo file(xmltvFile);
    // The file is read only when the path is not empty and names an existing file. If one of the
    // three conditions fails, the samples take over.
    if (!xmltvFile.isEmpty() && file.isFile() && m_preview.readProgrammes(xmltvFile.toStdString(), format, error)) {
        m_sourceLabel->setText(note + tr("Programmes from %1").arg(file.fileName()));
    } else {
        m_preview.setProgrammes(samplePreviewProgrammes());
        m_sourceLabel->setText(note + tr("Sample programmes"));
    }
    update(format);
}

void EPGFormatPreviewPane::update(const StrStrings& format)
{
    m_texts = m_preview.format(format);
    QString htmlValue;
    for (const PreviewText& text : m_texts) {
        if (!htmlValue.isEmpty())
            htmlValue += "<hr>";
        htmlValue += "<p><b>" + html(text.title) + "</b><br><i>" + html(text.event) + "</i></p><p>" +
                     html(text.description) + "</p>";
    }
    // setHtml moves the view back to the top, so the position is saved before and restored after.
    // The scroll bar limits the value if the new text is shorter.
    const int scroll = m_previewText->verticalScrollBar() ? m_previewText->verticalScrollBar()->value() : 0;
    m_previewText->setHtml(htmlValue);
    m_previewText->verticalScrollBar()->setValue(scroll);
}

} // namespace orvex::ui
