#include "platform/page/BrowserPage.h"

#ifdef FLINTVALE_WEB
#include <emscripten.h>
#endif

#include <cstdio>
#include <fstream>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Redraw.h"

namespace fv {
namespace {

// The page's scratch files live in memory and never reach the browser's storage.
constexpr const char* kExportPath = "/tmp/page-export.save";
constexpr const char* kImportPath = "/tmp/page-import.save";

struct PageState {
  BrowserPage::Transfer transfer;
  std::function<void(const BrowserPage::ImportOutcome&)> pending;
};

PageState& State() {
  static PageState state;
  return state;
}

// A restart forgets the waiting callback, whose owner the restart destroyed; the connection is
// the application's and stays.
[[maybe_unused]] const bool kResetWithEngine =
    Engine::AddResetStep("browser-page", [] { State().pending = nullptr; });

#ifdef FLINTVALE_WEB
EM_JS(int, fv_page_kept, (), { return Module.flintvaleKept || 0; });
EM_JS(void, fv_page_download, (const char* path, const char* name), {
  const data = FS.readFile(UTF8ToString(path));
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], {
    type:
      'application/json'
  }));
  link.download = UTF8ToString(name);
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  // The browser reads the file after this call returns; a minute is plenty.
  setTimeout(
      function() {
        URL.revokeObjectURL(link.href);
        link.remove();
      },
      60000);
});
// The file is read whole into the memory file system before the game hears of it.
EM_JS(void, fv_page_choose, (const char* path), {
  const target = UTF8ToString(path);
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = '.save,application/json';
  input.style.display = 'none';
  input.addEventListener(
      'change', function() {
        const file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        file.arrayBuffer().then(function(buffer) {
          FS.writeFile(target, new Uint8Array(buffer));
          _flintvale_page_import();
        });
      });
  document.body.appendChild(input);
  input.click();
});
EM_JS(void, fv_page_flush, (), {
  if (window.flintvale && window.flintvale.flush) window.flintvale.flush();
});
#endif

}  // namespace

bool BrowserPage::Available() {
#ifdef FLINTVALE_WEB
  return true;
#else
  return false;
#endif
}

BrowserPage::Kept BrowserPage::StorageKept() {
#ifdef FLINTVALE_WEB
  switch (fv_page_kept()) {
    case 1:
      return Kept::Kept;
    case 2:
      return Kept::MayBeCleared;
    default:
      return Kept::Unknown;
  }
#else
  return Kept::Unknown;
#endif
}

bool BrowserPage::Export(const std::string& date, std::string* error) {
  const PageState& s = State();
  if (!s.transfer.exportText) {
    *error = "no game is running";
    return false;
  }
  {
    std::ofstream out(kExportPath, std::ios::binary | std::ios::trunc);
    out << s.transfer.exportText();
    if (!out.flush()) {
      *error = "the page cannot write the file";
      return false;
    }
  }
  const std::string name = "flintvale-" + date + ".save";
#ifdef FLINTVALE_WEB
  fv_page_download(kExportPath, name.c_str());
#endif
  return true;
}

void BrowserPage::ChooseImport(std::function<void(const ImportOutcome&)> done) {
  State().pending = std::move(done);
#ifdef FLINTVALE_WEB
  fv_page_choose(kImportPath);
#endif
}

BrowserPage::ImportOutcome BrowserPage::Import(const std::string& path) {
  auto done = std::exchange(State().pending, nullptr);
  ImportOutcome outcome;
  if (State().transfer.import) {
    outcome = State().transfer.import(path);
  } else {
    outcome.detail = "no game is running";
  }
#ifdef FLINTVALE_WEB
  // The imported store reaches the browser's storage at once, not at the next copy.
  if (outcome.result == ImportOutcome::Result::Imported) fv_page_flush();
#endif
  if (done) done(outcome);
  Redraw::Mark();
  return outcome;
}

void BrowserPage::Connect(Transfer transfer) {
  State().transfer = std::move(transfer);
}

}  // namespace fv

#ifdef FLINTVALE_WEB
// Called by the page once the chosen file is in the memory file system, between frames, so the
// game's restart happens at a quiet moment.
extern "C" EMSCRIPTEN_KEEPALIVE void flintvale_page_import() {
  fv::BrowserPage::Import(fv::kImportPath);
  std::remove(fv::kImportPath);
}
#endif
