#include "support/RecordingMessageBox.h"

namespace orvex::test {

void RecordingMessageBox::showError(const std::string& text)
{
    texts.push_back(text);
}

} // namespace orvex::test
