#pragma once
// The browser page's export and import, made of the same file and checks as
// `flintvale save export|import`.

namespace fv {

class GameSession;

// Connects the page's export and import to `session`: an export is the running store's save
// file, in this culture; an import is checked whole and, when sound, restarts `session` on it.
void ConnectPageTransfer(GameSession& session);

}  // namespace fv
