#pragma once
// The key configuration screen as the rest of the program sees it. The app
// holds one for the whole run, with the screen's run-long variables; the
// window is built fresh at each opening and goes when "Close Window" closes
// it. The screen is modeless: the title screen stays usable meanwhile.

#include <functional>
#include <memory>

#include "screens/keys/keys_vars.h"
#include "screens/keys/keys_window.h"
#include "state/publicvars.h"
#include "ui/dialogs.h"

namespace falbrik {

inline constexpr std::string_view kSharedKeysMessage = "Some functions share the same key!";

struct KeysCallbacks {
  std::function<void()> showTitle; // "Close Window": show the title screen (create it if it went)
};

class KeysScreen {
public:
  KeysScreen(PublicVars& vars, KeysVars& keysVars, Dialogs& dialogs, KeysCallbacks callbacks);
  ~KeysScreen();

  // "Set Keys": opens the screen, or only brings it forward when it is open.
  void Open();
  bool isOpen() const { return window_ != nullptr; }
  KeysWindow* window() const { return window_.get(); }

  // The handlers, public so that tests can drive them.
  void StartCapture(Binding binding); // a "Set" label
  void KeyDown(KeyPress key);
  void RestoreDefaults();
  void SaveConfiguration();
  void CloseWindow();

private:
  void Load();
  void ClearCaptureFlags();
  void ShowBinding(Binding binding, const std::string& name);

  PublicVars& vars_;
  KeysVars& keysVars_;
  Dialogs& dialogs_;
  KeysCallbacks callbacks_;
  std::unique_ptr<KeysWindow> window_;
};

} // namespace falbrik
