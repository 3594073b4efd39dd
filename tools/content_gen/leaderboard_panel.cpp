/*
 * Builds two UI templates as JSON out of nested objects, each with a rectangle, components and
 * children. Small helpers make the repeated pieces: Row fills List, Caption labels the buttons and
 * titles, and the two public functions assemble them. Components point at other objects by name
 * path from the template's root, so renaming or moving an object means changing the matching Ref
 * as well.
 */
#include "tools/content_gen/leaderboard_panel.h"

#include <string>

namespace content {
namespace {

// Rows leave a gap of 10. Five fill the view exactly, as the fifth starts at 360 and ends at 440;
// fifteen make 1350 of content, which leaves 910 to scroll.
constexpr double kRowStep = 90, kRowHeight = 80, kViewHeight = 440, kListWidth = 1000;

Json Rect(const std::string& anchor, double w, double h, double x, double y) {
  return {{"anchor", anchor}, {"size", Vec2(w, h)}, {"pos", Vec2(x, y)}};
}

// Labels do not take the pointer, so they leave it to the button or list they lie on.
Json Label(const std::string& text, int size, const std::string& align = "left", const std::string& color = "#FFFFFF") {
  return Comp("Text",
              {{"text", text}, {"fontSize", size}, {"align", align}, {"color", color}, {"raycastTarget", false}});
}

// The English text and the localization key sit on the same object, so both concern the one label.
Obj Caption(const std::string& name, const std::string& english, const std::string& key, Json rect, int size) {
  return Obj(name).Rect(std::move(rect)).Add(Label(english, size, "center")).Add(Comp("LocalizedText", {{"key", key}}));
}

// Rows go downward as y falls: row 3 sits at -270. Each column starts at or after the end of the
// one before, as with the name at 130 to 460 and the experience at 470, and the last ends at 980
// of 1000. Rows start inactive with empty labels.
Obj Row(int r) {
  return Obj("Row" + std::to_string(r))
      .Rect(Rect("top-left", kListWidth, kRowHeight, 0, -r * kRowStep))
      .Add(Comp("Image", {{"imageType", "Sliced"}, {"sprite", "row_panel_grey"}, {"raycastTarget", false}}))
      .Child(Obj("PositionText").Rect(Rect("middle-left", 110, 70, 16, 0)).Add(Label("", 32)))
      .Child(Obj("InGameName").Rect(Rect("middle-left", 330, 70, 130, 0)).Add(Label("", 32)))
      .Child(Obj("ExpText").Rect(Rect("middle-left", 220, 70, 470, 0)).Add(Label("", 30, "left", "#F1BC55")))
      .Child(Obj("NumOfPoints").Rect(Rect("middle-left", 140, 70, 700, 0)).Add(Label("", 32, "right", "#9FE6FF")))
      .Child(Obj("NumOfColonies").Rect(Rect("middle-left", 130, 70, 850, 0)).Add(Label("", 32, "right", "#D253C6")))
      .Inactive();
}

// The name serves both as the object's name and in the paths of its Refs, which hold only while
// the list is a direct child of "Dialog".
Obj List(const std::string& name) {
  const std::string path = "Dialog/" + name;
  Obj content("Content");
  // The height counts a full step for every row, so the last one keeps its gap of 10 below it.
  content.Rect({{"anchor", "top-left"},
                {"size", Vec2(kListWidth, kLeaderboardRows * kRowStep)},
                {"pos", Vec2(0, 0)},
                {"pivot", Vec2(0, 1)}});
  for (int r = 0; r < kLeaderboardRows; ++r) content.Child(Row(r));
  return Obj(name)
      .Rect(Rect("top-center", kListWidth, kViewHeight, 0, -200))
      .Add(Comp("Image", {{"color", "#0E1C2C"}}))
      .Add(Comp("ScrollRect", {{"content", Ref(path + "/Viewport/Content", "RectTransform")},
                               {"viewport", Ref(path + "/Viewport", "RectTransform")},
                               {"horizontal", false},
                               {"vertical", true}}))
      // The game sets the content's local position: (0, 0) puts its top-left corner on the view's.
      .Child(
          Obj("Viewport").Rect({{"anchor", "stretch"}, {"pivot", Vec2(0, 1)}}).Add(Comp("RectMask2D")).Child(content));
}

// The callers place the two buttons 400 apart; at a width of 360 that leaves 40 between them.
Obj ListButton(const std::string& name, const std::string& english, const std::string& key, double x) {
  return Obj(name)
      .Rect(Rect("top-center", 360, 70, x, -110))
      .Add(Comp("Image", {{"imageType", "Sliced"}, {"sprite", "button_purple"}}))
      .Add(Comp("Button"))
      .Child(Caption("Text", english, key, {{"anchor", "stretch"}}, 32));
}

}  // namespace

// Both lists take the same place in the dialog, so just one may be active at a time; "Current" is
// the one shown at first.
Json LeaderboardPanelTemplate() {
  Obj dialog("Dialog");
  dialog.Rect(Rect("center", 1100, 700, 0, 0))
      .Add(Comp("Image", {{"imageType", "Sliced"}, {"sprite", "dialog_panel"}}))
      .Child(Caption("Title", "Leaderboard", "leaderboardPanTit", Rect("top-stretch", -120, 70, 0, -24), 44))
      .Child(Obj("CloseBtn")
                 .Rect(Rect("top-right", 80, 80, -20, -20))
                 .Add(Comp("Image", {{"sprite", "button_close"}}))
                 .Add(Comp("Button")))
      .Child(ListButton("CurrentBtn", "My position", "leaderboardPanCurrPosBtn", -200))
      .Child(ListButton("TopBtn", "Top players", "leaderboardPanTopPlayersBtn", 200))
      .Child(List("Current"))
      .Child(List("Top").Inactive());
  return Obj("LeaderboardPanel")
      .Rect({{"anchor", "stretch"}})
      .Add(Comp("Image", {{"color", Json::array({0, 0, 0, 0.6})}}))
      .Child(dialog)
      .Inactive();
}

Json LeaderboardStatsTemplate() {
  // The object's name is also the first part of the Ref path to its "Value" label, so it must
  // match the paths given to LeaderBoardStatsUI below.
  auto stat = [](const std::string& name, const std::string& english, const std::string& key, double x) {
    return Obj(name)
        .Rect(Rect("middle-left", 150, 80, x, 0))
        .Child(Caption("Caption", english, key, Rect("top-stretch", 0, 30, 0, 0), 22))
        .Child(Obj("Value").Rect(Rect("bottom-stretch", 0, 46, 0, 0)).Add(Label("", 34, "center", "#F1BC55")));
  };
  // The two stats are 150 wide and start at 10 and 160, so they touch without overlapping and end
  // at 310 of the button's 320.
  return Obj("LeaderboardStatsBtn")
      .Rect(Rect("top-right", 320, 90, -24, -236))
      .Add(Comp("Image", {{"imageType", "Sliced"}, {"sprite", "button_purple"}}))
      .Add(Comp("Button"))
      .Add(Comp("LeaderBoardStatsUI",
                {{"pointsText", Ref("Points/Value", "Text")}, {"possitionText", Ref("Position/Value", "Text")}}))
      .Child(stat("Points", "Points", "leaderboardPointsUI", 10))
      .Child(stat("Position", "Position", "leaderboardPositionUI", 160))
      .Inactive();
}

}  // namespace content
