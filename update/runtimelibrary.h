#pragma once
// The update's libraries that are opened by their sonames when first needed instead of being loaded with the
// program (libcurl for the transfer, libcrypto for the setup check): opened once, kept open for the program's
// life, their functions looked up by name.
#include <QtGlobal>

#include <dlfcn.h>

namespace vantrel::update {

// The library, or nullptr after a warning that says what needs it ("the update download needs libcurl.so.4: ...").
inline void *openRuntimeLibrary(const char *soname, const char *neededFor)
{
    void *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        qWarning("Vantrel: %s needs %s: %s", neededFor, soname, dlerror());
    return handle;
}

// Looks the function up; false when the library lacks it.
template <class F> bool resolve(void *handle, const char *name, F *function)
{
    *function = reinterpret_cast<F>(dlsym(handle, name));
    return *function != nullptr;
}

} // namespace vantrel::update
