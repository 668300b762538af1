// Loaded decoder plug-ins (dlopen'ed bass*.so files), by handle and load order.
//
// A plug-in's library stays loaded while any decoder of it exists: each
// decoder holds the library, and freeing the plug-in only takes it off the
// list. So no plug-in code runs after its library is closed, whichever
// thread is still decoding, creating or freeing one of its streams.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/bass/Decoder.h"
#include "audio/bass/InputFile.h"
#include "audio/bass/bass_plugin.h"

namespace vornacle::bass {

// One dlopen of a plug-in; closed by the last holder (the registry, or a
// decoder of it), on that holder's thread.
struct PluginLibrary {
    PluginLibrary(HPLUGIN h, std::string p, void* lib, const BASS_PLUGIN_INTERFACE* a)
        : handle(h), path(std::move(p)), library(lib), api(a) {}
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const HPLUGIN handle;
    const std::string path;
    void* const library;
    const BASS_PLUGIN_INTERFACE* const api;
};

class PluginRegistry {
public:
    static PluginRegistry& instance();

    // Throws BassError(FILEOPEN / FILEFORM / VERSION).
    HPLUGIN load(const std::string& path);
    const BASS_PLUGININFO* info(HPLUGIN handle);
    // The handles of one plug-in (0 = all); throws BassError(HANDLE) for an
    // unknown one.
    std::vector<HPLUGIN> handles(HPLUGIN which);
    // Takes plug-ins off the list: no new stream opens with them. Their
    // libraries close once their last decoder is gone.
    void unload(const std::vector<HPLUGIN>& handles);
    bool isLoaded(HPLUGIN handle);
    // Offers file to each plug-in in load order; nullptr when none takes it.
    std::unique_ptr<Decoder> open(InputFile& file);

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<const PluginLibrary>> plugins_;
    HPLUGIN nextHandle_ = 1;
};

}  // namespace vornacle::bass
