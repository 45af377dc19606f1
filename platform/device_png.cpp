// The PNG device: headless. At each key wait and at closegraph, a screen
// that differs from the last snapshot (pixels or palette) is written as the
// session's next snapshot file into GRAPHICS_OUTPUT, and its path is told
// on standard error unless GRAPHICS_QUIET is set.
#include "devices.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "png_writer.h"
#include "run_outcome.h"
#include "screen_view.h"

namespace plotshow::platform {
namespace {

// The file of a session's next snapshot. The process's first session
// writes screen-N.png; any other names its window first,
// window-K-screen-N.png, so no two sessions write the same file.
std::string snapshot_name(const GraphicsState& s)
{
    std::string name = s.number > 1 ? "window-" + std::to_string(s.number) + "-" : std::string();
    return name + "screen-" + std::to_string(s.snapshots_written + 1) + ".png";
}

// Made absolute once, so a program that changes its working folder later
// keeps writing where it started; not normalised by text, since "link/.."
// means the parent of the link's target, which only the system resolves.
std::filesystem::path output_folder()
{
    const char* folder = std::getenv("GRAPHICS_OUTPUT");
    std::filesystem::path path = folder != nullptr && *folder != '\0' ? folder : ".";
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (absolute.empty())
        return path;
    // Only the parts that name no step are dropped: "." and the empty part
    // of a doubled or trailing slash.
    std::filesystem::path tidy;
    for (const std::filesystem::path& part : absolute)
        if (!part.empty() && part != ".")
            tidy /= part;
    return tidy;
}

// GRAPHICS_QUIET set to anything but "" or "0" keeps the line that tells
// where each snapshot went; failures are told all the same.
bool quiet()
{
    const char* value = std::getenv("GRAPHICS_QUIET");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

class PngDevice final : public Device {
public:
    // The reference is the screen as initgraph leaves it: cleared, with the
    // mode's palette, so a session that draws nothing writes nothing.
    explicit PngDevice(const GraphicsState& s)
        : folder_(output_folder()), quiet_(quiet()), last_pixels_(shown_screen(s).pixels), last_rgb_(shown_rgb_screen(s).pixels),
          last_colours_(shows_rgb(s) ? ShownColours{} : shown_colours(s))
    {
    }

    void before_key(const GraphicsState& s) override { snapshot_if_changed(s); }
    void refresh(const GraphicsState&) override {}
    void close(const GraphicsState& s) override { snapshot_if_changed(s); }

private:
    // A snapshot that finds no memory (for its reference copy, its name or
    // its encoding) is lost as one that cannot be written is, with a line.
    void snapshot_if_changed(const GraphicsState& s)
    {
        try {
            snapshot_if_changed_or_throw(s);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "graphics: cannot write snapshot %d of window %d: out of memory\n",
                         s.snapshots_written + 1, s.number);
            note_snapshot_failure();
        }
    }

    void snapshot_if_changed_or_throw(const GraphicsState& s)
    {
        const Framebuffer& screen = shown_screen(s);
        const RgbFramebuffer& rgb_screen = shown_rgb_screen(s);
        const bool rgb = shows_rgb(s);
        // RGB pixels show without the palette.
        const ShownColours colours = rgb ? ShownColours{} : shown_colours(s);
        if (colours == last_colours_ && screen.pixels == last_pixels_ && rgb_screen.pixels == last_rgb_)
            return;
        // The new screen becomes the reference even when it cannot be
        // written, so one picture gives at most one error line.
        last_pixels_ = screen.pixels;
        last_rgb_ = rgb_screen.pixels;
        last_colours_ = colours;

        const std::string path = (folder_ / snapshot_name(s)).string();
        std::string why;
        const bool saved =
            make_folder(why) &&
            (rgb ? encoder_.save_rgb(path, RgbImage{rgb_screen.width, rgb_screen.height, rgb_screen.pixels}, why)
                 : encoder_.save_indexed(
                       path, IndexedImage{screen.width, screen.height, screen.pixels, colours.entries()}, why));
        if (!saved) {
            std::fprintf(stderr, "graphics: cannot write snapshot %s: %s\n", path.c_str(), why.c_str());
            note_snapshot_failure();
            return;
        }
        ++s.snapshots_written;
        if (!quiet_)
            std::fprintf(stderr, "graphics: snapshot written to %s\n", path.c_str());
    }

    // The folder is made at each snapshot, so one removed meanwhile comes
    // back rather than failing every later snapshot.
    bool make_folder(std::string& why) const
    {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) {
            why = "cannot create the folder: " + error.message();
            return false;
        }
        return true;
    }

    std::filesystem::path folder_;
    bool quiet_;
    PngEncoder encoder_;
    std::vector<std::uint8_t> last_pixels_;
    std::vector<std::uint32_t> last_rgb_;
    ShownColours last_colours_;
};

} // namespace

std::unique_ptr<Device> make_png_device(const GraphicsState& s) { return std::make_unique<PngDevice>(s); }

} // namespace plotshow::platform
