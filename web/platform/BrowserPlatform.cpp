#include "web/platform/BrowserPlatform.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ExternalLink.h"
#include "engine/platform/SavedFiles.h"

namespace {

// Local storage may be missing or refuse (a private window, a full quota): null, or false.
EM_JS(char*, sugar_storage_get, (const char* key), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, sugar_storage_set, (const char* key, const char* text, int length), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, sugar_open_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});

// Hands bytes to the player as a file: the share sheet when asked and offered, else a download.
EM_JS(void, sugar_offer_file, (const char* name, const unsigned char* bytes, int length, int share), {
  const fileName = UTF8ToString(name);
  const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: "image/png"});
  const download = () => {
    const url = URL.createObjectURL(blob);
    const a = document.createElement("a");
    a.href = url;
    a.download = fileName;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  };
  if (share && typeof File === "function" && navigator.canShare) {
    const file = new File([blob], fileName, {type: "image/png"});
    if (navigator.canShare({files: [file]})) {
      navigator.share({files: [file]}).catch((e) => { if (e && e.name !== "AbortError") download(); });
      return;
    }
  }
  download();
});

bool under(const std::filesystem::path& file, const std::filesystem::path& root) {
  if (root.empty()) return false;
  const auto rel = file.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

namespace engine::web {

void installBrowserPlatform(const BrowserPaths& paths) {
  if (!paths.settingsFile.empty()) {
    std::unique_ptr<char, decltype(&std::free)> saved(sugar_storage_get(kSettingsStorageKey), &std::free);
    // The store itself checks what it reads (a damaged copy loads as defaults with a warning).
    if (saved && !writeFileAtomically(paths.settingsFile, saved.get()))
      log::warning("prefs", "the browser's copy of the settings could not be restored");
  }

  setSavedFileObserver([paths](const std::filesystem::path& file, std::string_view bytes) {
    if (file == paths.settingsFile) {
      if (!sugar_storage_set(kSettingsStorageKey, bytes.data(), static_cast<int>(bytes.size())))
        log::errorOnce("prefs-browser", "prefs", "the browser refused to keep the settings; they last this visit");
    } else if (under(file, paths.picturesRoot)) {
      sugar_offer_file(file.filename().c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(bytes.size()), 0);
    }
  });

  // The launcher gets {"xdg-open", target} from ExternalLink and Share, already checked there.
  setLauncher([](const std::vector<std::string>& argv) {
    if (argv.size() != 2) return false;
    const std::string& target = argv[1];
    if (isOpenableUrl(target)) {
      sugar_open_tab(target.c_str());
      return true;
    }
    const std::optional<std::string> bytes = readWholeFile(target);
    if (!bytes) return false;
    sugar_offer_file(std::filesystem::path(target).filename().c_str(),
                     reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()), 1);
    return true;
  });
}

}  // namespace engine::web
