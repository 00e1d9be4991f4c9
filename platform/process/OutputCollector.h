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

// The rest of a run once Execute has returned: closes the child's input,
// collects its output as above and waits for it to end; returns standard
// output whole. The order is what keeps a run from stalling: a child that
// reads its input sees its end at once instead of waiting for us while we
// wait for it, and both pipes are drained before the wait, so a child that
// fills either one never blocks. Throws as CollectOutput does, before the
// wait; the process object then reaps the child.
ByteBuffer FinishRun(TProcess& process);
