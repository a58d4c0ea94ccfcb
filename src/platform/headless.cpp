// The headless backend: no window, no waiting. Each poll advances the input script;
// text mode output goes to standard output (PrintLine does that for every backend).
#include "platform/host.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

class HeadlessBackend final : public Backend {
public:
    void Poll() override { internal::AdvanceScript(); }
};

}  // namespace

namespace internal {

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

bool HeadlessBackendActive() {
    return dynamic_cast<HeadlessBackend*>(&CurrentBackend()) != nullptr;
}

}  // namespace internal
}  // namespace platform
