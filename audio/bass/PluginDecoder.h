// Adapter from a plug-in's C decoder interface to the Decoder interface. It
// holds the plug-in's library, which stays loaded while the decoder exists.
#pragma once

#include <memory>

#include "audio/bass/Decoder.h"
#include "audio/bass/InputFile.h"
#include "audio/bass/PluginRegistry.h"
#include "audio/bass/bass_plugin.h"

namespace vornacle::bass {

class PluginDecoder : public Decoder {
public:
    // nullptr when the plug-in does not take the file.
    static std::unique_ptr<PluginDecoder> open(InputFile& file,
                                               std::shared_ptr<const PluginLibrary> plugin);
    ~PluginDecoder() override;

    const StreamFormat& format() const override { return format_; }
    std::optional<uint64_t> lengthFrames() override { return length_; }
    size_t read(float* out, size_t frames) override;
    bool seek(uint64_t frame) override;
    const char* tags(DWORD type) override;

private:
    PluginDecoder(InputFile& file, std::shared_ptr<const PluginLibrary> plugin);

    InputFile& file_;
    BASS_PLUGIN_FILE source_{};
    // Keeps the plug-in's code loaded until the destructor has closed state_.
    const std::shared_ptr<const PluginLibrary> plugin_;
    const BASS_PLUGIN_INTERFACE* api_;
    void* state_ = nullptr;
    StreamFormat format_;
    std::optional<uint64_t> length_;
};

}  // namespace vornacle::bass
