#include "MixedPlaylist.h"

#include <stdexcept>

#include "AudioFixtures.h"

namespace vornacle::test {

std::string WriteMixedDefaultPlaylist(const PlayerSandbox& sandbox) {
    WriteToneWav(sandbox.File("two.wav"), 2.0);
    WriteToneWav(sandbox.File("three.wav"), 3.0);
    if (!EncodeMp3(sandbox.File("three.wav"), sandbox.File("three.mp3")))
        throw std::runtime_error("lame could not encode the MP3 fixture");
    sandbox.Write("playlist.m3u", "#EXTM3U\n#EXTINF:9,Two, with a comma\n" +
                                      sandbox.File("two.wav") +
                                      "\n#EXTINF:100,Radio\nhttp://radio.example/stream\n"
                                      "#extinf:5,Gone\n" +
                                      sandbox.File("gone.mp3") + "\n#EXTINF:1,Three\n" +
                                      sandbox.File("three.mp3") + "\n");
    return "#EXTM3U\r\n#EXTINF:002,Two, with a comma\r\n" + sandbox.File("two.wav") +
           "\r\n#EXTINF:003,Three\r\n" + sandbox.File("three.mp3") + "\r\n";
}

}  // namespace vornacle::test
