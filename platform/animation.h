// The animation a program shows, recorded into an animated GIF when
// GRAPHICS_ANIMATION names a file: a frame each time a picture is shown (a
// delay, a page flip, swapbuffers, and just before cleardevice clears a
// drawn screen), timed by the clock in force. A frame is copied only when
// one is shown, and nothing at all happens without the variable.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace plotshow::platform {

struct GraphicsState;

// Frames kept in the file at most; beyond that they are thinned evenly.
inline constexpr std::size_t animation_frame_limit = 1000;
// How long the last frame stays at least, so that a looping viewer shows
// the final picture.
inline constexpr std::uint64_t animation_last_frame_ms = 1000;

class AnimationRecorder {
public:
    explicit AnimationRecorder(std::string path);
    ~AnimationRecorder();
    AnimationRecorder(const AnimationRecorder&) = delete;
    AnimationRecorder& operator=(const AnimationRecorder&) = delete;

    // A picture is shown at now_ms of the clock; unless_blank: only when
    // the shown screen is not one colour all over (cleardevice).
    void shown(const GraphicsState& s, std::uint64_t now_ms, bool unless_blank = false);
    // The end of the session: the last picture is shown, and the file
    // written in place. Says on standard error why when it cannot be.
    void finish(const GraphicsState& s, std::uint64_t now_ms);

    // One frame: colour numbers and the colours they show (0xRRGGBB).
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> colours;
        std::vector<std::uint8_t> pixels;
        bool operator==(const Frame&) const = default;
    };

private:
    struct Stored {
        long offset = 0;
        std::size_t size = 0;
        std::uint64_t time_ms = 0;
        int width = 0;
        int height = 0;
        std::size_t colours = 0;
    };
    void store(const Frame& f, std::uint64_t time_ms);
    bool read_back(const Stored& stored, Frame& f);

    std::string path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> store_;
    std::vector<Stored> stored_;
    Frame pending_;
    std::uint64_t pending_time_ms_ = 0;
    bool has_pending_ = false;
    Frame scratch_;
    bool failed_ = false;
};

// The recorder for a session that opens, when GRAPHICS_ANIMATION asks for
// one (null otherwise; without GIF support, one line on standard error).
std::unique_ptr<AnimationRecorder> animation_from_environment();

// A picture shown: records it when the session records its animation.
void animation_frame(GraphicsState& s, bool unless_blank = false);

// The session ends: writes its animation.
void finish_animation(GraphicsState& s);

} // namespace plotshow::platform
