// SPDX-License-Identifier: GPL-3.0-or-later
// Finds and loads the template module: beside the running executable in
// the build tree, in the library directory where it is installed.

#include "cli/template_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace flarenwood::cli {

namespace {

// The directory of the running executable, from the kernel rather than
// argv[0], which may be a bare name found on PATH or a symbolic link.
std::string executableDirectory()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string exe(path, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

} // namespace

const TemplateModule* LoadTemplateModule(std::string& error)
{
    static const TemplateModule* loaded = nullptr;
    if (loaded)
        return loaded;
    const std::string dir = executableDirectory();
    if (dir.empty()) {
        error = "cannot find the template module: the tool's own directory is unknown";
        return nullptr;
    }
    void* handle = nullptr;
    std::string why;
    const std::string installed = dir + "/" FLARENWOOD_MODULE_DIR_FROM_BIN "/" + kTemplateModuleFile;
    for (const std::string& candidate : {dir + "/" + kTemplateModuleFile, installed}) {
        // The module is never unloaded: Qt keeps threads and handlers of its
        // own until the process ends.
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            break;
        if (why.empty())
            why = dlerror();
    }
    if (!handle) {
        error = "cannot load the template module: " + why;
        return nullptr;
    }
    const auto entry = reinterpret_cast<TemplateModuleEntry>(dlsym(handle, kTemplateModuleEntry));
    if (!entry) {
        error = std::string("the template module has no entry: ") + dlerror();
        return nullptr;
    }
    loaded = entry();
    return loaded;
}

} // namespace flarenwood::cli
