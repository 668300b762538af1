/* The audio library: local files, sound output, channels, syncs, FFT data and
 * decoder plug-ins.
 *
 * C linkage, no Qt. Every call may be made from any thread; none throws.
 * Failure is a 0 / FALSE / -1 result, after which BASS_ErrorGetCode() on the
 * same thread names the cause (the code is kept per calling thread; a call that
 * succeeds sets it to BASS_OK).
 *
 * Threads of the library: one mixer thread pulls every playing channel (decode,
 * resample to the output rate, DSP chain in 32-bit float, volume, pan, sum) and
 * feeds the output device; one notifier thread runs SYNCPROC callbacks, outside
 * every lock of the library, so a callback may call back in (even free the
 * channel it was called for).
 *
 * Units: handles are 32-bit, 0 means none. Lengths and positions are 64-bit byte
 * counts in the channel's own format: rate x channels x sample size, where the
 * sample size is 4 bytes with BASS_SAMPLE_FLOAT, 1 with BASS_SAMPLE_8BITS, else 2.
 */
#ifndef VORNACLE_BASS_H
#define VORNACLE_BASS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define BASSDEF(type) __attribute__((visibility("default"))) type
#else
#define BASSDEF(type) type
#endif

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint64_t QWORD;
typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

typedef DWORD HMUSIC;  /* tracker module handle */
typedef DWORD HSTREAM; /* file stream handle */
typedef DWORD HSYNC;   /* synchronizer handle */
typedef DWORD HDSP;    /* DSP handle */
typedef DWORD HPLUGIN; /* decoder plug-in handle */

#define BASSVERSION 0x204

/* ---- Error codes (BASS_ErrorGetCode) ------------------------------------ */
#define BASS_OK 0              /* all is OK */
#define BASS_ERROR_MEM 1       /* memory error */
#define BASS_ERROR_FILEOPEN 2  /* the file could not be opened (missing, unreadable) */
#define BASS_ERROR_DRIVER 3    /* the output device could not be opened (e.g. no sound server) */
#define BASS_ERROR_HANDLE 5    /* invalid handle (unknown, already freed, or of another kind) */
#define BASS_ERROR_FORMAT 6    /* unsupported sample format */
#define BASS_ERROR_POSITION 7  /* invalid position (beyond the end) */
#define BASS_ERROR_INIT 8      /* BASS_Init has not been successfully called */
#define BASS_ERROR_START 9     /* the output is paused/stopped */
#define BASS_ERROR_ALREADY 14  /* already initialised / already paused / already loaded */
#define BASS_ERROR_NOCHAN 18   /* no free handle could be allocated */
#define BASS_ERROR_ILLTYPE 19  /* an illegal type was specified */
#define BASS_ERROR_ILLPARAM 20 /* an illegal parameter was specified */
#define BASS_ERROR_DEVICE 23   /* illegal device number */
#define BASS_ERROR_NOPLAY 24   /* the channel is not playing */
#define BASS_ERROR_FREQ 25     /* illegal sample rate */
#define BASS_ERROR_NOTFILE 27  /* the stream is not a file stream */
#define BASS_ERROR_EMPTY 31    /* the file holds no sound data */
#define BASS_ERROR_CREATE 33   /* the stream or thread could not be created */
#define BASS_ERROR_NOTAVAIL 37 /* the requested data is not available */
#define BASS_ERROR_DECODE 38   /* the channel is (or is not) a decoding channel */
#define BASS_ERROR_FILEFORM 41 /* unsupported file format: no decoder takes the file */
#define BASS_ERROR_VERSION 43  /* a plug-in was built for another version of the interface */
#define BASS_ERROR_CODEC 44    /* codec is not available/supported */
#define BASS_ERROR_ENDED 45    /* the channel has reached its end */
#define BASS_ERROR_UNKNOWN -1  /* some other problem (an unexpected internal failure) */

/* ---- Configuration options (BASS_SetConfig / BASS_GetConfig) ------------- */
/* BUFFER and UPDATEPERIOD set the sound server's output. The null and capture
 * devices hold queued audio in memory and take back what is not heard yet
 * whenever a channel starts, pauses, stops, seeks, is freed, or changes its
 * attributes or DSP chain; on them the mixer works 800 ms ahead and such
 * changes are heard within 30 ms. */
#define BASS_CONFIG_BUFFER                                                                     \
    0 /* device buffer length in ms (20..500; default 45; at least UPDATEPERIOD + 10), used by \
         BASS_Init */
