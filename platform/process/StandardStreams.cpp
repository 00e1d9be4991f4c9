#include "platform/process/StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "platform/UniqueFd.h"

void OpenMissingStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Not close-on-exec: these are the standard streams a child of ours
        // would inherit where it is not given others.
        UniqueFd opened(::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY));
        if (!opened)
            throw std::system_error(errno, std::generic_category(), "cannot open /dev/null");
        // open takes the lowest free number, this one, as those below are
        // open by now; should it not, the copy puts it in place.
        if (opened.Get() == fd) {
            opened.Release();
        } else if (::dup2(opened.Get(), fd) != fd) {
            throw std::system_error(errno, std::generic_category(), "cannot put /dev/null on a standard stream");
        }
    }
}
