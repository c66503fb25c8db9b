// The sounds: one at start-up, one at each break chosen by the time of day, all
// through the one media player.
#include <cstring>

#include "Unit1.h"

// A path that fills its whole field without a terminator (a damaged file) is taken as
// the field's bytes, and never read past.
void TForm1::PlaySoundFile(const char* path) {
    MediaPlayer1->SetFileName(std::string(path, strnlen(path, sizeof SoundEntry::path)));
    MediaPlayer1->Open();
    MediaPlayer1->SetNotify(false);
    MediaPlayer1->Play();
}

// A start-up file that cannot be opened is reported and start-up goes on without it,
// so the program stays reachable to set another one.
void TForm1::PlayStartupSound() {
    const SoundEntry& entry = SoundSchedule.entries[kStartupEntry];
    if (!SoundSchedule.configured || !entry.enabled) return;
    try {
        PlaySoundFile(entry.path);
    } catch (const cl::EMCIDeviceError& error) {
        cl::Application->ShowException(error);
    }
}

// The first enabled time range that holds the current second plays; else the enabled
// fallback; else nothing, and a sound still playing goes on.
void TForm1::PlayBreakSound() {
    if (!SoundSchedule.configured) return;
    const cl::TTimeOfDay time = cl::TimeOfDayNow();
    const std::int32_t now = time.Hour * 3600 + time.Minute * 60 + time.Second;
    for (int k = kFirstTimedEntry; k <= kLastTimedEntry; ++k) {
        const SoundEntry& entry = SoundSchedule.entries[k];
        if (entry.enabled && entry.startSecond <= now && now <= entry.endSecond) {
            PlaySoundFile(entry.path);
            return;
        }
    }
    if (SoundSchedule.entries[kFallbackEntry].enabled) PlaySoundFile(SoundSchedule.entries[kFallbackEntry].path);
}

void TForm1::StopSound() {
    if (MediaPlayer1->DeviceOpen() && MediaPlayer1->Mode() == cl::mpPlaying) MediaPlayer1->Stop();
    if (MediaPlayer1->DeviceOpen() && MediaPlayer1->Mode() == cl::mpOpen) {
        MediaPlayer1->Eject();
        MediaPlayer1->Close();
    }
}

void TForm1::MediaPlayer1Notify(cl::TObject*) {
    MediaPlayer1->Eject();
    MediaPlayer1->Close();
}
