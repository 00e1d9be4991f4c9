#pragma once

// Children are started with the program's start-up environment and looked up
// on its start-up PATH, so a test cannot steer the recording converter or the
// lookup by setting variables as it runs. Such a test runs itself again in a
// fresh copy of this test program whose start-up environment holds what it
// needs; the copy does the work and the original checks that it passed.
//
//   TEST(Suite, Name) {
//       FreshProcess fresh;
//       if (!fresh.Enter({"PATH=...", "VORNU_RECORD=" + fresh.Scratch() + "/run"}))
//           return;               // the original: the copy has run and passed
//       ...                       // the copy: the test itself
//   }

#include <string>
#include <vector>

class FreshProcess {
public:
    // In the original, creates a scratch folder, removed again at the end;
    // in the copy, takes over the original's folder.
    FreshProcess();
    ~FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

    const std::string& Scratch() const { return scratch_; }

    // In the original: runs the current test in a copy with `variables`
    // ("NAME=value", replacing a variable of the same name) added to the
    // current environment, expects it to run the test and pass, and returns
    // false. In the copy: returns true.
    bool Enter(const std::vector<std::string>& variables);

private:
    bool copy_ = false;
    std::string scratch_;
};
