#include "frontend/StopSignal.h"

#include <csignal>

namespace drowsel {
namespace {

// The one global: a signal handler can reach nothing else.
volatile std::sig_atomic_t stopFlag = 0;

extern "C" void raiseStopFlag(int) { stopFlag = 1; }

} // namespace

void installStopSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = raiseStopFlag;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopSignalled() { return stopFlag != 0; }

} // namespace drowsel
