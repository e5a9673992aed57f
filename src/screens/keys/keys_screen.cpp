#include "screens/keys/keys_screen.h"

#include "screens/keys/key_names.h"
#include "state/key_bindings.h"
#include "storage/app_folder.h"
#include "storage/settings.h"
#include "ui/setting_failure.h"

namespace falbrik {

KeysScreen::KeysScreen(PublicVars& vars, KeysVars& keysVars, Dialogs& dialogs, KeysCallbacks callbacks)
    : vars_(vars), keysVars_(keysVars), dialogs_(dialogs), callbacks_(std::move(callbacks)) {}

KeysScreen::~KeysScreen() = default;

void KeysScreen::Open() {
  if (!window_) {
    window_ = std::make_unique<KeysWindow>(KeysActions{
        [this](Binding binding) { StartCapture(binding); }, [this] { RestoreDefaults(); },
        [this] { SaveConfiguration(); }, [this] { CloseWindow(); }, [this](KeyPress key) { KeyDown(key); }});
    Load();
  } else {
    window_->raise();
  }
  window_->show();
  window_->activateWindow();
}

// The load: each name as it was when captured; a capture left waiting from
// an earlier opening stays waiting.
void KeysScreen::Load() {
  for (const KeyBindingInfo& info : kKeyBindings) {
    ShowBinding(info.binding, BindingDisplayName(vars_.keys[info.binding]));
  }
  ClearCaptureFlags();
}

void KeysScreen::StartCapture(Binding binding) {
  keysVars_.waitingForKey = 1;
  keysVars_.set(binding) = 1;
  if (window_) window_->EnableSetLabels(false);
}

// Any key is captured, modifiers, Esc and Enter included; the shift state
// plays no part. A key without a code of its own (a media key) is no key
// the game could tell apart, so the wait goes on.
void KeysScreen::KeyDown(KeyPress key) {
  if (keysVars_.waitingForKey != 1 || !IsKeyboardCode(key.code)) return;
  keysVars_.waitingForKey = 0;
  keysVars_.keyName = KeyDisplayName(key.code);
  for (const KeyBindingInfo& info : kKeyBindings) {
    if (keysVars_.set(info.binding) != 1) continue;
    vars_.keys[info.binding] = key.code;
    ShowBinding(info.binding, keysVars_.keyName);
  }
  ClearCaptureFlags();
  if (window_) window_->EnableSetLabels(true);
}

void KeysScreen::RestoreDefaults() {
  for (const KeyBindingInfo& info : kKeyBindings) {
    vars_.keys[info.binding] = info.defaultCode;
    ShowBinding(info.binding, KeyDisplayName(info.defaultCode));
  }
}

void KeysScreen::SaveConfiguration() {
  if (const auto told = NotKeptMessage("Your keys", WriteKeyBindings(PlayerSettingsPath(vars_.playerName), vars_)))
    dialogs_.ShowMessage(window_.get(), *told, kApplicationTitle);
}

void KeysScreen::CloseWindow() {
  if (BindingsShareAKey(vars_.keys)) {
    dialogs_.ShowMessage(window_.get(), kSharedKeysMessage, kApplicationTitle);
    return;
  }
  // This runs inside a click on the window's own label: the window is hidden
  // now and destroyed once that handler has returned.
  if (window_) {
    window_->hide();
    window_.release()->deleteLater();
  }
  callbacks_.showTitle();
}

void KeysScreen::ClearCaptureFlags() {
  keysVars_.setKey.fill(0);
}

void KeysScreen::ShowBinding(Binding binding, const std::string& name) {
  if (window_) window_->ShowName(binding, QString::fromStdString(name));
}

} // namespace falbrik
