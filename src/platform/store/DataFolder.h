#pragma once
// Where the player's saved state lives on this machine.

#include <optional>
#include <string>

namespace fv {

// Finds and creates the per-user data folder that holds store.sqlite and the log.
class DataFolder {
 public:
  // The folder to use: `override` (from --data-dir) when given and not empty, else
  // $XDG_DATA_HOME/flintvale, else ~/.local/share/flintvale.
  static std::string Resolve(const std::optional<std::string>& override = std::nullopt);
  // Creates `folder` and its parents (new folders private to the user). Gives an error text
  // that names the folder and the reason, or nothing on success.
  static std::optional<std::string> Create(const std::string& folder);
};

}  // namespace fv
