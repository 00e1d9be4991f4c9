#pragma once

#include <exception>
#include <string>

// The last-resort report of an error that nothing caught during start-up:
//   An unhandled exception occurred at $<address> :
//   <class name> : <message>
//     $<address>            (one line for each frame of the back trace)
std::string UnhandledExceptionReport(std::exception_ptr error);
