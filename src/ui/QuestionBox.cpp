/*
 * Asks a Yes/No question in a message box, unless an answer was set beforehand in the shared
 * static state.
 */
#include "ui/QuestionBox.h"

#include <QMessageBox>

#include <utility>

namespace orvex {

std::optional<bool> TQuestionBox::FNextAnswer;
std::string TQuestionBox::FLastQuestion;

bool TQuestionBox::AskYesNo(const std::string& text)
{
    FLastQuestion = text;
    // The exchange empties the stored answer as it is taken, so a stored No also counts and the
    // following question shows the box.
    if (const std::optional<bool> answer = std::exchange(FNextAnswer, std::nullopt))
        return *answer;
    return QMessageBox::question(nullptr, "Orvex", QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void TQuestionBox::SetNextAnswer(bool yes)
{
    FNextAnswer = yes;
}

const std::string& TQuestionBox::LastQuestion()
{
    return FLastQuestion;
}

} // namespace orvex
