// The cubic spline of the smooth curve: the interpolant through
// (knots[i], values[i]) with not-a-knot end conditions, in the slope
// formulation (the system is solved for the slopes at the knots), sampled
// at 4 x n evenly spaced parameters. The tridiagonal system is solved in
// one pass down and one up, and the sampling walks the intervals once.
#include <chart.h>

#include <cstdlib>
#include <exception>

#include "failed_calls.h"
#include "memory.h"
#include "missing_arrays.h"

using namespace plotshow::chart;

namespace {

// Three working arrays of n doubles, reused as the solution proceeds:
//   widths: interval widths h[i], then the super-diagonal (h[0] holding the
//           first row's), then each interval's second derivative at its left end;
//   slopes: interval slopes, then the diagonal, then each interval's third
//           derivative;
//   knot_slopes: the right-hand side, which turns into the slopes at the knots.
struct Work {
    double* widths;
    double* slopes;
    double* knot_slopes;
};

// Every interval of width and slope; the not-a-knot conditions need at
// least three intervals (n_last >= 3).
void solve_not_a_knot(const double* values, const double* knots, int n_last, Work w)
{
    double* h = w.widths;
    double* d = w.slopes;
    double* r = w.knot_slopes;
    for (int i = 1; i <= n_last; ++i) {
        h[i] = knots[i] - knots[i - 1];
        d[i] = (values[i] - values[i - 1]) / h[i];
    }
    // Row 0: the third derivative is continuous at the second knot.
    r[0] = ((h[1] + 2 * (h[1] + h[2])) * d[1] * h[2] + h[1] * h[1] * d[2]) / (h[1] + h[2]);
    h[0] = h[1] + h[2];
    d[0] = h[2];
    // Forward elimination. Row i's slope d[i] is replaced by its diagonal
    // once its right side has used it; the super-diagonal of rows 1 to
    // n_last - 1 is h[i] itself.
    for (int i = 1; i <= n_last - 1; ++i) {
        const double g = -h[i + 1] / d[i - 1];
        r[i] = 3 * (h[i] * d[i + 1] + h[i + 1] * d[i]) + g * r[i - 1];
        d[i] = 2 * (h[i] + h[i + 1]) + g * h[i - 1];
    }
    // Row n_last: continuity of the third derivative at the second-to-last
    // knot. The slope of interval n_last - 1 has been overwritten by its
    // diagonal and is formed afresh.
    const double big_g = h[n_last - 1] + h[n_last];
    const double slope_before = (values[n_last - 1] - values[n_last - 2]) / h[n_last - 1];
    const double r_last =
        ((h[n_last] + 2 * big_g) * d[n_last] * h[n_last - 1] + h[n_last] * h[n_last] * slope_before) / big_g;
    const double g = -big_g / d[n_last - 1];
    d[n_last] = h[n_last - 1] + g * h[n_last - 1];
    r[n_last] = (g * r[n_last - 1] + r_last) / d[n_last];
    // Back substitution.
    for (int i = n_last - 1; i >= 0; --i)
        r[i] = (r[i] - h[i] * r[i + 1]) / d[i];
    // Each interval's derivatives at its left end, from the knot slopes.
    for (int i = 1; i <= n_last; ++i) {
        const double delta = (values[i] - values[i - 1]) / h[i];
        const double big_d = r[i - 1] + r[i] - 2 * delta;
        h[i - 1] = 2 * (delta - r[i - 1] - big_d) / h[i];
        d[i - 1] = (big_d / h[i]) * (6 / h[i]);
    }
}

// The limits of the not-a-knot spline for fewer than four points, in the
// same per-interval form: a constant for one point, the straight segment
// for two, the parabola through three.
void solve_short(const double* values, const double* knots, int n_last, Work w)
{
    double* second = w.widths;
    double* third = w.slopes;
    double* slope = w.knot_slopes;
    for (int i = 0; i <= n_last; ++i) {
        second[i] = 0.0;
        third[i] = 0.0;
        slope[i] = 0.0;
    }
    if (n_last == 0)
        return;
    const double h1 = knots[1] - knots[0];
    const double d1 = (values[1] - values[0]) / h1;
    if (n_last == 1) {
        slope[0] = d1;
        slope[1] = d1;
        return;
    }
    const double h2 = knots[2] - knots[1];
    const double d2 = (values[2] - values[1]) / h2;
    const double curvature = 2 * (d2 - d1) / (h1 + h2);
    slope[0] = d1 - curvature * h1 / 2;
    slope[1] = d1 + curvature * h1 / 2;
    slope[2] = slope[1] + curvature * h2;
    second[0] = curvature;
    second[1] = curvature;
}

// m samples at parameters 0, step, 2 step, ... accumulated by addition. The
// interval index only moves forward and never passes the last interval,
// and a parameter equal to a knot stays in the interval ending there.
void sample(const double* values, const double* knots, int n_last, Work w, int m, double* samples)
{
    const double step = knots[n_last] / static_cast<double>(static_cast<unsigned>(m - 1));
    double p = 0.0;
    int k = 0;
    for (int j = 0; j < m; ++j) {
        while (k < n_last - 1 && knots[k + 1] < p)
            ++k;
        const double u = p - knots[k];
        samples[j] = ((((w.slopes[k] * u) / 3 + w.widths[k]) * u) / 2 + w.knot_slopes[k]) * u + values[k];
        p += step;
    }
}

// exit skips destructors, so what has been obtained is released first;
// the normal exit path runs the exit hooks, which close graphics.
[[noreturn]] void end_for_lack_of_memory(WorkingArray<double>& a, WorkingArray<double>& b)
{
    a.reset();
    b.reset();
    std::exit(1);
}

} // namespace

extern "C" void spline_fit(const double* values, const double* knots, std::uint16_t n, double* samples)
try {
    // The samples are checked too: 4 * n of them would be written.
    if (n == 0 || missing(values, n) || missing(knots, n) || missing(samples, n))
        return;
    WorkingArray<double> widths = allocate_doubles(n);
    WorkingArray<double> slopes;
    WorkingArray<double> knot_slopes;
    if (!widths || !(slopes = allocate_doubles(n)) || !(knot_slopes = allocate_doubles(n)))
        end_for_lack_of_memory(widths, slopes);
    const Work work{widths.get(), slopes.get(), knot_slopes.get()};
    const int n_last = n - 1;
    if (n_last >= 3)
        solve_not_a_knot(values, knots, n_last, work);
    else
        solve_short(values, knots, n_last, work);
    sample(values, knots, n_last, work, 4 * n, samples);
} catch (const std::exception&) {
    plotshow::platform::failed_call();
}
