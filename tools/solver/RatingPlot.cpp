/*
 * Paints a chart of level ratings on a sketch and writes it out as a PNG. Save rejects an empty
 * list, creates the sketch, wraps it in a Canvas and hands both to Draw. Draw first walks the
 * levels to gather each chapter's range, its mean and the highest rating, because the scales
 * depend on them, and then paints from back to front: background, chapter bands, grid, data, axes,
 * legend. Shapes take the colour set last on the sketch, so SetColour has to come before them,
 * while text brings its own colour.
 */
#include "tools/solver/RatingPlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/WindowModule.h"

namespace {

// The margins leave a plot area of 1600 - 100 - 40 = 1460 by 820 - 90 - 120 = 610; the bottom
// margin holds the chapter captions and the axis title.
constexpr int WIDTH = 1600, HEIGHT = 820, LEFT = 100, RIGHT = 40, TOP = 90, BOTTOM = 120;

using Colour = platform::Sketch::Colour;

// Colours that stay apart for colour-blind eyes too; chapters take them in turn.
constexpr Colour PALETTE[] = {{120, 120, 120}, {230, 159, 0}, {86, 180, 233}, {0, 158, 115},
                              {213, 94, 0},    {0, 114, 178}, {204, 121, 167}};
constexpr Colour INK = {40, 40, 40}, GRID = {222, 222, 214};

// The chart's shapes, made of the sketch's lines and points.
class Canvas {
public:
    explicit Canvas(platform::Sketch& sketch) : mSketch(sketch) {}

