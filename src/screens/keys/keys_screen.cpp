#include "screens/keys/keys_screen.h"

#include "screens/keys/key_names.h"
#include "state/key_bindings.h"
#include "storage/app_folder.h"
#include "storage/settings.h"
#include "ui/setting_failure.h"

namespace falbrik {

// Shared keys are tested first, so when both rules are broken only that message is shown.
std::optional<std::string> LeavingRefusal(const KeyBindings& keys) {
  if (BindingsShareAKey(keys)) return std::string(kSharedKeysMessage);
  if (const std::optional<PauseKey> pause = BoundPauseKey(keys))
    return std::string(pause->name) + " always pauses the game, so no function can use it!";
  return std::nullopt;
}

KeysScreen::KeysScreen(KeysScreenServices services) : services_(std::move(services)) {}

KeysScreen::~KeysScreen() = default;

void KeysScreen::Open() {
  if (!window_) {
    window_.Open(KeysActions{
        .startCapture = [this](Binding binding) { StartCapture(binding); },
        .restoreDefaults = [this] { RestoreDefaults(); },
        .save = [this] { SaveConfiguration(); },
        .close = [this] { CloseWindow(); },
        .keyDown = [this](KeyPress key) { KeyDown(key); },
        .closeAsked = [this] { CloseAsked(); },
    });
    // A fresh window's names all start as "Unknown"; one already open has been kept current by
    // ShowBinding.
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
    ShowBinding(info.binding, BindingDisplayName(services_.vars.keys[info.binding]));
  }
  ClearCaptureFlags();
}

void KeysScreen::StartCapture(Binding binding) {
  services_.keysVars.waitingForKey = 1;
  services_.keysVars.set(binding) = 1;
  // With the labels disabled no second capture can start by a click, so one key press goes to one
  // binding.
  if (window_) window_->EnableSetLabels(false);
}

// Any key is captured, modifiers, Esc and Enter included; the shift state
// plays no part. A key without a code of its own (a media key) is no key
// the game could tell apart, so the wait goes on.
void KeysScreen::KeyDown(KeyPress key) {
  KeysVars& run = services_.keysVars;
  if (run.waitingForKey != 1 || !IsKeyboardCode(key.code)) return;
  run.waitingForKey = 0;
  run.keyName = KeyDisplayName(key.code);
  for (const KeyBindingInfo& info : kKeyBindings) {
    if (run.set(info.binding) != 1) continue;
    services_.vars.keys[info.binding] = key.code;
    ShowBinding(info.binding, run.keyName);
  }
  ClearCaptureFlags();
  if (window_) window_->EnableSetLabels(true);
}

// A capture in progress goes on waiting: neither waitingForKey nor the flags are touched, so the
// next key still replaces that binding's default.
void KeysScreen::RestoreDefaults() {
  for (const KeyBindingInfo& info : kKeyBindings) {
    services_.vars.keys[info.binding] = info.defaultCode;
    ShowBinding(info.binding, KeyDisplayName(info.defaultCode));
  }
}

void KeysScreen::SaveConfiguration() {
  PublicVars& vars = services_.vars;
  if (const auto told =
          NotKeptMessage("Your keys", WriteKeyBindings(services_.session.files.SettingsToWrite(), vars), vars.told))
    services_.dialogs.ShowMessage(window_.get(), *told, kApplicationTitle);
}

void KeysScreen::CloseWindow() {
  // The test reads the bindings in memory, so unsaved changes are judged too, and they stay in
  // force after closing.
  if (const std::optional<std::string> refusal = LeavingRefusal(services_.vars.keys)) {
    services_.dialogs.ShowMessage(window_.get(), *refusal, kApplicationTitle);
    return;
  }
  window_.Close();
  services_.showTitle();
}

void KeysScreen::ClearCaptureFlags() { services_.keysVars.setKey.fill(0); }

void KeysScreen::ShowBinding(Binding binding, const std::string& name) {
  // With no window open the binding still changes, and Load shows its name at the next opening.
  if (window_) window_->ShowName(binding, QString::fromStdString(name));
}

} // namespace falbrik
