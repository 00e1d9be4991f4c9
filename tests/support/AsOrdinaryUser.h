#pragma once

// A test body that needs an ordinary user's rights, as one about access being
// denied does: root is denied nothing. Not root, the body runs in place. As
// root, the test runs again in a fresh copy of the test program
// (FreshProcess) that gives root up for uid and gid kOrdinaryUserId before
// the body.
//
//   TEST(Suite, Name) {
//       AsOrdinaryUser user;
//       if (!user.Enter())
//           return;               // the original as root: the copy has run and passed
//       ...                       // in place, or the copy as the ordinary user
//   }

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"

// "nobody" and "nogroup" on Debian; by number, as no name need exist for it.
inline constexpr uid_t kOrdinaryUserId = 65534;

class AsOrdinaryUser {
public:
    // As root, in the original, makes the scratch folder of the copy; in the
    // copy, takes it over. For use inside a test (a fixture's constructor too).
    AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // True where the body is to run: not root, at once; as root, in the copy
    // once it is the ordinary user. In the original as root, runs the copy and
    // returns false, the test having passed there, or skipped with the
    // copy's reason when root could not be given up.
    //
    // The copy's start-up environment is this one with `variables`
    // ("NAME=value") and its own HOME, XDG folders and TMPDIR in the scratch
    // folder, which belongs to the user; the recording converter is copied in
    // there too and takes kFixtureDir's place on PATH, since the user may not
    // reach the build tree. `handOver` names what the copy made as root before
    // the body (a fixture's scratch folder, say) and the body must write: it
    // is given to the user, with all it holds, before root is given up.
    bool Enter(const std::vector<std::string>& variables = {}, const std::vector<std::string>& handOver = {});

private:
    // The original's part: the copy's folders and environment, then its run.
    void RunCopy(const std::vector<std::string>& variables);
    // The copy's part: true once it is the user.
    bool BecomeTheUser(const std::vector<std::string>& handOver);

    std::optional<FreshProcess> fresh_; // as root only
};
