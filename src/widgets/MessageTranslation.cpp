#include "widgets/MessageTranslation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace orvex::widgets {

namespace {

// A captured part is translated in turn, but never deeper than this: the known forms nest one or two levels.
constexpr int kMaxDepth = 3;

const QRegularExpression& placeholder()
{
    static const QRegularExpression kPlaceholder(QStringLiteral("%(\\d)"));
    return kPlaceholder;
}

// Puts parts[n - 1] where pattern has %n, in one pass, so that a part with "%2" in it stays as it is.
QString fill(const QString& pattern, const QStringList& parts)
{
    QString filled;
    qsizetype from = 0;
    for (auto match = placeholder().globalMatch(pattern); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const qsizetype index = found.captured(1).toInt() - 1;
        filled += pattern.mid(from, found.capturedStart() - from);
        filled += index >= 0 && index < parts.size() ? parts[index] : found.captured();
        from = found.capturedEnd();
    }
    return filled + pattern.mid(from);
}

// The parts of line that stand where source has %1, %2... (in the order of the placeholders' numbers); nothing when
// line does not have the shape of source. Each part is as short as the rest of the shape allows.
std::optional<QStringList> partsOf(const QString& source, const QString& line)
{
    QString pattern;
    QList<int> numbers;
    qsizetype from = 0;
    for (auto match = placeholder().globalMatch(source); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        pattern += QRegularExpression::escape(source.mid(from, found.capturedStart() - from)) + "(.+?)";
        numbers << found.captured(1).toInt();
        from = found.capturedEnd();
    }
    if (numbers.isEmpty())
        return source == line ? std::optional<QStringList>(QStringList{}) : std::nullopt;
    pattern += QRegularExpression::escape(source.mid(from));
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(pattern), QRegularExpression::DotMatchesEverythingOption)
            .match(line);
    if (!match.hasMatch())
        return std::nullopt;
    QStringList parts(static_cast<qsizetype>(numbers.size()));
    for (qsizetype i = 0; i < numbers.size(); ++i)
        if (const qsizetype index = numbers[i] - 1; index >= 0 && index < parts.size())
            parts[index] = match.captured(static_cast<int>(i + 1));
    return parts;
}

QString translatedLine(const char* context, std::span<const char* const> sources, const QString& line, int depth)
{
    if (line.isEmpty() || depth > kMaxDepth)
        return line;
    for (const char* source : sources) {
        std::optional<QStringList> parts = partsOf(QString::fromUtf8(source), line);
        if (!parts)
            continue;
        for (QString& part : *parts)
            part = translatedLine(context, sources, part, depth + 1);
        return fill(QCoreApplication::translate(context, source), *parts);
    }
    return line;
}

} // namespace

QString translatedMessage(const char* context, std::span<const char* const> sources, const QString& text)
{
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\n\r|\n|\r"));
    QString shown;
    qsizetype from = 0;
    for (auto match = kLineBreak.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        shown += translatedLine(context, sources, text.mid(from, found.capturedStart() - from), 0) + found.captured();
        from = found.capturedEnd();
    }
    return shown + translatedLine(context, sources, text.mid(from), 0);
}

} // namespace orvex::widgets