#define BASS_CONFIG_UPDATEPERIOD \
    1                        /* mixer block length in ms (5..100; default 25), used by BASS_Init */
#define BASS_CONFIG_MAXVOL 3 /* the volume that means unity gain (1..10000; default 100) */
#define BASS_CONFIG_FLOATDSP 9 /* DSP callbacks receive 32-bit float (always so here) */
#define BASS_CONFIG_NET_PREBUF \
    15 /* network pre-buffer share in percent (kept for network streams) */

/* ---- BASS_Init flags ------------------------------------------------------ */
#define BASS_DEVICE_8BITS 1
#define BASS_DEVICE_MONO 2
#define BASS_DEVICE_3D 4
#define BASS_DEVICE_LATENCY 256
#define BASS_DEVICE_SPEAKERS 2048

/* ---- Sample / stream / music flags ---------------------------------------- */
#define BASS_SAMPLE_8BITS 1          /* byte counts use 8-bit samples */
#define BASS_SAMPLE_MONO 2           /* downmix to mono */
#define BASS_SAMPLE_LOOP 4           /* restart at the end (END sync fires each time) */
#define BASS_SAMPLE_FLOAT 256        /* byte counts (and decode data) use 32-bit float */
#define BASS_STREAM_PRESCAN 0x20000  /* accepted; lengths are always exact here */
#define BASS_STREAM_AUTOFREE 0x40000 /* free the channel once its end has been heard */
#define BASS_STREAM_DECODE 0x200000  /* not played: samples are pulled with BASS_ChannelGetData */
#define BASS_STREAM_STATUS 0x800000  /* network streams: pass status texts to the callback */
#define BASS_MUSIC_FLOAT BASS_SAMPLE_FLOAT
#define BASS_MUSIC_MONO BASS_SAMPLE_MONO
#define BASS_MUSIC_LOOP BASS_SAMPLE_LOOP
#define BASS_MUSIC_RAMP 0x200  /* normal volume ramping (fewer clicks) */
#define BASS_MUSIC_RAMPS 0x400 /* sensitive volume ramping */
#define BASS_MUSIC_PRESCAN BASS_STREAM_PRESCAN
#define BASS_MUSIC_AUTOFREE BASS_STREAM_AUTOFREE
#define BASS_MUSIC_DECODE BASS_STREAM_DECODE

/* ---- Channel types (BASS_CHANNELINFO.ctype, BASS_PLUGINFORM.ctype) -------- */
#define BASS_CTYPE_STREAM 0x10000
#define BASS_CTYPE_STREAM_OGG 0x10002
#define BASS_CTYPE_STREAM_MP1 0x10003
#define BASS_CTYPE_STREAM_MP2 0x10004
#define BASS_CTYPE_STREAM_MP3 0x10005
#define BASS_CTYPE_STREAM_WAV 0x40000 /* WAV flag: the low word is the format tag */
#define BASS_CTYPE_STREAM_WAV_PCM 0x50001
#define BASS_CTYPE_STREAM_WAV_FLOAT 0x50003
#define BASS_CTYPE_STREAM_FLAC 0x10900
#define BASS_CTYPE_MUSIC_MOD 0x20000
#define BASS_CTYPE_MUSIC_MTM 0x20001
#define BASS_CTYPE_MUSIC_S3M 0x20002
#define BASS_CTYPE_MUSIC_XM 0x20003
#define BASS_CTYPE_MUSIC_IT 0x20004

/* ---- Sync types (BASS_ChannelSetSync) ------------------------------------- */
#define BASS_SYNC_POS 0  /* param: position in bytes; fires when it is heard */
#define BASS_SYNC_END 2  /* fires each time the end is heard (also when looping) */
#define BASS_SYNC_META 4 /* network streams: new metadata (never fires on file streams) */
#define BASS_SYNC_FREE 8 /* the channel has been freed */
#define BASS_SYNC_ONETIME 0x80000000 /* flag: remove the sync after it has fired once */

/* ---- BASS_ChannelIsActive results ----------------------------------------- */
#define BASS_ACTIVE_STOPPED 0
#define BASS_ACTIVE_PLAYING 1
#define BASS_ACTIVE_STALLED 2
#define BASS_ACTIVE_PAUSED 3

