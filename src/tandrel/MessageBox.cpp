/*
 * Writes each error text as one line to standard error, flushed at once.
 */
#include "tandrel/MessageBox.h"

#include <iostream>

namespace orvex::tandrel {

void StdErrMessageBox::showError(const std::string& text)
{
    std::cerr << text << std::endl;
}

} // namespace orvex::tandrel
