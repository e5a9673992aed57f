#pragma once
// The key configuration screen as the rest of the program sees it. The app
// holds one for the whole run, with the screen's run-long variables; the
// window is built fresh at each opening and goes when "Close Window" closes
// it. The screen is modeless: the title screen stays usable meanwhile.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "screens/keys/keys_vars.h"
#include "screens/keys/keys_window.h"
#include "state/publicvars.h"
#include "storage/session.h"
#include "ui/dialogs.h"
#include "ui/owned_window.h"

namespace falbrik {

inline constexpr std::string_view kSharedKeysMessage = "Some functions share the same key!";

// Why "Close Window" keeps the screen with these bindings: two functions on
// one key, or a function on a key the game always takes for itself (named in
// the message); nothing when the screen may close.
std::optional<std::string> LeavingRefusal(const KeyBindings& keys);

struct KeysScreenServices {
  PublicVars& vars;       // program-wide
  const Session& session; // the settings file the keys are saved to
  KeysVars& keysVars;     // run-long: a capture left waiting survives the window
  Dialogs& dialogs;

  std::function<void()> showTitle; // "Close Window": show the title screen (create it if it went)
};

class KeysScreen {
public:
  explicit KeysScreen(KeysScreenServices services);
  ~KeysScreen();

  // "Set Keys": opens the screen, or only brings it forward when it is open.
  void Open();
  bool isOpen() const { return static_cast<bool>(window_); }
  KeysWindow* window() const { return window_.get(); }
  const KeysScreenServices& services() const { return services_; }

  // The handlers, public so that tests can drive them.
  void StartCapture(Binding binding); // a "Set" label
  void KeyDown(KeyPress key);
  void RestoreDefaults();
  void SaveConfiguration();
  void CloseWindow();
  // The window manager's close is "Close Window", refused by the same test,
  // so that no way out leaves a key the game could not tell apart.
  void CloseAsked() { CloseWindow(); }

private:
  void Load();
  void ClearCaptureFlags();
  void ShowBinding(Binding binding, const std::string& name);

  KeysScreenServices services_;
  OwnedWindow<KeysWindow> window_;
};

} // namespace falbrik
