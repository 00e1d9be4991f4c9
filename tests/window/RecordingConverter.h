#pragma once

#include <string>
#include <vector>

// The recording converter as the window tests use it. The program starts
// its children with its start-up environment, so the converter's settings
// must be there before anything runs: main runs the test program once more
// with the converter's folder first on PATH, VORNU_RECORD pointing into a
// scratch folder of this run and VORNU_STDOUT_TEXT set to kConverterOutput.
inline constexpr const char* kConverterOutput = "Converted 12 pages\nWrote book.mobi\n";

// True in the copy that has the converter's environment.
bool InConverterEnvironment();
// Runs this program again with its arguments in that environment and gives
// the copy's exit status; a copy ended by a signal ends this program so too.
int RunInConverterEnvironment(int argc, char** argv);

// True once the converter has recorded a start.
bool ConverterRan();
// Removes the record, so that the next start can be told from the last.
void ForgetConverterRun();
// The argument list of its last start, argv[0] first, exactly as recorded.
std::vector<std::string> RecordedConverterArguments();
// The working directory it recorded at its last start.
std::string RecordedConverterDirectory();
// The folder its records go to, which the converter and the test both write.
std::string ConverterRecordFolder();
