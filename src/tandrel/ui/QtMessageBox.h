#pragma once

#include "tandrel/MessageBox.h"

namespace orvex::tandrel {

// Error boxes as modal Qt message boxes; needs a QApplication.
class QtMessageBox final : public IMessageBox {
public:
    void showError(const std::string& text) override;
};

} // namespace orvex::tandrel
