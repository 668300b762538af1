// Loaded decoder plug-ins (dlopen'ed bass*.so files), by handle and load order.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/bass/Decoder.h"
#include "audio/bass/InputFile.h"
#include "audio/bass/bass_plugin.h"

namespace vornacle::bass {

class PluginRegistry {
public:
    static PluginRegistry& instance();

    // Throws BassError(FILEOPEN / FILEFORM / VERSION).
    HPLUGIN load(const std::string& path);
    const BASS_PLUGININFO* info(HPLUGIN handle);
    // Unloads one plug-in (0 = all); returns the handles unloaded. The caller
    // frees the channels they decode first (see freeChannelsOfPlugins).
    std::vector<HPLUGIN> handles(HPLUGIN which);
    void unload(const std::vector<HPLUGIN>& handles);
    // Offers file to each plug-in in load order; nullptr when none takes it.
    std::unique_ptr<Decoder> open(InputFile& file);

private:
    struct Plugin {
        HPLUGIN handle;
        std::string path;
        void* library;
        const BASS_PLUGIN_INTERFACE* api;
    };
    std::mutex mutex_;
    std::vector<std::shared_ptr<Plugin>> plugins_;
    HPLUGIN nextHandle_ = 1;
};

}  // namespace vornacle::bass
