#pragma once

#include "tandrel/MessageBox.h"

#include <string>
#include <vector>

namespace orvex::test {

// Tandrel's error boxes as texts, in the order they were shown.
class RecordingMessageBox final : public tandrel::IMessageBox {
public:
    void showError(const std::string& text) override;

    std::vector<std::string> texts;
};

} // namespace orvex::test
