// The window tests' entry: enters the recording converter's environment,
// lets GoogleTest take its options and hands the rest to the program.

#include <gtest/gtest.h>

#include "MainWindowTest.h"
#include "RecordingConverter.h"

int main(int argc, char** argv)
{
    EnterConverterEnvironment(argv);
    testing::InitGoogleTest(&argc, argv);
    KeepProgramArguments(argc, argv);
    const int status = RUN_ALL_TESTS();
    LeaveConverterEnvironment();
    return status;
}
