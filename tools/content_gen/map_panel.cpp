#include "tools/content_gen/map_panel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/content_gen/picture.h"

#include "tools/content_gen/builder.h"
#include "tools/content_gen/regions.h"

namespace content {
namespace {

// The panel in canvas units (the home canvas is 1920 x 1080): a title strip over the picture,
// the regions side by side, two columns of six territories each.
constexpr double kPictureW = 1600, kPictureH = 840, kButtonW = 140, kButtonH = 118;
constexpr int kColumns = 2;
constexpr int kEventBase = 4;
// The picture is drawn at half the panel's size; it is stretched over the panel.
constexpr int kPixelW = 800, kPixelH = 420;

struct Rgb {
  unsigned char r, g, b;
};

Rgb ParseHex(const std::string& hex) {
  if (hex.size() < 7 || hex[0] != '#') throw std::runtime_error("bad colour " + hex);
  auto part = [&](int at) { return (unsigned char)std::stoi(hex.substr(size_t(at), 2), nullptr, 16); };
  return {part(1), part(3), part(5)};
}

Rgb Shade(Rgb c, double f) {
  auto s = [&](unsigned char v) { return (unsigned char)std::clamp(v * f, 0.0, 255.0); };
  return {s(c.r), s(c.g), s(c.b)};
}

// The regions in the order they first appear among the territories.
std::vector<std::string> RegionOrder(const std::vector<std::string>& regionIds) {
  std::vector<std::string> order;
  for (const std::string& id : regionIds)
    if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
  return order;
}

std::string PriceText(long long price) {
  std::string digits = std::to_string(price), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

Json Rect(const std::string& anchor, double w, double h, double x, double y) {
  return {{"anchor", anchor}, {"size", Vec2(w, h)}, {"pos", Vec2(x, y)}};
}

// The home scene's labels write each region's caption from its language key; the data holds the
// key's English text.
std::string RegionCaption(const std::string& title) {
  if (title == "Grass") return "Grasslands";
  if (title == "Cliff") return "Cliffs";
  if (title == "Snow") return "Frozen North";
  if (title == "Lava") return "Lava Fields";
  return title;
}

Json Label(const std::string& text, int size, const std::string& color = "#FFFFFF") {
  return Comp("Text",
              {{"text", text}, {"fontSize", size}, {"align", "center"}, {"color", color}, {"raycastTarget", false}});
}

Obj TerritoryButton(int n, double x, double y, long long price) {
  Obj button("Territory" + std::to_string(n));
  button.Rect(Rect("top-left", kButtonW, kButtonH, x, y))
      .Add(Comp("Image", {{"color", "#F1BC55"}}))
      .Add(Comp("Button"))
      .Child(Obj("Number").Rect(Rect("top-left", 44, 30, 4, -2)).Add(Label(std::to_string(n + 1), 22, "#1E2A38")))
      .Child(Obj("Castle")
                 .Rect(Rect("center", 52, 52, 0, 8))
                 .Add(Comp("Image", {{"sprite", "map_castle"}, {"raycastTarget", false}})))
      .Child(Obj("Flag")
                 .Rect(Rect("center", 52, 52, 0, 8))
                 .Add(Comp("Image", {{"sprite", "map_flag"}, {"raycastTarget", false}}))
                 .Inactive())
      .Child(Obj("Home")
                 .Rect(Rect("center", 52, 52, 0, 8))
                 .Add(Comp("Image", {{"sprite", "map_home"}, {"raycastTarget", false}}))
                 .Inactive())
      .Child(Obj("Exclamation")
                 .Rect(Rect("top-right", 40, 40, -4, -4))
                 .Add(Comp("Image", {{"sprite", "map_exclamation"}, {"raycastTarget", false}}))
                 .Inactive())
      .Child(n == kEventBase
                 // The event base's window writes two lines here, where its castle would stand.
                 ? Obj("Price").Rect(Rect("bottom-stretch", -8, 60, 0, 2)).Add(Label(PriceText(price), 20, "#1E2A38"))
                 : Obj("Price").Rect(Rect("bottom-stretch", -8, 34, 0, 4)).Add(Label(PriceText(price), 26, "#1E2A38")));
  // The event base carries its caption; the home scene writes it from "mapEventText".
  if (n == kEventBase)
    button.Child(Obj("EventLabel").Rect(Rect("top-right", 96, 28, -2, -2)).Add(Label("Event base", 17, "#1E2A38")));
  return button;
}

}  // namespace

std::string MapPicturePng(const std::vector<std::string>& regionIds) {
  const std::vector<std::string> order = RegionOrder(regionIds);
  std::vector<unsigned char> pixels(size_t(kPixelW) * kPixelH * 3);
  const double band = double(kPixelW) / double(order.size());
  for (int y = 0; y < kPixelH; ++y)
    for (int x = 0; x < kPixelW; ++x) {
      // Wavy borders between the regions, so the picture reads as a map and not as stripes.
      const double wave = 9 * std::sin(y * 0.045) + 4 * std::sin(y * 0.13 + 1.7);
      const int region = std::clamp(int((x + wave) / band), 0, int(order.size()) - 1);
      const RegionLook& look = RegionById(order[size_t(region)]);
      Rgb c = ParseHex(look.groundLow);
      const double edge = std::fmod(x + wave + band, band);
      if (region > 0 && edge < 3) c = ParseHex(look.groundSteep);
      // Gentle relief shading, the same for every run.
      c = Shade(c, 0.9 + 0.1 * std::sin(x * 0.07 + region) * std::cos(y * 0.05));
      unsigned char* p = &pixels[(size_t(y) * kPixelW + size_t(x)) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  return EncodePng(kPixelW, kPixelH, 3, pixels.data());
}

Json MapPanelTemplate(const std::vector<std::string>& regionIds, const std::vector<long long>& prices) {
  const std::vector<std::string> order = RegionOrder(regionIds);
  const double band = kPictureW / double(order.size());
  Obj picture("Picture");
  picture.Rect(Rect("bottom-center", kPictureW, kPictureH, 0, 20))
      .Add(Comp("Image", {{"sprite", "MapPicture"}, {"raycastTarget", false}}));
  std::vector<int> placed(order.size(), 0);
  for (size_t n = 0; n < regionIds.size(); ++n) {
    const int region = int(std::find(order.begin(), order.end(), regionIds[n]) - order.begin());
    const int k = placed[size_t(region)]++;
    const double cellW = band / kColumns, cellH = (kPictureH - 60) / 6.0;
    const double x = region * band + (k % kColumns) * cellW + (cellW - kButtonW) / 2;
    const double y = -60 - (k / kColumns) * cellH - (cellH - kButtonH) / 2;
    picture.Child(TerritoryButton(int(n), x, y, n < prices.size() ? prices[n] : 0));
  }
  for (size_t r = 0; r < order.size(); ++r)
    picture.Child(Obj("Region" + RegionById(order[r]).title)
                      .Rect(Rect("top-left", band, 56, double(r) * band, 0))
                      .Add(Label(RegionCaption(RegionById(order[r]).title), 36)));
  Obj panel("MapPanel");
  panel.Rect({{"anchor", "stretch"}})
      .Add(Comp("Image", {{"color", "#0A1420E0"}}))
      .Child(Obj("Title")
                 .Rect(Rect("top-center", 800, 70, 0, -50))
                 .Add(Label("Campaign map", 48))
                 .Add(Comp("LocalizedText", {{"key", "mapTit"}})))
      .Child(picture)
      .Child(Obj("CloseButton")
                 .Rect(Rect("top-right", 90, 90, -40, -40))
                 .Add(Comp("Image", {{"color", "#EC1854"}}))
                 .Add(Comp("Button", {{"onClick", Json::array({{{"ref", "MapPanel"},
                                                                {"component", "GameObject"},
                                                                {"method", "SetActive"},
                                                                {"arg", false}}})}}))
                 .Child(Obj("X").Rect({{"anchor", "stretch"}}).Add(Label("X", 48))))
      .Inactive();
  // A holder that is always active, so the panel's own buttons can name it from the template.
  return Obj("MapHolder").Rect({{"anchor", "stretch"}}).Child(panel);
}

}  // namespace content