    void SetColour(Colour c, uint8_t alpha = 255) { mSketch.SetColour(c, alpha); }
    void Rect(int x, int y, int w, int h) { mSketch.FillRect(x, y, w, h); }
    // Thickness comes from parallel lines side by side, shifted in x for steep lines and in y for
    // flat ones, so the stroke keeps its width in either direction. Thickness 2 gives shifts -1
    // and 0, thickness 3 gives -1, 0 and 1.
    void Line(float x1, float y1, float x2, float y2, int thickness) {
        for (int d = -(thickness / 2); d < thickness - thickness / 2; ++d) {
            const bool steep = std::fabs(y2 - y1) > std::fabs(x2 - x1);
            const float dx = steep ? static_cast<float>(d) : 0, dy = steep ? 0 : static_cast<float>(d);
            mSketch.DrawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
        }
    }
    // Fills the disc with one horizontal chord per row. Radius 4.5 gives rows -4 to 4, and the
    // outermost chord reaches about 2.06 to each side of the centre.
    void Disc(float cx, float cy, float radius) {
        for (int dy = static_cast<int>(-radius); dy <= static_cast<int>(radius); ++dy) {
            const float half = std::sqrt(std::max(0.f, radius * radius - static_cast<float>(dy * dy)));
            mSketch.DrawLine(cx - half, cy + static_cast<float>(dy), cx + half, cy + static_cast<float>(dy));
        }
    }
    // Plots the band from radius - width to radius point by point. At radius 9 an angle step of
    // 0.02 moves 0.18 along the arc, and the radius grows by 0.5, so the points lie close enough
    // to leave no gaps.
    void Ring(float cx, float cy, float radius, float width) {
        for (float a = 0; a < 6.2832f; a += 0.02f)
            for (float r = radius - width; r <= radius; r += 0.5f)
                mSketch.DrawPoint(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // Text with its anchor at (x, y): ax, ay 0 left/top, 0.5 centre, 1 right/bottom.
    void Text(const std::string& text, int size, bool bold, Colour c, float x, float y, float ax, float ay,
              double angle = 0) {
        mSketch.Text(text, size, bold, c, x, y, ax, ay, angle);
    }

private:
    platform::Sketch& mSketch;
};

// A chapter is the index range from first up to first + count. The mean field holds the plain sum
// of ratings until Draw divides it.
struct Chapter {
    size_t first = 0, count = 0;
    double mean = 0;
};

// Needs at least one level, since the slot width divides by their number, and the levels of a
// chapter must stand next to each other, since a chapter is drawn as one unbroken range.
void Draw(Canvas& c, const std::vector<CatalogueRating::Level>& levels) {
    std::map<int, Chapter> chapters;
    // Starting at 10 keeps yMax at 10 or more, so Y never divides by zero even when every rating
    // is zero or below.
    double top = 10;
    for (size_t i = 0; i < levels.size(); ++i) {
        Chapter& ch = chapters[levels[i].chapter];
        if (ch.count++ == 0) ch.first = i;
        ch.mean += levels[i].rating.rating;
        top = std::max(top, levels[i].rating.rating);
    }
    for (auto& [id, ch] : chapters) ch.mean /= static_cast<double>(ch.count);
    // Rounds up to a full ten so the top grid line closes the scale: a highest rating of 43.2
    // gives 50, while exactly 40 stays 40 and touches the top edge.
    const double yMax = std::ceil(top / 10) * 10;
    const float plotW = WIDTH - LEFT - RIGHT, plotH = HEIGHT - TOP - BOTTOM;
    const float step = plotW / static_cast<float>(levels.size());
    // Each level sits in the middle of its slot. With 73 levels a slot is 20 wide and the first
    // point lands at x = 110.
    auto X = [&](size_t i) { return LEFT + step * (static_cast<float>(i) + 0.5f); };
    // Screen y grows downwards, hence the 1 minus: rating 0 falls on 700 and yMax on 90. Negative
    // ratings are held on the base line.
    auto Y = [&](double r) { return TOP + plotH * static_cast<float>(1 - std::max(0.0, r) / yMax); };

    c.SetColour({252, 250, 244});
    c.Rect(0, 0, WIDTH, HEIGHT);
    int k = 0;
    for (const auto& [id, ch] : chapters) {
        // The map runs in rising chapter number, and the eighth chapter starts the seven colours
        // again.
        const Colour col = PALETTE[k++ % std::size(PALETTE)];
        const float x0 = LEFT + step * static_cast<float>(ch.first), w = step * static_cast<float>(ch.count);
        c.SetColour(col, 28);
        c.Rect(static_cast<int>(x0), TOP, static_cast<int>(w), static_cast<int>(plotH));
        // A chapter of one level has too narrow a band for the full caption, so it shows just its
        // number and leaves out the mean.
        c.Text(ch.count > 1 ? fmt::format("Chapter {}", id) : fmt::format("{}", id), 18, true, col, x0 + w / 2,
               TOP + plotH + 30, 0.5f, 0);
        if (ch.count > 1)
            c.Text(fmt::format("{} levels, mean {:.1f}", ch.count, ch.mean), 14, false, INK, x0 + w / 2,
                   TOP + plotH + 54, 0.5f, 0);
    }
    for (double r = 0; r <= yMax; r += 10) {
        c.SetColour(GRID);
        c.Line(LEFT, Y(r), LEFT + plotW, Y(r), 1);
        c.Text(fmt::format("{:.0f}", r), 15, false, INK, LEFT - 10, Y(r), 1, 0.5f);
    }
    // Counting restarts so that each chapter's lines and dots get the same colour as its band.
    k = 0;
    for (const auto& [id, ch] : chapters) {
        const Colour col = PALETTE[k++ % std::size(PALETTE)];
        c.SetColour(col);
        const float x0 = LEFT + step * static_cast<float>(ch.first), x1 = x0 + step * static_cast<float>(ch.count);
        // Dashes are 8 long and start every 14, leaving gaps of 6. The ends stay 2 inside the
        // band, and the last dash is cut short there so it cannot run into the next chapter.
        for (float x = x0 + 2; x < x1 - 2; x += 14) c.Line(x, Y(ch.mean), std::min(x + 8, x1 - 2), Y(ch.mean), 2);
        // Starts at the chapter's second level, so no line joins two chapters.
        for (size_t i = ch.first + 1; i < ch.first + ch.count; ++i)
            c.Line(X(i - 1), Y(levels[i - 1].rating.rating), X(i), Y(levels[i].rating.rating), 2);
        for (size_t i = ch.first; i < ch.first + ch.count; ++i) {
            // Set again for each level because the ring of a reward level leaves the ink colour
            // behind.
            c.SetColour(col);
            c.Disc(X(i), Y(levels[i].rating.rating), 4.5f);
            if (levels[i].reward) {
                c.SetColour(INK);
                c.Ring(X(i), Y(levels[i].rating.rating), 9, 2);
            }
        }
    }
    c.SetColour(INK);
    c.Line(LEFT, TOP, LEFT, TOP + plotH, 2);
    c.Line(LEFT, TOP + plotH, LEFT + plotW, TOP + plotH, 2);
    c.Text("Difficulty rating of every level, by chapter", 28, true, INK, LEFT, 28, 0, 0);
    c.Text("level, in play order", 17, false, INK, LEFT + plotW / 2, HEIGHT - 14, 0.5f, 1);
    c.Text("rating", 17, false, INK, 30, TOP + plotH / 2, 0.5f, 0.5f, -90);
    // Legend, top right.
    const float lx = LEFT + plotW - 420, ly = 44;
    c.SetColour(PALETTE[3]);
    c.Disc(lx, ly, 4.5f);
    c.Text("a level", 15, false, INK, lx + 12, ly, 0, 0.5f);
    c.SetColour(INK);
    c.Ring(lx + 100, ly, 9, 2);
    c.Text("reward level", 15, false, INK, lx + 114, ly, 0, 0.5f);
    c.SetColour(PALETTE[3]);
    // Three dashes in the pattern of the mean lines, so the legend matches the chart.
    for (float x = lx + 240; x < lx + 270; x += 14) c.Line(x, ly, x + 8, ly, 2);
    c.Text("chapter mean", 15, false, INK, lx + 278, ly, 0, 0.5f);
}

}  // namespace

bool RatingPlot::Save(const std::vector<CatalogueRating::Level>& levels, const std::string& path,
                      const std::string& dataPath, std::string& error) {
    // The comma expression stores the message and returns false.
    if (levels.empty()) return error = "no levels to draw", false;
    auto sketch = platform::WindowModule::CreateSketch(WIDTH, HEIGHT, dataPath);
    if (!sketch) return error = "the picture cannot be drawn (see the log)", false;
    Canvas canvas(*sketch);
    Draw(canvas, levels);
    return sketch->SavePng(path, error);
}
