#pragma once

#include <string>

#include "AppSession.h"
#include "tests/support/TestSupport.h"

// The whole text the error box shows for message.
inline std::string ErrorBoxTextFor(const std::string& message)
{
    return message + ".\r\rPress Ok to ignore and risk data corruption.\rPress Cancel to kill the program.";
}
