/*
 * Formats a fixed set of programmes with the format being edited and shows the result as HTML.
 * SetSource prepares FPreview with the job, the labels and the programmes, then calls Update.
 * After an edit Update alone is enough, since the programmes stay in FPreview.
 */
#include "ui/EPGFormatPreviewPane.h"

#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/Folders.h"
#include "core/StrStrings.h"
#include "ui/Accessible.h"

namespace orvex::ui {

namespace {

// A text of the TV application as HTML: line breaks kept.
QString Html(const std::string& text)
{
    // Escaping comes first, or the inserted break tags would be escaped too. The pair "\r\n" is
    // replaced before the single "\n", so no stray "\r" remains.
    return QString::fromStdString(text).toHtmlEscaped().replace("\r\n", "<br>").replace("\n", "<br>");
}

} // namespace

TEPGFormatPreviewPane::TEPGFormatPreviewPane(QWidget* parent) : QGroupBox("Preview", parent)
{
    NameAfterCaption(this, title());
    lblSource = new QLabel(this);
    lblSource->setWordWrap(true);
    rePreviewText = new QTextBrowser(this);
    rePreviewText->setAccessibleName("Preview text");
    rePreviewText->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSource);
    layout->addWidget(rePreviewText, 1);
}

TEPGFormatPreviewPane::~TEPGFormatPreviewPane() = default;

void TEPGFormatPreviewPane::SetSource(const TJobSettings& job, const QString& xmltvFile, const TStrStrings& format)
{
    FPreview.SetJob(job);
    std::string error;
    QString note;
    // A language file that fails to load does not stop the preview; the error is put in front of
    // the source line.
    if (!FPreview.LoadLanguage(Folders().LanguageFolder, job.FormatLanguageFile, error))
        note = QString("Without labels (%1). ").arg(QString::fromStdString(error));
    const QFileInfo file(xmltvFile);
    // The file is read only if a path is given and it exists. If reading fails, the sample
    // programmes are used.
    if (!xmltvFile.isEmpty() && file.isFile() && FPreview.ReadProgrammes(xmltvFile.toStdString(), format, error)) {
        lblSource->setText(note + QString("Programmes from %1").arg(file.fileName()));
    } else {
        FPreview.SetProgrammes(SamplePreviewProgrammes());
        lblSource->setText(note + "Sample programmes");
    }
    Update(format);
}

void TEPGFormatPreviewPane::Update(const TStrStrings& format)
{
    FTexts = FPreview.Format(format);
    QString html;
    for (const TPreviewText& text : FTexts) {
        if (!html.isEmpty())
            html += "<hr>";
        html += "<p><b>" + Html(text.Title) + "</b><br><i>" + Html(text.Event) + "</i></p><p>" +
                Html(text.Description) + "</p>";
    }
    // setHtml moves the view back to the top, so the position is kept across edits. If the new
    // text is shorter, the scroll bar limits the value to its range.
    const int scroll = rePreviewText->verticalScrollBar() ? rePreviewText->verticalScrollBar()->value() : 0;
    rePreviewText->setHtml(html);
    rePreviewText->verticalScrollBar()->setValue(scroll);
}

} // namespace orvex::ui
