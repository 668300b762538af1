#include "audio/bass/PluginRegistry.h"

#include <dlfcn.h>

#include "audio/bass/BassError.h"
#include "audio/bass/PluginDecoder.h"

namespace vornacle::bass {

PluginRegistry& PluginRegistry::instance() {
    static PluginRegistry registry;
    return registry;
}

HPLUGIN PluginRegistry::load(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (const auto& p : plugins_)
        if (p->path == path) return p->handle;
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
    if (api->api_version != BASS_PLUGIN_API_VERSION || api->info == nullptr ||
        api->open == nullptr || api->read == nullptr || api->seek == nullptr ||
        api->close == nullptr) {
        ::dlclose(library);
        fail(BASS_ERROR_VERSION);
    }
    auto plugin = std::make_shared<Plugin>(Plugin{nextHandle_++, path, library, api});
    plugins_.push_back(plugin);
    return plugin->handle;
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
    std::lock_guard lock(mutex_);
    for (HPLUGIN h : handles) {
        for (auto it = plugins_.begin(); it != plugins_.end(); ++it) {
            if ((*it)->handle == h) {
                ::dlclose((*it)->library);
                plugins_.erase(it);
                break;
            }
        }
    }
}

std::unique_ptr<Decoder> PluginRegistry::open(InputFile& file) {
    std::vector<std::shared_ptr<Plugin>> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = plugins_;
    }
    for (const auto& p : snapshot) {
        file.seek(0);
        if (auto decoder = PluginDecoder::open(file, p->api, p->handle)) return decoder;
    }
    return nullptr;
}

}  // namespace vornacle::bass
