/*
 * Builds the mixed default-playlist fixture. It makes a 2 s and a 3 s tone WAV and encodes the
 * second to MP3 with lame. It writes an LF-ended playlist.m3u with wrong lengths, a stream, a
 * missing file and a lower-case tag, then returns the CR LF text expected back.
 */
#include "tests/app/MixedPlaylist.h"

#include <stdexcept>

#include "tests/playlist/AudioFixtures.h"

namespace vornacle::test {

std::string writeMixedDefaultPlaylist(const PlayerSandbox& sandbox) {
    writeToneWav(sandbox.file("two.wav"), 2.0);
    writeToneWav(sandbox.file("three.wav"), 3.0);
    // Throws when lame fails, since the playlist written next would otherwise name an MP3 that was
    // never made.
    if (!encodeMp3(sandbox.file("three.wav"), sandbox.file("three.mp3"), "-b 64"))
        throw std::runtime_error("lame could not encode the MP3 fixture");
    sandbox.write("playlist.m3u", "#EXTM3U\n#EXTINF:9,Two, with a comma\n" +
                                      sandbox.file("two.wav") +
                                      "\n#EXTINF:100,Radio\nhttp://radio.example/stream\n"
                                      "#extinf:5,Gone\n" +
                                      sandbox.file("gone.mp3") + "\n#EXTINF:1,Three\n" +
                                      sandbox.file("three.mp3") + "\n");
    // The wrong 9 and 1 become the measured 002 and 003, and the stream and the missing file keep
    // their places with -001.
    return "#EXTM3U\r\n#EXTINF:002,Two, with a comma\r\n" + sandbox.file("two.wav") +
           "\r\n#EXTINF:-001,Radio\r\nhttp://radio.example/stream\r\n"
           "#EXTINF:-001,Gone\r\n" +
           sandbox.file("gone.mp3") + "\r\n#EXTINF:003,Three\r\n" + sandbox.file("three.mp3") +
           "\r\n";
}

}  // namespace vornacle::test
