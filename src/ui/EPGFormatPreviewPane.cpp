#include "ui/EPGFormatPreviewPane.h"

#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/Folders.h"
#include "core/StrStrings.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

// A text of the TV application as HTML: line breaks kept.
QString Html(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().replace("\r\n", "<br>").replace("\n", "<br>");
}

} // namespace

EPGFormatPreviewPane::EPGFormatPreviewPane(QWidget* parent) : QGroupBox(tr("Preview"), parent)
{
    NameAfterCaption(this, title());
    m_sourceLabel = new QLabel(this);
    m_sourceLabel->setWordWrap(true);
    m_sourceLabel->setObjectName("sourceLabel");
    m_previewText = new QTextBrowser(this);
    m_previewText->setObjectName("previewText");
    m_previewText->setAccessibleName(tr("Preview text"));
    m_previewText->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sourceLabel);
    layout->addWidget(m_previewText, 1);
}

EPGFormatPreviewPane::~EPGFormatPreviewPane() = default;

void EPGFormatPreviewPane::SetSource(const TJobSettings& job, const QString& xmltvFile, const TStrStrings& format)
{
    m_preview.SetJob(job);
    std::string error;
    QString note;
    if (!m_preview.LoadLanguage(Folders().LanguageFolder, job.FormatLanguageFile, error))
        note = tr("Without labels (%1). ").arg(QString::fromStdString(error));
    const QFileInfo file(xmltvFile);
    if (!xmltvFile.isEmpty() && file.isFile() && m_preview.ReadProgrammes(xmltvFile.toStdString(), format, error)) {
        m_sourceLabel->setText(note + tr("Programmes from %1").arg(file.fileName()));
    } else {
        m_preview.SetProgrammes(SamplePreviewProgrammes());
        m_sourceLabel->setText(note + tr("Sample programmes"));
    }
    Update(format);
}

void EPGFormatPreviewPane::Update(const TStrStrings& format)
{
    m_texts = m_preview.Format(format);
    QString html;
    for (const TPreviewText& text : m_texts) {
        if (!html.isEmpty())
            html += "<hr>";
        html += "<p><b>" + Html(text.Title) + "</b><br><i>" + Html(text.Event) + "</i></p><p>" +
                Html(text.Description) + "</p>";
    }
    const int scroll = m_previewText->verticalScrollBar() ? m_previewText->verticalScrollBar()->value() : 0;
    m_previewText->setHtml(html);
    m_previewText->verticalScrollBar()->setValue(scroll);
}

} // namespace orvex::ui
