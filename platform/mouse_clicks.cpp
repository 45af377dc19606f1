/*
 * Each recorded event goes into its kind's ring of positions and, for button kinds, into a tally;
 * reading one leaves the other unchanged.
 */
#include "mouse_clicks.h"

namespace plotshow::platform {

int mouse_kind_index(int kind)
{
    const int k = kind - first_mouse_kind;
    return k >= 0 && k < mouse_kind_count ? k : -1;
}

// k must be 0..9: the -1 of mouse_kind_index would index far outside queues_.
void MouseClicks::record(int k, int x, int y)
{
    Queue& q = queues_[index(k)];
    // With first 0 and count 64, first becomes 1 and the new event lands in slot (1 + 63) % 64 =
    // 0, the one just freed.
    if (q.count == q.events.size()) {
        q.first = (q.first + 1) % q.events.size();
        --q.count;
    }
    q.events[(q.first + q.count) % q.events.size()] = Position{x, y};
    ++q.count;
    // The kinds after the move come three by button: down, up, double click.
    if (k >= 1 && k < mouse_kind_count) {
        const std::size_t button = index((k - 1) / 3);
        // Kind index 5, right up, gives button 4 / 3 = 1 and remainder 1, a release.
        const std::size_t releases = (k - 1) % 3 == 1 ? 1 : 0;
        ButtonCount& c = button_counts_[releases][button];
        if (c.count < 0xFFFF)
            ++c.count;
        c.last = Position{x, y};
    }
}

bool MouseClicks::take_button_count(int button, bool releases, int& count, int& x, int& y)
{
    if (button < 0 || button >= 3)
        return false;
    ButtonCount& c = button_counts_[releases ? 1 : 0][index(button)];
    count = c.count;
    x = c.last.x;
    y = c.last.y;
    // The position stays, so asking again without a new event gives 0 and the same place.
    c.count = 0;
    return true;
}

bool MouseClicks::take(int k, int& x, int& y)
{
    Queue& q = queues_[index(k)];
    if (q.count == 0) {
        x = -1;
        y = -1;
        return false;
    }
    x = q.events[q.first].x;
    y = q.events[q.first].y;
    q.first = (q.first + 1) % q.events.size();
    --q.count;
    return true;
}

} // namespace plotshow::platform
