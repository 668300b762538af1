/* Decoder plug-in interface of the audio library.
 *
 * A plug-in is a shared object named bass*.so that exports one function:
 *
 *     const BASS_PLUGIN_INTERFACE *BASSplugin_GetInterface(void);
 *
 * returning a record that lives as long as the plug-in is loaded. The library
 * offers every file that no built-in decoder takes to each loaded plug-in in
 * turn. Bytes are read through the BASS_PLUGIN_FILE the library passes, which
 * covers files on disk, windows of them and memory blocks alike.
 *
 * Threads: open may be called on any thread; the calls on one decoder are
 * serialised by the library (read/seek mostly come from the mixer thread).
 * None of these callbacks may call back into the library.
 */
#ifndef VORNACLE_BASS_PLUGIN_H
#define VORNACLE_BASS_PLUGIN_H

#include <stddef.h>

#include "audio/bass/bass.h"

#ifdef __cplusplus
extern "C" {
#endif

#define BASS_PLUGIN_API_VERSION 1

/* Byte source of a stream; all calls return -1 / 0 on failure. */
typedef struct {
    void* ctx;
    /* Reads up to n bytes at the current position; returns the count, 0 at the end. */
    size_t (*read)(void* ctx, void* buffer, size_t n);
    /* Moves to an absolute position; returns TRUE on success. */
    BOOL (*seek)(void* ctx, QWORD pos);
    QWORD (*tell)(void* ctx);
    QWORD (*size)(void* ctx);
} BASS_PLUGIN_FILE;

/* What a plug-in reports about a stream it has opened. */
typedef struct {
    DWORD rate;          /* Hz */
    DWORD chans;         /* 1..8 */
    DWORD ctype;         /* one of the plug-in's BASS_PLUGINFORM.ctype values */
    DWORD origres;       /* source resolution in bits, 0 if not fixed */
    QWORD length_frames; /* length in sample frames, (QWORD)-1 when unknown */
} BASS_PLUGIN_STREAMINFO;

typedef struct {
    DWORD api_version;           /* BASS_PLUGIN_API_VERSION */
    const BASS_PLUGININFO* info; /* formats offered (shown to the user) */
    /* Opens a stream from file; returns a decoder state, or NULL when the data
     * is not one of the plug-in's formats (or is damaged beyond use). The file
     * stays valid until close. Fills *info on success. */
    void* (*open)(const BASS_PLUGIN_FILE* file, BASS_PLUGIN_STREAMINFO* info);
    /* Decodes up to frames frames of interleaved float (chans per frame);
     * returns the frames written, 0 at the end or on unrecoverable damage. */
    size_t (*read)(void* decoder, float* out, size_t frames);
    /* Moves to an exact frame; TRUE on success. */
    BOOL (*seek)(void* decoder, QWORD frame);
    /* Tags of a BASS_TAG_* type owned by the decoder, or NULL. May be NULL. */
    const char* (*tags)(void* decoder, DWORD type);
    void (*close)(void* decoder);
} BASS_PLUGIN_INTERFACE;

typedef const BASS_PLUGIN_INTERFACE* BASS_PLUGIN_GETINTERFACE(void);
#define BASS_PLUGIN_ENTRY_NAME "BASSplugin_GetInterface"

#ifdef __cplusplus
}
#endif

#endif /* VORNACLE_BASS_PLUGIN_H */
