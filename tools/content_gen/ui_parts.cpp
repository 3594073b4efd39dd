#include "tools/content_gen/ui_parts.h"

namespace content {
namespace {

Json RectOf(const std::string& anchor, double w, double h, double x, double y) {
  return {{"anchor", anchor}, {"size", Vec2(w, h)}, {"pos", Vec2(x, y)}};
}

Obj Label(const std::string& name, Json rect, const std::string& text, int size) {
  return Obj(name)
      .Rect(std::move(rect))
      .Add(Comp(
          "Text",
          {{"text", text}, {"fontSize", size}, {"align", "center"}, {"color", "#FFFFFF"}, {"raycastTarget", false}}));
}

Obj Picture(const std::string& name, Json rect, const std::string& sprite, const std::string& color = "#FFFFFF") {
  return Obj(name)
      .Rect(std::move(rect))
      .Add(Comp("Image", {{"sprite", sprite}, {"color", color}, {"raycastTarget", false}}));
}

Obj HealthBar(const std::string& canvasPath) {
  Obj bar("HealthBar");
  bar.Rect(RectOf("top-center", 160, 16, 0, -4))
      .Add(Comp("Image", {{"color", "#000000A0"}, {"raycastTarget", false}}))
      .Add(Comp("Slider", {{"interactable", false}, {"fillRect", Ref(canvasPath + "/HealthBar/Fill")}, {"value", 1}}))
      .Child(Obj("Fill")
                 .Rect({{"anchor", "stretch"}})
                 .Add(Comp("Image", {{"color", "#FF4478"}, {"raycastTarget", false}})))
      .Inactive();
  return bar;
}

// Keeps the labels of an overlay readable however far the camera is: its scale becomes its
// distance to the camera over `distance` (times the scales above it). The overlays stand upright
// and the cameras look down at 45 degrees, so the distances come from the drawn size at the
// shipped cameras: letters of 18 units at least 14 pixels tall on a 1280 x 720 screen.
Json DistanceScaler(double distance) { return Comp("UiScalerToCamPosition", {{"camInitDistance", distance}}); }

// A building's timer and information, under its canvas of scale 0.02: 16 to 22 pixels.
constexpr double kBuildingLabelDistance = 11;
// The send widgets' counts (20 units) on the widget's own scale: 16 to 20 pixels.
constexpr double kSendWidgetDistance = 560;

Obj WorldCanvas(double height, double w, double h) {
  return Obj("Canvas")
      .At(0, height, 0)
      .Scale(0.02)
      .Rect({{"size", Vec2(w, h)}})
      .Add(Comp("Canvas", {{"renderMode", "WorldSpace"}}))
      // Faces the home camera, whatever way the object turns.
      .Add(Comp("FreezeRotation", {{"setRotationToCamera", Vec(45, 0, 0)}}));
}

}  // namespace

Obj UnitCanvas(double height) { return WorldCanvas(height, 180, 40).Child(HealthBar("Canvas")); }

Obj BuildingCanvas(const OverlayOptions& o) {
  Obj canvas = WorldCanvas(o.height, 220, 160);
  canvas.Child(HealthBar("Canvas"));
  Obj upgrade("UpgradeSlider");
  upgrade.Rect(RectOf("top-center", 190, 24, 0, -26))
      .Add(Comp("Image", {{"color", "#00000090"}, {"raycastTarget", false}}))
      .Child(Obj("Fill")
                 .Rect({{"anchor", "stretch"}})
                 .Add(Comp("Image", {{"color", "#6DD4A2"},
                                     {"imageType", "Filled"},
                                     {"fillMethod", "Horizontal"},
                                     {"fillAmount", 0},
                                     {"raycastTarget", false}})))
      .Child(Label("TimeLeft", {{"anchor", "stretch"}}, "", 18))
      .Add(DistanceScaler(kBuildingLabelDistance))
      .Inactive();
  if (o.upgradePicture) upgrade.Child(Picture("Picture", RectOf("middle-left", 30, 30, -36, 0), ""));
  canvas.Child(upgrade);
  Obj state("State");
  state.Rect(RectOf("bottom-center", 220, 84, 0, 0))
      .Add(Comp("Image", {{"color", "#1E2A38D0"}, {"raycastTarget", false}}))
      .Child(Label("Name", RectOf("top-center", 210, 26, 0, -2), "", 20))
      .Child(Label("Health", RectOf("top-center", 210, 24, 0, -30), "", 18))
      .Child(Label("Damage", RectOf("top-center", 210, 24, 0, -56), "", 18))
      .Add(DistanceScaler(kBuildingLabelDistance))
      .Inactive();
  canvas.Child(state);
  canvas.Child(Picture("PossibleUpgrade", RectOf("top-right", 30, 30, 0, 0), "possible_upgrade", "#6DD4A2").Inactive());
  if (o.collectIcon)
    canvas.Child(Picture("Collect", RectOf("middle-center", 56, 56, 0, 30), o.collectSprite)
                     .Add(Comp("CanvasGroup", {{"alpha", 0}, {"blocksRaycasts", false}}))
                     .Inactive());
  return canvas;
}

Json BuildingUiComponent(const OverlayOptions& o, int rangeCount) {
  Json c = Comp("BuildingUI", {{"upgSlider", Ref("Canvas/UpgradeSlider")},
                               {"upgSliderFillImg", Ref("Canvas/UpgradeSlider/Fill", "Image")},
                               {"upgSliderTimeLeft", Ref("Canvas/UpgradeSlider/TimeLeft", "Text")},
                               {"buildingState", Ref("Canvas/State")},
                               {"buildingName", Ref("Canvas/State/Name", "Text")},
                               {"buildingHealth", Ref("Canvas/State/Health", "Text")},
                               {"buildingDamage", Ref("Canvas/State/Damage", "Text")},
                               {"ranges", rangeCount > 0 ? RefRange("RangeViews/View", 1, rangeCount) : Json::array()},
                               {"possibleUpgImage", Ref("Canvas/PossibleUpgrade", "Image")},
                               {"isUsingCollectImg", o.collectIcon}});
  if (o.collectIcon) c["collectImage"] = Ref("Canvas/Collect");
  return c;
}

Json SendWarrObjTemplate() {
  // Six buttons (four troops, the drone, the hero), each with its count; hidden until the attack
  // starts. "Buttons" is the grid that a path may stack vertically.
  Obj buttons("Buttons");
  buttons.Rect(RectOf("middle-center", 420, 70, 0, 0))
      .Add(Comp("GridLayoutGroup", {{"cellSize", Vec2(64, 64)}, {"spacing", Vec2(6, 6)}}));
  const char* sprites[] = {"send_robot", "send_scorpspider", "send_tank", "send_heavy", "send_dron", "send_hero"};
  for (int i = 0; i < 6; ++i) {
    std::string name = i < 5 ? "SendTroop" + std::to_string(i + 1) : "SendHero";
    buttons.Child(Obj(name)
                      .Rect(RectOf("middle-center", 64, 64, 0, 0))
                      .Add(Comp("Image", {{"sprite", sprites[i]}}))
                      .Add(Comp("Button"))
                      .Child(Label("Count", RectOf("bottom-right", 34, 26, 0, 0), "0", 20))
                      .Inactive());
  }
  // Large enough to read and tap at the battle camera's distance, and kept so as the camera
  // moves.
  Obj root("SendWarrObj");
  root.Scale(0.05)
      .Rect({{"size", Vec2(420, 90)}})
      .Add(Comp("Canvas", {{"renderMode", "WorldSpace"}}))
      .Add(Comp("FreezeRotation", {{"setRotationToCamera", Vec(45, 0, 0)}}))
      .Add(Comp("SendWarrObj", {{"sendTroopBtn1", Ref("Buttons/SendTroop1", "Button")},
                                {"sendTroopBtn2", Ref("Buttons/SendTroop2", "Button")},
                                {"sendTroopBtn3", Ref("Buttons/SendTroop3", "Button")},
                                {"sendTroopBtn4", Ref("Buttons/SendTroop4", "Button")},
                                {"sendTroopBtn5", Ref("Buttons/SendTroop5", "Button")},
                                {"sendHero", Ref("Buttons/SendHero", "Button")},
                                {"sendTroopBtn1Text", Ref("Buttons/SendTroop1/Count", "Text")},
                                {"sendTroopBtn2Text", Ref("Buttons/SendTroop2/Count", "Text")},
                                {"sendTroopBtn3Text", Ref("Buttons/SendTroop3/Count", "Text")},
                                {"sendTroopBtn4Text", Ref("Buttons/SendTroop4/Count", "Text")},
                                {"sendTroopBtn5Text", Ref("Buttons/SendTroop5/Count", "Text")},
                                {"sendHeroText", Ref("Buttons/SendHero/Count", "Text")},
                                {"sendHeroImg", Ref("Buttons/SendHero", "Image")}}))
      .Add(DistanceScaler(kSendWidgetDistance))
      .Child(buttons);
  return root;
}

}  // namespace content
