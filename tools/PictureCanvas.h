// What the picture generators share: an RGBA surface with a few filled shapes, saved as PNG. Shapes overwrite
// what is under them (no blending), so a transparent hole is drawn with a transparent colour.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ht::tools {

struct Rgba {
    Uint8 r, g, b, a = 255;
};

class Canvas {
public:
    Canvas(int w, int h) : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {}
    ~Canvas() { SDL_FreeSurface(surface_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    void Fill(int x, int y, int w, int h, Rgba c) {
        SDL_Rect r{x, y, w, h};
        SDL_FillRect(surface_, &r, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
    }
    void FillAll(Rgba c) { Fill(0, 0, width(), height(), c); }
    void Pixel(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return;
        auto* row = static_cast<Uint32*>(surface_->pixels) + y * (surface_->pitch / 4);
        row[x] = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
    }
    /// Horizontal bands fading from `top` to `bottom`, a cheap vertical gradient.
    void Gradient(int x, int y, int w, int h, Rgba top, Rgba bottom, int bands = 24) {
        for (int i = 0; i < bands; ++i) {
            const double f = bands == 1 ? 0 : double(i) / (bands - 1);
            auto mix = [f](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * f)); };
            const int y0 = y + h * i / bands, y1 = y + h * (i + 1) / bands;
            Fill(x, y0, w, y1 - y0, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)});
        }
    }
    /// A filled ellipse, row by row.
    void Ellipse(int cx, int cy, int rx, int ry, Rgba c) {
        for (int dy = -ry; dy <= ry; ++dy) {
            const double k = 1.0 - double(dy) * dy / (double(ry) * ry);
            const int half = static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, k))));
            Fill(cx - half, cy + dy, 2 * half + 1, 1, c);
        }
    }
    /// A filled polygon (even-odd rule), row by row.
    void Polygon(const std::vector<std::pair<int, int>>& points, Rgba c) {
        if (points.size() < 3) return;
        int top = points[0].second, bottom = top;
        for (const auto& p : points) {
            top = std::min(top, p.second);
            bottom = std::max(bottom, p.second);
        }
        for (int y = top; y <= bottom; ++y) {
            const double sy = y + 0.5;
            std::vector<double> xs;
            for (size_t i = 0; i < points.size(); ++i) {
                const auto [x0, y0] = points[i];
                const auto [x1, y1] = points[(i + 1) % points.size()];
                if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy))
                    xs.push_back(x0 + (sy - y0) * double(x1 - x0) / double(y1 - y0));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const int a = static_cast<int>(std::lround(xs[i])), b = static_cast<int>(std::lround(xs[i + 1]));
                Fill(a, y, b - a, 1, c);
            }
        }
    }
    /// A straight stroke of `thickness` pixels, as a quadrilateral.
    void Line(int x0, int y0, int x1, int y1, int thickness, Rgba c) {
        const double dx = x1 - x0, dy = y1 - y0, len = std::max(1.0, std::hypot(dx, dy));
        const double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
        auto p = [](double x, double y) { return std::pair<int, int>{int(std::lround(x)), int(std::lround(y))}; };
        Polygon({p(x0 + nx, y0 + ny), p(x1 + nx, y1 + ny), p(x1 - nx, y1 - ny), p(x0 - nx, y0 - ny)}, c);
    }
    bool Save(const std::string& file) const {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        return IMG_SavePNG(surface_, file.c_str()) == 0;
    }

private:
    SDL_Surface* surface_;
};

/// A picture to write: its asset path (without ".png"), its size, and what draws it.
struct PictureOutput {
    std::string path;
    int w, h;
    std::function<void(Canvas&)> draw;
};

/// Draws and writes each picture under the content folder, naming each file; false at the first it cannot write.
inline bool WritePictures(const std::string& root, const std::vector<PictureOutput>& pictures) {
    for (const auto& p : pictures) {
        Canvas canvas(p.w, p.h);
        p.draw(canvas);
        const std::string file = root + "/" + p.path + ".png";
        if (!canvas.Save(file)) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), IMG_GetError());
            return false;
        }
        std::printf("%s\n", file.c_str());
    }
    return true;
}

}  // namespace ht::tools
