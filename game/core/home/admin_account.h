#pragma once
// The home scene's hidden administrator tool. A secret sequence of building selections and then
// the password (the setting "adminPassword") unlock the administrator panel, with its frame-rate
// counter and its controls (the debug console's switch, a grant of free resources), for this
// player: the key-value int "admin" is 1 while unlocked.
//
// - When the scene starts: the panel is shown when "admin" is 1; the password field's end of edit
//   runs CheckValue only.
// - Every frame while the panel is shown: the smoothed frame time deltaTime moves a tenth of the
//   way to the frame's real duration, and fpsText shows "FPS: " and ceil(1 / deltaTime), or
//   nothing while deltaTime is 0.
// - Select (each building the player selects): "Tower 1" counts; "Tower 2" counts once three
//   "Tower 1" are in; any other building starts over. A half is complete at exactly three, so a
//   fourth selection of the same kind spoils it until another building starts over. An incomplete
//   half hides the password field.
// - Admin (a control): shows the password field while the map panel is shown, both halves are
//   complete and "admin" is 0 or 1; otherwise hides it.
// - CheckValue: the right password unlocks (panel shown, green notice "adminAcc") or, when
//   unlocked, locks again (panel hidden); either way the field hides. A wrong one does nothing.
//   The typed text is never logged.
// - CreateConsole (a control of the panel): flips the device preference "ShowDebugConsole",
//   creating the debug console from its template or destroying the object tagged "Console".
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class LanguageManager;
class ModalDialogUI;
class SaveLoadManager;
class WarningText;

class AdminAccount : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<SaveLoadManager> saveLoadManager;
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<engine::GameObject> mapHolderPanel, adminPanel;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<WarningText> warningText;
  engine::TemplateRef consoleTemplate;
  engine::Ref<engine::Text> fpsText;

  float deltaTime = 0;
  int tower1SelectCount = 0, tower2SelectCount = 0;
  bool condition1 = false, condition2 = false;
  int unlocked = 0;

  static void Fields(engine::FieldList<AdminAccount>& f);
  static void Methods(engine::MethodList<AdminAccount>& m);

  void Start() override;
  void Update() override;

  void Select(const std::string& s);
  void Admin();
  void CheckValue(const std::string& password);
  void CreateConsole();

 private:
  void ShowField(bool shown);
};

}  // namespace game
