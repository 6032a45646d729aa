/*
 * Writes each error text to standard error, followed by a line break.
 */
#include "tandrel/MessageBox.h"

#include <iostream>

namespace orvex::tandrel {

void TStdErrMessageBox::ShowError(const std::string& text)
{
    std::cerr << text << std::endl;
}

} // namespace orvex::tandrel