/* ---- BASS_ChannelGetTags types -------------------------------------------- */
#define BASS_TAG_ID3 0   /* ID3v1 record (128 bytes) */
#define BASS_TAG_ID3V2 1 /* ID3v2 tag (raw block) */
#define BASS_TAG_OGG 2   /* Vorbis comments: "key=value" texts, then an empty text */
#define BASS_TAG_HTTP 3
#define BASS_TAG_ICY 4
#define BASS_TAG_META 5
#define BASS_TAG_MUSIC_NAME 0x10000 /* tracker module name, zero-terminated */
#define BASS_TAG_MUSIC_MESSAGE 0x10001

/* ---- BASS_ChannelGetData length flags ------------------------------------- */
#define BASS_DATA_AVAILABLE 0        /* decoded data still buffered, in bytes */
#define BASS_DATA_FLOAT 0x40000000   /* decode channels: give 32-bit float samples */
#define BASS_DATA_FFT512 0x80000000  /* 256 floats */
#define BASS_DATA_FFT1024 0x80000001 /* 512 floats */
#define BASS_DATA_FFT2048 0x80000002 /* 1024 floats */
#define BASS_DATA_FFT4096 0x80000003 /* 2048 floats */
#define BASS_DATA_FFT_NOWINDOW 0x20  /* no Hann window */

/* ---- Records -------------------------------------------------------------- */

/* The open output device (BASS_GetInfo). */
typedef struct {
    DWORD flags;        /* device capabilities (0: none of the old hardware ones) */
    DWORD hwsize;       /* hardware memory: 0 */
    DWORD hwfree;       /* 0 */
    DWORD freesam;      /* 0 */
    DWORD free3d;       /* 0 */
    DWORD minrate;      /* lowest output rate the device takes, Hz */
    DWORD maxrate;      /* highest output rate the device takes, Hz */
    BOOL eax;           /* FALSE */
    DWORD minbuf;       /* the device buffer length, ms */
    DWORD dsver;        /* interface version of the output layer (BASSVERSION >> 8) */
    DWORD latency;      /* delay from a write to it being heard, ms */
    DWORD initflags;    /* the flags given to BASS_Init */
    DWORD speakers;     /* speaker count (output channels) */
    const char* driver; /* the driver: "pulse", "null" or "capture" (library-owned text) */
    DWORD freq;         /* the output rate, Hz */
} BASS_INFO;

/* A channel (BASS_ChannelGetInfo). */
typedef struct {
    DWORD freq;           /* sample rate the channel plays at, Hz */
    DWORD chans;          /* channel count */
    DWORD flags;          /* BASS_SAMPLE_* / BASS_STREAM_* / BASS_MUSIC_* flags */
    DWORD ctype;          /* BASS_CTYPE_* */
    DWORD origres;        /* resolution of the source in bits (0 when not fixed) */
    HPLUGIN plugin;       /* the plug-in that decodes it, 0 for built-in decoders */
    const char* filename; /* the file name (valid while the channel exists) */
} BASS_CHANNELINFO;

typedef struct {
    DWORD ctype;      /* channel type */
    const char* name; /* format description, e.g. "FLAC" */
    const char* exts; /* file extension filter, e.g. "*.flac;*.fla" */
} BASS_PLUGINFORM;

/* A loaded plug-in (BASS_PluginGetInfo); valid until the plug-in is freed. */
typedef struct {
    DWORD version;                  /* plug-in version */
    DWORD formatc;                  /* number of formats */
    const BASS_PLUGINFORM* formats; /* formatc entries */
} BASS_PLUGININFO;

/* Sync callback. Runs on the library's notifier thread (never the caller's,
 * never while a library lock is held); it may call any function of this header.
 * handle: the sync; channel: the channel; data: 0 for END/POS syncs. */
typedef void SYNCPROC(HSYNC handle, DWORD channel, DWORD data, void* user);

/* DSP callback. Runs on the mixer thread (or the thread calling
 * BASS_ChannelGetData on a decoding channel) with the channel's lock held: it
 * must not call into the library for its own channel. buffer holds length
 * bytes of interleaved 32-bit float samples at the channel's sample rate
 * (BASS_ChannelGetAttributes' freq; resampling to the output rate comes after
 * the DSP chain) and channel count; the callback changes them in place. */
typedef void DSPPROC(HDSP handle, DWORD channel, void* buffer, DWORD length, void* user);

/* ---- Configuration and device ---------------------------------------------- */

