// The window tests' entry: runs the tests again in the recording converter's
// environment; there lets GoogleTest take its options and hands the rest to
// the program.

#include <gtest/gtest.h>

#include "MainWindowTest.h"
#include "RecordingConverter.h"

int main(int argc, char** argv)
{
    if (!InConverterEnvironment())
        return RunInConverterEnvironment(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    KeepProgramArguments(argc, argv);
    return RUN_ALL_TESTS();
}
