#pragma once

#include <string>

namespace orvex::tandrel {

// Every error box of Tandrel goes through this, so the window layer can show it and tests can read it.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // An error box with the error icon and one OK button.
    virtual void showError(const std::string& text) = 0;
};

// For a machine without a display: the text goes to standard error.
class StdErrMessageBox final : public IMessageBox {
public:
    void showError(const std::string& text) override;
};

} // namespace orvex::tandrel
