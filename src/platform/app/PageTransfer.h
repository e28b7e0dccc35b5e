#pragma once
// The browser page's export and import, made of the same file and checks as
// `flintvale save export|import`.

#include "platform/app/SaveImport.h"

namespace fv {

class GameSession;

// Connects the page's export and import to `session`: an export is the running store's save
// file, in this culture; an import is checked whole, its values by `check` as `save import`
// does, and when sound restarts `session` on it.
void ConnectPageTransfer(GameSession& session, SaveImport::ValueCheck check = {});

}  // namespace fv
