#pragma once

#include "platform/ByteBuffer.h"
#include "platform/process/Process.h"

// Drains a started child's standard output and standard error until both
// have ended, and returns standard output whole; standard error is read and
// dropped. Both pipes are emptied as the child writes, so it never blocks on
// a full one. A stream ends at end of file or at a read that fails (silently);
// each is closed as it ends. The child is not waited for here.
//
// Throws EProcess when the output does not fit in memory, having ended the
// child (SIGKILL) so that it cannot hold up the wait for it, and when the
// wait for the streams itself fails; the process object then still closes
// the streams and reaps the child when it is destroyed.
ByteBuffer CollectOutput(TProcess& process);
