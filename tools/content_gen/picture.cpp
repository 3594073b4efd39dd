/*
 * Writes pixel buffers as PNG bytes in memory and draws SVG text into such buffers. Drawing runs
 * in a fixed order: parse the SVG, apply the stylesheet, render through cairo, then convert
 * cairo's pixels to the layout the encoder takes. The C objects sit in unique_ptrs with their own
 * deleters, so an exception at a later step still releases them.
 */
#include "tools/content_gen/picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// A third-party single-file library, compiled here; it comes in as a system header.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace content {
namespace {

// An RsvgHandle is a GObject, so it is released by dropping a reference and not with delete.
struct HandleFree {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Takes ownership of the error: the text is copied before the error is freed, so the pointer must
// not be used afterwards. A null error gives "unknown error".
std::string TakeMessage(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

std::string EncodePng(int width, int height, int channels, const unsigned char* pixels) {
  std::string out;
  // The callback appends to the string passed as context, so the output may come in one piece or
  // several. The last argument is the row stride: the caller's rows must be packed without
  // padding.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
      },
      &out, width, height, channels, pixels, width * channels);
  return out;
}

std::string RasterisedPng(const std::string& svg, const std::string& stylesheet, int width, int height,
                          const std::string& sourceName) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleFree> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &error));
  if (!handle) throw std::runtime_error(sourceName + ": " + TakeMessage(error));
  if (!stylesheet.empty() &&
      !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(stylesheet.data()),
                                  gsize(stylesheet.size()), &error))
    throw std::runtime_error(sourceName + ": " + TakeMessage(error));

  std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, double(width), double(height)};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error))
    throw std::runtime_error(sourceName + ": " + TakeMessage(error));
  // Pending drawing has to reach the surface's memory before the pixels are read directly.
  cairo_surface_flush(surface.get());

  // Cairo keeps premultiplied native-endian ARGB; the PNG wants straight RGBA.
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Cairo may pad its rows, so a row is found by the stride and not by width * 4.
  const int stride = cairo_image_surface_get_stride(surface.get());
  std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)) + x;
      // Reading the pixel as one 32-bit value makes the shifts below work on either byte order.
      const uint32_t argb = *p;
      const unsigned a = argb >> 24;
      // Undoes the premultiplication, rounding to nearest: a = 128 and c = 64 give (64 * 255 + 64)
      // / 128 = 128. A fully transparent pixel becomes 0, which also avoids a division by zero.
      auto straight = [a](unsigned c) { return (unsigned char)(a ? (c * 255 + a / 2) / a : 0); };
      unsigned char* out = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      out[0] = straight((argb >> 16) & 0xFF);
      out[1] = straight((argb >> 8) & 0xFF);
      out[2] = straight(argb & 0xFF);
      out[3] = (unsigned char)a;
    }
  return EncodePng(width, height, 4, rgba.data());
}

}  // namespace content
