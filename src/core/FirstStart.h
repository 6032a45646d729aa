#pragma once

#include <ostream>
#include <string>

#include "core/Folders.h"
#include "core/Program.h"

namespace orvex {

// A yes/no question to the interactive user; the window layer shows a message box, tests answer it.
class IQuestion {
public:
    virtual ~IQuestion() = default;
    // True for "Yes".
    virtual bool askYesNo(const std::string& text) = 0;
};

// Whether a start may go on: true when the data folder exists. When it does not, an interactive start asks once
// whether to lay it out from shippedFolder (as orvex-setup-datafolder does) and goes on when that worked, showing
// a failure through messages; a silent start has no LOG yet, so it writes why it ends to errors.
bool dataFolderReady(const Folders& folders, bool interactive, const std::string& shippedFolder, IQuestion& question,
                     IUserMessages& messages, std::ostream& errors);

} // namespace orvex
