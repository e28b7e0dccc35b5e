/*
 * Swaps in handlers that only note SIGTERM or SIGINT in a flag, for the frame loop to poll.
 */
#include "platform/app/QuitSignals.h"

#include <csignal>

namespace fv {
namespace {

volatile std::sig_atomic_t received = 0;
struct sigaction previousTerm {};
struct sigaction previousInt {};
bool installed = false;

void Note(int signal) {
  received = signal;
}

}  // namespace

void QuitSignals::Install() {
  // A second Install, as after a restart, would save Note as the previous handler, and Uninstall
  // could not bring back the real one.
  if (installed) return;
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &previousTerm);
  sigaction(SIGINT, &action, &previousInt);
  installed = true;
}

void QuitSignals::Uninstall() {
  if (!installed) return;
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGINT, &previousInt, nullptr);
  installed = false;
}

int QuitSignals::Received() {
  return received;
}

void QuitSignals::Clear() {
  received = 0;
}

}  // namespace fv
