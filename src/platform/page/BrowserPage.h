#pragma once
// What only the browser page has: the browser's promise to keep the saved game, and the saved
// game carried out of the page as a file and back in.

#include <functional>
#include <string>

namespace fv {

// The page keeps its store in the browser's own storage, which a browser may clear under
// pressure unless it promised not to; a file the player keeps carries a village anywhere. The
// files are those of `flintvale save export|import`, made and checked by the application, which
// connects itself here. Elsewhere Available() is false and nothing here is shown.
class BrowserPage {
 public:
  // Whether the browser promised to keep the page's storage; Unknown until it has answered.
  enum class Kept { Unknown, Kept, MayBeCleared };

  // How a chosen file fared. Refused: it is no sound save of this game (`refusal` says why) and
  // nothing changed. Failed: it could not be put in place and the game goes on as it was.
  struct ImportOutcome {
    enum class Result { Imported, Refused, Failed } result = Result::Failed;
    enum class Refusal { Foreign, Version, Damaged } refusal = Refusal::Foreign;
    std::string detail;
    // The backup that holds the replaced village (in backups/), after an import.
    std::string kept;
  };

  // The application's side: the running store as a save file's text, and a checked import of
  // the file at a path, which restarts the game when it succeeds.
  struct Transfer {
    std::function<std::string()> exportText;
    std::function<ImportOutcome(const std::string& path)> import;
  };

  // True in the page.
  static bool Available();
  static Kept StorageKept();
  // The running game's store offered as a download, "flintvale-YYYY-MM-DD.save" (the date
  // given); false with the reason when nothing is connected or the file cannot be written.
  static bool Export(const std::string& date, std::string* error);
  // Opens the browser's file choice. A chosen file is imported through the connected Transfer;
  // `done` hears the outcome. A successful import has restarted the game, so `done` must hold
  // only weak references to what the old game showed.
  static void ChooseImport(std::function<void(const ImportOutcome&)> done);
  // Imports the file at `path` as a chosen one is, and tells the waiting `done`.
  static ImportOutcome Import(const std::string& path);
  static void Connect(Transfer transfer);
};

}  // namespace fv
