#include "goal_report.h"

#include <unistd.h>

#include <array>
#include <cstdio>

namespace plotshow::bench {
namespace {

// A goal: the figure of one benchmark divided by another's at most limit,
// or, without a reference, the figure itself at most limit seconds.
struct Goal {
    const char* measured;
    const char* reference;
    double limit;
};

constexpr std::array<Goal, 16> goals{{
    {"limit/bar_solid", "limit/memset", 1.5},
    {"limit/bar_pattern4", "limit/memset", 1.2},
    {"primitive/floodfill_solid", "limit/bar_solid", 3.0},
    {"primitive/floodfill_pattern4", "limit/bar_pattern4", 3.0},
    // Time goes with the crossings and the pixels: 48 million crossings.
    {"primitive/fillpoly/100000", nullptr, 0.1},
    // Time per point stays flat from 256 points to 65,535.
    {"growth/plot_line/65535", "growth/plot_line/256", 1.5},
    {"growth/plot_markers/65535", "growth/plot_markers/256", 1.5},
    {"growth/plot_bars/65535", "growth/plot_bars/256", 1.5},
    {"growth/plot_smooth_line/65535", "growth/plot_smooth_line/256", 1.5},
    // The same on an RGB screen, against the memset of its framebuffer.
    {"rgb/bar_solid", "rgb/memset", 1.5},
    {"rgb/bar_pattern4", "rgb/memset", 2.0},
    {"rgb/floodfill_solid", "rgb/bar_solid", 3.0},
    {"rgb/floodfill_pattern4", "rgb/bar_pattern4", 3.0},
    // Against the cairo yardstick: the dashboard's drawing, the encoder,
    // and the demonstration's whole png run of three screens against one
    // cairo screen as a whole program.
    {"screen/dashboard", "cairo/dashboard", 0.1},
    {"screen/png_encoding", "cairo/png_encoding", 0.05},
    {"process/plotshow_18_png/real_time", "process/cairo_dashboard_png/real_time", 0.25},
}};

// Ours beside cairo's, printed side by side with the ratio.
struct Comparison {
    const char* what;
    const char* ours;
    const char* cairo;
};

constexpr std::array<Comparison, 3> comparisons{{
    {"dashboard drawing", "screen/dashboard", "cairo/dashboard"},
    {"PNG encoding", "screen/png_encoding", "cairo/png_encoding"},
    {"whole process (3 screens : 1)", "process/plotshow_18_png/real_time", "process/cairo_dashboard_png/real_time"},
}};

constexpr const char* memset_limit = "limit/memset";

// One line of the summary, printf-formatted.
template <typename... Values>
std::string formatted(const char* format, Values... values)
{
    std::array<char, 200> text{};
    std::snprintf(text.data(), text.size(), format, values...);
    return text.data();
}

} // namespace

GoalReporter::GoalReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular)
{
}

void GoalReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate;
        if (median && run.aggregate_name != "median")
            continue;
        const std::string name = run.run_name.str();
        const auto known = figures_.find(name);
        if (!median && known != figures_.end() && known->second.median)
            continue;
        for (const auto& [counter, value] : run.counters)
            if (counter.starts_with("per_"))
                figures_[name] = Figure{counter.substr(4), value.value, median};
    }
    ConsoleReporter::ReportRuns(runs);
}

const GoalReporter::Figure* GoalReporter::find(const std::string& name) const
{
    const auto found = figures_.find(name);
    return found == figures_.end() ? nullptr : &found->second;
}

void GoalReporter::print_summary(std::ostream& out) const
{
    if (const Figure* limit = find(memset_limit)) {
        out << "\nTime per pixel, and as a multiple of " << memset_limit << ":\n";
        for (const auto& [name, figure] : figures_)
            if (figure.unit == "pixel")
                out << formatted("  %-34s %9.3f ns %8.2f x\n", name.c_str(), figure.seconds * 1e9,
                                 figure.seconds / limit->seconds);
    }
    bool heading = false;
    for (const Comparison& c : comparisons) {
        const Figure* ours = find(c.ours);
        const Figure* cairo = find(c.cairo);
        if (ours == nullptr || cairo == nullptr)
            continue;
        if (!heading)
            out << "\nOurs and cairo's (medians):\n";
        heading = true;
        out << formatted("  %-30s ours %9.1f us   cairo %9.1f us   ours / cairo %6.3f\n", c.what,
                         ours->seconds * 1e6, cairo->seconds * 1e6, ours->seconds / cairo->seconds);
    }
    heading = false;
    for (const Goal& goal : goals) {
        const Figure* measured = find(goal.measured);
        const Figure* reference = goal.reference != nullptr ? find(goal.reference) : nullptr;
        if (measured == nullptr || (goal.reference != nullptr && reference == nullptr))
            continue;
        if (!heading)
            out << "\nGoals, as the ratio of the times per unit:\n";
        heading = true;
        const double ratio = reference != nullptr ? measured->seconds / reference->seconds : measured->seconds;
        const std::string pair =
            reference != nullptr ? std::string(goal.measured) + " / " + goal.reference : goal.measured + std::string(" (s)");
        out << formatted("  %-62s %6.2f  at most %-4g %s\n", pair.c_str(), ratio, goal.limit,
                         ratio <= goal.limit ? "met" : "NOT MET");
    }
}

} // namespace plotshow::bench
