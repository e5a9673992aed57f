#include "screens/keys/keys_screen.h"

#include "screens/keys/key_names.h"
#include "storage/app_folder.h"
#include "storage/settings.h"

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
  ShowBinding(Binding::Left, BindingDisplayName(vars_.keyLeft));
  ShowBinding(Binding::Rotate, BindingDisplayName(vars_.keyRotate));
  ShowBinding(Binding::Right, BindingDisplayName(vars_.keyRight));
  ShowBinding(Binding::Drop, BindingDisplayName(vars_.keyDrop));
  ClearCaptureFlags();
}

void KeysScreen::StartCapture(Binding binding) {
  keysVars_.waitingForKey = 1;
  switch (binding) {
  case Binding::Rotate: keysVars_.setRotate = 1; break;
  case Binding::Right: keysVars_.setRight = 1; break;
  case Binding::Left: keysVars_.setLeft = 1; break;
  case Binding::Drop: keysVars_.setDrop = 1; break;
  }
  if (window_) window_->EnableSetLabels(false);
}

// Any key is captured, modifiers, Esc and Enter included; the shift state
// plays no part.
void KeysScreen::KeyDown(KeyPress key) {
  if (keysVars_.waitingForKey != 1) return;
  keysVars_.waitingForKey = 0;
  keysVars_.keyName = KeyDisplayName(key.code);
  if (keysVars_.setLeft == 1) {
    vars_.keyLeft = key.code;
    ShowBinding(Binding::Left, keysVars_.keyName);
  }
  if (keysVars_.setRight == 1) {
    vars_.keyRight = key.code;
    ShowBinding(Binding::Right, keysVars_.keyName);
  }
  if (keysVars_.setDrop == 1) {
    vars_.keyDrop = key.code;
    ShowBinding(Binding::Drop, keysVars_.keyName);
  }
  if (keysVars_.setRotate == 1) {
    vars_.keyRotate = key.code;
    ShowBinding(Binding::Rotate, keysVars_.keyName);
  }
  ClearCaptureFlags();
  if (window_) window_->EnableSetLabels(true);
}

void KeysScreen::RestoreDefaults() {
  vars_.keyLeft = 37;
  ShowBinding(Binding::Left, KeyDisplayName(37));
  vars_.keyRotate = 38;
  ShowBinding(Binding::Rotate, KeyDisplayName(38));
  vars_.keyRight = 39;
  ShowBinding(Binding::Right, KeyDisplayName(39));
  vars_.keyDrop = 40;
  ShowBinding(Binding::Drop, KeyDisplayName(40));
}

void KeysScreen::SaveConfiguration() { WriteKeyBindings(PlayerFilePath(vars_.playerName, ".fini"), vars_); }

void KeysScreen::CloseWindow() {
  if (BindingsShareAKey(vars_)) {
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
  keysVars_.setLeft = keysVars_.setRight = keysVars_.setDrop = keysVars_.setRotate = 0;
}

void KeysScreen::ShowBinding(Binding binding, const std::string& name) {
  if (window_) window_->ShowName(binding, QString::fromStdString(name));
}

} // namespace falbrik
