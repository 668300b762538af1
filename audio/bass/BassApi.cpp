// Entry points of the audio library (skeleton: every call reports that it is not available yet).
#include "bass.h"

thread_local int t_error = BASS_OK;
static void fail(){ t_error = BASS_ERROR_NOTAVAIL; }
extern "C" {
BOOL BASS_SetConfig(DWORD /*option*/, DWORD /*value*/) { fail(); return FALSE; }
DWORD BASS_GetConfig(DWORD /*option*/) { fail(); return 0; }
DWORD BASS_GetVersion(void) { fail(); return 0; }
BOOL BASS_Init(int /*device*/, DWORD /*freq*/, DWORD /*flags*/, void */*win*/, const void */*dsguid*/) { fail(); return FALSE; }
BOOL BASS_Free(void) { fail(); return FALSE; }
BOOL BASS_GetInfo(BASS_INFO */*info*/) { fail(); return FALSE; }
DWORD BASS_GetDevice(void) { fail(); return 0; }
const char * BASS_GetDeviceDescription(int /*device*/) { fail(); return 0; }
int BASS_ErrorGetCode(void) { return t_error; }
HPLUGIN BASS_PluginLoad(const char */*file*/, DWORD /*flags*/) { fail(); return 0; }
const BASS_PLUGININFO * BASS_PluginGetInfo(HPLUGIN /*handle*/) { fail(); return 0; }
BOOL BASS_PluginFree(HPLUGIN /*handle*/) { fail(); return FALSE; }
HSTREAM BASS_StreamCreateFile(BOOL /*mem*/, const void */*file*/, QWORD /*offset*/, QWORD /*length*/, DWORD /*flags*/) { fail(); return 0; }
BOOL BASS_StreamFree(HSTREAM /*handle*/) { fail(); return FALSE; }
HMUSIC BASS_MusicLoad(BOOL /*mem*/, const void */*file*/, QWORD /*offset*/, DWORD /*length*/, DWORD /*flags*/, DWORD /*freq*/) { fail(); return 0; }
BOOL BASS_MusicFree(HMUSIC /*handle*/) { fail(); return FALSE; }
BOOL BASS_ChannelPlay(DWORD /*handle*/, BOOL /*restart*/) { fail(); return FALSE; }
BOOL BASS_ChannelPause(DWORD /*handle*/) { fail(); return FALSE; }
BOOL BASS_ChannelStop(DWORD /*handle*/) { fail(); return FALSE; }
DWORD BASS_ChannelIsActive(DWORD /*handle*/) { fail(); return 0; }
BOOL BASS_ChannelSetAttributes(DWORD /*handle*/, int /*freq*/, int /*volume*/, int /*pan*/) { fail(); return FALSE; }
BOOL BASS_ChannelGetAttributes(DWORD /*handle*/, DWORD */*freq*/, DWORD */*volume*/, int */*pan*/) { fail(); return FALSE; }
QWORD BASS_ChannelGetLength(DWORD /*handle*/) { fail(); return (QWORD)-1; }
QWORD BASS_ChannelGetPosition(DWORD /*handle*/) { fail(); return (QWORD)-1; }
BOOL BASS_ChannelSetPosition(DWORD /*handle*/, QWORD /*pos*/) { fail(); return FALSE; }
double BASS_ChannelBytes2Seconds(DWORD /*handle*/, QWORD /*pos*/) { fail(); return -1; }
QWORD BASS_ChannelSeconds2Bytes(DWORD /*handle*/, double /*pos*/) { fail(); return (QWORD)-1; }
BOOL BASS_ChannelGetInfo(DWORD /*handle*/, BASS_CHANNELINFO */*info*/) { fail(); return FALSE; }
const char * BASS_ChannelGetTags(DWORD /*handle*/, DWORD /*tags*/) { fail(); return 0; }
DWORD BASS_ChannelGetData(DWORD /*handle*/, void */*buffer*/, DWORD /*length*/) { fail(); return 0; }
HSYNC BASS_ChannelSetSync(DWORD /*handle*/, DWORD /*type*/, QWORD /*param*/, SYNCPROC */*proc*/, void */*user*/) { fail(); return 0; }
BOOL BASS_ChannelRemoveSync(DWORD /*handle*/, HSYNC /*sync*/) { fail(); return FALSE; }
HDSP BASS_ChannelSetDSP(DWORD /*handle*/, DSPPROC */*proc*/, void */*user*/, int /*priority*/) { fail(); return 0; }
BOOL BASS_ChannelRemoveDSP(DWORD /*handle*/, HDSP /*dsp*/) { fail(); return FALSE; }
}
