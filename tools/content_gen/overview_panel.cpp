/*
 * Builds the UI tree of the overview dialog as JSON, laid out from the top down with fixed
 * offsets. The dialog is filled first: caption rows, then a strip of five unit columns, then the
 * strategy text, with the value labels left blank. The panel around it then gets a component whose
 * references point at those labels by path, so an object's name and the path that names it must
 * change together. The finished panel goes, inactive, into a holder, which is what the caller
 * receives.
 */
#include "tools/content_gen/overview_panel.h"

#include <string>

namespace content {
namespace {

// Rows step down by kRowH from y = -130; fractional rows such as 4.4 open a gap between sections.
constexpr double kDialogW = 1300, kRowH = 70;

Json Rect(const std::string& anchor, double w, double h, double x, double y) {
  return {{"anchor", anchor}, {"size", Vec2(w, h)}, {"pos", Vec2(x, y)}};
}

// The labels made without a text start empty; they are the ones the OverviewPanelUI references
// point at.
Json Label(int size, const std::string& align, const std::string& color, const std::string& text = "") {
  return Comp("Text",
              {{"text", text}, {"fontSize", size}, {"align", align}, {"color", color}, {"raycastTarget", false}});
}

// A caption on the left and its value on the right, on row `row` below the title.
void CaptionRow(Obj& dialog, const std::string& name, const std::string& caption, int row) {
  // Caption and value share this y, so they line up; row 3 lands at -130 - 3 * 70 = -340.
  const double y = -130 - row * kRowH;
  // The bare name goes to the value label below, because the references look that one up; the
  // caption takes the "Title" suffix.
  dialog.Child(Obj(name + "Title").Rect(Rect("top-left", 820, 60, 60, y)).Add(Label(34, "left", "#B8C7D6", caption)));
  dialog.Child(Obj(name).Rect(Rect("top-right", 360, 60, -60, y)).Add(Label(38, "right", "#FFFFFF")));
}

// k counts from 0 and the names from 1: k = 4 makes "Kind5" at x = 40 + 4 * 240 = 1000, and its
// width of 220 ends at 1220, inside the dialog's 1300. Level takes 10 to 54 above the bottom edge
// and Count starts at 58, so the two lines stay apart.
Obj KindColumn(int k, const char* sprite) {
  return Obj("Kind" + std::to_string(k + 1))
      .Rect(Rect("top-left", 220, 230, 40 + k * 240, 0))
      .Add(Comp("Image", {{"color", "#2E5A7A"}, {"raycastTarget", false}}))
      .Child(Obj("Icon")
                 .Rect(Rect("top-center", 110, 110, 0, -12))
                 .Add(Comp("Image", {{"sprite", sprite}, {"raycastTarget", false}, {"preserveAspect", true}})))
      .Child(Obj("Count").Rect(Rect("bottom-stretch", -16, 50, 0, 58)).Add(Label(36, "center", "#FFFFFF")))
      .Child(Obj("Level").Rect(Rect("bottom-stretch", -16, 44, 0, 10)).Add(Label(28, "center", "#F1BC55")));
}

}  // namespace

Json OverviewPanelTemplate() {
  Obj dialog("Dialog");
  dialog.Rect(Rect("center", kDialogW, 960, 0, 0))
      .Add(Comp("Image", {{"color", "#14263A"}}))
      .Child(Obj("Title").Rect(Rect("top-center", 800, 80, 0, -24)).Add(Label(52, "center", "#FFFFFF", "Overview")))
      .Child(Obj("CloseButton")
                 .Rect(Rect("top-right", 80, 80, -20, -20))
                 .Add(Comp("Image", {{"color", "#EC1854"}}))
                 .Add(Comp("Button", {{"onClick", Json::array({{{"ref", "OverviewPanel"},
                                                                {"component", "GameObject"},
                                                                {"method", "SetActive"},
                                                                {"arg", false}}})}}))
                 .Child(Obj("X").Rect({{"anchor", "stretch"}}).Add(Label(44, "center", "#FFFFFF", "X"))));
  CaptionRow(dialog, "TerrInvPerc", "Chance to lose a territory", 0);
  CaptionRow(dialog, "TerrInvTime", "Next territory check in", 1);
  CaptionRow(dialog, "BaseInvPerc", "Chance of an attack on your home base", 2);
  CaptionRow(dialog, "BaseInvTime", "Next attack check in", 3);
  // Row 4.4 gives y = -438, 28 lower than a plain row 4 would be, which sets the troop section
  // apart from the captions.
  dialog.Child(Obj("AttackGroupTitle")
                   .Rect(Rect("top-left", 820, 60, 60, -130 - 4.4 * kRowH))
                   .Add(Label(34, "left", "#B8C7D6", "Attacking group")));
  Obj troops("Troops");
  // The strip starts at y = -501 and is 230 high, so it ends at -731, and the strategy title at
  // -501 - 250 = -751 leaves 20 between them. A new height here has to be carried into the 250 and
  // 306 below.
  troops.Rect(Rect("top-left", kDialogW, 230, 0, -130 - 5.3 * kRowH));
  // The order is tied to the references below: the first four sprites belong to the warr1 to warr4
  // texts, and the fifth, Kind5, to the dron texts.
  const char* sprites[] = {"send_robot", "send_scorpspider", "send_tank", "send_heavy", "send_dron"};
  for (int k = 0; k < 5; ++k) troops.Child(KindColumn(k, sprites[k]));
  dialog.Child(troops)
      .Child(Obj("StrategyTitle")
                 .Rect(Rect("top-left", 820, 56, 60, -130 - 5.3 * kRowH - 250))
                 .Add(Label(34, "left", "#B8C7D6", "Strategy")))
      .Child(Obj("Strategy")
                 .Rect(Rect("top-left", kDialogW - 120, 110, 60, -130 - 5.3 * kRowH - 306))
                 .Add(Label(32, "left", "#FFFFFF")));

  // Paths start at the panel and not at the holder, and lead through "Dialog", so moving a label
  // to another parent means changing its path here.
  auto text = [](const std::string& path) { return Ref("OverviewPanel/Dialog/" + path, "Text"); };
  Obj panel("OverviewPanel");
  panel.Rect({{"anchor", "stretch"}})
      .Add(Comp("Image", {{"color", "#0A1420C0"}}))
      .Add(Comp("OverviewPanelUI", {{"terrInvPercText", text("TerrInvPerc")},
                                    {"terrInvTimeText", text("TerrInvTime")},
                                    {"baseInvPercText", text("BaseInvPerc")},
                                    {"baseInvTimeText", text("BaseInvTime")},
                                    {"warr1CountText", text("Troops/Kind1/Count")},
                                    {"warr2CountText", text("Troops/Kind2/Count")},
                                    {"warr3CountText", text("Troops/Kind3/Count")},
                                    {"warr4CountText", text("Troops/Kind4/Count")},
                                    {"dronCountText", text("Troops/Kind5/Count")},
                                    {"warr1LvlText", text("Troops/Kind1/Level")},
                                    {"warr2LvlText", text("Troops/Kind2/Level")},
                                    {"warr3LvlText", text("Troops/Kind3/Level")},
                                    {"warr4LvlText", text("Troops/Kind4/Level")},
                                    {"dronLvlText", text("Troops/Kind5/Level")},
                                    {"strategy", text("Strategy")}}))
      .Add(Comp("OverviewManager", {{"overviewPanelUI", Ref("OverviewPanel", "OverviewPanelUI")}}))
      .Child(dialog)
      .Inactive();
  return Obj("OverviewHolder").Rect({{"anchor", "stretch"}}).Child(panel);
}

}  // namespace content
