// The null device: the framebuffer stays in memory and nothing is shown.
#include "devices.h"

namespace plotshow::platform {
namespace {

class NullDevice final : public Device {
public:
    void before_key(const GraphicsState&) override {}
    void refresh(const GraphicsState&) override {}
    void close(const GraphicsState&) override {}
};

} // namespace

std::unique_ptr<Device> make_null_device() { return std::make_unique<NullDevice>(); }

} // namespace plotshow::platform
