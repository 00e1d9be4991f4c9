#pragma once

#include <string>
#include <vector>

// The recording converter as the window tests use it. The program starts
// its children with its start-up environment, so the converter's settings
// must be there before anything runs: main starts the test program once
// more with the converter's folder first on PATH, VORNU_RECORD pointing into
// a scratch folder of this run and VORNU_STDOUT_TEXT set to kConverterOutput.
inline constexpr const char* kConverterOutput = "Converted 12 pages\nWrote book.mobi\n";

// Starts this program again with that environment unless it has it already;
// returns only in the program that has it.
void EnterConverterEnvironment(char** argv);
// Removes the scratch folder; for the end of main.
void LeaveConverterEnvironment();

// True once the converter has recorded a start.
bool ConverterRan();
// Removes the record, so that the next start can be told from the last.
void ForgetConverterRun();
// The argument list of its last start, argv[0] first, exactly as recorded.
std::vector<std::string> RecordedConverterArguments();
