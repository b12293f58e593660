#include "platform/FontWarmUp.h"

#include "platform/WarmUpThread.h"

#include <dlfcn.h>

namespace pel {

namespace {

WarmUpThread& warmUpThread()
{
    static WarmUpThread thread;
    return thread;
}

} // namespace

void startFontWarmUp()
{
    warmUpThread().start([] {
        // The library the toolkit itself draws text with, already loaded with it; its default
        // configuration is made once per process and shared, whichever thread makes it.
        void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return;
        using Init = int (*)();
        if (const auto init = reinterpret_cast<Init>(dlsym(library, "FcInit")))
            init();
        dlclose(library);
    });
}

void finishFontWarmUp() { warmUpThread().finish(); }

} // namespace pel
