#pragma once

#include <optional>

#include "core/FirstStart.h"

namespace orvex {

// A modal Yes/No message box titled "Orvex" (No is the default button).
class TQuestionBox final : public IQuestion {
public:
    bool AskYesNo(const std::string& text) override;
    // The next question is answered with this instead of showing a box (GUI tests); it applies once.
    static void SetNextAnswer(bool yes);
    // The text of the last question asked.
    static const std::string& LastQuestion();

private:
    static std::optional<bool> FNextAnswer;
    static std::string FLastQuestion;
};

} // namespace orvex
