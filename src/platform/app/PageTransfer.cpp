#include "platform/app/PageTransfer.h"

#ifdef FLINTVALE_WEB
#include <emscripten.h>
#include <fmt/format.h>
#endif

#include "platform/app/GameSession.h"
#include "platform/app/SaveFile.h"
#include "platform/app/SaveImport.h"
#include "platform/page/BrowserPage.h"
#include "platform/store/Store.h"
#include "platform/time/Culture.h"

namespace fv {
namespace {

#ifdef FLINTVALE_WEB
GameSession* g_probed = nullptr;
#endif

}  // namespace

void ConnectPageTransfer(GameSession& session, SaveImport::ValueCheck check) {
#ifdef FLINTVALE_WEB
  g_probed = &session;
#endif
  using Outcome = BrowserPage::ImportOutcome;
  BrowserPage::Transfer transfer;
  transfer.exportText = [] {
    SaveFile file;
    file.culture = Culture::Name();
    file.entries = Store::Backend().Entries();
    return file.Write();
  };
  transfer.import = [&session, check = std::move(check)](const std::string& path) {
    Outcome outcome;
    SaveFile::Fault fault = SaveFile::Fault::Foreign;
    std::optional<SaveFile> file = SaveImport::ReadFile(path, &outcome.detail, &fault, check);
    if (!file) {
      outcome.result = Outcome::Result::Refused;
      outcome.refusal = fault == SaveFile::Fault::Version   ? Outcome::Refusal::Version
                        : fault == SaveFile::Fault::Damaged ? Outcome::Refusal::Damaged
                                                            : Outcome::Refusal::Foreign;
      return outcome;
    }
    if (session.ImportSave(std::move(*file), &outcome.kept, &outcome.detail))
      outcome.result = Outcome::Result::Imported;
    return outcome;
  };
  BrowserPage::Connect(std::move(transfer));
}

}  // namespace fv

#ifdef FLINTVALE_WEB
// The page test's view of the running game, read as a scenario reads it: "point NAME" gives the
// frame pixels (origin lower-left) where a finger on NAME lands, "text NAME" what it shows,
// "store KEY" a stored value. Empty when there is no such thing. It only looks.
extern "C" EMSCRIPTEN_KEEPALIVE const char* flintvale_page_probe(const char* kind,
                                                                 const char* name) {
  static std::string answer;
  answer.clear();
  fv::GameSession* session = fv::g_probed;
  if (!session || !kind || !name) return answer.c_str();
  const std::string what = kind;
  std::string error;
  if (what == "point") {
    fv::Vector2 at;
    if (session->ScreenPointOf(name, &at, &error)) answer = fmt::format("{} {}", at.x, at.y);
  } else if (what == "text") {
    session->TextOf(name, &answer, &error);
  } else if (what == "store") {
    if (auto v = session->StoreRead(name))
      answer = v->isInt ? std::to_string(v->intValue) : v->text;
  }
  return answer.c_str();
}
#endif
