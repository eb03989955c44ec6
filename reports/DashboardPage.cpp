/*
 * Builds the dashboard's HTML from totals that are already worked out. Render groups the levels by
 * chapter, makes one section for each chapter and ends with the purchases by day. Both kinds of
 * section walk their data once, filling a list of bars and the table rows together, then hand the
 * bars to BarPlot, which returns the SVG as text. Nothing is kept between calls.
 */
#include "reports/DashboardPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int PLOT_HEIGHT = 180;
constexpr int BAR_PITCH = 28;
constexpr int MARGIN = 40;
constexpr int MIN_WIDTH = 360;  // room for the titles above a plot of few bars

struct Bar {
    std::string label;
    double value = 0;
    double line = -1;  // a second series on 0..1, drawn as points joined by a line; <0 for none
};

std::string ChapterTitle(int chapter) {
    return chapter == DashboardData::DAILY_CHAPTER ? "Daily levels" : fmt::format("Chapter {}", chapter);
}

// Bars on a shared scale, labelled below, with their value above; the optional line on the
// right-hand 0-100 % scale.
std::string BarPlot(const std::vector<Bar>& bars, const std::string& valueName, const std::string& lineName) {
    // Starting at 1 keeps the division by top below from being by zero when every bar is 0. Values
    // that all lie under 1 are therefore drawn against 1.
    double top = 1;
    for (const Bar& b : bars) top = std::max(top, b.value);
    // Ten bars need 80 + 280 = 360, just the minimum width; from the eleventh on, each bar widens
    // the plot by BAR_PITCH.
    const int width = std::max(MIN_WIDTH, MARGIN * 2 + static_cast<int>(bars.size()) * BAR_PITCH);
    const int height = PLOT_HEIGHT + MARGIN * 2;
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">"
        "<line x1=\"{2}\" y1=\"{3}\" x2=\"{4}\" y2=\"{3}\" stroke=\"#555\"/>"
        "<text x=\"4\" y=\"14\" font-size=\"11\" fill=\"#2e7d32\">{5} (max {6:g})</text>",
        width, height, MARGIN, MARGIN + PLOT_HEIGHT, width - MARGIN, valueName, top);
    if (!lineName.empty())
        svg += fmt::format("<text x=\"{}\" y=\"14\" font-size=\"11\" fill=\"#c62828\" text-anchor=\"end\">{}</text>",
                           width - 4, lineName);
    std::string points;
    for (size_t i = 0; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        const double x = MARGIN + static_cast<double>(i) * BAR_PITCH;
        // SVG's y grows downwards, so a bar starts at its top edge and hangs down to the axis. A
        // value of 50 with top 200 gives h = 45 and y = 40 + 180 - 45 = 175; the axis lies at 220.
        const double h = PLOT_HEIGHT * b.value / top;
        svg += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{}\" height=\"{:.1f}\" fill=\"#66bb6a\"><title>{}: "
            "{:g}</title></rect>"
            "<text x=\"{:.1f}\" y=\"{}\" font-size=\"10\" text-anchor=\"middle\">{}</text>"
            "<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"9\" text-anchor=\"middle\">{:g}</text>",
            x + 3, MARGIN + PLOT_HEIGHT - h, BAR_PITCH - 6, h, b.label, b.value, x + BAR_PITCH / 2.0,
            MARGIN + PLOT_HEIGHT + 14, b.label, x + BAR_PITCH / 2.0, MARGIN + PLOT_HEIGHT - h - 3, b.value);
        // The line ignores top and uses the full plot height for 0 to 1: a rate of 0.75 lies at y
        // = 40 + 180 * 0.25 = 85. A bar without a line value adds no point, so the line joins its
        // neighbours directly.
        if (b.line >= 0)
            points += fmt::format("{:.1f},{:.1f} ", x + BAR_PITCH / 2.0, MARGIN + PLOT_HEIGHT * (1 - b.line));
    }
    if (!points.empty())
        svg += "<polyline fill=\"none\" stroke=\"#c62828\" stroke-width=\"2\" points=\"" + points + "\"/>";
    return svg + "</svg>";
}

