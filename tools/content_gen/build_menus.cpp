/*
 * Builds three UI templates as JSON trees out of Obj and Comp, with no layout logic at run time
 * beyond the components they name. The small helpers make rectangles, labels, close buttons and
 * rows, and the three public functions nest them from the inside out, since attaching a child
 * stores its JSON as it stands at that moment. Object names double as path segments in the
 * references and click actions, so a renamed object needs the same change in those strings.
 */
#include "tools/content_gen/build_menus.h"

#include <string>

namespace content {
namespace {

// Kinds in menu order, as the rows show them before the game writes their names.
constexpr const char* kRowNames[14] = {
    "Teleport",    "Sniper", "Cannon",     "Machine Gun",    "Howitzer",      "Thunder Gun",      "Laser Gun",
    "Taunt Tower", "Mine",   "Gold Stock", "Titanium Stock", "Titanium Mine", "Shield Generator", "Energy Booster"};
// The row size and gap set both the position of a row and the height of the "Rows" container, so
// the two stay in step when one of these changes.
constexpr double kRowW = 690, kRowH = 100, kRowGap = 12;

Json Rect(const std::string& anchor, double w, double h, double x, double y) {
  return {{"anchor", anchor}, {"size", Vec2(w, h)}, {"pos", Vec2(x, y)}};
}

// A label sits on top of its button here, so raycastTarget is off to leave the pointer to the
// button beneath.
Json Label(const std::string& text, int size, const std::string& align = "left", const std::string& color = "#FFFFFF") {
  return Comp("Text",
              {{"text", text}, {"fontSize", size}, {"align", align}, {"color", color}, {"raycastTarget", false}});
}

// Describes a call as data: the object at `path` gets SetActive with `value`. CloseButton puts it
// in an onClick list.
Json SetActive(const std::string& path, bool value) {
  return {{"ref", path}, {"component", "GameObject"}, {"method", "SetActive"}, {"arg", value}};
}

// `closes` is the path of the object to switch off, and it must match the menu's own name, not
// that of the holder, which stays active so the menu can be shown again.
Obj CloseButton(const std::string& closes) {
  return Obj("CloseButton")
      .Rect(Rect("top-right", 80, 80, -20, -20))
      .Add(Comp("Image", {{"color", "#EC1854"}}))
      .Add(Comp("Button", {{"onClick", Json::array({SetActive(closes, false)})}}))
      .Child(Obj("X").Rect({{"anchor", "stretch"}}).Add(Label("X", 44, "center")));
}

Obj Row(int r) {
  const double x = 40 + (r % 2) * (kRowW + 40);
  const double y = -(r / 2) * (kRowH + kRowGap);
  return Obj("Row" + std::to_string(r))
      .Rect(Rect("top-left", kRowW, kRowH, x, y))
      .Add(Comp("Image", {{"color", "#2E5A7A"}}))
      .Add(Comp("Button"))
      .Child(Obj("Name").Rect(Rect("top-left", 330, 56, 16, -4)).Add(Label(kRowNames[r], 34)))
      .Child(Obj("Count").Rect(Rect("top-right", 120, 56, -16, -4)).Add(Label("0/0", 34, "right")))
      .Child(Obj("Cost").Rect(Rect("bottom-left", 230, 40, 16, 4)).Add(Label("0", 28, "left", "#9FE6FF")))
      .Child(Obj("Exp").Rect(Rect("bottom-left", 200, 40, 256, 4)).Add(Label("", 28, "left", "#F1BC55")))
      .Child(Obj("Time").Rect(Rect("bottom-right", 200, 40, -16, 4)).Add(Label("", 28, "right", "#6DD4A2")))
      .Child(Obj("Reason")
                 .Rect(Rect("bottom-left", kRowW - 32, 40, 16, 4))
                 .Add(Label("", 26, "left", "#F1BC55"))
                 .Inactive());
}

}  // namespace

Json BuildMenuTemplate() {
  Obj rows("Rows");
  // Fourteen rows in two columns make seven lines of 112, so the container is 784 high. A longer
  // name list needs this 7 and the loop bound raised too.
  rows.Rect(Rect("top-stretch", -40, 7 * (kRowH + kRowGap), 0, -120));
  for (int r = 0; r < 14; ++r) rows.Child(Row(r));
  Obj dialog("Dialog");
  dialog.Rect(Rect("center", 1500, 960, 0, 0))
      .Add(Comp("Image", {{"color", "#14263A"}}))
      .Child(Obj("Title").Rect(Rect("top-center", 800, 80, 0, -20)).Add(Label("Build", 52, "center")))
      .Child(CloseButton("BuildMenu"))
      .Child(Obj("CountNote").Rect(Rect("top-left", 560, 44, 40, -38)).Add(Label("", 26, "left", "#B8C7D6")))
      .Child(Obj("TitaniumNote")
                 .Rect(Rect("bottom-center", 1400, 44, 0, 16))
                 .Add(Label("Price in titanium, experience points and build time of the first building", 26, "center",
                            "#B8C7D6"))
                 .Add(Comp("LocalizedText", {{"key", "buildMenuNote"}})))
      .Child(rows);
  Obj menu("BuildMenu");
  menu.Rect({{"anchor", "stretch"}}).Add(Comp("Image", {{"color", "#0A1420C0"}})).Child(dialog).Inactive();
  return Obj("BuildMenuHolder").Rect({{"anchor", "stretch"}}).Child(menu);
}

// The nested parts are finished first and then attached: content to viewport, viewport to view,
// view to dialog, dialog to menu. The references name the same chain starting at "PlaceMenu",
// without the holder.
Json PlaceMenuTemplate() {
  Obj content("Content");
  // The height of 492 is the 380 of a place button plus the padding of 56 above and below, and the
  // scroll view below uses the same 492. The pivot on the left edge makes a change of width extend
  // to the right.
  content.Rect({{"anchor", "middle-left"}, {"size", Vec2(1920, 492)}, {"pos", Vec2(0, 0)}, {"pivot", Vec2(0, 0.5)}})
      .Add(Comp("HorizontalLayoutGroup", {{"padding", {{"left", 60}, {"right", 0}, {"top", 56}, {"bottom", 56}}},
                                          {"spacing", 20},
                                          {"childForceExpandWidth", false},
                                          {"childForceExpandHeight", false}}));
  Obj view("ScrollView");
  view.Rect(Rect("bottom-stretch", -40, 492, 0, 20))
      .Add(Comp("Image", {{"color", "#0E1C2C"}}))
      .Add(Comp("ScrollRect", {{"content", Ref("PlaceMenu/Dialog/ScrollView/Viewport/Content", "RectTransform")},
                               {"viewport", Ref("PlaceMenu/Dialog/ScrollView/Viewport", "RectTransform")},
                               {"horizontal", true},
                               {"vertical", false}}))
      .Child(Obj("Viewport").Rect({{"anchor", "stretch"}}).Add(Comp("RectMask2D")).Child(content));
  // Both buttons start hidden. At 420 wide, the one at x 800 ends at 1220, which leaves 20 before
  // the next at 1240.
  auto wide = [](const std::string& name, const std::string& text, double x) {
    return Obj(name)
        .Rect(Rect("top-left", 420, 80, x, -20))
        .Add(Comp("Image", {{"color", "#6DD4A2"}}))
        .Add(Comp("Button"))
        .Child(Obj("Text").Rect({{"anchor", "stretch"}}).Add(Label(text, 34, "center", "#1E2A38")))
        .Inactive();
  };
  Obj dialog("Dialog");
  dialog.Rect(Rect("bottom-stretch", 0, 640, 0, 0))
      .Add(Comp("Image", {{"color", "#14263A"}}))
      .Child(Obj("Title").Rect(Rect("top-left", 700, 80, 40, -20)).Add(Label("Place your buildings", 48, "left")))
      .Child(wide("PresetBtn", "Use saved layout", 800))
      .Child(wide("RandomBtn", "Place all", 1240))
      .Child(CloseButton("PlaceMenu"))
      .Child(view);
  Obj menu("PlaceMenu");
  menu.Rect({{"anchor", "stretch"}})
      .Add(Comp("Image", {{"color", "#0A1420C0"}}))
      .Add(Comp("MenuPopUpAnimation", {{"rtDialog", Ref("PlaceMenu/Dialog", "RectTransform")}}))
      .Child(dialog)
      .Inactive();
  return Obj("PlaceMenuHolder").Rect({{"anchor", "stretch"}}).Child(menu);
}

// The picture takes the top 236 of the 380 units, while the name reaches up to 130 from the bottom
// and the level to 66, so the three do not overlap. A new height here also has to go into the
// place menu's content and scroll view.
Json PlaceButtonTemplate() {
  // The place-towers tutorial points at the first of these buttons by its tag.
  return Obj("PlaceButton")
      .Tag("PlaceTowerButton")
      .Rect(Rect("top-left", 280, 380, 0, 0))
      .Add(Comp("Image", {{"color", "#2E5A7A"}}))
      .Add(Comp("Button"))
      .Add(Comp("MyEventTrigger"))
      .Add(Comp("CanvasGroup"))
      .Child(Obj("Image")
                 .Rect(Rect("top-center", 220, 220, 0, -16))
                 .Add(Comp("Image", {{"color", "#FFFFFF"}, {"raycastTarget", false}, {"preserveAspect", true}})))
      .Child(Obj("Name").Rect(Rect("bottom-stretch", -16, 60, 0, 70)).Add(Label("", 32, "center")))
      .Child(Obj("Level").Rect(Rect("bottom-stretch", -16, 50, 0, 16)).Add(Label("", 28, "center", "#F1BC55")));
}

}  // namespace content