/* Sets an option (BASS_CONFIG_*); TRUE on success. May be called before BASS_Init. */
BASSDEF(BOOL) BASS_SetConfig(DWORD option, DWORD value);
/* Reads an option; -1 (0xFFFFFFFF) with BASS_ERROR_ILLTYPE for an unknown one. */
BASSDEF(DWORD) BASS_GetConfig(DWORD option);
/* The library version (BASSVERSION << 16 | build). */
BASSDEF(DWORD) BASS_GetVersion(void);

/* Opens the output. device: -1 default, 0 "No sound" (null device), 1 the
 * desktop's default output (libpulse). The environment variable
 * VORNACLE_AUDIO_DEVICE overrides what -1 and 1 open: "null", "pulse" or
 * "capture:PATH" (44100 Hz stereo 16-bit WAV written in real time, finalised
 * at BASS_Free). freq: output rate (0 = 44100). win and dsguid are ignored.
 * Fails with BASS_ERROR_ALREADY, BASS_ERROR_DEVICE, BASS_ERROR_FREQ or
 * BASS_ERROR_DRIVER (the output could not be opened). */
BASSDEF(BOOL) BASS_Init(int device, DWORD freq, DWORD flags, void* win, const void* dsguid);
/* Stops and frees every channel and closes the output (plug-ins stay loaded). */
BASSDEF(BOOL) BASS_Free(void);
/* Information about the open device. */
BASSDEF(BOOL) BASS_GetInfo(BASS_INFO* info);
/* The device number in use (0 or 1); -1 with BASS_ERROR_INIT. */
BASSDEF(DWORD) BASS_GetDevice(void);
/* Text describing a device (library-owned), NULL past the last device. */
BASSDEF(const char*) BASS_GetDeviceDescription(int device);
/* The code of the last failed call on this thread (BASS_OK after a success). */
BASSDEF(int) BASS_ErrorGetCode(void);

/* ---- Plug-ins ----------------------------------------------------------------- */

/* Loads a decoder plug-in (a shared object exporting the interface of
 * bass_plugin.h). Loading the same file twice returns the same handle.
 * Errors: BASS_ERROR_FILEOPEN (missing, or a path that is no regular file),
 * BASS_ERROR_FILEFORM (not a plug-in), BASS_ERROR_VERSION. */
BASSDEF(HPLUGIN) BASS_PluginLoad(const char* file, DWORD flags);
/* The plug-in's formats; NULL with BASS_ERROR_HANDLE. */
BASSDEF(const BASS_PLUGININFO*) BASS_PluginGetInfo(HPLUGIN handle);
/* Frees a plug-in (0 = all of them). Streams it decodes are freed first. */
BASSDEF(BOOL) BASS_PluginFree(HPLUGIN handle);

/* ---- Streams and modules ------------------------------------------------------- */

/* Opens a file stream: the built-in decoders (WAV, MP1/2/3, Ogg Vorbis), then
 * every loaded plug-in. mem TRUE: file points to length bytes in memory (kept by
 * the caller while the stream lives); else file is a path and offset/length
 * (0 = to the end) pick a part of it. Only regular files are opened: a FIFO,
 * device, socket or folder fails at once with BASS_ERROR_FILEOPEN. Errors:
 * BASS_ERROR_INIT, BASS_ERROR_FILEOPEN, BASS_ERROR_FILEFORM, BASS_ERROR_EMPTY,
 * BASS_ERROR_ILLPARAM. */
BASSDEF(HSTREAM)
BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags);
/* Frees a stream. FALSE with BASS_ERROR_HANDLE for 0 or a module handle. */
BASSDEF(BOOL) BASS_StreamFree(HSTREAM handle);
/* Loads a tracker module (MOD, XM, IT, S3M, MTM). freq 0 = the output rate.
 * 0 with BASS_ERROR_FILEFORM for anything that is not a module. */
BASSDEF(HMUSIC)
BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD freq);
/* Frees a module. FALSE with BASS_ERROR_HANDLE for 0 or a stream handle. */
BASSDEF(BOOL) BASS_MusicFree(HMUSIC handle);

/* ---- Channels (streams and modules alike) ------------------------------------- */

/* Starts or resumes; restart TRUE plays from the start, and so does playing a
 * channel that has ended. BASS_ERROR_DECODE for a decoding channel. The first
 * sample is heard within the device's latency (BASS_INFO.latency). */
