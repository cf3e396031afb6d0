#include "audiooutput.h"

#include <QAudioDeviceInfo>

namespace {

bool systemHasOutput()
{
    return !QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty();
}

std::function<bool()> &currentCheck()
{
    static std::function<bool()> check = systemHasOutput;
    return check;
}

} // namespace

bool AudioOutput::available()
{
    return currentCheck()();
}

void AudioOutput::setAvailabilityCheck(std::function<bool()> check)
{
    currentCheck() = check ? std::move(check) : std::function<bool()>(systemHasOutput);
}