// The bar and the table row of a level come from the same step, which keeps plot and table in the
// same order. The pass rate goes to the plot as a fraction and to the table as a percentage.
std::string FunnelSection(int chapter, const std::vector<const DashboardData::Level*>& levels) {
    std::vector<Bar> bars;
    std::string rows;
    for (const auto* l : levels) {
        bars.push_back({std::to_string(l->level), static_cast<double>(l->players), l->PassRate()});
        rows += fmt::format(
            "<tr class=\"level\" data-level=\"{0}_{1}\"><td>{1}</td><td>{2}</td><td>{3:.0f} %</td><td>{4}</td>"
            "<td>{5}</td><td>{6}</td><td>{7}</td><td>{8}</td></tr>",
            l->chapter, l->level, l->players, l->PassRate() * 100,
            l->medianDuration ? fmt::format("{:g} s", *l->medianDuration) : "–", l->attempts, l->hints, l->quits,
            l->homeQuits);
    }
    return fmt::format(
        "<section class=\"chapter\" id=\"chapter-{}\"><h2>{}</h2>{}<table><tr><th>Level</th><th>Players</th>"
        "<th>Pass rate</th><th>Median pass time</th><th>Attempts</th><th>Hints</th><th>Quits</th>"
        "<th>Home quits</th></tr>{}</table></section>",
        chapter, ChapterTitle(chapter), BarPlot(bars, "players who reached the level", "pass rate (0-100 %)"), rows);
}

std::string PurchaseSection(const std::vector<DashboardData::Day>& days) {
    // Returns early so that no empty plot and table are drawn.
    if (days.empty()) return "<section id=\"purchases\"><h2>Purchases by day</h2><p>No purchases yet.</p></section>";
    std::vector<Bar> bars;
    std::string rows;
    for (const auto& d : days) {
        // Drops the year and its dash, so 2031-04-09 is labelled 04-09; this relies on the
        // yyyy-mm-dd form. The line value is left at -1, so the plot has bars only.
        bars.push_back({d.date.substr(5), d.revenue});
        rows += fmt::format("<tr class=\"day\"><td>{}</td><td>{}</td><td>{:.2f}</td><td>{}</td></tr>", d.date,
                            d.purchases, d.revenue, d.unlocks);
    }
    return fmt::format(
        "<section id=\"purchases\"><h2>Purchases by day</h2>{}<table><tr><th>Day (UTC)</th><th>Purchases</th>"
        "<th>Revenue (USD)</th><th>Chapters unlocked with diamonds</th></tr>{}</table></section>",
        BarPlot(bars, "revenue (USD)", ""), rows);
}

}  // namespace

std::string DashboardPage::Render(const DashboardData& data) {
    // Holds pointers into data.levels, which stay valid because data is not changed while the page
    // is built. The map puts the chapters in ascending order, and each chapter keeps its levels in
    // the order they have in data.
    std::map<int, std::vector<const DashboardData::Level*>> chapters;
    for (const auto& l : data.levels) chapters[l.chapter].push_back(&l);
    std::string body;
    for (const auto& [chapter, levels] : chapters) body += FunnelSection(chapter, levels);
    if (chapters.empty()) body = "<p id=\"empty\">No level reports yet.</p>";
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Cropfit reports</title><style>"
           "body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;margin:8px 0 24px}"
           "td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}svg{display:block;background:#fafafa}"
           "</style></head><body><h1>Cropfit reports</h1>"
           "<p>Data: <a href=\"/funnel.csv\">level funnel (CSV)</a> · <a href=\"/purchases.csv\">purchases (CSV)"
           "</a></p><h2 class=\"part\">Level funnel</h2>" +
           body + PurchaseSection(data.days) + "</body></html>";
}
