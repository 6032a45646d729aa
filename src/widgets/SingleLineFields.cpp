/*
 * Gives line edits a validator that rewrites line breaks in place and then accepts, so it refuses
 * no input. QLineEdit runs its validator on typed, pasted and set text alike, which lets one hook
 * cover all three.
 */
#include "widgets/SingleLineFields.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QValidator>

namespace orvex::ui {

namespace {

class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        for (qsizetype i = 0; i < input.size(); ++i) {
            const char16_t c = input[i].unicode();
            if (c != u'\r' && c != u'\n' && c != u'\u2028' && c != u'\u2029' && c != u'\u0085')
                continue;
            if (c == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n') {
                // CR LF is one break: "a\r\nb" loses its LF here and ends as "a b". A cursor
                // behind the LF moves back with the text.
                input.remove(i + 1, 1);
                if (position > i + 1)
                    --position;
            }
            input[i] = u' ';
        }
        return Acceptable;
    }
};

} // namespace

void makeFieldsSingleLine(QWidget* root)
{
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        if (field->validator() || qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            continue;
        // setValidator takes no ownership; the field deletes the validator as its parent.
        field->setValidator(new SingleLineValidator(field));
        // A text set before the validator came is made one line now.
        if (const QString text = field->text(); !text.isEmpty())
            field->setText(text);
    }
}

} // namespace orvex::ui
