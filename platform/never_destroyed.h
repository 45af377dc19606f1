// Storage for a process-wide object that must outlive every exit hook: it
// is built on first use and never destroyed, so a hook that runs during
// exit (closing graphics, tracing the call) still finds it alive.
#pragma once

#include <new>
#include <utility>

namespace plotshow::platform {

template <class T>
class NeverDestroyed {
public:
    template <class... Args>
    explicit NeverDestroyed(Args&&... args)
    {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

} // namespace plotshow::platform
