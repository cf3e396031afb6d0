#ifndef AUDIOOUTPUT_H
#define AUDIOOUTPUT_H

#include <functional>

// Whether the system has a device to play sounds on. The answer comes from one
// replaceable check, as machines without sound (a test machine, say) differ.
class AudioOutput
{
public:
    static bool available();
    // Replaces the system's answer; an empty check brings it back.
    static void setAvailabilityCheck(std::function<bool()> check);
};

#endif // AUDIOOUTPUT_H
