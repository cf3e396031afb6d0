#ifndef FILESIZESIGNAL_H
#define FILESIZESIGNAL_H

// A write past the process's file-size limit raises SIGXFSZ, which ends the
// program with every window's unsaved data. Ignored, the write fails instead
// and the save reports it. Runs once at start-up.
void ignoreFileSizeSignal();

#endif // FILESIZESIGNAL_H
