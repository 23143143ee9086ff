#include "app/HangupWatch.h"

#include <signal.h>

#include <csignal>

namespace desktop {
namespace {

// A signal handler can only talk to the program through a flag of this type.
volatile std::sig_atomic_t hangupSeen = 0;
struct sigaction previous {};

void OnHangup(int) {
    hangupSeen = 1;
}

}  // namespace

HangupWatch::HangupWatch() {
    hangupSeen = 0;
    struct sigaction action {};
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, &previous);
}

HangupWatch::~HangupWatch() {
    sigaction(SIGHUP, &previous, nullptr);
}

bool HangupWatch::Requested() const {
    return hangupSeen != 0;
}

}  // namespace desktop
