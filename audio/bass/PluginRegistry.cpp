/*
 * Keeps the process-wide list of loaded plug-ins behind one mutex. load dlopens a library, checks
 * its interface table and appends a shared PluginLibrary under the next handle. unload only takes
 * entries off the list, so a library closes when its last holder lets go, whether that is the list
 * or a decoder. open copies the list under the lock, then tries each plug-in in load order without
 * holding the lock.
 */
#include "audio/bass/PluginRegistry.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>

#include "audio/bass/BassError.h"
#include "audio/bass/PluginDecoder.h"

namespace vornacle::bass {

PluginLibrary::~PluginLibrary() { ::dlclose(library); }

PluginRegistry& PluginRegistry::instance() {
    static PluginRegistry registry;
    return registry;
}

HPLUGIN PluginRegistry::load(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Loading the same path string again returns the existing handle, so a duplicate load adds no
    // second entry.
    for (const auto& p : plugins_)
        if (p->path == path) return p->handle;
    // dlopen() of a FIFO waits for a writer: a path (not a bare name that the
    // loader looks up) must name a regular file.
    struct stat st {};
    if (path.find('/') != std::string::npos &&
        (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)))
        fail(BASS_ERROR_FILEOPEN);
    // RTLD_NOW resolves every symbol here, so a library with unresolved symbols fails at load time
    // rather than later during decoding.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // Tell a missing file from one that is not a loadable object.
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) fail(BASS_ERROR_FILEOPEN);
        std::fclose(f);
        fail(BASS_ERROR_FILEFORM);
    }
    auto entry =
        reinterpret_cast<BASS_PLUGIN_GETINTERFACE*>(::dlsym(library, BASS_PLUGIN_ENTRY_NAME));
    const BASS_PLUGIN_INTERFACE* api = entry != nullptr ? entry() : nullptr;
    if (api == nullptr) {
        ::dlclose(library);
        fail(BASS_ERROR_FILEFORM);
    }
    // Each callback that PluginDecoder calls unconditionally must be present; tags is optional and
    // is checked at each call.
    if (api->api_version != BASS_PLUGIN_API_VERSION || api->info == nullptr ||
        api->open == nullptr || api->read == nullptr || api->seek == nullptr ||
        api->close == nullptr) {
        ::dlclose(library);
        fail(BASS_ERROR_VERSION);
    }
    // Handles count up from 1 and are not reused after an unload.
    plugins_.push_back(std::make_shared<const PluginLibrary>(nextHandle_++, path, library, api));
    return plugins_.back()->handle;
}

const BASS_PLUGININFO* PluginRegistry::info(HPLUGIN handle) {
    std::lock_guard lock(mutex_);
    for (const auto& p : plugins_)
        if (p->handle == handle) return p->api->info;
    fail(BASS_ERROR_HANDLE);
}

std::vector<HPLUGIN> PluginRegistry::handles(HPLUGIN which) {
    std::lock_guard lock(mutex_);
    std::vector<HPLUGIN> found;
    for (const auto& p : plugins_)
        if (which == 0 || p->handle == which) found.push_back(p->handle);
    if (which != 0 && found.empty()) fail(BASS_ERROR_HANDLE);
    return found;
}

void PluginRegistry::unload(const std::vector<HPLUGIN>& handles) {
    // Removed entries are kept here, so that any last reference, whose destructor dlcloses, is
    // released when this vector is destroyed after the lock is gone.
    std::vector<std::shared_ptr<const PluginLibrary>> gone;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(plugins_, [&](const std::shared_ptr<const PluginLibrary>& p) {
            if (std::find(handles.begin(), handles.end(), p->handle) == handles.end()) return false;
            gone.push_back(p);
            return true;
        });
    }
    // Libraries no decoder holds close here, outside the lock.
}

bool PluginRegistry::isLoaded(HPLUGIN handle) {
    std::lock_guard lock(mutex_);
    return std::any_of(plugins_.begin(), plugins_.end(),
                       [&](const auto& p) { return p->handle == handle; });
}

std::unique_ptr<Decoder> PluginRegistry::open(InputFile& file) {
    std::vector<std::shared_ptr<const PluginLibrary>> snapshot;
    {
        std::lock_guard lock(mutex_);
        // A copy, so that trying plug-ins, which runs their code, does not hold the mutex; a
        // plug-in unloaded meanwhile stays loaded through the copy.
        snapshot = plugins_;
    }
    for (const auto& p : snapshot) {
        // Each plug-in starts from the beginning of the file, whatever the previous one read.
        file.seek(0);
        if (auto decoder = PluginDecoder::open(file, p)) return decoder;
    }
    return nullptr;
}

}  // namespace vornacle::bass
