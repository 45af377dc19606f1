/*
 * Keeps each kind's events in a ring of 64 positions, written at first + count and read at first.
 */
#include "mouse_clicks.h"

namespace plotshow::platform {

int mouse_kind_index(int kind)
{
    const int k = kind - first_mouse_kind;
    return k >= 0 && k < mouse_kind_count ? k : -1;
}

void MouseClicks::record(int k, int x, int y)
{
    Queue& q = queues_[index(k)];
    // Dropping the oldest frees the slot written next: with first 63, first becomes 0, count 63,
    // and the event goes into slot 63.
    if (q.count == q.events.size()) {
        q.first = (q.first + 1) % q.events.size();
        --q.count;
    }
    q.events[(q.first + q.count) % q.events.size()] = Position{x, y};
    ++q.count;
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