BASSDEF(BOOL) BASS_ChannelPlay(DWORD handle, BOOL restart);
/* Pauses; after it returns the device receives at most its latency
 * (BASS_INFO.latency) of the channel's audio, and playing again resumes right
 * after the last sample heard. BASS_ERROR_NOPLAY when not playing,
 * BASS_ERROR_ALREADY when already paused. */
BASSDEF(BOOL) BASS_ChannelPause(DWORD handle);
/* Stops; BASS_ChannelPlay resumes at the position heard. A stream created
 * with BASS_STREAM_AUTOFREE is freed. */
BASSDEF(BOOL) BASS_ChannelStop(DWORD handle);
/* BASS_ACTIVE_*; 0 with BASS_ERROR_HANDLE for an unknown handle. A channel that
 * has decoded its end stays PLAYING until the end has been heard. */
BASSDEF(DWORD) BASS_ChannelIsActive(DWORD handle);

/* freq: 100..200000 Hz, 0 = original, -1 keeps; volume: 0..MAXVOL (linear,
 * MAXVOL = unity gain), -1 keeps; pan: -100 (left) .. 100 (right), -101 keeps.
 * A value outside its range fails with BASS_ERROR_FREQ (freq) or
 * BASS_ERROR_ILLPARAM, and nothing changes. */
BASSDEF(BOOL) BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan);
/* Any pointer may be NULL. */
BASSDEF(BOOL) BASS_ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan);

/* Length in bytes; -1 (all bits set) with BASS_ERROR_NOTAVAIL when unknown. */
BASSDEF(QWORD) BASS_ChannelGetLength(DWORD handle);
/* The position being heard, in bytes (decode position less what is still
 * buffered on the way to the listener). -1 on error. */
BASSDEF(QWORD) BASS_ChannelGetPosition(DWORD handle);
/* Seeks exactly (to the sample frame); BASS_ERROR_POSITION beyond the end. */
BASSDEF(BOOL) BASS_ChannelSetPosition(DWORD handle, QWORD pos);
/* Seconds at a byte position; -1.0 on error: BASS_ERROR_ILLPARAM for pos
 * (QWORD)-1, the failure value of the length and position calls. */
BASSDEF(double) BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos);
/* Bytes at a time in seconds (whole sample frames); -1 (all bits set) on error:
 * BASS_ERROR_ILLPARAM for a negative, NaN or infinite time, or one whose byte
 * count does not fit below that value. */
BASSDEF(QWORD) BASS_ChannelSeconds2Bytes(DWORD handle, double pos);
BASSDEF(BOOL) BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info);
/* Tags (BASS_TAG_*), library-owned and valid while the channel exists; NULL
 * with BASS_ERROR_NOTAVAIL when the channel has none of that type. */
BASSDEF(const char*) BASS_ChannelGetTags(DWORD handle, DWORD tags);

/* length BASS_DATA_FFT*: magnitudes of a Hann-windowed FFT of the latest
 * samples heard (channels mixed to mono), a full-scale sine giving a peak near
 * 1.0; a paused channel gives its last frame, a stopped one silence. Returns
 * the bytes written (e.g. 4096 for FFT2048). Windowed FFT2048 frames are
 * computed by the mixer every 1024 samples while a channel is being analysed,
 * so that answer may end up to 1024 samples before the position heard.
 * Decoding channels (BASS_STREAM_DECODE): length is a byte count; decodes that
 * many bytes in the channel's format (float with BASS_DATA_FLOAT or
 * BASS_SAMPLE_FLOAT) and returns the bytes written, -1 with BASS_ERROR_ENDED at
 * the end. BASS_DATA_AVAILABLE: 0. */
BASSDEF(DWORD) BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);

/* Sync on an event (BASS_SYNC_*, optionally | BASS_SYNC_ONETIME); param is the
 * byte position for BASS_SYNC_POS, else 0. Returns the sync handle. */
BASSDEF(HSYNC)
BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user);
BASSDEF(BOOL) BASS_ChannelRemoveSync(DWORD handle, HSYNC sync);

/* Adds a DSP callback to a channel's chain. Higher priority runs first; equal
 * priorities run in the order they were added. Returns the DSP handle. */
BASSDEF(HDSP) BASS_ChannelSetDSP(DWORD handle, DSPPROC* proc, void* user, int priority);
BASSDEF(BOOL) BASS_ChannelRemoveDSP(DWORD handle, HDSP dsp);

#ifdef __cplusplus
}
#endif

#endif /* VORNACLE_BASS_H */
