/*
 * Appends each error text to a public list and shows nothing.
 */
#include "support/RecordingMessageBox.h"

namespace orvex::test {

void TRecordingMessageBox::ShowError(const std::string& text)
{
    Texts.push_back(text);
}

} // namespace orvex::test
